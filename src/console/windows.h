#pragma once
// Pop-up windows (framed, titled, shadowed, optionally growing from the centre), centred text, the
// any-key wait and the whole-screen save buffer every program keeps.
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"

namespace skykit::console {

// WindowParams::style: the frame's lines.
enum FrameStyle : int { kBlankFrame, kSingleFrame, kDoubleFrame, kDoubleSidesFrame, kDoubleTopFrame };
// WindowParams::shadow (a positive value is the attribute of shade characters to the left and below).
enum ShadowStyle : int { kNoShadow = 0, kBlackShadowLeft = -1, kDimShadowLeft = -2, kDimShadowRight = -3 };
// WindowParams::explode of OpenWindow: grows from the centre without waiting (0 draws at once).
constexpr int kGrowFromCentre = -1;

// The caller's thirteen window variables. The drawing operations write back into them: an invalid
// style becomes 0, explode and shadow become 0 and the title becomes empty, so a caller assigns them
// again before its next window.
struct WindowParams {
  int top = 1;  // interior rectangle; the frame lies one cell outside it
  int left = 1;
  int bottom = 1;
  int right = 1;
  int style = kBlankFrame;  // 0 spaces, 1 single, 2 double, 3 double vertical, 4 double horizontal
  int fg = kLightGrey;      // frame and interior colour pair
  int bg = kBlack;
  // OpenWindow: 0 draws at once, > 0 grows waiting that many retraces per step, < 0 grows without
  // waiting. DrawImageWindow reads this slot as "draw at once": non-zero at once, 0 grows.
  int explode = 0;
  // 0 none; -1 black and -2 dim to the left and below; -3 or less dim to the right and below;
  // > 0 shade characters in that attribute to the left and below.
  int shadow = 0;
  // -1 the frame colour; 0-31 a foreground on the window background; 32 and above an attribute byte.
  int title_color = -1;
  std::string title;
  int page = 0;
  bool fast = false;

  // A window's look (frame, colours, growth, shadow, title colour) is a WindowParams left unplaced and
  // untitled: a program names each of its looks once and opens a placed copy of it at each call,
  //   OpenWindow(c, kNotice.At(16, 20, 16, 60));
  //   OpenWindow(c, kPopup.In(kWhite, kCyan).At(3, 60, 5, 75).Titled(" Score ", kYellow));
  // The copy is what the drawing writes back into; a caller that opens one window again and relies on
  // the write-backs keeps the copy in a variable of its own.
  WindowParams At(int top_row, int left_col, int bottom_row, int right_col) const {
    WindowParams placed = *this;
    placed.top = top_row;
    placed.left = left_col;
    placed.bottom = bottom_row;
    placed.right = right_col;
    return placed;
  }
  // The same look in another frame and interior colour pair (and title colour).
  WindowParams In(int frame_fg, int frame_bg) const { return In(frame_fg, frame_bg, title_color); }
  WindowParams In(int frame_fg, int frame_bg, int title_fg) const {
    WindowParams coloured = *this;
    coloured.fg = frame_fg;
    coloured.bg = frame_bg;
    coloured.title_color = title_fg;
    return coloured;
  }
  // The same look with `text` shown as given in its frame, in the look's title colour or in `color`.
  WindowParams Titled(std::string text) const { return Titled(std::move(text), title_color); }
  WindowParams Titled(std::string text, int color) const {
    WindowParams titled = *this;
    titled.title = std::move(text);
    titled.title_color = color;
    return titled;
  }
};

// The pop-up of the suite's programs: a double frame that grows from its centre over a black shadow
// to the left and below, in the colours each program gives it.
inline const WindowParams kPopupLook{.style = kDoubleFrame, .explode = kGrowFromCentre, .shadow = kBlackShadowLeft};

// Draws the window on the screen page and hides the cursor. Nothing is clipped: the frame and the
// shadow must lie inside the 80 x 25 page.
void OpenWindow(Console& console, WindowParams& window);
// A window described at the call, whose write-backs nothing reads:
//   OpenWindow(c, {.top = 10, .left = 10, .bottom = 14, .right = 70, .style = kDoubleFrame, .title = " Note "});
void OpenWindow(Console& console, WindowParams&& window);

// The same window drawn into an image in memory (page and fast are not used), with the same write-backs.
// The first form also hides the cursor, as the operation does in the programs; the second only draws.
void DrawImageWindow(Console& console, ScreenImage& image, WindowParams& window);
void DrawImageWindow(ScreenImage& image, WindowParams& window);
void DrawImageWindow(Console& console, ScreenImage& image, WindowParams&& window);

// Writes text on row at column INT((80 - length) / 2) in attr (page 0, retrace waiting).
void PrintCentered(Console& console, int row, std::string_view text, int attr);

// The same column rule through the console: the cursor is placed there and the text printed in the
// current colours without a line end, so nothing scrolls even on rows 24 and 25.
void PrintCenteredLine(Console& console, int row, std::string_view text);

// Polls the keyboard until a key arrives and discards it.
void WaitAnyKey(Console& console);

// The program-wide 4000-byte whole-screen buffer. Saves do not nest: a second SaveScreen replaces
// the first. Restoring before any save writes the buffer's initial contents (NUL cells, black on
// black), as restoring an untouched buffer does on the PC.
class ScreenStore {
 public:
  void SaveScreen(Console& console);
  void RestoreScreen(Console& console);

 private:
  CellBuffer buffer_ = CellBuffer(pc::kColumns * pc::kRows, pc::Cell{0, 0});
};

}  // namespace skykit::console
