#pragma once
// `skykit plan`: the navigation log of a route at the host, over the installation's data bases, as the
// log's text, CSV, a GPX route or a FlightGear route.
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_command.h"
#include "console/console.h"
#include "console/settings.h"
#include "plan/plan_text.h"

namespace skykit::plan {

extern const char* const kPlanUsage;

enum class OutputFormat { kText, kCsv, kGpx, kFlightGear };

struct PlanArguments {
  PlanText plan;
  OutputFormat format = OutputFormat::kText;
};

// The words after `skykit plan` (without --drive and --cwd): FROM TO [VIA ...] and the options. Nothing,
// with `error` said, for a missing point, an unknown option, an option without its value, more than
// eight points between, or a --format or --reserve the command does not know.
std::optional<PlanArguments> ParsePlanArguments(const std::vector<std::string>& args, std::string* error);

// The log for the arguments on an installation: status 0 and the output on `out` (UTF-8); 2 with the
// problem on `err` for a point that is none of the data base's airports or the navaid file's navaids
// (named with the nearest matches), a point that could be several, an aircraft not found or a value out
// of range; 1 when a leg cannot be flown against its wind (the log is still written, the leg named).
calc::CommandResult PlanCommand(console::Console& console, const console::SuiteSettings& settings,
                                const PlanArguments& arguments);

}  // namespace skykit::plan
