#include "pc/video_mode.h"

namespace skykit::pc {

void SetVideoMode(Machine& machine, VideoMode mode) {
  machine.graphics.SetMode(mode);
  int mouse_height = mode == VideoMode::kEga640x350 ? 350 : 200;
  machine.mouse.set_screen_size(640, mouse_height);
  machine.mouse.SetLimitsX(0, 639);
  machine.mouse.SetLimitsY(0, mouse_height - 1);
  if (mode == VideoMode::kText80x25) {
    int page = machine.video.active_page();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) machine.video.Set(page, r, c, Cell{});
    machine.video.SetCursor(page, 0, 0);
  }
  machine.NoteActivity();
}

}  // namespace skykit::pc
