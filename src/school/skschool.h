#pragma once
// SKSCHOOL, one of the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::school {
std::unique_ptr<console::Program> MakeSchool(console::Console& console, const std::string& args);
}  // namespace skykit::school
