#pragma once
// What the terminal should show for the machine's state: a grid of terminal cells built from the text
// page or the graphics frame buffer, with the mouse pointer and the hardware cursor. Pure, so that the
// layout rules (centring, scaling, the too-small notice) are tested without a terminal.
#include <optional>
#include <vector>

#include "pc/graphics.h"

namespace skykit::pc {
class Machine;
}

namespace skykit::hosts {

struct ScreenCell {
  char32_t ch = U' ';
  pc::Rgb fg{0xAA, 0xAA, 0xAA};
  pc::Rgb bg{0, 0, 0};
  bool blink = false;
  bool plain = false;  // outside the PC's screen: the terminal's own colours
  bool operator==(const ScreenCell&) const = default;
};

enum class CursorStyle { kUnderline, kBlock };

struct ScreenCursor {
  bool visible = false;
  int row = 0;  // 0-based terminal cell
  int col = 0;
  CursorStyle style = CursorStyle::kUnderline;
  bool operator==(const ScreenCursor&) const = default;
};

struct Screen {
  int cols = 0;
  int rows = 0;
  std::vector<ScreenCell> cells;  // row after row
  ScreenCursor cursor;

  ScreenCell& at(int row, int col) { return cells[static_cast<std::size_t>(row * cols + col)]; }
  const ScreenCell& at(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
};

// Where the PC's screen sits in the terminal. Text pages take 80 x 25 cells; a graphics screen is
// shown with half blocks (one cell: one pixel column, two pixel rows of the scaled image), each axis
// shrunk by a whole factor to 80 x 25 cells keeping the page's proportions, and in a larger terminal
// enlarged from there by a whole factor (as far as the pixels allow), centred.
struct ScreenLayout {
  bool fits = false;  // false: the terminal is smaller than 80 x 25 and shows the notice
  int left = 0;       // first terminal column and row of the PC screen, 0-based
  int top = 0;
  int cols = 80;  // terminal cells it covers
  int rows = 25;
  int scale_x = 1;  // graphics only: frame buffer pixels per terminal column
  int scale_y = 1;  // graphics only: frame buffer pixels per half cell
};

ScreenLayout TextLayout(int term_cols, int term_rows);
ScreenLayout GraphicsLayout(int width_px, int height_px, int text_cols, int text_rows, int term_cols, int term_rows);
ScreenLayout LayoutFor(const pc::Machine& machine, int term_cols, int term_rows);

// A terminal of `term_cols` x `term_rows` (at least 1 x 1) of plain blank cells.
Screen BlankScreen(int term_cols, int term_rows);
Screen ComposeScreen(const pc::Machine& machine, int term_cols, int term_rows);

// Mouse driver coordinates of the graphics modes are 640 wide (the CGA modes count each pixel twice).
constexpr int kDriverWidth = 640;

// The mouse driver position for a terminal cell (0-based), or nullopt outside the PC's screen. Text
// mode: 8 driver pixels per cell. Graphics: the frame buffer pixel under the cell, in the driver's
// 640-wide coordinates.
struct DriverPoint {
  int x = 0;
  int y = 0;
};
std::optional<DriverPoint> MouseForCell(const pc::Machine& machine, int term_cols, int term_rows, int col0, int row0);

}  // namespace skykit::hosts
