#include "console/menubar.h"

#include <algorithm>
#include <utility>

#include "console/windows.h"
#include "pc/keys.h"

namespace skykit::console {
namespace {

constexpr char kSeparatorLine = '\xC4';

// SKRUNWAY's form shows every title of the table.
int TitlesOf(const MenuTable& menu) { return menu.empty() ? 0 : static_cast<int>(menu.size()) - 1; }

// One call of the menu: the bar, the pre-rendered pull-downs and the state of the dialog. Nothing
// outlives the call.
class MenuSession {
 public:
  MenuSession(Console& console, const MenuBarParams& params, int titles, const MenuTable& menu)
      : console_(console), params_(params), menu_(menu), titles_(std::max(titles, 0)) {
    row_ = params.row_title;
    col_ = params.col_item;
    width_ = params.width == 0 ? pc::kColumns : params.width;
    width_ = std::clamp(width_, 0, pc::kColumns + 1 - col_);
    style_ = params.frame_style >= 0 && params.frame_style <= 4 ? params.frame_style : 0;
    page_ = params.page;
    fast_ = params.fast != 0;
  }

  void DrawBarOnly() { BuildBar(); }

  MenuChoice Run() {
    BuildBar();
    RenderPulldowns();
    console_.FlushKeys();
    if (titles_ < 1) return {};
    HighlightTitle(1);
    if (params_.use_mouse) {
      ConfineToBar();
      console_.MouseShow();
    }
    MenuChoice choice = EventLoop();
    if (params_.use_mouse) console_.MouseHide();
    return choice;
  }

 private:
  struct Pulldown {
    int length = 0;  // index of the last non-empty item; 0 when the title has no pull-down
    int width = 0;   // longest item
    CellBuffer cells;
  };

  const std::string& Entry(int m, int k) const {
    static const std::string kEmpty;
    if (m < 0 || static_cast<std::size_t>(m) >= menu_.size()) return kEmpty;
    const auto& row = menu_[static_cast<std::size_t>(m)];
    if (k < 0 || static_cast<std::size_t>(k) >= row.size()) return kEmpty;
    return row[static_cast<std::size_t>(k)];
  }
  bool IsSeparator(int m, int k) const { return Entry(m, k).empty(); }

  int Start(int m) const { return start_[static_cast<std::size_t>(m)]; }
  int End(int m) const { return end_[static_cast<std::size_t>(m)]; }
  const Pulldown& Down(int m) const { return pulldowns_[static_cast<std::size_t>(m)]; }
  bool HasItems(int m) const { return Down(m).length > 0; }

  // Pull-down m's frame rectangle and item rows.
  int DownLeft(int m) const { return Start(m); }
  int DownRight(int m) const { return Start(m) + Down(m).width + 3; }
  int DownTop() const { return row_ + 1; }
  int DownBottom(int m) const { return row_ + Down(m).length + 2; }
  int ItemRow(int k) const { return row_ + 1 + k; }

  void WriteBar(const std::string& text, auto write) {
    write(text, col_, params_.bar_attr);
    const int hot_attr = params_.bar_hot_attr == 0 ? params_.bar_attr : params_.bar_hot_attr;
    for (int m = 1; m <= titles_; ++m) {
      const std::string& title = Entry(m, 0);
      if (!title.empty() && Start(m) + 1 < col_ + width_) write(title.substr(0, 1), Start(m) + 1, hot_attr);
    }
  }

  void BuildBar() {
    std::string text = params_.prefix.empty() ? std::string(" ") : params_.prefix;
    start_.assign(static_cast<std::size_t>(titles_) + 1, 0);
    end_.assign(static_cast<std::size_t>(titles_) + 1, 0);
    for (int m = 1; m <= titles_; ++m) {
      start_[static_cast<std::size_t>(m)] = col_ + static_cast<int>(text.size());
      text += ' ' + Entry(m, 0) + ' ';
      end_[static_cast<std::size_t>(m)] = col_ + static_cast<int>(text.size()) - 1;
    }
    text += ' ';
    text.resize(static_cast<std::size_t>(width_), ' ');

    WriteBar(text,
             [&](const std::string& s, int col, int attr) { console_.PrintAt(s, row_, col, attr, page_, fast_); });
    Console::ClearImage(image_, MakeAttr(kLightGrey, kBlack));
    WriteBar(text,
             [&](const std::string& s, int col, int attr) { Console::WriteImageText(image_, s, row_, col, attr); });
  }

  // Draws every pull-down into the image once and keeps a packed copy of each, so opening one is a
  // single rectangle copy.
  void RenderPulldowns() {
    pulldowns_.assign(static_cast<std::size_t>(titles_) + 1, {});
    const ColourPair frame_colours = PairOf(params_.frame_attr);
    const int hot_attr = params_.item_hot_attr == 0 ? params_.item_attr : params_.item_hot_attr;
    for (int m = 1; m <= titles_; ++m) {
      Pulldown& down = pulldowns_[static_cast<std::size_t>(m)];
      if (IsSeparator(m, 1)) continue;
      for (int k = 1; k <= params_.item_slots; ++k) {
        if (IsSeparator(m, k)) continue;
        down.length = k;
        down.width = std::max(down.width, static_cast<int>(Entry(m, k).size()));
      }
      DrawImageWindow(console_, image_,
                      {.top = DownTop() + 1,
                       .left = DownLeft(m) + 1,
                       .bottom = DownBottom(m) - 1,
                       .right = DownRight(m) - 1,
                       .style = style_,
                       .fg = frame_colours.fg,
                       .bg = frame_colours.bg,
                       .explode = -1});  // an image window with explode set is drawn at once
      for (int k = 1; k <= down.length; ++k) {
        const std::string& item = Entry(m, k);
        if (item.empty()) {
          Console::WriteImageText(image_, SeparatorLine(down.width), ItemRow(k), DownLeft(m), params_.frame_attr);
        } else {
          Console::WriteImageText(image_, item, ItemRow(k), DownLeft(m) + 2, params_.item_attr);
          Console::WriteImageText(image_, item.substr(0, 1), ItemRow(k), DownLeft(m) + 2, hot_attr);
        }
      }
      down.cells = Console::SaveImageRect(image_, DownTop(), DownLeft(m), DownBottom(m), DownRight(m));
    }
  }

  // A horizontal line across the pull-down whose end pieces join the side frame lines.
  std::string SeparatorLine(int width) const {
    char left = ' ';
    char right = ' ';
    if (style_ == kSingleFrame || style_ == kDoubleTopFrame) {
      left = '\xC3';
      right = '\xB4';
    } else if (style_ == kDoubleFrame || style_ == kDoubleSidesFrame) {
      left = '\xC7';
      right = '\xB6';
    }
    return left + std::string(static_cast<std::size_t>(width + 2), kSeparatorLine) + right;
  }

  void HighlightTitle(int m) {
    if (title_ != 0) console_.RestoreRect(title_cells_, row_, Start(title_), row_, End(title_), page_, fast_);
    title_ = m;
    title_cells_ = console_.SaveRect(row_, Start(m), row_, End(m), page_, fast_);
    console_.PaintRect(row_, Start(m), row_, End(m), params_.bar_highlight_attr, page_, fast_);
  }

  void HighlightItem(int k) {
    const int left = DownLeft(open_) + 1;
    const int right = DownRight(open_) - 1;
    if (item_ != 0) console_.RestoreRect(item_cells_, ItemRow(item_), left, ItemRow(item_), right, page_, fast_);
    item_ = k;
    item_cells_ = console_.SaveRect(ItemRow(k), left, ItemRow(k), right, page_, fast_);
    console_.PaintRect(ItemRow(k), left, ItemRow(k), right, params_.item_highlight_attr, page_, fast_);
  }

  void ConfineToBar() {
    console_.MouseLimitCell(row_, Start(1), row_, End(titles_));
    console_.MouseSetCell(row_, Start(title_));
  }

  void OpenPulldown() {
    open_ = title_;
    const int m = open_;
    under_ = console_.SaveRect(DownTop(), DownLeft(m), DownBottom(m), DownRight(m), page_, fast_);
    console_.RestoreRect(Down(m).cells, DownTop(), DownLeft(m), DownBottom(m), DownRight(m), page_, fast_);
    item_ = 0;
    HighlightItem(1);
    if (params_.use_mouse) {
      console_.MouseLimitCell(row_, DownLeft(m), ItemRow(Down(m).length), DownRight(m));
      console_.MouseSetCell(ItemRow(1), DownLeft(m));
    }
  }

  void ClosePulldown() {
    const int m = open_;
    console_.RestoreRect(under_, DownTop(), DownLeft(m), DownBottom(m), DownRight(m), page_, fast_);
    open_ = 0;
    item_ = 0;
    if (width_ > 0) {
      const int right = col_ + width_ - 1;
      console_.RestoreRect(Console::SaveImageRect(image_, row_, col_, row_, right), row_, col_, row_, right, page_,
                           fast_);
    }
    const int current = title_;
    title_ = 0;  // the redrawn bar holds no highlight to take back
    HighlightTitle(current);
    if (params_.use_mouse) ConfineToBar();
  }

  // The next (or previous) item that is not a separator, wrapping at the ends.
  int NextItem(int k) const {
    const int n = Down(open_).length;
    do {
      k = k >= n ? 1 : k + 1;
    } while (IsSeparator(open_, k));
    return k;
  }
  int PreviousItem(int k) const {
    const int n = Down(open_).length;
    do {
      k = k <= 1 ? n : k - 1;
    } while (IsSeparator(open_, k));
    return k;
  }

  // The highlight follows the pointer item by item (title by title on the bar) until it is under it;
  // a pointer on a separator row leaves it on the nearest item in the direction of the move.
  void FollowPointer(CellPos cell) {
    if (open_ == 0) {
      int m = title_;
      if (cell.col > End(m)) {
        while (cell.col > End(m) && m < titles_) ++m;
      } else {
        while (cell.col < Start(m) && m > 1) --m;
      }
      if (m != title_) HighlightTitle(m);
      return;
    }
    if (cell.row < ItemRow(1)) {
      ClosePulldown();
      return;
    }
    int k = item_;
    const int n = Down(open_).length;
    if (cell.row > ItemRow(k)) {
      while (ItemRow(k) < cell.row && k < n) k = NextItem(k);
    } else {
      while (ItemRow(k) > cell.row && k > 1) k = PreviousItem(k);
    }
    if (k != item_) HighlightItem(k);
  }

  // The title whose first letter (its hot letter) is the key held with Alt; 0 for none.
  int TitleForAlt(const KeyOrClick& ev) const {
    if (ev.ascii != 0 || ev.scan == 0) return 0;
    for (int m = 1; m <= titles_; ++m) {
      const std::string& title = Entry(m, 0);
      if (!title.empty() && pc::keys::Scan(pc::keys::ForChar(static_cast<std::uint8_t>(title[0]))) == ev.scan) return m;
    }
    return 0;
  }

  MenuChoice EventLoop() {
    CellPos last_cell = params_.use_mouse ? console_.MouseGetCell() : CellPos{};
    for (;;) {
      const KeyOrClick ev = console_.PollKeyOrClick(params_.use_mouse);
      if (params_.use_mouse) {
        const CellPos cell = console_.MouseGetCell();
        if (!(cell == last_cell)) FollowPointer(cell);
      }
      const bool select = ev.ascii == ascii::kEnter || ev.left_presses > 0;
      const int arrow = ev.ascii == 0 ? ev.scan : 0;
      if (params_.help_on_f1 && arrow == scan::F(1)) {
        if (open_ != 0) ClosePulldown();
        return {kMenuHelpRequested, title_};
      }
      // Alt and a title's hot letter, from the bar or from a pull-down: that title, opened.
      if (const int m = TitleForAlt(ev); m != 0) {
        if (open_ != 0) ClosePulldown();
        HighlightTitle(m);
        if (!HasItems(m)) return {m, 0};
        OpenPulldown();
        continue;
      }
      if (open_ == 0) {
        if (select) {
          if (!HasItems(title_)) return {title_, 0};
          OpenPulldown();
        } else if (ev.ascii == ascii::kEsc) {
          return {0, 0};
        } else if (arrow == scan::kRight) {
          HighlightTitle(title_ >= titles_ ? 1 : title_ + 1);
        } else if (arrow == scan::kLeft) {
          HighlightTitle(title_ <= 1 ? titles_ : title_ - 1);
        }
      } else {
        if (select) return {open_, item_};
        if (ev.ascii == ascii::kEsc || ev.right_presses > 0) {
          ClosePulldown();
        } else if (arrow == scan::kDown) {
          HighlightItem(NextItem(item_));
        } else if (arrow == scan::kUp) {
          HighlightItem(PreviousItem(item_));
        }
      }
      // Pointer moves made by the menu itself (confining, placing) are not the user's.
      if (params_.use_mouse) last_cell = console_.MouseGetCell();
    }
  }

  Console& console_;
  const MenuBarParams& params_;
  const MenuTable& menu_;
  int titles_;
  int row_ = 1;
  int col_ = 1;
  int width_ = pc::kColumns;
  int style_ = 1;
  int page_ = 0;
  bool fast_ = false;

  std::vector<int> start_;
  std::vector<int> end_;
  std::vector<Pulldown> pulldowns_;
  ScreenImage image_;

  int title_ = 0;  // highlighted title
  CellBuffer title_cells_;
  int open_ = 0;  // title whose pull-down is open
  int item_ = 0;  // highlighted item of the open pull-down
  CellBuffer item_cells_;
  CellBuffer under_;
};

}  // namespace

void MenuBar(Console& console, MenuBarParams& params, int titles_m, const MenuTable& menu) {
  MenuChoice choice = MenuSession(console, params, titles_m, menu).Run();
  params.row_title = choice.title;
  params.col_item = choice.item;
  params.page = 0;
  params.fast = 0;
}

void DrawMenuBar(Console& console, const MenuBarParams& params, const MenuTable& menu) {
  MenuSession(console, params, menu.empty() ? 0 : static_cast<int>(menu.size()) - 1, menu).DrawBarOnly();
}

void MenuBar(Console& console, MenuBarParams& params, const MenuTable& menu) {
  MenuBar(console, params, TitlesOf(menu), menu);
}

MenuChoice ChooseFromMenuBar(Console& console, const MenuBarParams& params, int titles_m, const MenuTable& menu) {
  return MenuSession(console, params, titles_m, menu).Run();
}

MenuChoice ChooseFromMenuBar(Console& console, const MenuBarParams& params, const MenuTable& menu) {
  return ChooseFromMenuBar(console, params, TitlesOf(menu), menu);
}

}  // namespace skykit::console
