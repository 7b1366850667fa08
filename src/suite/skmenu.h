#pragma once
// SKMENU, the suite's main menu, and the one stand-in for the modules outside this edition.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::suite {
std::unique_ptr<console::Program> MakeSkMenu(console::Console& console, const std::string& args);
// A stand-in for `module` (SKAIRDB, SKPLAN, ...): says the module is not part of this edition and goes
// back to SKMENU.
std::unique_ptr<console::Program> MakeStandIn(console::Console& console, const std::string& module);
}  // namespace skykit::suite
