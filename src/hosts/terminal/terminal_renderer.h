#pragma once
// Turns one Screen after another into the bytes that update a terminal: only cells that differ from
// what the terminal already shows are sent, with cursor moves and colour changes only where needed.
#include <string>
#include <vector>

#include "hosts/terminal/terminal_colors.h"
#include "hosts/terminal/terminal_screen.h"

namespace skykit::hosts {

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColorDepth depth) : depth_(depth) {}

  // The bytes that change the terminal from the last rendered screen to `screen`. The first call, a
  // call after Invalidate and one with a new size clear the terminal and draw everything.
  std::string Render(const Screen& screen);
  // The terminal's contents are unknown (resized, resumed, written to by someone else).
  void Invalidate() {
    shown_.cells.clear();
    cursor_known_ = false;
  }

  ColorDepth depth() const { return depth_; }

 private:
  std::string Sgr(const ScreenCell& cell) const;

  ColorDepth depth_;
  Screen shown_;
  bool cursor_known_ = false;
  ScreenCursor shown_cursor_;
};

// UTF-8 of one character.
std::string Utf8(char32_t ch);

}  // namespace skykit::hosts
