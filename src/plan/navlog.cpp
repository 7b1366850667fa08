#include "plan/navlog.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

#include "pc/ascii.h"

namespace skykit::plan {
namespace {

constexpr std::size_t kLabelWidth = 6;

// Halves away from zero, as a pilot rounds a reading.
int Nearest(double value) { return static_cast<int>(std::lround(value)); }

// The variation a leg is flown with: where it starts, or, where that is not known, where it ends.
std::optional<double> LegVariation(const RoutePoint& from, const RoutePoint& to) {
  if (from.variation_deg) return from.variation_deg;
  return to.variation_deg;
}

}  // namespace

std::string RoutePoint::Label() const {
  if (!ident.empty()) return ident;
  return std::string(pc::text::TrimRight(std::string_view(name).substr(0, kLabelWidth)));
}

bool RoutePoint::IsVor() const { return kind == PointKind::kNavaid && navaid_type.starts_with("VOR"); }

int CompassDegrees(double degrees) {
  const int whole = Nearest(calc::NormalizeDegrees(degrees)) % 360;
  return whole == 0 ? 360 : whole;
}

int Leg::ShownTrueCourse() const { return CompassDegrees(true_course_deg); }
int Leg::ShownMagneticCourse() const { return CompassDegrees(magnetic_course_deg); }
int Leg::ShownWca() const { return solution ? Nearest(solution->wca_deg) : 0; }
int Leg::ShownMagneticHeading() const { return CompassDegrees(magnetic_heading_deg); }
int Leg::ShownGroundSpeed() const { return solution ? Nearest(solution->ground_speed_kt) : 0; }
int Leg::ShownMinutes() const { return Nearest(time_min); }

bool NavLog::Flyable() const {
  for (const Leg& leg : legs) {
    if (!leg.Flyable()) return false;
  }
  return !legs.empty();
}

std::optional<bool> NavLog::FuelFits() const {
  if (!required_fuel_gal || !usable_fuel_gal) return std::nullopt;
  return *required_fuel_gal <= *usable_fuel_gal;
}

Geodesic Inverse(double lat1_deg, double lon1_deg, double lat2_deg, double lon2_deg) {
  double s12_m = 0;
  double azi1 = 0;
  double azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(lat1_deg, lon1_deg, lat2_deg, lon2_deg, s12_m, azi1, azi2);
  return {.true_course_deg = calc::NormalizeDegrees(azi1), .distance_nm = s12_m / kMetresPerNm};
}

NavLog ComputeLog(const std::vector<RoutePoint>& points, const std::vector<calc::Wind>& leg_winds,
                  const Performance& performance, int reserve_min) {
  NavLog log;
  log.reserve_min = reserve_min;
  log.usable_fuel_gal = performance.usable_gal;
  double fuel = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const RoutePoint& from = points[i];
    const RoutePoint& to = points[i + 1];
    const Geodesic g = Inverse(from.lat_deg, from.lon_deg, to.lat_deg, to.lon_deg);
    Leg leg{.from = static_cast<int>(i), .to = static_cast<int>(i + 1)};
    leg.distance_nm = g.distance_nm;
    leg.true_course_deg = g.true_course_deg;
    const std::optional<double> variation = LegVariation(from, to);
    leg.variation_known = variation.has_value();
    leg.variation_deg = variation.value_or(0);
    leg.magnetic_course_deg = calc::NormalizeDegrees(leg.true_course_deg - leg.variation_deg);
    if (i < leg_winds.size()) leg.wind = leg_winds[i];
    leg.solution =
        calc::SolveWindTriangle(leg.true_course_deg, performance.tas_kt, leg.wind.from_deg, leg.wind.speed_kt);
    if (leg.solution) {
      leg.magnetic_heading_deg = calc::NormalizeDegrees(leg.solution->heading_deg - leg.variation_deg);
      leg.time_min = leg.distance_nm / leg.solution->ground_speed_kt * 60.0;
      if (performance.burn_gph) leg.fuel_gal = *performance.burn_gph * leg.time_min / 60.0;
      fuel += leg.fuel_gal.value_or(0);
      log.minutes += leg.ShownMinutes();
    }
    log.distance_nm += leg.distance_nm;
    log.legs.push_back(leg);
  }
  if (log.Flyable() && performance.burn_gph) {
    log.trip_fuel_gal = fuel;
    log.reserve_fuel_gal = *performance.burn_gph * reserve_min / 60.0;
    log.required_fuel_gal = fuel + *log.reserve_fuel_gal;
  }
  return log;
}

}  // namespace skykit::plan
