#pragma once
// SKPLAN, the flight planner: the plan form, the navigation log, plans kept as NAME.PLN in the
// adventure directory, the log printed, flown from the departure (SKFIND's LAUNCH.MOD and SKLINK) and
// written into the logbook's day log.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::plan {
std::unique_ptr<console::Program> MakePlanner(console::Console& console, const std::string& args);
}  // namespace skykit::plan
