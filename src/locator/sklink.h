#pragma once
// SKLINK, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::locator {
std::unique_ptr<console::Program> MakeLink(console::Console& console, const std::string& args);
}  // namespace skykit::locator
