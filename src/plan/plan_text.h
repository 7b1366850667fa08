#pragma once
// A flight plan as the pilot types it: the texts of the plan form, each value checked against its
// range, and NAME.PLN, the file a plan is kept in (a small text format of our own). Pure functions.
//
// NAME.PLN: code page 437 text, lines ending in CR LF. The first line is the version line; every other
// line is KEY=VALUE, each key at most once, in any order; a key missing is a blank field:
//
//   SKYKIT FLIGHT PLAN 1
//   DEPARTURE=KMDW                  the point rows as typed (an airport's name, number or identifier, or
//   WAYPOINT 1=OBK VORTAC           a navaid's identifier, with its kind when needed); WAYPOINT 1 to 8
//   DESTINATION=KMKE
//   LEG WIND 0=250/20               the wind of the leg that starts at row 0 (the departure) to 8
//   WIND=270/15                     the wind of every leg without one of its own
//   AIRCRAFT=SKYHAWK 172N           TAS=110  BURN=8.5  FUEL=42 (usable, US gal)  ALTITUDE=4500  RESERVE=45
//
// A file that breaks any of this is damaged: it is named with its first fault and left as it is.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/e6b.h"

namespace skykit::plan {

inline constexpr int kMaxWaypoints = 8;
inline constexpr int kPointRows = kMaxWaypoints + 2;  // departure, waypoints 1-8, destination
inline constexpr int kDestinationRow = kPointRows - 1;
inline constexpr int kPointWidth = 20;
inline constexpr int kWindWidth = 7;  // "270/150"
inline constexpr int kAircraftWidth = 20;
inline constexpr int kFigureWidth = 5;
inline constexpr int kReserveWidth = 2;
inline constexpr std::string_view kPlanVersionLine = "SKYKIT FLIGHT PLAN 1";
inline constexpr std::string_view kPlanExtension = ".PLN";

// The plan's fields, as the form and the problems of a plan name them.
enum class PlanField { kPoint, kLegWind, kWind, kAircraft, kTas, kBurn, kFuel, kAltitude, kReserve };
struct FieldId {
  PlanField kind = PlanField::kPoint;
  int row = 0;  // the point row of kPoint and kLegWind
  bool operator==(const FieldId&) const = default;
};

struct PlanText {
  std::array<std::string, kPointRows> points;  // row 0 the departure, kDestinationRow the destination
  // The wind of the leg that starts at each row; blank: the plan's one wind.
  std::array<std::string, kPointRows - 1> leg_winds;
  std::string wind;
  std::string aircraft;
  std::string tas;
  std::string burn;
  std::string fuel;  // usable fuel
  std::string altitude;
  std::string reserve = "45";

  bool operator==(const PlanText&) const = default;
};

// ---- Values and their ranges. Each parser takes the field's text (blanks around it allowed) and gives
// nothing for a text outside the range its Range text states.

// Winds are typed as DDD/SS and read by calc::ParseWind.
std::optional<double> ParseTas(std::string_view text);    // 1-999 kt
std::optional<double> ParseBurn(std::string_view text);   // 0.1-999 gal/h
std::optional<double> ParseFuel(std::string_view text);   // 0.1-9999 gal
std::optional<int> ParseAltitude(std::string_view text);  // 0-60000 ft, whole feet
std::optional<int> ParseReserve(std::string_view text);   // 30 or 45 minutes

inline constexpr std::string_view kWindRange = "a wind is DDD/SS: from 0-360 degrees true, 0-250 knots";
inline constexpr std::string_view kTasRange = "cruise true airspeed 1-999 knots";
inline constexpr std::string_view kBurnRange = "fuel burn 0.1-999 gallons per hour";
inline constexpr std::string_view kFuelRange = "usable fuel 0.1-9999 gallons";
inline constexpr std::string_view kAltitudeRange = "cruise altitude 0-60000 feet";
inline constexpr std::string_view kReserveRange = "reserve 30 or 45 minutes";

// A wind as the log writes it: "270/15", "calm".
std::string WindText(const calc::Wind& wind);

// ---- NAME.PLN

std::string FormatPlan(const PlanText& plan);

struct PlanRead {
  std::optional<PlanText> plan;
  std::string damage;  // the first fault, when plan is nothing: "line 3: no '=' in \"DEPARTURE KMDW\""
};
PlanRead ParsePlan(std::string_view bytes);

// The file name for a typed plan name: upper case with .PLN; nothing when it is not a DOS base name
// of 1-8 characters (the extension is never typed).
std::optional<std::string> PlanFileName(std::string_view typed_base);

}  // namespace skykit::plan
