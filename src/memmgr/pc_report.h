#pragma once
// What SKMEMMGR shows of the PC, as lines without a screen: its drives with the host folders behind
// them and their free space, the video card and printer of PARM.OVL, where each printer port prints,
// the sound outputs and the mouse. Nothing here changes the machine.
#include <string>
#include <string_view>
#include <vector>

#include "console/settings.h"
#include "pc/machine.h"

namespace skykit::memmgr {

struct DriveLine {
  char letter = 'C';
  std::string folder;  // the host folder, code page 437
  std::string free;    // "1,234,567 bytes free", or why there is no figure
};

struct DeviceLine {
  std::string label;
  std::string value;  // code page 437
};

// The mapped drives, A: to Z:.
std::vector<DriveLine> DriveLines(const pc::Machine& machine);
std::vector<DeviceLine> DeviceLines(const pc::Machine& machine, const console::SuiteSettings& settings);

// 1234567 as "1,234,567".
std::string Thousands(std::uint64_t value);
// A text cut to `width` characters by dropping its middle, so both the start and the end of a long
// path stay readable ("/home/pilot/.../SKY/C").
std::string FitText(std::string_view text, std::size_t width);

}  // namespace skykit::memmgr
