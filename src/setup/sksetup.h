#pragma once
// SKSETUP, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::setup {
std::unique_ptr<console::Program> MakeSetup(console::Console& console, const std::string& args);

// The key script of an unattended installation from the three disks in drive A: (SKSETUP started on
// disk 1 with drive C: mapped): drive C, source A, the given simulator path (on C:), EGA, an Epson
// printer on LPT1, simulator version 4, and the start-up mode installed. The simulator directory must
// exist on C: (FS4.EXE in it for the start-up mode; without it the installer's error notice shows and
// the installation goes on). C: needs more than 1,900,000 bytes free unless SKSETUP gets "INSTALL,T".
// The run ends with the installer handing over to SKMENU.
std::string UnattendedInstallKeys(const std::string& simulator_path);
}  // namespace skykit::setup
