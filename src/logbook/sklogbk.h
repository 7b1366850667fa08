#pragma once
// SKLOGBK, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::logbook {
std::unique_ptr<console::Program> MakeLogbook(console::Console& console, const std::string& args);
}  // namespace skykit::logbook
