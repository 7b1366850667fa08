#pragma once
// `skykit plan`: the flight planner's navigation log at the host (plan/plan_command.h), on the
// installation the programs see (the configuration file, then --drive and --cwd).
#include <string>
#include <vector>

namespace skykit::suite {

// The process exit status: 0 the log written, 1 a leg the wind forbids, 2 a refusal (named on stderr).
int PlanMain(const std::vector<std::string>& args);

}  // namespace skykit::suite
