#pragma once
// The picture the window shows, drawn in memory from the machine's state: the text page in the 8 x 16
// VGA font (640 x 400), or the graphics frame buffer at its own resolution, with the blinking text, the
// hardware cursor and the mouse pointer as the PC would show them. Pure and SDL-free, so that a test
// can compare it pixel for pixel; the host only uploads it.
#include <cstdint>
#include <vector>

#include "pc/graphics.h"
#include "pc/psf_font.h"
#include "pc/text_video.h"

namespace skykit::pc {
class Machine;
}

namespace skykit::hosts {

constexpr int kCellWidthPx = 8;
constexpr int kCellHeightPx = 16;
constexpr int kTextWidthPx = 80 * kCellWidthPx;
constexpr int kTextHeightPx = 25 * kCellHeightPx;

// 0x00RRGGBB, row after row (SDL_PIXELFORMAT_RGB888).
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

constexpr std::uint32_t PackRgb(pc::Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

// The VGA's blink timing in its 400-line text mode: a field every 1/70.086 s; the cursor is on for 8
// fields and off for 8, blinking text shows for 16 fields and hides for 16 (IBM VGA Technical
// Reference, CRT controller). Both start in the visible half at virtual time 0.
constexpr double kFieldsPerSecond = 70.086;
bool CursorPhaseOn(std::uint64_t ns);
bool TextBlinkPhaseOn(std::uint64_t ns);

// Which half of the blink cycles to draw.
struct BlinkPhase {
  bool cursor_on = true;
  bool text_on = true;
  bool operator==(const BlinkPhase&) const = default;
};
BlinkPhase BlinkPhaseAt(std::uint64_t ns);

// Scan lines (0-15) of the cursor in the 16-line cell for the shape a program set: colour programs
// count in the CGA's 8-line cell, monochrome ones in the MDA's 14 lines. Empty (first > last) when
// hidden. A start after the end wraps round the cell, which is drawn as the CRTC does: two parts.
struct CursorLines {
  int first = 0;
  int last = -1;
  bool split = false;  // lines 0..last and first..15
};
CursorLines CursorLinesFor(pc::CursorShape shape, bool monochrome);

// Foreground and background of an attribute byte with the blink switch as set: with blink on, bit 7
// blinks the character and the background has eight colours; with it off, sixteen.
struct CellColors {
  pc::Rgb fg;
  pc::Rgb bg;
  bool blinks = false;
};
CellColors ColorsOf(std::uint8_t attr, bool blink_switch);

// The frame's size for the machine's current mode.
void FrameSize(const pc::Machine& machine, int& width, int& height);

// Draws the whole picture. `glyphs` are the 16-line code page 437 glyphs (no glyphs: cells show only
// their background).
Frame RenderFrame(const pc::Machine& machine, const pc::Cp437Glyphs& glyphs, BlinkPhase phase);

// The frame pixel under a driver position and the reverse, for the current mode: text mode counts 8
// driver pixels a cell (cells are 16 frame pixels high), the CGA graphics mode two driver pixels a
// pixel across.
struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};
Point FrameForDriver(const pc::Machine& machine, int driver_x, int driver_y);
Point DriverForFrame(const pc::Machine& machine, int frame_x, int frame_y);

// Where a frame of w x h sits in a window (drawable) of win_w x win_h: the largest whole-number scale
// that fits, centred; a window smaller than the frame shrinks it keeping its proportions.
struct Placement {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Placement&) const = default;
};
Placement PlaceFrame(int frame_w, int frame_h, int win_w, int win_h);

}  // namespace skykit::hosts
