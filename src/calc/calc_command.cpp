/*
 * Answers one calculator request from the command line. CalcCommand finds the calculator in Subs,
 * lets a Command sort the arguments into options and positional words, then hands it to the
 * function of the same name in Runners. That function fetches its options as checked numbers,
 * calls the shared formulas and adds key=value lines. Command keeps the first error reported, and
 * its Result returns either the lines or that error, so a runner may report freely and simply
 * return.
 */
#include "calc/calc_command.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "calc/calculators.h"
#include "calc/e6b.h"
#include "pc/nearest_name.h"

namespace skykit::calc {
const char* const kCalcUsage =
    "  wind              --course DEG --tas KT --wind DDD/SS: wind correction, heading, ground speed\n"
    "                    --course DEG --gs KT --heading DEG --tas KT: the wind\n"
    "  tas               --cas KT --pressure-altitude FT --oat C: true airspeed and Mach\n"
    "  density-altitude  --pressure-altitude FT (or --elevation FT --altimeter INHG) --oat C\n"
    "  crosswind         --runway NN [--runway NN ...] --wind DDD/SS: components and the better runway\n"
    "  convert           VALUE UNIT [--to UNIT]: kt mph km/h, nm sm km, ft m, c f, gal l lb, inhg hpa\n";

namespace {

// Takes in kCalcUsage, so the list of calculators is written once.
const std::string kUsage =
    std::string("usage: skykit calc CALCULATOR OPTIONS   (skykit calc CALCULATOR --help for each)\n") + kCalcUsage;

// `options` is both the list Parse accepts and the one passed to UnknownOption for the error
// message; an option a runner asks for must be listed here or it can never be given.
struct Sub {
  const char* help;
  std::vector<std::string_view> options;  // the options it takes, each with one value
};

// The names here must also be keys of Runners, which is searched with at(). The static map
// outlives each Command, which holds a view of the name and a reference to the Sub.
const std::map<std::string_view, Sub>& Subs() {
  static const std::map<std::string_view, Sub> subs = {
      {"wind",
       {"usage: skykit calc wind --course DEG --tas KT --wind DDD/SS\n"
        "       skykit calc wind --course DEG --gs KT --heading DEG --tas KT\n"
        "  The wind triangle, degrees true and knots, the wind as the direction it blows from and its\n"
        "  speed (360/20). Prints wca= (negative: to the left), heading= and gs=, or, given the ground\n"
        "  speed and heading flown, wind-from= and wind-speed=; one decimal.\n",
        {"--course", "--tas", "--wind", "--gs", "--heading"}}},
      {"tas",
       {"usage: skykit calc tas --cas KT --pressure-altitude FT --oat C\n"
        "  True airspeed (tas=, knots, one decimal) and Mach number (mach=, three decimals) from the\n"
        "  calibrated airspeed, in the standard atmosphere, with the air's compressibility.\n",
        {"--cas", "--pressure-altitude", "--oat"}}},
      {"density-altitude",
       {"usage: skykit calc density-altitude --pressure-altitude FT --oat C\n"
        "       skykit calc density-altitude --elevation FT --altimeter INHG --oat C\n"
        "  Density altitude (density-altitude=, feet) in the standard atmosphere; given the field\n"
        "  elevation and altimeter setting, the pressure altitude too (pressure-altitude=).\n",
        {"--pressure-altitude", "--elevation", "--altimeter", "--oat"}}},
      {"crosswind",
       {"usage: skykit calc crosswind --runway NN [--runway NN ...] --wind DDD/SS\n"
        "  Headwind and crosswind components on the first runway given (headwind=, negative for a\n"
        "  tailwind; crosswind=, positive from the right; knots, one decimal) and the better runway\n"
        "  of all the ends given (better=), the one with the most headwind.\n",
        {"--runway", "--wind"}}},
      {"convert",
       {"usage: skykit calc convert VALUE UNIT [--to UNIT]\n"
        "  VALUE in UNIT as each other unit of its kind (UNIT=value, two decimals at most):\n"
        "  kt mph km/h | nm sm km | ft m | c f | gal l lb (avgas, 6 lb a gallon) | inhg hpa mb\n",
        {"--to"}}},
  };
  return subs;
}

// One request in progress: its options, positional words, answer lines and first error. Call Parse
// first, then let a runner read options and add lines, and take Result last.
class Command {
 public:
  Command(std::string_view name, const Sub& sub) : name_(name), sub_(sub) {}

  // Collects the options; false (with the error said) for an unknown one or one without a value.
  bool Parse(const std::vector<std::string>& args) {
    // Starts at 1 because args[0] is the calculator's name.
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Only a double dash marks an option, so a negative number stays positional and "convert -40
      // c" works.
      if (!a.starts_with("--") || a.size() == 2) {
        positional_.push_back(a);
        continue;
      }
      bool known = false;
      // Names must agree in full: neither a shortened option nor the form "--tas=120" is known.
      for (std::string_view o : sub_.options) known = known || o == a;
      if (!known) return Fail(pc::text::UnknownOption(a, sub_.options));
      if (i + 1 >= args.size()) return Fail(a + " needs a value");
      // The next argument is taken as the value whatever it looks like, which lets "--oat -10"
      // through; in "--tas --wind" the value is "--wind", refused later as no number. A repeated
      // option adds another entry rather than replacing the first.
      values_.emplace(a, args[++i]);
    }
    return true;
  }

  bool Has(const std::string& option) const { return values_.count(option) != 0; }
  // A multimap keeps equal keys in the order they were inserted, so the values come back as typed.
  // CrosswindCommand relies on this to know the first runway.
  std::vector<std::string> All(const std::string& option) const {
    std::vector<std::string> out;
    for (auto [it, end] = values_.equal_range(option); it != end; ++it) out.push_back(it->second);
    return out;
  }

  // The option's number within [lo, hi]; nullopt (with the error said) when it is missing or bad.
  std::optional<double> Number(const std::string& option, double lo, double hi, std::string_view what) {
    if (!Has(option)) {
      Fail("missing " + option + " (" + std::string(what) + ")");
      return std::nullopt;
    }
    return Checked(option, values_.find(option)->second, lo, hi, what);
  }

  // Takes the text itself, so that each value of a repeated option can be checked. Both limits are
  // allowed values.
  std::optional<double> Checked(const std::string& option, const std::string& text, double lo, double hi,
                                std::string_view what) {
    const std::optional<double> v = ParseValue(text, FieldKind::kNumber);
    if (!v || *v < lo || *v > hi) {
      Fail("bad value for " + option + ": '" + text + "' (" + std::string(what) + ")");
      return std::nullopt;
    }
    return v;
  }

  // A wind as DDD/SS.
  std::optional<Wind> WindOption() {
    // Reports its own error when the wind is missing or malformed; a caller needs only to stop on
    // an empty result.
    if (!Has("--wind")) {
      Fail("missing --wind (DDD/SS: the direction it blows from and its speed in knots)");
      return std::nullopt;
    }
    const std::string& text = values_.find("--wind")->second;
    const std::optional<Wind> wind = ParseWind(text);
    if (!wind) Fail("bad value for --wind: '" + text + "' (DDD/SS: 0 to 360 degrees / 0 to 250 knots)");
    return wind;
  }

  void Line(std::string_view key, const std::string& value) { out_ += std::string(key) + "=" + value + "\n"; }

  // Later messages are dropped, so the user sees the first problem in the order the runner looked.
  // The false returned lets Parse report and leave in one statement.
  bool Fail(const std::string& message) {
    if (err_.empty()) err_ = "skykit calc " + std::string(name_) + ": " + message + "\n";
    return false;
  }

  const std::vector<std::string>& positional() const { return positional_; }
  // All or nothing: lines already added are discarded once an error is recorded.
  CommandResult Result() const { return err_.empty() ? CommandResult{0, out_, ""} : CommandResult{2, "", err_}; }

 private:
  std::string_view name_;
  const Sub& sub_;
  std::multimap<std::string, std::string> values_;
  std::vector<std::string> positional_;
  std::string out_;
  std::string err_;
};

// `format` must take exactly one double. The text is cut at 47 characters if it would be longer.
std::string Fixed(double v, const char* format) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

constexpr std::string_view kDegrees = "0 to 360 degrees";
constexpr std::string_view kSpeed = "1 to 999 knots";

void WindCommand(Command& c) {
  const auto course = c.Number("--course", 0, 360, kDegrees);
  // Either of these options selects the reverse problem, finding the wind, and then all four of
  // its values are required. With --gs alone the error names the missing --heading.
  if (c.Has("--gs") || c.Has("--heading")) {
    const auto gs = c.Number("--gs", 1, 999, kSpeed);
    const auto heading = c.Number("--heading", 0, 360, kDegrees);
    const auto tas = c.Number("--tas", 1, 999, kSpeed);
    if (!course || !gs || !heading || !tas) return;
    const Wind w = FindWind(*course, *gs, *heading, *tas);
    c.Line("wind-from", OneDecimal(w.from_deg));
    c.Line("wind-speed", OneDecimal(w.speed_kt));
    return;
  }
  const auto tas = c.Number("--tas", 1, 999, kSpeed);
  const auto wind = c.WindOption();
  // Tested only after all options were read; whichever is empty has already recorded its error.
  if (!course || !tas || !wind) return;
  const auto s = SolveWindTriangle(*course, *tas, wind->from_deg, wind->speed_kt);
  if (!s) {
    c.Fail("no heading holds that course: the crosswind is as strong as the true airspeed");
    return;
  }
  c.Line("wca", OneDecimal(s->wca_deg));
  c.Line("heading", OneDecimal(s->heading_deg));
  c.Line("gs", OneDecimal(s->ground_speed_kt));
}

void TasCommand(Command& c) {
  const auto cas = c.Number("--cas", 1, 650, "1 to 650 knots");
  const auto altitude = c.Number("--pressure-altitude", -2000, 60000, "-2000 to 60000 feet");
  const auto oat = c.Number("--oat", -80, 60, "-80 to 60 degrees C");
  if (!cas || !altitude || !oat) return;
  const auto a = TrueAirspeed(*cas, *altitude, *oat);
  if (!a) {
    c.Fail("that is faster than sound: the formulas stop at Mach 1");
    return;
  }
  c.Line("tas", OneDecimal(a->tas_kt));
  c.Line("mach", Fixed(a->mach, "%.3f"));
}

void DensityAltitudeCommand(Command& c) {
  std::optional<double> pressure_altitude;
  // A given --pressure-altitude takes precedence over the field values. When none of the three is
  // given the other branch runs, so the error asks for --pressure-altitude.
  const bool from_field = !c.Has("--pressure-altitude") && (c.Has("--elevation") || c.Has("--altimeter"));
  if (from_field) {
    const auto elevation = c.Number("--elevation", -1500, 20000, "-1500 to 20000 feet");
    const auto altimeter = c.Number("--altimeter", 27.5, 31.5, "27.50 to 31.50 inches of mercury");
    // Stays empty if either value was bad, and the test below then ends the command.
    if (elevation && altimeter) pressure_altitude = PressureAltitudeFt(*elevation, *altimeter);
  } else {
    pressure_altitude = c.Number("--pressure-altitude", -2000, 60000, "-2000 to 60000 feet");
  }
  const auto oat = c.Number("--oat", -80, 60, "-80 to 60 degrees C");
  if (!pressure_altitude || !oat) return;
  // Printed only when it was worked out here; a pressure altitude the user typed is not echoed.
  if (from_field) c.Line("pressure-altitude", Fixed(*pressure_altitude, "%.0f"));
  c.Line("density-altitude", Fixed(DensityAltitudeFt(*pressure_altitude, *oat), "%.0f"));
}

void CrosswindCommand(Command& c) {
  const std::vector<std::string> texts = c.All("--runway");
  // No return is needed: the loop has nothing to do, and the test for an empty list below ends the
  // command with this message.
  if (texts.empty()) c.Fail("missing --runway (1 to 36)");
  std::vector<int> runways;
  for (const std::string& t : texts) {
    const auto n = c.Checked("--runway", t, 1, 36, "1 to 36");
    // Checked has already reported a value that is no number or out of range, so the second Fail
    // then changes nothing. It matters for a fraction such as 9.5, which lies within the range.
    if (!n || *n != std::floor(*n)) {
      c.Fail("bad value for --runway: '" + t + "' (1 to 36)");
      return;
    }
    runways.push_back(static_cast<int>(*n));
  }
  const auto wind = c.WindOption();
  if (runways.empty() || !wind) return;
  // A runway's number is its heading in tens of degrees, so 27 becomes 270. Only the first runway
  // gets component lines; the rest count towards the better one.
  const WindComponents first = Components(runways.front() * 10.0, wind->from_deg, wind->speed_kt);
  c.Line("headwind", OneDecimal(first.headwind_kt));
  c.Line("crosswind", OneDecimal(first.crosswind_kt));
  const std::vector<RunwayEnd> ends = RunwayEnds(runways, wind->from_deg, wind->speed_kt);
  // The result is dereferenced unchecked, which relies on `runways` not being empty, as tested
  // above. Runway 9 prints as "09".
  c.Line("better", Fixed(BetterRunway(ends)->number, "%02.0f"));
}

void ConvertCommand(Command& c) {
  const std::vector<std::string>& p = c.positional();
  if (p.size() != 2) {
    c.Fail("needs VALUE and UNIT (100 kt, say)");
    return;
  }
  const Unit* from = FindUnit(p[1]);
  if (!from) {
    c.Fail("unknown unit '" + p[1] + "'");
    return;
  }
  const auto value = ParseValue(p[0], FieldKind::kNumber);
  if (!value) {
    c.Fail("bad VALUE '" + p[0] + "' (a number)");
    return;
  }
  const Unit* only = nullptr;
  if (c.Has("--to")) {
    only = FindUnit(c.All("--to").front());
    // The units must measure the same quantity, or the conversion below would have no meaning:
    // "100 kt --to ft" is refused here.
    if (!only || only->quantity != from->quantity) {
      c.Fail("bad value for --to: '" + c.All("--to").front() + "' (a unit of the same kind as " + p[1] + ")");
      return;
    }
  }
  // Units count as the same when scale and offset agree, so two names for one unit are treated
  // alike.
  auto same = [](const Unit& a, const Unit& b) { return a.scale == b.scale && a.offset == b.offset; };
  for (const Unit* to : UnitsOf(from->quantity)) {
    // Without --to, the unit typed is left out along with its equals. With --to, only the unit
    // equal to the requested one remains, and it is printed under the requested symbol.
    if (only ? !same(*to, *only) : same(*to, *from)) continue;
    c.Line(only ? only->symbol : to->symbol, FieldText(*Convert(*value, *from, *to)));
  }
}

// Each key must be a name in Subs too. The functions share one signature, so adding a calculator
// takes an entry in both maps.
const std::map<std::string_view, std::function<void(Command&)>>& Runners() {
  static const std::map<std::string_view, std::function<void(Command&)>> runners = {
      {"wind", WindCommand},           {"tas", TasCommand},         {"density-altitude", DensityAltitudeCommand},
      {"crosswind", CrosswindCommand}, {"convert", ConvertCommand},
  };
  return runners;
}

}  // namespace

CommandResult CalcCommand(const std::vector<std::string>& args) {
  if (args.empty()) return {2, "", "skykit calc: name a calculator\n" + kUsage};
  if (args[0] == "--help" || args[0] == "-h") return {0, kUsage, ""};
  const auto sub = Subs().find(args[0]);
  if (sub == Subs().end()) return {2, "", "skykit calc: unknown calculator '" + args[0] + "'\n" + kUsage};
  // Help is looked for before parsing, so "--help" anywhere after the name wins, even beside
  // options that are wrong.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return {0, sub->second.help, ""};
  }
  Command command(sub->first, sub->second);
  if (command.Parse(args)) {
    // Only convert takes words without dashes; for the others a stray one is an error and the
    // runner is not called.
    if (sub->first != "convert" && !command.positional().empty()) {
      command.Fail("unexpected '" + command.positional().front() + "'");
    } else {
      Runners().at(sub->first)(command);
    }
  }
  CommandResult result = command.Result();
  // Fail ends its message with a newline, so inserting one place before the end puts the hint on
  // the same line: "... missing --cas (1 to 650 knots) (skykit calc tas --help)".
  if (result.status != 0) result.err.insert(result.err.size() - 1, " (skykit calc " + args[0] + " --help)");
  return result;
}

}  // namespace skykit::calc
