#include "pc/mouse.h"

#include <algorithm>

namespace skykit::pc {

int MouseDriver::Reset() {
  if (!installed_) return 0;
  min_x_ = 0;
  max_x_ = screen_w_ - 1;
  min_y_ = 0;
  max_y_ = screen_h_ - 1;
  x_ = screen_w_ / 2;
  y_ = screen_h_ / 2;
  show_count_ = -1;
  presses_ = {};
  return 2;
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, min_x_, max_x_);
  y_ = std::clamp(y, min_y_, max_y_);
}

void MouseDriver::SetLimitsX(int min_x, int max_x) {
  if (min_x > max_x) std::swap(min_x, max_x);
  min_x_ = min_x;
  max_x_ = max_x;
  MoveTo(x_, y_);
}

void MouseDriver::SetLimitsY(int min_y, int max_y) {
  if (min_y > max_y) std::swap(min_y, max_y);
  min_y_ = min_y;
  max_y_ = max_y;
  MoveTo(x_, y_);
}

void MouseDriver::set_screen_size(int width, int height) {
  screen_w_ = width;
  screen_h_ = height;
}

void MouseDriver::SetButton(MouseButton button, bool down) {
  int b = static_cast<int>(button);
  if (down && !down_[b]) ++presses_[b];
  down_[b] = down;
}

int MouseDriver::TakePresses(MouseButton button) {
  int b = static_cast<int>(button);
  int n = presses_[b];
  presses_[b] = 0;
  return n;
}

}  // namespace skykit::pc
