#pragma once
// The BIOS mode set as the whole machine sees it: the adapter changes mode and clears its memory, and
// the mouse driver (which hooks the mode set) takes the new screen's coordinate space.
#include "pc/machine.h"

namespace skykit::pc {

// Text mode clears the active text page to blanks in light grey on black and homes its cursor.
// The mouse's space is 640 x 200 in text and CGA modes (a CGA pixel is two driver columns wide) and
// 640 x 350 in the EGA mode; its limits become the whole new screen.
void SetVideoMode(Machine& machine, VideoMode mode);

}  // namespace skykit::pc
