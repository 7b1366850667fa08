#include "console/textview.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/basic/text_lines.h"
#include "console/files.h"
#include "console/windows.h"

namespace skykit::console {

std::string LineStore::GetLine(int k, int width) const {
  std::string line(static_cast<std::size_t>(std::max(width, 0)), ' ');
  block.GetFarRecord(kFirstLineByte, k, line);
  return line;
}

// ---- Loading

namespace {

// Stores text padded to the store's width as line `next`, unless the store is full; a full store drops
// the line and leaves `next` where it is, so the line count never exceeds the capacity.
void StoreLine(LineStore& store, int width, int capacity, int& next, std::string_view text) {
  if (next > capacity) return;
  std::string line(text);
  line.resize(static_cast<std::size_t>(width), ' ');
  store.PutLine(next, line);
  ++next;
}

// The first `limit` bytes of a file (all of a shorter one); a DOS error raises the file's RunTimeError.
std::string ReadFileStart(pc::Drives& drives, std::string_view file_name, std::size_t limit) {
  const auto handle = drives.Open(file_name, pc::FileAccess::kRead);
  if (!handle) ThrowFileError(handle.error(), file_name);
  const std::size_t size = drives.Size(*handle).value_or(0);
  auto bytes = drives.Read(*handle, std::min(size, limit));
  drives.Close(*handle);
  if (!bytes) ThrowFileError(bytes.error(), file_name);
  return std::move(*bytes);
}

}  // namespace

LoadResult LoadTextFile(Console& console, std::string_view file_name, int width, bool wrap, LineStore& store,
                        LineEnds line_ends) {
  const int capacity = store.Capacity(width);
  if (width <= 0 || capacity <= 0) return {0, true};
  if (!console.FileExists(file_name)) return {0, true};

  // With wrapping every stored line takes at most W + 2 bytes of the file (a piece of W, or the rest of a
  // line and its CR LF), so nothing past C x (W + 2) bytes can reach the store; cut lines may be any length.
  const auto w = static_cast<std::size_t>(width);
  const std::size_t needed = wrap ? static_cast<std::size_t>(capacity) * (w + 2) : SIZE_MAX;
  TextLineReader reader(ReadFileStart(console.machine().drives, file_name, needed), line_ends);

  int next = 1;
  while (!reader.AtEnd() && next <= capacity) {
    const std::string line = reader.NextLine().value_or(std::string());
    // Pieces are views into the line, and splitting ends with the store: a long line costs its length once.
    std::string_view rest = line;
    bool continuation = false;
    while (rest.size() > w && next <= capacity) {
      StoreLine(store, width, capacity, next, rest.substr(0, w));
      rest = wrap ? rest.substr(w) : std::string_view();
      continuation = true;
    }
    // The last piece of a line that filled its stored lines exactly is empty: it is not a line of its own.
    if (!(rest.empty() && continuation)) StoreLine(store, width, capacity, next, rest);
  }
  return {next - 1, false};
}

// ---- Scrolling

ViewAction ViewActionFor(const KeyOrClick& input) {
  if (input.ascii == 0 && input.scan != 0) {
    switch (input.scan) {
      case scan::kUp: return ViewAction::kLineUp;
      case scan::kDown: return ViewAction::kLineDown;
      case scan::kLeft: return ViewAction::kColumnLeft;
      case scan::kRight: return ViewAction::kColumnRight;
      case scan::kPgUp: return ViewAction::kPageUp;
      case scan::kPgDn: return ViewAction::kPageDown;
      case scan::kHome:
      case scan::kCtrlHome: return ViewAction::kHome;
      case scan::kEnd:
      case scan::kCtrlEnd: return ViewAction::kEnd;
      default: return ViewAction::kNone;
    }
  }
  if (input.ascii != 0) {
    // WordStar's cursor diamond, as in the field editor.
    switch (input.ascii) {
      case ascii::Ctrl('E'): return ViewAction::kLineUp;
      case ascii::Ctrl('X'): return ViewAction::kLineDown;
      case ascii::Ctrl('S'): return ViewAction::kColumnLeft;
      case ascii::Ctrl('D'): return ViewAction::kColumnRight;
      case ascii::Ctrl('R'): return ViewAction::kPageUp;
      case ascii::kCtrlC: return ViewAction::kPageDown;
      case ascii::kEsc: return ViewAction::kExit;
      default: return ViewAction::kNone;
    }
  }
  if (input.right_presses > 0) return ViewAction::kLineUp;
  if (input.left_presses > 0) return ViewAction::kLineDown;
  return ViewAction::kNone;
}

ViewPosition Scroll(ViewPosition pos, ViewAction action, const ViewGeometry& g) {
  const int last_page_top = std::max(1, g.line_count - g.rows + 1);
  switch (action) {
    case ViewAction::kLineUp:
      if (pos.top_line >= 2) --pos.top_line;
      break;
    case ViewAction::kLineDown:
      if (pos.top_line + g.rows - 1 < g.line_count) ++pos.top_line;
      break;
    case ViewAction::kColumnLeft:
      if (pos.left_col >= 2) --pos.left_col;
      break;
    case ViewAction::kColumnRight:
      // Only while the line's last character stays in view.
      if (g.width >= pos.left_col + g.visible) ++pos.left_col;
      break;
    case ViewAction::kPageUp: pos.top_line = g.rows < pos.top_line ? pos.top_line - g.rows : 1; break;
    case ViewAction::kPageDown:
      pos.top_line = pos.top_line + g.rows < g.line_count ? pos.top_line + g.rows : last_page_top;
      break;
    case ViewAction::kHome: pos.top_line = 1; break;
    case ViewAction::kEnd: pos.top_line = last_page_top; break;
    case ViewAction::kNone:
    case ViewAction::kExit: break;
  }
  pos.top_line = std::max(pos.top_line, 1);
  return pos;
}

// ---- Viewing

namespace {

struct ViewWindow {
  int top, left, bottom, right;
  int text_attr;
};

// Composes the whole interior in an image and puts it on the screen at once, so a scroll never shows a
// half-drawn window. Each row keeps a blank column at both sides.
void DrawView(Console& console, const LineStore& store, const ViewGeometry& g, const ViewWindow& win, ViewPosition pos,
              ScreenImage& image) {
  Console::ClearImage(image, win.text_attr);
  const std::string blank_line(static_cast<std::size_t>(std::max(g.width, 0)), ' ');
  const auto from = static_cast<std::size_t>(pos.left_col - 1);
  const auto count = static_cast<std::size_t>(std::max(g.visible, 0));
  for (int i = 1; i <= g.rows; ++i) {
    const int k = pos.top_line + i - 1;
    const std::string line = k <= g.line_count ? store.GetLine(k, g.width) : blank_line;
    const std::string shown = from < line.size() ? line.substr(from, count) : std::string();
    Console::WriteImageText(image, shown, win.top + i - 1, win.left + 1, win.text_attr);
  }
  const CellBuffer interior = Console::SaveImageRect(image, win.top, win.left, win.bottom, win.right);
  console.RestoreRect(interior, win.top, win.left, win.bottom, win.right);
}

KeyOrClick WaitForInput(Console& console) {
  const bool mouse = console.MouseReset() != 0;
  for (;;) {
    KeyOrClick input = console.PollKeyOrClick(mouse);
    if (input.Any()) return input;
  }
}

}  // namespace

void ViewText(Console& console, const LineStore& store, int width, int line_count, int top, int left, int bottom,
              int right, int frame_style, int frame_attr, int text_attr, int title_color, std::string_view title,
              int shadow) {
  const CellBuffer under = console.SaveRect(top - 1, left - 1, bottom + 1, right + 1);

  const ColourPair frame = PairOf(frame_attr);
  OpenWindow(console, {.top = top,
                       .left = left,
                       .bottom = bottom,
                       .right = right,
                       .style = frame_style,
                       .fg = frame.fg,
                       .bg = frame.bg,
                       .shadow = shadow,
                       .title_color = title_color,
                       .title = std::string(title)});

  const ViewGeometry geometry{width, line_count, bottom - top + 1, right - left - 1};
  const ViewWindow win{top, left, bottom, right, text_attr};
  ScreenImage image;
  ViewPosition pos;
  DrawView(console, store, geometry, win, pos, image);
  for (;;) {
    const ViewAction action = ViewActionFor(WaitForInput(console));
    if (action == ViewAction::kExit) break;
    if (action == ViewAction::kNone) continue;
    pos = Scroll(pos, action, geometry);
    DrawView(console, store, geometry, win, pos, image);
  }
  console.RestoreRect(under, top - 1, left - 1, bottom + 1, right + 1);
}

}  // namespace skykit::console
