#pragma once
// SKSETUP, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::setup {
std::unique_ptr<console::Program> MakeSetup(console::Console& console, const std::string& args);
}  // namespace skykit::setup
