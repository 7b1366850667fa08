#include "calc/e6b.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "pc/ascii.h"

namespace skykit::calc {
namespace {

constexpr double kSeaLevelK = 288.15;
constexpr double kLapseKPerFt = 0.0019812;  // 6.5 K per km
constexpr double kTropopauseK = 216.65;
// g / (R L): the exponent of the troposphere's pressure law.
constexpr double kPressureExponent = 5.255877;
// The troposphere's scale length: sea-level temperature over the lapse rate.
constexpr double kScaleFt = kSeaLevelK / kLapseKPerFt;
// Above the tropopause pressure and density fall by e every 1 / this many feet (g / (R T)).
constexpr double kStratosphereDecayPerFt = 4.80634e-5;

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

double TroposphereTemperatureRatio(double pressure_altitude_ft) {
  return 1.0 - std::min(pressure_altitude_ft, kTropopauseFt) / kScaleFt;
}

double TropopausePressureRatio() { return std::pow(kTropopauseK / kSeaLevelK, kPressureExponent); }

double Kelvin(double celsius) { return celsius + kCelsiusZeroK; }

}  // namespace

double IsaTemperatureC(double pressure_altitude_ft) {
  return kSeaLevelK * TroposphereTemperatureRatio(pressure_altitude_ft) - kCelsiusZeroK;
}

double PressureRatio(double pressure_altitude_ft) {
  if (pressure_altitude_ft <= kTropopauseFt) {
    return std::pow(TroposphereTemperatureRatio(pressure_altitude_ft), kPressureExponent);
  }
  return TropopausePressureRatio() * std::exp(-(pressure_altitude_ft - kTropopauseFt) * kStratosphereDecayPerFt);
}

double DensityRatio(double pressure_altitude_ft, double temperature_c) {
  return PressureRatio(pressure_altitude_ft) * kSeaLevelK / Kelvin(temperature_c);
}

double SpeedOfSoundKt(double temperature_c) { return kSeaLevelSoundKt * std::sqrt(Kelvin(temperature_c) / kSeaLevelK); }

double DensityAltitudeFt(double pressure_altitude_ft, double temperature_c) {
  const double sigma = DensityRatio(pressure_altitude_ft, temperature_c);
  const double tropopause_sigma = TropopausePressureRatio() * kSeaLevelK / kTropopauseK;
  if (sigma >= tropopause_sigma) return kScaleFt * (1.0 - std::pow(sigma, 1.0 / (kPressureExponent - 1.0)));
  return kTropopauseFt + std::log(tropopause_sigma / sigma) / kStratosphereDecayPerFt;
}

double PressureAltitudeFt(double elevation_ft, double altimeter_inhg) {
  // The altimeter's scale is the standard atmosphere's: the setting shifts it by the height at which
  // the standard atmosphere has the setting's pressure.
  return elevation_ft + kScaleFt * (1.0 - std::pow(altimeter_inhg / kSeaLevelPressureInHg, 1.0 / kPressureExponent));
}

std::optional<Airspeed> TrueAirspeed(double cas_kt, double pressure_altitude_ft, double temperature_c) {
  // Impact pressure of the calibrated airspeed at sea level, then the Mach number that gives that
  // impact pressure at the static pressure of the pressure altitude (subsonic pitot relations).
  const double v = cas_kt / kSeaLevelSoundKt;
  const double impact_over_sea_level = std::pow(1.0 + 0.2 * v * v, 3.5) - 1.0;
  const double impact_over_static = impact_over_sea_level / PressureRatio(pressure_altitude_ft);
  const double mach = std::sqrt(5.0 * (std::pow(impact_over_static + 1.0, 2.0 / 7.0) - 1.0));
  if (!(mach < 1.0)) return std::nullopt;
  return Airspeed{.tas_kt = mach * SpeedOfSoundKt(temperature_c), .mach = mach};
}

double NormalizeDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;
}

std::optional<WindSolution> SolveWindTriangle(double course_deg, double tas_kt, double wind_from_deg, double wind_kt) {
  const double off_course = (wind_from_deg - course_deg) * kRadPerDeg;
  const double cross = wind_kt * std::sin(off_course);
  if (!(std::fabs(cross) < tas_kt)) return std::nullopt;
  const double wca = std::asin(cross / tas_kt);
  const double ground_speed = tas_kt * std::cos(wca) - wind_kt * std::cos(off_course);
  if (!(ground_speed > 0)) return std::nullopt;
  return WindSolution{.wca_deg = wca / kRadPerDeg,
                      .heading_deg = NormalizeDegrees(course_deg + wca / kRadPerDeg),
                      .ground_speed_kt = ground_speed};
}

Wind FindWind(double course_deg, double ground_speed_kt, double heading_deg, double tas_kt) {
  // The wind is what the ground vector has that the air vector has not (east and north parts).
  const double east = ground_speed_kt * std::sin(course_deg * kRadPerDeg) - tas_kt * std::sin(heading_deg * kRadPerDeg);
  const double north =
      ground_speed_kt * std::cos(course_deg * kRadPerDeg) - tas_kt * std::cos(heading_deg * kRadPerDeg);
  const double speed = std::hypot(east, north);
  if (speed < 1e-9) return {};
  // It blows towards (east, north), so it comes from the opposite direction.
  return Wind{.from_deg = NormalizeDegrees(std::atan2(-east, -north) / kRadPerDeg), .speed_kt = speed};
}

WindComponents Components(double runway_heading_deg, double wind_from_deg, double wind_kt) {
  const double angle = (wind_from_deg - runway_heading_deg) * kRadPerDeg;
  return {.headwind_kt = wind_kt * std::cos(angle), .crosswind_kt = wind_kt * std::sin(angle)};
}

int ReciprocalRunway(int number) { return number <= 18 ? number + 18 : number - 18; }

std::vector<RunwayEnd> RunwayEnds(std::span<const int> runway_numbers, double wind_from_deg, double wind_kt) {
  std::vector<RunwayEnd> ends;
  auto add = [&](int n) {
    if (std::any_of(ends.begin(), ends.end(), [n](const RunwayEnd& e) { return e.number == n; })) return;
    ends.push_back({.number = n, .wind = Components(n * 10.0, wind_from_deg, wind_kt)});
  };
  for (int n : runway_numbers) {
    add(n);
    add(ReciprocalRunway(n));
  }
  return ends;
}

std::optional<RunwayEnd> BetterRunway(std::span<const RunwayEnd> ends) {
  std::optional<RunwayEnd> best;
  for (const RunwayEnd& e : ends) {
    if (!best || e.wind.headwind_kt > best->wind.headwind_kt) best = e;
  }
  return best;
}

double TimeHours(double distance_nm, double ground_speed_kt) { return distance_nm / ground_speed_kt; }
double DistanceNm(double ground_speed_kt, double hours) { return ground_speed_kt * hours; }
double GroundSpeedKt(double distance_nm, double hours) { return distance_nm / hours; }
double FuelUsed(double hours, double burn_per_hour) { return hours * burn_per_hour; }
double EnduranceHours(double fuel, double burn_per_hour) { return fuel / burn_per_hour; }
double ClimbGradientFtPerNm(double rate_fpm, double ground_speed_kt) { return rate_fpm * 60.0 / ground_speed_kt; }
double ClimbRateFpm(double gradient_ft_per_nm, double ground_speed_kt) {
  return gradient_ft_per_nm * ground_speed_kt / 60.0;
}

namespace {

constexpr double kLitresPerGallon = 3.785411784;
constexpr double kAvgasLbPerGallon = 6.0;

// Exact definitions: the international nautical mile (1,852 m), foot (0.3048 m) and statute mile
// (5,280 ft); the US gallon (231 cubic inches).
constexpr std::array<Unit, 17> kUnits{{
    {"kt", "knots", Quantity::kSpeed, 1.0, 0.0},
    {"mph", "miles per hour", Quantity::kSpeed, 1609.344 / 1852.0, 0.0},
    {"km/h", "km per hour", Quantity::kSpeed, 1000.0 / 1852.0, 0.0},
    {"kph", "km per hour", Quantity::kSpeed, 1000.0 / 1852.0, 0.0},
    {"nm", "nautical miles", Quantity::kDistance, 1.0, 0.0},
    {"sm", "statute miles", Quantity::kDistance, 1609.344 / 1852.0, 0.0},
    {"km", "kilometres", Quantity::kDistance, 1000.0 / 1852.0, 0.0},
    {"ft", "feet", Quantity::kLength, 1.0, 0.0},
    {"m", "metres", Quantity::kLength, 1.0 / 0.3048, 0.0},
    {"c", "degrees C", Quantity::kTemperature, 1.0, 0.0},
    {"f", "degrees F", Quantity::kTemperature, 5.0 / 9.0, -32.0 * 5.0 / 9.0},
    {"gal", "US gallons", Quantity::kFuel, 1.0, 0.0},
    {"l", "litres", Quantity::kFuel, 1.0 / kLitresPerGallon, 0.0},
    {"lb", "lb of avgas", Quantity::kFuel, 1.0 / kAvgasLbPerGallon, 0.0},
    {"inhg", "inches of mercury", Quantity::kPressure, 1.0, 0.0},
    {"hpa", "hectopascals", Quantity::kPressure, 1.0 / kHectopascalsPerInHg, 0.0},
    {"mb", "millibars", Quantity::kPressure, 1.0 / kHectopascalsPerInHg, 0.0},
}};

}  // namespace

std::span<const Unit> Units() { return kUnits; }

const Unit* FindUnit(std::string_view symbol) {
  for (const Unit& u : kUnits) {
    if (pc::text::EqualsNoCase(u.symbol, symbol)) return &u;
  }
  return nullptr;
}

std::vector<const Unit*> UnitsOf(Quantity quantity) {
  std::vector<const Unit*> out;
  for (const Unit& u : kUnits) {
    if (u.quantity != quantity) continue;
    // A second symbol for a unit already listed (kph, mb) is only there to be typed.
    if (std::any_of(out.begin(), out.end(),
                    [&u](const Unit* o) { return o->scale == u.scale && o->offset == u.offset; })) {
      continue;
    }
    out.push_back(&u);
  }
  return out;
}

std::optional<double> Convert(double value, const Unit& from, const Unit& to) {
  if (from.quantity != to.quantity) return std::nullopt;
  const double base = value * from.scale + from.offset;
  return (base - to.offset) / to.scale;
}

}  // namespace skykit::calc
