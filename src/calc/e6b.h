#pragma once
// The pilot's computer: the wind triangle, runway wind components, airspeed and altitude in the
// standard atmosphere, time, speed and distance, fuel, climb, and unit conversions. Pure functions of
// their arguments, in the pilot's units: degrees (true, 0-360, winds given as the direction they blow
// from), knots, nautical miles, feet, degrees Celsius, inches of mercury, US gallons, hours.
//
// The standard atmosphere (ICAO, as in the US Standard Atmosphere 1976 up to 65,617 ft):
//
//   sea level        15 C, 29.921 inHg (1013.25 hPa), speed of sound 661.48 kt
//   troposphere      temperature falls 1.9812 C per 1,000 ft (the handbook's "about 2 C")
//   tropopause       36,089 ft, -56.5 C; above it the temperature stays at -56.5 C
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace skykit::calc {

inline constexpr double kSeaLevelTemperatureC = 15.0;
inline constexpr double kSeaLevelPressureInHg = 29.92126;
inline constexpr double kHectopascalsPerInHg = 33.86389;
inline constexpr double kSeaLevelSoundKt = 661.4786;
inline constexpr double kTropopauseFt = 36089.24;
inline constexpr double kCelsiusZeroK = 273.15;

// ---- The standard atmosphere

double IsaTemperatureC(double pressure_altitude_ft);
// Pressure at a pressure altitude over the sea-level pressure.
double PressureRatio(double pressure_altitude_ft);
// Density over sea-level density for a pressure altitude and a temperature.
double DensityRatio(double pressure_altitude_ft, double temperature_c);
double SpeedOfSoundKt(double temperature_c);

// The altitude of the standard atmosphere that has the density of the air at a pressure altitude and
// temperature.
double DensityAltitudeFt(double pressure_altitude_ft, double temperature_c);
// The altimeter reads the field elevation when set to the altimeter setting; set to 29.92 it reads the
// pressure altitude.
double PressureAltitudeFt(double elevation_ft, double altimeter_inhg);

struct Airspeed {
  double tas_kt = 0;
  double mach = 0;
};
// True airspeed and Mach number from calibrated airspeed, with the air's compressibility (what the
// airspeed indicator measures is impact pressure). nullopt at or above the speed of sound.
std::optional<Airspeed> TrueAirspeed(double cas_kt, double pressure_altitude_ft, double temperature_c);

// ---- Wind

// Angles to 0 up to (not including) 360.
double NormalizeDegrees(double degrees);

struct WindSolution {
  double wca_deg = 0;  // wind correction angle, negative to the left
  double heading_deg = 0;
  double ground_speed_kt = 0;
};
// The heading to hold a true course and the ground speed on it; nullopt when the crosswind is as
// strong as the airspeed (no heading holds the course) or the wind blows the aircraft backwards.
std::optional<WindSolution> SolveWindTriangle(double course_deg, double tas_kt, double wind_from_deg, double wind_kt);

struct Wind {
  double from_deg = 0;
  double speed_kt = 0;
};
// The wind that turns heading and true airspeed into course and ground speed (the triangle backwards).
// A calm comes out as 0 from 0.
Wind FindWind(double course_deg, double ground_speed_kt, double heading_deg, double tas_kt);

struct WindComponents {
  double headwind_kt = 0;   // negative: a tailwind
  double crosswind_kt = 0;  // positive from the right
};
WindComponents Components(double runway_heading_deg, double wind_from_deg, double wind_kt);

// Runway numbers 1-36 are headings in tens of degrees; the other end of runway n is n + 18 or n - 18.
int ReciprocalRunway(int number);

struct RunwayEnd {
  int number = 0;
  WindComponents wind;
};
// Both ends of each runway (a number and its reciprocal given twice count once), in the order given.
std::vector<RunwayEnd> RunwayEnds(std::span<const int> runway_numbers, double wind_from_deg, double wind_kt);
// The end with the most headwind (the first of equals: the same headwind means the same crosswind);
// nullopt for no runways.
std::optional<RunwayEnd> BetterRunway(std::span<const RunwayEnd> ends);

// ---- Time, speed, distance, fuel, climb

double TimeHours(double distance_nm, double ground_speed_kt);
double DistanceNm(double ground_speed_kt, double hours);
double GroundSpeedKt(double distance_nm, double hours);
double FuelUsed(double hours, double burn_per_hour);
double EnduranceHours(double fuel, double burn_per_hour);
// Feet per nautical mile for a climb rate (feet per minute) at a ground speed, and the other way.
double ClimbGradientFtPerNm(double rate_fpm, double ground_speed_kt);
double ClimbRateFpm(double gradient_ft_per_nm, double ground_speed_kt);

// ---- Conversions

enum class Quantity { kSpeed, kDistance, kLength, kTemperature, kFuel, kPressure };

struct Unit {
  std::string_view symbol;  // as typed at the host: "kt", "km/h", "inhg", ...
  std::string_view name;    // as shown on the screen
  Quantity quantity;
  double scale;  // value in the quantity's first unit = value x scale + offset
  double offset;
};

// The units, each quantity's in one run, its first unit first.
std::span<const Unit> Units();
const Unit* FindUnit(std::string_view symbol);  // case-insensitive; nullptr when unknown
std::vector<const Unit*> UnitsOf(Quantity quantity);
// nullopt when the units measure different quantities.
std::optional<double> Convert(double value, const Unit& from, const Unit& to);

}  // namespace skykit::calc
