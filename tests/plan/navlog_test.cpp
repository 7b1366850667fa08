// The navigation log against figures worked out apart from it: each leg's geodesic by GeographicLib
// called here on its own (Karney's inverse solution on WGS84), the wind correction angle and ground
// speed by the E6B's formulas written out in the test, and headings, times and fuel as a pilot adds
// them up on the kneeboard.
#include "plan/navlog.h"

#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plan/e6b_reference.h"
#include "support/case_name.h"

namespace skykit::plan {
namespace {

using testing::AngleBetween;
using testing::E6b;
using testing::WindSide;

RoutePoint At(const char* ident, double lat, double lon, std::optional<double> variation) {
  return {.kind = PointKind::kNavaid, .ident = ident, .lat_deg = lat, .lon_deg = lon, .variation_deg = variation};
}

struct LatLon {
  double lat, lon;
};

struct LegCase {
  const char* reason;
  LatLon from, to;
  double variation;  // of the leg's starting point
  double tas;
  calc::Wind wind;
  bool flyable;
};

// Legs of several lengths and directions; winds on the nose, on the tail, across at more than half the
// airspeed, and too strong to fly against. Where the wind is given relative to the course, the course is
// the leg's own (taken from GeographicLib in the test).
class LegTable : public ::testing::TestWithParam<LegCase> {};

TEST_P(LegTable, AgreesWithGeographicLibAndTheE6b) {
  const LegCase& c = GetParam();
  double s12_m = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(c.from.lat, c.from.lon, c.to.lat, c.to.lon, s12_m, azi1, azi2);
  const double course = azi1 < 0 ? azi1 + 360 : azi1;
  const double distance_nm = s12_m / 1852.0;

  const NavLog log =
      ComputeLog({At("A", c.from.lat, c.from.lon, c.variation), At("B", c.to.lat, c.to.lon, std::nullopt)}, {c.wind},
                 {.tas_kt = c.tas, .burn_gph = 10.0, .usable_gal = 50.0}, 45);
  ASSERT_EQ(log.legs.size(), 1u);
  const Leg& leg = log.legs[0];
  EXPECT_NEAR(leg.distance_nm, distance_nm, 0.1);
  EXPECT_NEAR(AngleBetween(leg.ShownTrueCourse(), course), 0, 1.0);
  // Variation east positive: magnetic = true - variation, from the starting point's variation.
  EXPECT_NEAR(AngleBetween(leg.ShownMagneticCourse(), course - c.variation), 0, 1.0);
  EXPECT_DOUBLE_EQ(leg.variation_deg, c.variation);
  ASSERT_EQ(leg.Flyable(), c.flyable);
  EXPECT_EQ(log.Flyable(), c.flyable);
  if (!c.flyable) {
    EXPECT_FALSE(log.trip_fuel_gal.has_value()) << "a route that cannot be flown has no fuel figure";
    return;
  }
  const E6b e6b = WindSide(course, c.tas, c.wind.from_deg, c.wind.speed_kt);
  EXPECT_NEAR(leg.ShownWca(), e6b.wca_deg, 1.0);
  EXPECT_NEAR(leg.ShownGroundSpeed(), e6b.ground_speed_kt, 1.0);
  EXPECT_NEAR(AngleBetween(leg.ShownMagneticHeading(), course + e6b.wca_deg - c.variation), 0, 1.0);
  const double minutes = distance_nm / e6b.ground_speed_kt * 60;
  EXPECT_NEAR(leg.ShownMinutes(), minutes, 0.5 + 1e-9);
  EXPECT_NEAR(*leg.fuel_gal, minutes / 60 * 10.0, 0.01);
  EXPECT_EQ(log.minutes, leg.ShownMinutes());
}

// Midway, O'Hare, Rockford, Albuquerque, Key West, Boston, and two points north of Chicago.
constexpr LatLon kMdw{41.786, -87.7524}, kOrd{41.9786, -87.9048}, kRfd{42.1954, -89.0972}, kAbq{35.04, -106.6089},
    kEyw{24.5561, -81.7596}, kBos{42.362, -71.0079}, kSouth{41.80, -87.70}, kNorth{42.30, -87.69};

// Courses of the legs below, from GeographicLib, so that the winds can be put on the nose or the tail.
double CourseOf(LatLon a, LatLon b) {
  double azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.lat, a.lon, b.lat, b.lon, azi1, azi2);
  return azi1 < 0 ? azi1 + 360 : azi1;
}

// Midway to O'Hare is about 13 NM north-west, O'Hare to Rockford about 55 NM west, Chicago to
// Albuquerque about 970 NM south-west, Key West to Boston about 1,120 NM north-east; the last pair
// lies across the 360/000 line.
const double kMdwOrd = CourseOf(kMdw, kOrd);
const double kOrdRfd = CourseOf(kOrd, kRfd);
const double kChiAbq = CourseOf(kMdw, kAbq);

// clang-format off
const LegCase kLegs[] = {
    {"short leg calm",                                 kMdw, kOrd, -3.4, 110, {0, 0}, true},
    {"short leg direct headwind",                      kMdw, kOrd, -3.4, 110, {kMdwOrd, 30}, true},
    {"short leg direct tailwind",                      kMdw, kOrd, -3.4, 110, {kMdwOrd + 180, 30}, true},
    {"crosswind from the right over half the TAS",     kOrd, kRfd, -3.6, 100, {kOrdRfd + 90, 60}, true},
    {"crosswind from the left over half the TAS",      kOrd, kRfd, -3.6, 100, {kOrdRfd - 90, 70}, true},
    {"long leg quartering headwind east variation",    kMdw, kAbq,  8.5, 450, {kChiAbq + 30, 80}, true},
    {"long leg north-east",                            kEyw, kBos, -6.2, 160, {250, 25}, true},
    {"north-bound across 360",                         kSouth, kNorth, -3.2, 100, {45, 20}, true},
    {"crosswind as strong as the TAS",                 kOrd, kRfd, -3.6, 100, {kOrdRfd + 90, 100}, false},
    {"headwind stronger than the TAS",                 kMdw, kOrd, -3.4, 60, {kMdwOrd, 80}, false},
};
// clang-format on

std::string LegName(const ::testing::TestParamInfo<LegCase>& row) { return testing::CaseName(row.param.reason); }

INSTANTIATE_TEST_SUITE_P(Legs, LegTable, ::testing::ValuesIn(kLegs), LegName);

TEST(NavLog, DirectHeadAndTailwindsChangeOnlyTheGroundSpeed) {
  const RoutePoint a = At("A", kMdw.lat, kMdw.lon, -3.4);
  const RoutePoint b = At("B", kOrd.lat, kOrd.lon, -3.6);
  const struct {
    const char* reason;
    calc::Wind wind;
    int ground_speed;
  } rows[] = {{"headwind", {kMdwOrd, 25}, 85}, {"tailwind", {kMdwOrd + 180, 25}, 135}, {"calm", {0, 0}, 110}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const Leg leg = ComputeLog({a, b}, {r.wind}, {.tas_kt = 110}, 30).legs.at(0);
    EXPECT_EQ(leg.ShownWca(), 0);
    EXPECT_EQ(leg.ShownGroundSpeed(), r.ground_speed);
    EXPECT_EQ(leg.ShownMagneticHeading(), leg.ShownMagneticCourse());
  }
}

TEST(NavLog, TotalsAddTheLegsAndTheReserveIsFlownAtCruiseBurn) {
  // Midway, O'Hare, Rockford at 100 kt in calm air, 8 gal/h, 45 minutes' reserve.
  const std::vector<RoutePoint> route = {At("KMDW", kMdw.lat, kMdw.lon, -3.4), At("KORD", kOrd.lat, kOrd.lon, -3.6),
                                         At("KRFD", kRfd.lat, kRfd.lon, -2.1)};
  const struct {
    const char* reason;
    double usable;
    bool fits;
  } rows[] = {{"plenty of fuel", 40, true}, {"not enough for the reserve", 10, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const NavLog log = ComputeLog(route, {}, {.tas_kt = 100, .burn_gph = 8, .usable_gal = r.usable}, 45);
    ASSERT_EQ(log.legs.size(), 2u);
    EXPECT_NEAR(log.distance_nm, log.legs[0].distance_nm + log.legs[1].distance_nm, 1e-9);
    EXPECT_EQ(log.minutes, log.legs[0].ShownMinutes() + log.legs[1].ShownMinutes());
    const double trip = log.distance_nm / 100 * 8;
    EXPECT_NEAR(*log.trip_fuel_gal, trip, 1e-9);
    EXPECT_DOUBLE_EQ(*log.reserve_fuel_gal, 6.0);
    EXPECT_NEAR(*log.required_fuel_gal, trip + 6.0, 1e-9);
    EXPECT_EQ(log.FuelFits(), r.fits);
  }
  // Without a burn there is no fuel figure, and so no verdict on it.
  const NavLog unknown = ComputeLog(route, {}, {.tas_kt = 100, .usable_gal = 40}, 45);
  EXPECT_FALSE(unknown.required_fuel_gal.has_value());
  EXPECT_FALSE(unknown.FuelFits().has_value());
}

TEST(NavLog, TheVariationOfTheStartingPointElseOfTheEndIsUsed) {
  const struct {
    const char* reason;
    std::optional<double> from, to;
    double used;
    bool known;
  } rows[] = {
      {"both known: the start's", -3.4, -2.1, -3.4, true},
      {"start unknown: the end's", std::nullopt, -2.1, -2.1, true},
      {"neither known: 0, and said so", std::nullopt, std::nullopt, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const Leg leg =
        ComputeLog({At("A", kOrd.lat, kOrd.lon, r.from), At("B", kRfd.lat, kRfd.lon, r.to)}, {}, {.tas_kt = 100}, 45)
            .legs.at(0);
    EXPECT_DOUBLE_EQ(leg.variation_deg, r.used);
    EXPECT_EQ(leg.variation_known, r.known);
  }
}

TEST(CompassDegrees, NorthIs360AndEveryOtherDirectionItsWholeDegree) {
  const struct {
    double degrees;
    int shown;
  } rows[] = {{0, 360}, {359.6, 360}, {0.4, 360}, {0.5, 1}, {359.4, 359}, {-3.4, 357}, {90.49, 90}, {720.7, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.degrees);
    EXPECT_EQ(CompassDegrees(r.degrees), r.shown);
  }
}

}  // namespace
}  // namespace skykit::plan
