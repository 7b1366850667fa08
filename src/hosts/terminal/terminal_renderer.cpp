#include "hosts/terminal/terminal_renderer.h"

#include "pc/cp437.h"

namespace skykit::hosts {
namespace {

std::string MoveTo(int row0, int col0) {
  return "\x1b[" + std::to_string(row0 + 1) + ';' + std::to_string(col0 + 1) + 'H';
}

// Characters every terminal draws one cell wide: ASCII, Latin-1 and the box-drawing and block
// ranges. After anything else the cursor is placed again, in case the terminal's idea of its width
// differs (East Asian "ambiguous" symbols such as U+263A).
bool SafeWidth(char32_t ch) { return ch < 0x0300 || (ch >= 0x2500 && ch <= 0x259F); }

}  // namespace

std::string Utf8(char32_t ch) {
  std::string out;
  pc::AppendUtf8(out, ch);
  return out;
}

std::string TerminalRenderer::Sgr(const ScreenCell& cell) const {
  if (cell.plain) return "\x1b[0m";
  std::string s = "\x1b[0;";
  if (cell.blink) s += "5;";
  s += ForegroundSgr(depth_, cell.fg);
  s += ';';
  s += BackgroundSgr(depth_, cell.bg);
  s += 'm';
  return s;
}

std::string TerminalRenderer::Render(const Screen& screen) {
  std::string out;
  bool full = shown_.cols != screen.cols || shown_.rows != screen.rows || shown_.cells.size() != screen.cells.size();
  if (full) out += "\x1b[0m\x1b[2J";

  std::string sgr;               // the colours the terminal is set to now (empty: unknown)
  int at_row = -1, at_col = -1;  // where the terminal's cursor is (-1: unknown)
  bool hid_cursor = false;
  for (int r = 0; r < screen.rows; ++r) {
    for (int c = 0; c < screen.cols; ++c) {
      const ScreenCell& cell = screen.at(r, c);
      if (!full && shown_.at(r, c) == cell) continue;
      if (full && cell.plain && cell.ch == U' ') continue;  // the clear already drew it
      if (!hid_cursor) {
        out += "\x1b[?25l";  // no cursor racing across the screen while cells are drawn
        hid_cursor = true;
        cursor_known_ = false;
      }
      if (at_row != r || at_col != c) out += MoveTo(r, c);
      std::string want = Sgr(cell);
      if (want != sgr) {
        out += want;
        sgr = want;
      }
      out += Utf8(cell.ch);
      at_row = r;
      at_col = c + 1;
      // Past the last column the cursor waits to wrap; its position is not to be trusted.
      if (at_col >= screen.cols || !SafeWidth(cell.ch)) at_row = at_col = -1;
    }
  }
  if (!sgr.empty()) out += "\x1b[0m";
  shown_ = screen;

  const ScreenCursor& cur = screen.cursor;
  if (!cursor_known_ || !(cur == shown_cursor_)) {
    if (cur.visible) {
      // DECSCUSR: 1 blinking block, 3 blinking underline (the PC's cursor blinks).
      if (!cursor_known_ || cur.style != shown_cursor_.style || !shown_cursor_.visible) {
        out += cur.style == CursorStyle::kBlock ? "\x1b[1 q" : "\x1b[3 q";
      }
      out += MoveTo(cur.row, cur.col);
      out += "\x1b[?25h";
    } else if (!cursor_known_ || shown_cursor_.visible) {
      out += "\x1b[?25l";
    }
    shown_cursor_ = cur;
    cursor_known_ = true;
  }
  return out;
}

}  // namespace skykit::hosts
