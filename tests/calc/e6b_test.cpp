// The calculators against figures from outside this code: the US Standard Atmosphere 1976 table, the
// FAA Pilot's Handbook of Aeronautical Knowledge (FAA-H-8083-25B, "PHAK") and its charts, published
// worked examples, and what an E6B's slide rule reads. Each row names its source; the tolerance is
// the source's own precision (a chart or a slide rule is read to a few units).
#include "calc/e6b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace skykit::calc {
namespace {

TEST(StandardAtmosphere, MatchesThePublishedTable) {
  // US Standard Atmosphere 1976, the altitude table (pressure in inHg, density over sea level).
  struct Row {
    double altitude_ft, temperature_c, pressure_inhg, density_ratio;
  } rows[] = {
      {0, 15.0, 29.921, 1.0},          {5000, 5.09, 24.896, 0.8617},   {10000, -4.81, 20.577, 0.7385},
      {20000, -24.62, 13.750, 0.5328}, {40000, -56.50, 5.538, 0.2462},  // above the tropopause: isothermal
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.altitude_ft) + " ft");
    EXPECT_NEAR(IsaTemperatureC(r.altitude_ft), r.temperature_c, 0.01);
    EXPECT_NEAR(PressureRatio(r.altitude_ft) * kSeaLevelPressureInHg, r.pressure_inhg, 0.002);
    EXPECT_NEAR(DensityRatio(r.altitude_ft, r.temperature_c), r.density_ratio, 0.0002);
    // In standard air the density altitude is the pressure altitude.
    EXPECT_NEAR(DensityAltitudeFt(r.altitude_ft, IsaTemperatureC(r.altitude_ft)), r.altitude_ft, 1.0);
  }
  // ICAO: 340.29 m/s at 15 C, 295.07 m/s at -56.5 C.
  EXPECT_NEAR(SpeedOfSoundKt(15), 661.5, 0.1);
  EXPECT_NEAR(SpeedOfSoundKt(-56.5), 573.6, 0.1);
}

// A formula of two figures against a source's result, within the source's own precision.
struct TwoFigureRow {
  const char* source;
  double first, second, result, within;
};
void ExpectAgrees(double (*formula)(double, double), std::initializer_list<TwoFigureRow> rows) {
  for (const TwoFigureRow& r : rows) {
    SCOPED_TRACE(r.source);
    EXPECT_NEAR(formula(r.first, r.second), r.result, r.within);
  }
}

TEST(DensityAltitude, AgreesWithTheHandbooksWorkedExamples) {
  // Pressure altitude (ft) and outside air (C) give the density altitude (ft).
  ExpectAgrees(DensityAltitudeFt,
               {
                   // PHAK ch. 11, density altitude chart: 1,165 ft field, 30.10 inHg, 70 F: pressure altitude
                   // 1,000 ft, density altitude about 2,000 ft (read off the chart).
                   {"PHAK density altitude chart", PressureAltitudeFt(1165, 30.10), (70 - 32) / 1.8, 2000, 100},
                   // The rule of thumb, 120 ft for each degree above standard: 6,000 ft at 13 C (standard 3 C),
                   // 7,200 ft; a rule, so to a hundred feet.
                   {"120 ft per degree C rule", 6000, 13, 7200, 100},
               });
}

TEST(PressureAltitude, AgreesWithTheHandbooksConversion) {
  // The field's elevation (ft) and the altimeter setting (inHg) give the pressure altitude (ft).
  ExpectAgrees(PressureAltitudeFt,
               {
                   // PHAK ch. 11, the table of altimeter settings and conversion factors beside the density
                   // altitude chart (to the foot): 30.1 -165, 28.0 +1,824, 29.0 +863, 31.0 -983.
                   {"PHAK conversion factor, 30.1", 1165, 30.10, 1000, 1},
                   {"PHAK conversion factor, 28.0", 0, 28.00, 1824, 1},
                   {"PHAK conversion factor, 29.0", 0, 29.00, 863, 1},
                   {"PHAK conversion factor, 31.0", 0, 31.00, -983, 1},
                   // Set to 29.92 the altimeter reads the pressure altitude.
                   {"the standard setting", 5000, 29.92, 5000, 2},
               });
}

TEST(TrueAirspeed, AgreesWithTheTableAndTheSlideRule) {
  struct Row {
    const char* source;
    double cas_kt, pressure_altitude_ft, oat_c, tas_kt, within_kt;
  } rows[] = {
      // At standard sea level calibrated and true airspeed are one.
      {"standard sea level", 120, 0, 15, 120, 0.01},
      // The table's density ratio gives 150 / sqrt(0.7385) = 174.5 kt at 10,000 ft and
      // 150 / sqrt(0.5328) = 205.5 kt at 20,000 ft; the air's compressibility, which an E6B's
      // airspeed window leaves out, makes the true airspeed a little less, more so higher up.
      {"10,000 ft standard", 150, 10000, -4.81, 174.5 - 0.45, 0.3},
      {"20,000 ft standard", 150, 20000, -24.62, 205.5 - 1.5, 0.7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    const auto a = TrueAirspeed(r.cas_kt, r.pressure_altitude_ft, r.oat_c);
    ASSERT_TRUE(a.has_value());
    EXPECT_NEAR(a->tas_kt, r.tas_kt, r.within_kt);
    EXPECT_NEAR(a->mach, a->tas_kt / SpeedOfSoundKt(r.oat_c), 1e-9);
  }
  // 600 kt calibrated at 40,000 ft is past Mach 1, where the subsonic relations end.
  EXPECT_FALSE(TrueAirspeed(600, 40000, -56.5).has_value());
}

TEST(WindTriangle, AgreesWithWorkedExamples) {
  struct Row {
    const char* source;
    double course, tas, wind_from, wind_kt;
    double wca, heading, ground_speed, within;
  } rows[] = {
      // An E6B: 12 degrees left, heading 078, 98 kt (read to the degree and knot).
      {"E6B, crosswind from the left", 90, 100, 360, 20, -11.5, 78.5, 98.0, 0.05},
      // MATLAB Mapping Toolbox, driftcorr's example: heading 347.56, 127.32 kt, -12.442 degrees.
      {"driftcorr example", 0, 160, 310, 45, -12.442, 347.56, 127.32, 0.01},
      // A wind on the nose or the tail changes only the ground speed.
      {"headwind", 360, 100, 360, 20, 0, 0, 80, 1e-9},
      {"tailwind", 360, 100, 180, 20, 0, 0, 120, 1e-9},
      // Wind from the right: the correction is to the right.
      {"crosswind from the right", 180, 120, 270, 20, 9.594, 189.594, 118.322, 0.001},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    const auto s = SolveWindTriangle(r.course, r.tas, r.wind_from, r.wind_kt);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(s->wca_deg, r.wca, r.within);
    EXPECT_NEAR(s->heading_deg, r.heading, r.within);
    EXPECT_NEAR(s->ground_speed_kt, r.ground_speed, r.within);
  }
  // A crosswind as strong as the airspeed, or a tailwind the aircraft cannot fly against.
  EXPECT_FALSE(SolveWindTriangle(0, 50, 90, 50).has_value());
  EXPECT_FALSE(SolveWindTriangle(0, 50, 0, 60).has_value());
}

TEST(FindWind, AgreesWithWorkedExamples) {
  struct Row {
    const char* source;
    double course, ground_speed, heading, tas;
    double wind_from, wind_speed, within_deg, within_kt;
  } rows[] = {
      // The driftcorr example backwards.
      {"driftcorr example backwards", 0, 127.32, 347.56, 160, 310, 45, 0.05, 0.05},
      // A wartime navigation manual's slide-rule example (Smithsonian NASM transcription): course
      // 94, crabbing 10 degrees right at 165 mph, 146 mph over the ground: wind 154 at 34 mph.
      {"navigation manual, example 16", 94, 146, 104, 165, 154, 34, 0.5, 1.0},
      {"calm", 45, 100, 45, 100, 0, 0, 1e-9, 1e-9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    const Wind w = FindWind(r.course, r.ground_speed, r.heading, r.tas);
    EXPECT_NEAR(w.from_deg, r.wind_from, r.within_deg);
    EXPECT_NEAR(w.speed_kt, r.wind_speed, r.within_kt);
  }
}

TEST(RunwayWind, ComponentsAndTheBetterRunway) {
  struct Row {
    const char* source;
    int runway;
    double wind_from, wind_kt, headwind, crosswind;
  } rows[] = {
      // A crosswind chart: 30 degrees off at 30 kt, 15 kt across and 26 kt along.
      {"crosswind chart, 30 degrees", 17, 140, 30, 25.98, -15.0},
      {"down the runway", 36, 360, 20, 20, 0},
      {"from behind", 9, 270, 10, -10, 0},
      {"square from the right", 36, 90, 12, 0, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    const WindComponents c = Components(r.runway * 10.0, r.wind_from, r.wind_kt);
    EXPECT_NEAR(c.headwind_kt, r.headwind, 0.01);
    EXPECT_NEAR(c.crosswind_kt, r.crosswind, 0.01);
  }
  struct Better {
    const char* why;
    std::vector<int> runways;
    double wind_from;
    std::size_t ends;
    int better;
  } better[] = {
      {"the end into the wind", {18}, 330, 2, 36},
      {"the reciprocal", {36}, 150, 2, 18},
      {"of two runways, the one more into the wind", {9, 13}, 140, 4, 13},
      {"a runway given by both its numbers counts once", {4, 22, 16}, 200, 4, 22},
  };
  for (const Better& b : better) {
    SCOPED_TRACE(b.why);
    const auto ends = RunwayEnds(b.runways, b.wind_from, 15);
    EXPECT_EQ(ends.size(), b.ends);
    EXPECT_EQ(BetterRunway(ends)->number, b.better);
  }
  EXPECT_FALSE(BetterRunway({}).has_value());
}

TEST(TimeSpeedDistance, AgreesWithTheHandbooksBasicCalculations) {
  // PHAK ch. 16, Basic Calculations: 210 NM at 140 kt takes 1.5 hours; 1 hour 45 minutes at 120 kt
  // covers 210 NM; 270 NM in 3 hours is 90 kt.
  EXPECT_DOUBLE_EQ(TimeHours(210, 140), 1.5);
  EXPECT_DOUBLE_EQ(DistanceNm(120, 1.75), 210);
  EXPECT_DOUBLE_EQ(GroundSpeedKt(270, 3), 90);
  // Fuel on an E6B's rate scale: 1:30 at 10 gal/h is 15 gal; 40 gal at 8 gal/h last 5 hours.
  EXPECT_DOUBLE_EQ(FuelUsed(1.5, 10), 15);
  EXPECT_DOUBLE_EQ(EnduranceHours(40, 8), 5);
  // The rate of climb table of the FAA's terminal procedures: 200 ft/NM at 120 kt is 400 ft/min.
  EXPECT_DOUBLE_EQ(ClimbRateFpm(200, 120), 400);
  EXPECT_DOUBLE_EQ(ClimbGradientFtPerNm(400, 120), 200);
}

TEST(Conversions, AgreeWithTheDefinitionsAndTheHandbook) {
  struct Row {
    const char* source;
    double value;
    const char* from;
    const char* to;
    double expected, within;
  } rows[] = {
      {"PHAK: knots x 1.15 = mph", 100, "kt", "mph", 115.08, 0.01},
      {"1 nm = 1,852 m", 100, "kt", "km/h", 185.2, 1e-9},
      {"1 nm = 1,852 m", 10, "km", "nm", 5.39957, 1e-5},
      {"statute mile 5,280 ft", 1, "sm", "nm", 0.868976, 1e-6},
      {"1 ft = 0.3048 m", 1000, "ft", "m", 304.8, 1e-9},
      {"PHAK: standard sea level 15 C, 59 F", 15, "c", "f", 59, 1e-9},
      {"the scales meet", -40, "f", "c", -40, 1e-9},
      {"water boils", 100, "c", "f", 212, 1e-9},
      {"US gallon, 231 cubic inches", 1, "gal", "l", 3.785411784, 1e-9},
      {"PHAK: avgas 6 lb per gallon", 10, "gal", "lb", 60, 1e-9},
      {"PHAK: 29.92 inHg, 1013.2 hPa", 29.92, "inhg", "hpa", 1013.2, 0.05},
      {"millibars are hectopascals", 1000, "mb", "hpa", 1000, 1e-9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.source) + ": " + r.from + " to " + r.to);
    const Unit* from = FindUnit(r.from);
    const Unit* to = FindUnit(r.to);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_NEAR(Convert(r.value, *from, *to).value(), r.expected, r.within);
  }
  EXPECT_FALSE(Convert(1, *FindUnit("kt"), *FindUnit("ft")).has_value());
  EXPECT_EQ(FindUnit("KM/H"), FindUnit("km/h"));
  EXPECT_EQ(FindUnit("furlong"), nullptr);
}

}  // namespace
}  // namespace skykit::calc
