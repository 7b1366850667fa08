#pragma once
// SKMENU, the suite's main menu: every program of the suite by its title.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::suite {
std::unique_ptr<console::Program> MakeSkMenu(console::Console& console, const std::string& args);
}  // namespace skykit::suite
