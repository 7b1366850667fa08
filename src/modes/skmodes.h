#pragma once
// SKMODES, mode management: the simulator's start-up modes listed, shown, copied, renamed, deleted,
// and one made the start-up mode.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::modes {
std::unique_ptr<console::Program> MakeModes(console::Console& console, const std::string& args);
}  // namespace skykit::modes
