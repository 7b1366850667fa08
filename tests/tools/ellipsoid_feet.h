#pragma once
// Feet east and north of one point to another on the WGS 84 ellipsoid, from the radii of curvature
// at their mean latitude: good to a few feet across an airport, and made without PROJ, so the pack's
// geometry is checked against a way of its own.
#include <cmath>

namespace skykit::testing {

struct Feet {
  double east, north;
};

inline Feet Offset(double lat0, double lon0, double lat, double lon) {
  const double a = 6378137.0, f = 1 / 298.257223563, e2 = 2 * f - f * f, rad = std::acos(-1.0) / 180;
  const double phi = (lat0 + lat) / 2 * rad, w = 1 - e2 * std::sin(phi) * std::sin(phi);
  const double meridian = a * (1 - e2) / std::pow(w, 1.5), normal = a / std::sqrt(w);
  return {normal * std::cos(phi) * (lon - lon0) * rad / 0.3048, meridian * (lat - lat0) * rad / 0.3048};
}

}  // namespace skykit::testing
