/*
 * Defines the calculator forms and the text handling they share with the command line. Menus
 * builds the table: each entry joins its fields and their ranges with a compute function and a
 * help text. A compute function gets the values by position in CalcInput and returns an Answer
 * holding lines to show, a refusal or, for conversions, new values for the fields. The formulas
 * themselves are called from here, not written here. ParseValue and ParseWind turn text into
 * numbers, and OneDecimal, HoursMinutes and FieldText turn numbers back into text.
 */
#include "calc/calculators.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "calc/e6b.h"
#include "console/program_frame.h"
#include "pc/ascii.h"

namespace skykit::calc {
namespace {

constexpr double kMinutesPerHour = 60.0;

// `format` must take exactly one double and may carry the unit, as "%.0f ft" does. Text beyond 47
// characters is cut.
std::string Number(double value, const char* format) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string WithUnit(double value, std::string_view unit) { return OneDecimal(value) + " " + std::string(unit); }

// The side a crosswind comes from, nothing for none.
std::string Side(double crosswind_kt) {
  // 0.05 is where one decimal stops rounding to 0.0, so a crosswind shown as 0.0 never gets a
  // side.
  if (std::fabs(crosswind_kt) < 0.05) return "";
  return crosswind_kt > 0 ? " right" : " left";
}

// Two digits with a leading zero, as runways are written: 9 gives "09".
std::string RunwayName(int number) { return Number(number, "%02.0f"); }

// An Answer carries just one of its three parts: this fills the lines, Refusal the reason, and
// Conversion the fills.
Answer Lines(std::vector<AnswerLine> lines) { return Answer{.lines = std::move(lines), .refusal = {}, .fills = {}}; }
Answer Refusal(std::string why) { return Answer{.lines = {}, .refusal = std::move(why), .fills = {}}; }

// ---- Help texts (one per form, shown by F1)

constexpr std::string_view kMenuHelp =
    R"(The pilot's computer: pick a calculator from the menu bar.

Wind      the wind triangle both ways, and runway wind components
Airspeed  true airspeed and Mach, density and pressure altitude
Flight    time, distance, ground speed, fuel, climb
Convert   speeds, distances, altitudes, temperatures, fuel, pressure
Quit      back to the SKYKIT main menu, or to DOS

Left and Right choose a title, Enter opens it, Esc closes it.
In every form: type a value, Enter computes, Up and Down move
between the values, F1 shows the form's help, Esc returns here.
Answers use the standard atmosphere (15 C and 29.92 inHg at sea level).
)";

constexpr std::string_view kWindTriangleHelp =
    R"(The heading to fly and the ground speed on a true course.

True course     the course over the ground, degrees true
True airspeed   knots
Wind            the direction it blows FROM, degrees true, and its speed

Wind correction: negative means turn left into a wind from the left.
A crosswind as strong as the airspeed has no answer.
Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kFindWindHelp =
    R"(The wind aloft from what the flight shows: the course and ground
speed made good (from check points or GPS) and the heading and
true airspeed flown.

The wind is given as the direction it blows FROM, degrees true,
and its speed in knots.
Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kRunwayWindHelp =
    R"(Headwind and crosswind components of a reported wind.

Runway number    1 to 36 (its heading in tens of degrees), 0 for none
Airport number   an airport of the data base with runways on file
                 (drawn with SKRUNWAY), 0 for none

Both ends of every runway are worked out; the better runway has the
most headwind.
A negative headwind is a tailwind.
Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kTrueAirspeedHelp =
    R"(True airspeed and Mach number from the calibrated airspeed.

Calibrated airspeed  the indicated airspeed corrected for the
                     installation (from the flight manual), knots
Pressure altitude    the altimeter set to 29.92, feet
Outside air temp.    degrees Celsius

The air's compressibility is taken into account.
)";

constexpr std::string_view kDensityAltitudeHelp =
    R"(Density altitude: the altitude of the standard atmosphere whose air
is as thin as the air here. Take-off and climb perform as there.

Pressure altitude   the altimeter set to 29.92, feet
Outside air temp.   degrees Celsius

Hot, high and humid air lengthens the take-off run.
)";

constexpr std::string_view kPressureAltitudeHelp =
    R"(Pressure altitude from the field elevation and the altimeter setting
(what the altimeter would read on the field set to 29.92).

Field elevation     feet
Altimeter setting   inches of mercury, as the ATIS gives it
A setting above 29.92 gives a pressure altitude below the field.
)";

constexpr std::string_view kTimeSpeedDistanceHelp =
    R"(Time, speed and distance: two of them give the third.

Distances in nautical miles, speeds in knots, times in minutes
(90) or hours and minutes (1:30).
Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kFuelHelp =
    R"(Fuel used in a time at a fuel burn, or how long the fuel lasts.

Fuel in US gallons, burn in gallons per hour, times in minutes or h:mm.
Avgas is taken at 6 lb per gallon. Plan a reserve on top.
Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kClimbHelp =
    R"(Climb gradient in feet per nautical mile from the rate of climb and
the ground speed, or the rate a gradient needs (a departure procedure's
200 ft/nm, say).

Enter computes; Up and Down change another value; Esc returns.
)";

constexpr std::string_view kConvertHelp =
    R"(Type a value in any of the units and press Enter: the other units
are filled in. Change any of them and press Enter again.

Avgas is taken at 6 lb per US gallon.
Up and Down move between the units; Esc returns.
)";
// Checked while compiling, so a help text that does not fit stops the build. A new text is covered
// only once it is added to this list.
static_assert(console::FitsHelpWindow({kMenuHelp, kWindTriangleHelp, kFindWindHelp, kRunwayWindHelp, kTrueAirspeedHelp,
                                       kDensityAltitudeHelp, kPressureAltitudeHelp, kTimeSpeedDistanceHelp, kFuelHelp,
                                       kClimbHelp, kConvertHelp}));

constexpr FieldSpec kCourse{"True course", "deg", 0, 360};
constexpr FieldSpec kHeading{"True heading", "deg", 0, 360};
constexpr FieldSpec kTas{"True airspeed", "kt", 1, 999};
// The minimum of 1 matters beyond plausibility: time en route and climb gradient divide by this
// speed.
constexpr FieldSpec kGroundSpeed{"Ground speed", "kt", 1, 999};
constexpr FieldSpec kWindFrom{"Wind from", "deg", 0, 360};
constexpr FieldSpec kWindSpeed{"Wind speed", "kt", 0, 250};
constexpr FieldSpec kPressureAltitude{"Pressure altitude", "ft", -2000, 60000};
constexpr FieldSpec kOat{"Outside air temp.", "C", -80, 60};
constexpr FieldSpec kDistance{"Distance", "nm", 0, 99999};
// Typed as minutes or h:mm but handed on in minutes, so the compute functions divide by 60 where a
// formula wants hours. Zero is allowed, which GroundSpeedAnswer has to refuse itself.
constexpr FieldSpec kTime{"Time (or h:mm)", "min", 0, 99999, FieldKind::kMinutes};
// The lowest burn is above zero because endurance is fuel divided by burn.
constexpr FieldSpec kBurn{"Fuel burn", "gal/h", 0.1, 999};

// Expects course, true airspeed, wind direction and wind speed, in the order Menus lists the
// fields.
Answer WindTriangle(const CalcInput& in, const RunwayLookup&) {
  const auto s = SolveWindTriangle(in.values[0], in.values[1], in.values[2], in.values[3]);
  if (!s) return Refusal("No heading holds that course against this wind");
  // The side is named only when the angle does not round to 0.0: -6.3 shows as "-6.3 deg (left)",
  // while -0.04 shows as "0.0 deg" alone.
  const std::string side = s->wca_deg < -0.05 ? " (left)" : s->wca_deg > 0.05 ? " (right)" : "";
  return Lines({{"Wind correction", WithUnit(s->wca_deg, "deg") + side},
                {"True heading", WithUnit(s->heading_deg, "deg")},
                {"Ground speed", WithUnit(s->ground_speed_kt, "kt")}});
}

// The values are course, ground speed, heading and true airspeed; they are all plain doubles, so
// swapping two fields in Menus would compile and give a wrong wind.
Answer FindWindAnswer(const CalcInput& in, const RunwayLookup&) {
  const Wind w = FindWind(in.values[0], in.values[1], in.values[2], in.values[3]);
  return Lines({{"Wind from", WithUnit(w.from_deg, "deg")}, {"Wind speed", WithUnit(w.speed_kt, "kt")}});
}

std::string EndText(const RunwayEnd& end) {
  // The crosswind loses its sign because the side is given in words: -7.2 reads "cross 7.2 left".
  // The headwind keeps its sign, negative for a tailwind.
  return "head " + OneDecimal(end.wind.headwind_kt) + ", cross " + OneDecimal(std::fabs(end.wind.crosswind_kt)) +
         Side(end.wind.crosswind_kt);
}

// Takes a typed runway, an airport's runways from the data base, or both. `numbers` gathers them
// all for the final choice, while only the typed runway gets its own component lines.
Answer RunwayWind(const CalcInput& in, const RunwayLookup& lookup) {
  const double wind_from = in.values[0], wind_kt = in.values[1];
  // Form values are doubles, so both numbers are rounded to whole ones; 0 means that none was
  // given.
  const int runway = static_cast<int>(std::lround(in.values[2]));
  const int airport = static_cast<int>(std::lround(in.values[3]));
  std::vector<int> numbers;
  std::vector<AnswerLine> lines;
  if (airport != 0) {
    // The lookup may be an empty function, and calling one would throw; without it, every airport
    // is answered as having no runways.
    const std::optional<AirportRunways> found = lookup ? lookup(airport) : std::nullopt;
    // This refuses the whole form, even when a runway number was typed as well.
    if (!found || found->numbers.empty()) {
      return Refusal("Airport " + std::to_string(airport) + " has no runways on file (draw them in SKRUNWAY)");
    }
    numbers = found->numbers;
    std::string list;
    // Only the names of the runway ends are wanted here, so the wind is passed as zero.
    for (const RunwayEnd& e : RunwayEnds(numbers, 0, 0)) list += (list.empty() ? "" : " ") + RunwayName(e.number);
    lines.push_back({std::string(pc::text::TrimRight(found->name)), list});
  }
  if (runway != 0) {
    for (const RunwayEnd& e : RunwayEnds(std::span(&runway, 1), wind_from, wind_kt)) {
      lines.push_back({"Runway " + RunwayName(e.number), EndText(e)});
    }
    // Added after its own lines are made, so the typed runway competes with the airport's for the
    // better one.
    numbers.push_back(runway);
  }
  // Reached with an empty list when both numbers are 0. It also guards the dereference of `best`
  // below, which needs at least one runway.
  if (numbers.empty()) return Refusal("Give a runway number or an airport number");
  const std::vector<RunwayEnd> ends = RunwayEnds(numbers, wind_from, wind_kt);
  const std::optional<RunwayEnd> best = BetterRunway(ends);
  lines.push_back({"Better runway", RunwayName(best->number) + ": " + EndText(*best)});
  return Lines(std::move(lines));
}

Answer TrueAirspeedAnswer(const CalcInput& in, const RunwayLookup&) {
  const auto a = TrueAirspeed(in.values[0], in.values[1], in.values[2]);
  if (!a) return Refusal("That is faster than sound: the formulas stop at Mach 1");
  // The density altitude needs only the pressure altitude and temperature, so it reuses values 1
  // and 2 and leaves the airspeed out.
  return Lines({{"True airspeed", WithUnit(a->tas_kt, "kt")},
                {"Mach number", Number(a->mach, "%.3f")},
                {"Density altitude", Number(DensityAltitudeFt(in.values[1], in.values[2]), "%.0f ft")}});
}

Answer DensityAltitudeAnswer(const CalcInput& in, const RunwayLookup&) {
  // The standard temperature at this altitude is the yardstick for the last line: at 0 ft it is 15
  // C, so air at 25 C shows a difference of 10.0 C, and colder air a negative one.
  const double isa = IsaTemperatureC(in.values[0]);
  return Lines({{"Density altitude", Number(DensityAltitudeFt(in.values[0], in.values[1]), "%.0f ft")},
                {"Standard temperature", WithUnit(isa, "C")},
                {"Difference (ISA +/-)", WithUnit(in.values[1] - isa, "C")}});
}

Answer PressureAltitudeAnswer(const CalcInput& in, const RunwayLookup&) {
  // The second line repeats the typed setting in hectopascals, for comparing with a report in that
  // unit: 29.92 inHg is about 1013 hPa.
  return Lines({{"Pressure altitude", Number(PressureAltitudeFt(in.values[0], in.values[1]), "%.0f ft")},
                {"Altimeter setting", Number(in.values[1] * kHectopascalsPerInHg, "%.1f hPa")}});
}

Answer TimeAnswer(const CalcInput& in, const RunwayLookup&) {
  // 90 nm at 120 kt is 0.75 hours, shown as "0:45 (45.0 min)".
  const double hours = TimeHours(in.values[0], in.values[1]);
  return Lines({{"Time", HoursMinutes(hours) + " (" + WithUnit(hours * kMinutesPerHour, "min") + ")"}});
}

Answer DistanceAnswer(const CalcInput& in, const RunwayLookup&) {
  // The time field holds minutes, the formula takes hours: 120 kt for 90 minutes is 1.5 hours and
  // gives 180.0 nm.
  return Lines({{"Distance", WithUnit(DistanceNm(in.values[0], in.values[1] / kMinutesPerHour), "nm")}});
}

Answer GroundSpeedAnswer(const CalcInput& in, const RunwayLookup&) {
  // The time field allows 0, which would divide by zero; written as "not above 0", the test would
  // catch a NaN as well.
  if (!(in.values[1] > 0)) return Refusal("A ground speed needs a time above 0");
  return Lines({{"Ground speed", WithUnit(GroundSpeedKt(in.values[0], in.values[1] / kMinutesPerHour), "kt")}});
}

Answer FuelUsedAnswer(const CalcInput& in, const RunwayLookup&) {
  // Time is the first field and burn the second: 90 minutes at 10 gal/h is 15.0 gal, and at 6 lb a
  // gallon 90.0 lb. The same 6 lb is stated in kFuelHelp, so the two must change together.
  const double gallons = FuelUsed(in.values[0] / kMinutesPerHour, in.values[1]);
  return Lines({{"Fuel used", WithUnit(gallons, "gal")}, {"Avgas weight", WithUnit(gallons * 6.0, "lb")}});
}

Answer EnduranceAnswer(const CalcInput& in, const RunwayLookup&) {
  // 40 gal at 10 gal/h lasts 4 hours, shown as "4:00 (240.0 min)". No reserve is taken off.
  const double hours = EnduranceHours(in.values[0], in.values[1]);
  return Lines({{"Endurance", HoursMinutes(hours) + " (" + WithUnit(hours * kMinutesPerHour, "min") + ")"}});
}

Answer ClimbGradientAnswer(const CalcInput& in, const RunwayLookup&) {
  // 500 ft/min at 120 kt covers 2 nm a minute, so 250 ft/nm; divided by the feet in a nautical
  // mile, that is 4.1 %.
  const double gradient = ClimbGradientFtPerNm(in.values[0], in.values[1]);
  // A nautical mile is 1,852 m = 6,076.1 ft.
  return Lines({{"Climb gradient", WithUnit(gradient, "ft/nm")},
                {"As a percentage", WithUnit(gradient / (1852.0 / 0.3048) * 100.0, "%")}});
}

Answer ClimbRateAnswer(const CalcInput& in, const RunwayLookup&) {
  // The reverse of the gradient: 200 ft/nm at 90 kt, or 1.5 nm a minute, needs 300 ft/min.
  return Lines({{"Rate of climb", WithUnit(ClimbRateFpm(in.values[0], in.values[1]), "ft/min")}});
}

// One field per unit of a quantity; Enter in one fills the others.
Calculator Conversion(std::string_view item, std::string_view title, Quantity quantity, double min, double max) {
  std::vector<FieldSpec> fields;
  // The fields follow the order of UnitsOf, and one pair of limits serves every unit of the
  // quantity: -100 to 200 holds for both Celsius and Fahrenheit.
  for (const Unit* u : UnitsOf(quantity)) fields.push_back({u->name, u->symbol, min, max});
  // Captures only the quantity and asks UnitsOf again on each call, so `edited`, the index of a
  // field, picks the right unit only while that order stays the same.
  auto compute = [quantity](const CalcInput& in, const RunwayLookup&) {
    const std::vector<const Unit*> units = UnitsOf(quantity);
    const Unit& from = *units[static_cast<std::size_t>(in.edited)];
    Answer a;
    // One value per field in field order, the edited one included, so that the fills line up with
    // the form.
    for (const Unit* to : units) a.fills.push_back(Convert(in.values[static_cast<std::size_t>(in.edited)], from, *to));
    return a;
  };
  // kEdited is used because a single value is enough; the other fields are results and may still
  // be empty.
  return {item, title, std::move(fields), Calculator::Needs::kEdited, compute, kConvertHelp};
}

}  // namespace

// Built on the first call and kept for the life of the program. The order of an entry's fields is
// a contract with its compute function, which reads values[0], values[1] and so on without names;
// a reordered field needs the function changed too.
const std::vector<CalcMenu>& Menus() {
  static const std::vector<CalcMenu> menus = {
      {"Wind",
       {{"Heading & Ground Speed",
         "Wind Triangle",
         {kCourse, kTas, kWindFrom, kWindSpeed},
         Calculator::Needs::kAll,
         WindTriangle,
         kWindTriangleHelp},
        {"Find the Wind",
         "Wind from the Flight",
         {kCourse, kGroundSpeed, kHeading, kTas},
         Calculator::Needs::kAll,
         FindWindAnswer,
         kFindWindHelp},
        {"Runway Wind",
         "Runway Wind Components",
         {kWindFrom, kWindSpeed, {"Runway number", "0=none", 0, 36}, {"Airport number", "0=none", 0, 9998}},
         Calculator::Needs::kAll,
         RunwayWind,
         kRunwayWindHelp}}},
      {"Airspeed",
       {{"True Airspeed & Mach",
         "True Airspeed and Mach",
         {{"Calibrated airspeed", "kt", 1, 650}, kPressureAltitude, kOat},
         Calculator::Needs::kAll,
         TrueAirspeedAnswer,
         kTrueAirspeedHelp},
        {"Density Altitude",
         "Density Altitude",
         {kPressureAltitude, kOat},
         Calculator::Needs::kAll,
         DensityAltitudeAnswer,
         kDensityAltitudeHelp},
        {"Pressure Altitude",
         "Pressure Altitude",
         {{"Field elevation", "ft", -1500, 20000}, {"Altimeter setting", "inHg", 27.5, 31.5}},
         Calculator::Needs::kAll,
         PressureAltitudeAnswer,
         kPressureAltitudeHelp}}},
      {"Flight",
       {{"Time En Route",
         "Time from Distance and Speed",
         {kDistance, kGroundSpeed},
         Calculator::Needs::kAll,
         TimeAnswer,
         kTimeSpeedDistanceHelp},
        {"Distance Flown",
         "Distance from Speed and Time",
         {kGroundSpeed, kTime},
         Calculator::Needs::kAll,
         DistanceAnswer,
         kTimeSpeedDistanceHelp},
        {"Ground Speed",
         "Ground Speed from Distance and Time",
         {kDistance, kTime},
         Calculator::Needs::kAll,
         GroundSpeedAnswer,
         kTimeSpeedDistanceHelp},
        {"Fuel Used", "Fuel Used", {kTime, kBurn}, Calculator::Needs::kAll, FuelUsedAnswer, kFuelHelp},
        {"Endurance",
         "Endurance",
         {{"Usable fuel", "gal", 0, 9999}, kBurn},
         Calculator::Needs::kAll,
         EnduranceAnswer,
         kFuelHelp},
        {"Climb Gradient",
         "Climb Gradient",
         {{"Rate of climb", "ft/min", 0, 20000}, kGroundSpeed},
         Calculator::Needs::kAll,
         ClimbGradientAnswer,
         kClimbHelp},
        {"Climb Rate",
         "Rate of Climb for a Gradient",
         {{"Climb gradient", "ft/nm", 0, 5000}, kGroundSpeed},
         Calculator::Needs::kAll,
         ClimbRateAnswer,
         kClimbHelp}}},
      {"Convert",
       {Conversion("Speed", "Speeds", Quantity::kSpeed, 0, 99999),
        Conversion("Distance", "Distances", Quantity::kDistance, 0, 99999),
        Conversion("Altitude", "Altitudes and Lengths", Quantity::kLength, -99999, 999999),
        Conversion("Temperature", "Temperatures", Quantity::kTemperature, -100, 200),
        Conversion("Fuel", "Fuel Volume and Weight", Quantity::kFuel, 0, 99999),
        Conversion("Pressure", "Pressures", Quantity::kPressure, 0, 2000)}},
  };
  return menus;
}

std::string_view MenuHelp() { return kMenuHelp; }

namespace {

// An optional sign, then digits with at most one decimal point.
std::optional<double> ParseDecimal(std::string_view text) {
  // Steps over a sign only in first place; a later one, as in "5-3", meets the refusal in the
  // loop.
  std::size_t at = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  bool digits = false, point = false;
  for (; at < text.size(); ++at) {
    if (pc::text::IsDigit(text[at])) {
      digits = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses empty text, a lone sign and a lone point, and so also makes front() below valid.
  if (!digits) return std::nullopt;
  // from_chars reads the C locale's form whatever the host's locale; it takes no "+".
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// "h:mm" as minutes: whole hours, then two digits of minutes under 60.
std::optional<double> ParseHoursMinutes(std::string_view hours_text, std::string_view minutes_text) {
  auto digits_only = [](std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), pc::text::IsDigit);
  };
  if (!digits_only(hours_text) || !digits_only(minutes_text) || minutes_text.size() != 2) return std::nullopt;
  // The dereference holds because text made only of digits, and not empty, always parses.
  const double minutes = *ParseDecimal(minutes_text);
  if (minutes >= 60) return std::nullopt;
  return *ParseDecimal(hours_text) * kMinutesPerHour + minutes;
}

}  // namespace

// Judges the form of the text only; ranges are left to the caller. A colon is read as h:mm just
// for a field of minutes, and in any other field it makes the text invalid.
std::optional<double> ParseValue(std::string_view text, FieldKind kind) {
  text = pc::text::Trim(text);
  const auto colon = text.find(':');
  if (kind == FieldKind::kMinutes && colon != std::string_view::npos) {
    return ParseHoursMinutes(text.substr(0, colon), text.substr(colon + 1));
  }
  return ParseDecimal(text);
}

// Splits at the first slash and trims both halves, so "360 / 20" is accepted like "360/20", while
// "270/20/5" fails because "20/5" is no number.
std::optional<Wind> ParseWind(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<double> from = ParseValue(text.substr(0, slash), FieldKind::kNumber);
  const std::optional<double> speed = ParseValue(text.substr(slash + 1), FieldKind::kNumber);
  // The same limits as kWindFrom and kWindSpeed, repeated here for the command line, so a change
  // belongs in both places.
  if (!from || !speed || *from < 0 || *from > 360 || *speed < 0 || *speed > 250) return std::nullopt;
  return Wind{.from_deg = *from, .speed_kt = *speed};
}

// Written with FieldText so that limits carry no idle zeros: the altimeter field gives "Allowed:
// 27.5 to 31.5 inHg".
std::string AllowedRange(const FieldSpec& field) {
  auto shown = [](double v) { return FieldText(v); };
  std::string text = "Allowed: " + shown(field.min) + " to " + shown(field.max) + " " + std::string(field.unit);
  if (field.kind == FieldKind::kMinutes) text += " (or h:mm)";
  return text;
}

std::string OneDecimal(double value) {
  std::string text = Number(value, "%.1f");
  // A small negative such as -0.04 prints as "-0.0", and the sign would suggest a direction that
  // is not there.
  return text == "-0.0" ? "0.0" : text;
}

std::string HoursMinutes(double hours) {
  // Rounded to whole minutes before the split, so the minutes never show as 60: 1.999 hours is
  // 119.94 minutes, rounded to 120 and shown as "2:00".
  const long minutes = std::lround(hours * kMinutesPerHour);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld:%02ld", minutes / 60, minutes % 60);
  return buffer;
}

std::string FieldText(double value) {
  // Two decimals always leave a point in the text, and it stops the stripping of zeros: "100.00"
  // becomes "100." and then "100", not "1"; 0.5 becomes "0.5".
  std::string text = Number(value, "%.2f");
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative has been cut down to "-0" by now and is shown as plain zero.
  return text == "-0" ? "0" : text;
}

}  // namespace skykit::calc
