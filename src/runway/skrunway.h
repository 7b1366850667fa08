#pragma once
// SKRUNWAY, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::runway {
std::unique_ptr<console::Program> MakeRunway(console::Console& console, const std::string& args);
}  // namespace skykit::runway
