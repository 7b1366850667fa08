// F1 on a screen of text: the screen's help in a window over it, then the screen back as it was.
#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/windows.h"
#include "pc/ascii.h"
#include "pc/keys.h"

namespace skykit::console {
namespace {

constexpr std::string_view kClosing = " Esc or F1 returns ";

// The page as it stood: its cells, the cursor and its shape.
struct SavedScreen {
  CellBuffer cells;
  int page = 0, row = 0, col = 0;
  pc::CursorShape shape;
};

}  // namespace

// Keeps the help that was set before and installs this one by address, so the text must outlive
// the scope. Nested scopes must end in reverse order for each to put back the right one.
HelpScope::HelpScope(Console& console, const ScreenHelp& help) : console_(console), previous_(console.help()) {
  console.SetHelp(&help);
}

HelpScope::~HelpScope() { console_.SetHelp(previous_); }

// True means the key was used up here, after the window has opened and closed again; false leaves
// the word to the caller, with the screen untouched.
bool Console::ServiceHelp(std::uint16_t word) {
  if (help_ == nullptr || pc::keys::Char(word) != 0 || pc::keys::Scan(word) != scan::F(1)) return false;
  // A graphics screen keeps F1 as a key: the window is drawn in the text page.
  if (machine_.graphics.graphics()) return false;
  const ScreenHelp& help = *help_;
  auto& video = machine_.video;
  // The page is fixed once, so that saving, drawing and restoring all work on the same one.
  SavedScreen saved{.page = video.active_page()};
  saved.cells = SaveRect(1, 1, pc::kRows, pc::kColumns, saved.page);
  saved.row = video.cursor_row(saved.page);
  saved.col = video.cursor_col(saved.page);
  saved.shape = video.cursor_shape();

  std::vector<std::string_view> lines = pc::text::SplitLines(help.text);
  // The minimum keeps resize from adding empty lines to a short help; it can only drop those past
  // the limit.
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(kMaxHelpLines)));
  int width = static_cast<int>(std::max(help.title.size(), kClosing.size()));
  for (std::string_view line : lines) width = std::max(width, static_cast<int>(line.size()));
  width = std::min(width, kMaxHelpWidth);
  const int height = static_cast<int>(lines.size());
  // On an 80 by 25 page, 10 lines of width 40 give left 21 and top 8: text in columns 21 to 60,
  // with the interior one blank column wider on either side.
  const int left = (pc::kColumns - width) / 2 + 1, top = (pc::kRows - height) / 2 + 1;
  using enum Colour;
  OpenWindow(*this, {.top = top,
                     .left = left - 1,
                     .bottom = top + height - 1,
                     .right = left + width,
                     .style = kDoubleFrame,
                     .fg = kWhite,
                     .bg = kCyan,
                     .shadow = kDimShadowRight,
                     .title_color = kYellow,
                     .title = std::string(help.title),
                     .page = saved.page});
  const int text = MakeAttr(kBlack, kCyan);
  for (int i = 0; i < height; ++i) {
    PrintAt(lines[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(width)), top + i, left, text,
            saved.page);
  }
  // One row below the interior, so it overwrites the middle of the bottom frame.
  PrintAt(kClosing, top + height, left + (width - static_cast<int>(kClosing.size())) / 2, MakeAttr(kYellow, kCyan),
          saved.page);
  for (;;) {
    const std::uint16_t key = machine_.WaitKey(true);
    if (pc::keys::Char(key) == ascii::kEsc || key == pc::keys::F(1)) break;
  }
  // The whole page goes back, which removes the shadow along with the window.
  RestoreRect(saved.cells, 1, 1, pc::kRows, pc::kColumns, saved.page);
  video.SetCursor(saved.page, saved.row, saved.col);
  video.set_cursor_shape(saved.shape);
  return true;
}

}  // namespace skykit::console
