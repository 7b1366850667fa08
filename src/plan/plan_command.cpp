#include "plan/plan_command.h"

#include <map>

#include "pc/cp437.h"
#include "pc/nearest_name.h"
#include "plan/aircraft_base.h"
#include "plan/log_output.h"
#include "plan/route.h"
#include "plan/waypoints.h"

namespace skykit::plan {

const char* const kPlanUsage =
    "  skykit plan FROM TO [VIA ...] [--aircraft NAME | --tas KT --burn GPH] [--fuel GAL] [--wind DDD/SS]\n"
    "              [--alt FT] [--reserve 30|45] [--format text|csv|gpx|flightgear] [--drive C=DIR] [--cwd 'C:\\SKY']\n"
    "      the navigation log from FROM through up to eight VIA points to TO: airports by name, number or\n"
    "      identifier, navaids by identifier (with their kind when an airport has it too: 'ORD VOR'); an\n"
    "      unknown point is named with the nearest matches (status 2); a leg the wind forbids, status 1\n";

namespace {

constexpr int kRefused = 2;
constexpr int kNotFlyable = 1;

calc::CommandResult Refused(const std::string& message) {
  return {.status = kRefused, .out = "", .err = "skykit plan: " + pc::Cp437ToUtf8Lines(message, "\r\n") + "\n"};
}

}  // namespace

std::optional<PlanArguments> ParsePlanArguments(const std::vector<std::string>& args, std::string* error) {
  PlanArguments a;
  std::vector<std::string> points;
  const std::map<std::string, std::string*> values = {{"--aircraft", &a.plan.aircraft}, {"--tas", &a.plan.tas},
                                                      {"--burn", &a.plan.burn},         {"--fuel", &a.plan.fuel},
                                                      {"--wind", &a.plan.wind},         {"--alt", &a.plan.altitude},
                                                      {"--reserve", &a.plan.reserve}};
  std::string format = "text";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      points.push_back(pc::Utf8ToCp437(arg));
      continue;
    }
    if (i + 1 >= args.size()) {
      *error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string value = pc::Utf8ToCp437(args[++i]);
    if (arg == "--format") {
      format = value;
    } else if (const auto slot = values.find(arg); slot != values.end()) {
      *slot->second = value;
    } else {
      std::vector<std::string_view> names = {"--format", "--drive", "--cwd"};
      for (const auto& entry : values) names.push_back(entry.first);
      *error = pc::text::UnknownOption(arg, names);
      return std::nullopt;
    }
  }
  static const std::map<std::string, OutputFormat> kFormats = {{"text", OutputFormat::kText},
                                                               {"csv", OutputFormat::kCsv},
                                                               {"gpx", OutputFormat::kGpx},
                                                               {"flightgear", OutputFormat::kFlightGear}};
  const auto f = kFormats.find(format);
  if (f == kFormats.end()) {
    *error = "--format " + format + ": say text, csv, gpx or flightgear";
    return std::nullopt;
  }
  a.format = f->second;
  if (points.size() < 2) {
    *error = "say where from and where to: skykit plan FROM TO [VIA ...]";
    return std::nullopt;
  }
  if (points.size() > static_cast<std::size_t>(kMaxWaypoints) + 2) {
    *error = "at most " + std::to_string(kMaxWaypoints) + " points between FROM and TO";
    return std::nullopt;
  }
  a.plan.points[0] = points[0];
  a.plan.points[kDestinationRow] = points[1];
  for (std::size_t k = 2; k < points.size(); ++k) a.plan.points[k - 1] = points[k];
  return a;
}

calc::CommandResult PlanCommand(console::Console& console, const console::SuiteSettings& settings,
                                const PlanArguments& arguments) {
  PointFinder finder(console, settings.airport_dir);
  const std::vector<AircraftRecord> fleet = ReadAircraftBase(console, settings.aircraft_dir);
  const PlanResult result = ResolvePlan(arguments.plan, finder, fleet);
  if (!result.plan) {
    std::string message = result.problem->message;
    for (const PointChoice& choice : result.problem->lookup.choices) message += "\n  " + choice.shown;
    return Refused(message);
  }
  const ResolvedPlan& plan = *result.plan;
  calc::CommandResult out;
  switch (arguments.format) {
    case OutputFormat::kText:
      for (const std::string& line : LogLines(plan)) out.out += pc::Cp437ToUtf8(line) + "\n";
      break;
    case OutputFormat::kCsv: out.out = pc::Cp437ToUtf8Lines(LogCsv(plan), "\r\n"); break;
    case OutputFormat::kGpx: out.out = GpxRoute(plan); break;
    case OutputFormat::kFlightGear: out.out = FlightGearRoute(plan); break;
  }
  if (!plan.log.Flyable()) {
    out.status = kNotFlyable;
    for (std::size_t k = 0; k < plan.log.legs.size(); ++k) {
      if (plan.log.legs[k].Flyable()) continue;
      out.err += "skykit plan: leg " + std::to_string(k + 1) + " cannot be flown: the wind " +
                 WindText(plan.log.legs[k].wind) + " is too strong for the aircraft\n";
    }
  }
  return out;
}

}  // namespace skykit::plan
