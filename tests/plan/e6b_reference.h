#pragma once
// What the planner's figures are held against, worked out here apart from it: the WGS84 geodesic by
// GeographicLib called directly (Karney's inverse solution), the E6B's wind side in its closed form, and
// the difference of two directions.
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>

namespace skykit::testing {

inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;

struct E6b {
  double wca_deg;
  double ground_speed_kt;
};
// The E6B's wind side: WCA = asin(Vw sin(W - TC) / TAS), GS = TAS cos(WCA) - Vw cos(W - TC).
inline E6b WindSide(double course, double tas, double wind_from, double wind_kt) {
  const double off = (wind_from - course) * kRadPerDeg;
  const double wca = std::asin(wind_kt * std::sin(off) / tas);
  return {wca / kRadPerDeg, tas * std::cos(wca) - wind_kt * std::cos(off)};
}

// The difference of two directions, -180 to 180.
inline double AngleBetween(double a, double b) { return std::remainder(a - b, 360.0); }

struct Wgs84Leg {
  double course_deg;  // initial true course, 0 up to 360
  double distance_nm;
};
inline Wgs84Leg Wgs84Inverse(double lat1, double lon1, double lat2, double lon2) {
  double s12_m = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s12_m, azi1, azi2);
  return {azi1 < 0 ? azi1 + 360 : azi1, s12_m / 1852.0};
}

}  // namespace skykit::testing
