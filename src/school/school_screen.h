#pragma once
// Screen helpers the ground school's activities share.
#include <string_view>

#include "console/console.h"
#include "console/windows.h"

namespace skykit::school {

// A double-line box drawn with console prints in the current colours; cells inside stay untouched and
// nothing ends a line, so a box touching row 24 or 25 never scrolls the screen.
void DrawDoubleBox(console::Console& c, int top, int left, int bottom, int right);

// LOCATE row, col: PRINT text; (no line end).
void PrintAtCursor(console::Console& c, int row, int col, std::string_view text);

// The frame style, page and fast values are the same for every window of the program; only the rest varies.
console::WindowParams SchoolWindow(int top, int left, int bottom, int right, int fg, int bg, int explode, int shadow,
                                   int title_color, std::string_view title);

}  // namespace skykit::school
