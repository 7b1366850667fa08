#include "locator/picklist.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/windows.h"

namespace skykit::locator {

using console::Console;

void PickListView::Up() {
  if (selected_ <= 1) return;
  --selected_;
  if (selected_ < first_) --first_;
}

void PickListView::Down() {
  if (selected_ >= count_) return;
  ++selected_;
  if (selected_ > last_visible()) ++first_;
}

void PickListView::PageUp() {
  if (count_ <= visible_) return;
  first_ = std::max(1, first_ - visible_);
  if (selected_ > last_visible()) selected_ = last_visible();
}

void PickListView::PageDown() {
  if (count_ <= visible_) return;
  const int last = std::min(first_ + 2 * visible_ - 1, count_);
  first_ = last - visible_ + 1;
  if (selected_ < first_) selected_ = first_;
}

void PickListView::Home() {
  first_ = 1;
  selected_ = 1;
}

void PickListView::End() {
  first_ = std::max(1, count_ - visible_ + 1);
  selected_ = count_;
}

bool PickListView::ScrollUp() {
  if (first_ <= 1) return false;
  --first_;
  if (selected_ > last_visible()) selected_ = last_visible();
  return true;
}

bool PickListView::ScrollDown() {
  if (count_ <= visible_ || last_visible() >= count_) return false;
  ++first_;
  if (selected_ < first_) selected_ = first_;
  return true;
}

int PickListView::Select(int offset) {
  selected_ = std::min(first_ + offset, count_);
  return selected_;
}

int PickListView::ThumbRow(int top) const {
  // The thumb travels the track between the arrows: rows top + 1 to bottom - 1.
  return top + 1 + static_cast<int>(std::floor(static_cast<double>(visible_ - 3) * selected_ / count_));
}

namespace {

constexpr std::uint8_t kTrack = 176;
constexpr std::uint8_t kUpArrow = 24;
constexpr std::uint8_t kDownArrow = 25;

namespace ascii = console::ascii;
namespace scan = console::scan;

class PickListWindow {
 public:
  PickListWindow(Console& console, const std::vector<std::string>& items, const PickListParams& p)
      : c_(console), items_(items), p_(p), view_(static_cast<int>(items.size()), p.bottom - p.top + 1) {}

  PickResult Run() {
    Open();
    for (;;) {
      Draw();
      if (auto done = Wait()) {
        if (p_.mouse) c_.MouseHide();
        return *done;
      }
    }
  }

 private:
  int track_col() const { return p_.right + 1; }

  void Open() {
    c_.MouseSetCell(p_.top + 3, p_.right - 1);
    console::WindowParams w{.top = p_.top,
                            .left = p_.left,
                            .bottom = p_.bottom,
                            .right = p_.right,
                            .style = p_.style,
                            .fg = console::kWhite,
                            .bg = console::kLightBlue,
                            .shadow = -2,
                            .title = p_.title,
                            .fast = true};
    console::OpenWindow(c_, w);
    const int bar_attr = Console::MakeAttr(console::kWhite, console::kLightBlue);
    for (int row = p_.top + 1; row <= p_.bottom - 1; ++row) PutChar(kTrack, row, bar_attr);
    PutChar(kUpArrow, p_.top, bar_attr);
    PutChar(kDownArrow, p_.bottom, bar_attr);
    thumb_row_ = p_.top + 1;
    PutChar(kTrack, thumb_row_, p_.highlight_attr);
    if (p_.mouse) {
      c_.MouseLimitCell(2, 4, p_.mouse_bottom, 78);
      c_.MouseSetCell(3, 6);
    }
  }

  void PutChar(std::uint8_t ch, int row, int attr) {
    c_.PrintAt(std::string(1, static_cast<char>(ch)), row, track_col(), attr, 0, true);
  }

  void Draw() {
    if (p_.mouse) c_.MouseHide();
    const int last = std::min(view_.last_visible(), view_.count());
    for (int t = view_.first(); t <= last; ++t) {
      const int attr = t == view_.selected() ? p_.highlight_attr : p_.normal_attr;
      c_.PrintAt(" " + Item(t) + " ", p_.top + (t - view_.first()), p_.left, attr, 0, true);
    }
    const int thumb = view_.ThumbRow(p_.top);
    PutChar(kTrack, thumb_row_, p_.frame_attr);
    PutChar(kTrack, thumb, p_.highlight_attr);
    thumb_row_ = thumb;
    if (p_.mouse) c_.MouseShow();
  }

  const std::string& Item(int number) const { return items_[static_cast<std::size_t>(number - 1)]; }

  bool OnList(console::CellPos at) const {
    return at.row >= p_.top && at.row <= p_.bottom && at.col >= p_.left && at.col <= p_.right;
  }

  PickResult Accept() const { return {view_.selected(), Item(view_.selected()), false}; }
  PickResult Cancel() const { return {view_.selected(), {}, true}; }

  // Waits for one input and applies it; a result when the list closes.
  std::optional<PickResult> Wait() {
    for (;;) {
      console::KeyOrClick in = c_.PollKeyOrClick(p_.mouse);
      const console::CellPos at = p_.mouse ? c_.MouseGetCell() : console::CellPos{};
      if (!in.Any()) {
        click_ready_ = p_.mouse && OnList(at);
        continue;
      }
      if (in.ascii != 0 || in.scan != 0) return Key(in);
      if (in.right_presses > 0) return Cancel();
      return Click(at);
    }
  }

  std::optional<PickResult> Key(const console::KeyOrClick& in) {
    switch (in.ascii) {
      case ascii::kEnter: return Accept();
      case ascii::kEsc: return Cancel();
      case ascii::Ctrl('E'): view_.Up(); return std::nullopt;
      case ascii::Ctrl('X'): view_.Down(); return std::nullopt;
      case ascii::Ctrl('R'): view_.PageUp(); return std::nullopt;
      case ascii::kCtrlC: view_.PageDown(); return std::nullopt;
      case 0: break;
      default: return std::nullopt;
    }
    switch (in.scan) {
      case scan::kUp: view_.Up(); break;
      case scan::kDown: view_.Down(); break;
      case scan::kPgUp: view_.PageUp(); break;
      case scan::kPgDn: view_.PageDown(); break;
      case scan::kHome: view_.Home(); break;
      case scan::kEnd: view_.End(); break;
      case scan::kF1:
        if (p_.on_help) p_.on_help();
        break;
      default: break;
    }
    return std::nullopt;
  }

  // A left click. A click on the item already selected accepts it, but only when the pointer rested on
  // the list before: a pointer that lands on the list with the button down selects first.
  std::optional<PickResult> Click(console::CellPos at) {
    if (OnList(at)) {
      const int before = view_.selected();
      if (view_.Select(at.row - p_.top) == before && click_ready_) return Accept();
      return std::nullopt;
    }
    if (at.col != track_col()) return std::nullopt;
    if (at.row == p_.top) {
      if (view_.first() > 1) {
        c_.WaitTicks(2);
        view_.ScrollUp();
      }
    } else if (at.row == p_.bottom) {
      if (view_.count() > view_.visible() && view_.last_visible() < view_.count()) {
        c_.WaitTicks(2);
        view_.ScrollDown();
      }
    } else if (at.row > p_.top && at.row < thumb_row_) {
      c_.WaitTicks(2);
      view_.PageUp();
    } else if (at.row > thumb_row_ && at.row < p_.bottom) {
      c_.WaitTicks(2);
      view_.PageDown();
    }
    return std::nullopt;
  }

  Console& c_;
  const std::vector<std::string>& items_;
  const PickListParams& p_;
  PickListView view_;
  int thumb_row_ = 0;
  bool click_ready_ = false;
};

}  // namespace

PickResult PickList(Console& console, const std::vector<std::string>& items, const PickListParams& params) {
  PickListWindow window(console, items, params);
  return window.Run();
}

}  // namespace skykit::locator
