#include "suite/plan_cli.h"

#include <cstdio>

#include "plan/plan_command.h"
#include "suite/installation.h"

namespace skykit::suite {
namespace {

constexpr int kRefused = 2;

int Say(const std::string& message) {
  std::fprintf(stderr, "skykit plan: %s\n", message.c_str());
  return kRefused;
}

}  // namespace

int PlanMain(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    return std::fputs(plan::kPlanUsage, stdout) < 0 ? kRefused : 0;
  }
  std::string error;
  std::vector<std::string> rest = args;
  const auto machine = TakeMachineOptions(rest, &error);
  if (!machine) return Say(error);
  const auto arguments = plan::ParsePlanArguments(rest, &error);
  if (!arguments) return Say(error + "; skykit plan --help shows the options");
  Installation tree;
  if (!tree.Open("SKPLAN", *machine, &error)) return Say(error);
  const auto settings = tree.Settings(&error);
  if (!settings) return Say(error);
  const calc::CommandResult result = plan::PlanCommand(tree.console(), *settings, *arguments);
  std::fputs(result.err.c_str(), stderr);
  if (std::fputs(result.out.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
    return Say("the output could not be written");
  return result.status;
}

}  // namespace skykit::suite
