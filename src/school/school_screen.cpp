#include "school/school_screen.h"

#include <algorithm>
#include <string>

namespace skykit::school {

void DrawDoubleBox(console::Console& c, int top, int left, int bottom, int right) {
  const std::string run(static_cast<std::size_t>(std::max(right - left - 1, 0)), '\xCD');
  PrintAtCursor(c, top, left, "\xC9" + run + "\xBB");
  PrintAtCursor(c, bottom, left, "\xC8" + run + "\xBC");
  for (int row = top + 1; row < bottom; ++row) {
    PrintAtCursor(c, row, left, "\xBA");
    PrintAtCursor(c, row, right, "\xBA");
  }
}

void PrintAtCursor(console::Console& c, int row, int col, std::string_view text) {
  c.Locate(row, col);
  c.Print(text, false);
}

console::WindowParams SchoolWindow(int top, int left, int bottom, int right, int fg, int bg, int explode, int shadow,
                                   int title_color, std::string_view title) {
  console::WindowParams w;
  w.top = top;
  w.left = left;
  w.bottom = bottom;
  w.right = right;
  w.style = 2;
  w.fg = fg;
  w.bg = bg;
  w.explode = explode;
  w.shadow = shadow;
  w.title_color = title_color;
  w.title = std::string(title);
  w.page = 0;
  w.fast = false;
  return w;
}

}  // namespace skykit::school
