#pragma once
// The mouse driver's state (INT 33h): position in its own pixel coordinates (8 per text cell in text
// mode), button states, press counts since the last query, limits and the show/hide counter.
#include <array>
#include <cstdint>

namespace skykit::pc {

enum class MouseButton { kLeft = 0, kRight = 1 };

class MouseDriver {
 public:
  bool installed() const { return installed_; }
  void set_installed(bool on) { installed_ = on; }

  // Function 0: resets position to the centre, limits to the whole screen, pointer hidden.
  // Returns the number of buttons, 0 without a driver.
  int Reset();

  int x() const { return x_; }
  int y() const { return y_; }
  void MoveTo(int x, int y);  // clamped to the limits

  void SetLimitsX(int min_x, int max_x);
  void SetLimitsY(int min_y, int max_y);
  // The coordinate space of the current video mode, used by Reset: 640 x 200 in text and CGA modes.
  void set_screen_size(int width, int height);

  // The driver's show counter never rises above 0, so one Hide always hides again after any Shows.
  void Show() {
    if (show_count_ < 0) ++show_count_;
  }
  void Hide() { --show_count_; }
  bool visible() const { return installed_ && show_count_ >= 0; }

  void SetButton(MouseButton button, bool down);
  bool ButtonDown(MouseButton button) const { return down_[static_cast<int>(button)]; }
  // Function 5: presses since the last query of this button, which resets the count.
  int TakePresses(MouseButton button);

 private:
  bool installed_ = true;
  int x_ = 320, y_ = 100;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  int screen_w_ = 640, screen_h_ = 200;
  int show_count_ = -1;
  std::array<bool, 2> down_{};
  std::array<int, 2> presses_{};
};

}  // namespace skykit::pc
