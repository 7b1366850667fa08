// skykit plan at the host, on the sample pack with the planner's side files: the CSV's legs against
// GeographicLib called here on the side file's positions and the E6B's formulas, the GPX route checked
// by xmllint against the GPX 1.1 route schema (tests/plan/gpx11_route.xsd, the standard's rules for a
// route, kept in the tree so the check needs no network), the FlightGear route read back through
// xmllint's XPath, and the refusals with their exit statuses. Then on the full pack: a table of legs of
// several lengths, directions and winds against GeographicLib, the E6B and the World Magnetic Model, and
// the GPX and FlightGear routes against the pack's source tables.
#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "logbook/csv.h"
#include "plan/e6b_reference.h"
#include "plan/pack_source.h"
#include "plan/plan_session.h"
#include "suite/plan_cli.h"
#include "support/case_name.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

struct Output {
  int status = 0;
  std::string out;
  std::string err;
};

struct Shell {
  int status = 0;
  std::string out;
};

// A host command's status and what it wrote (no shell words are built from the tests' data).
Shell RunTool(const std::string& command) {
  Shell result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int raw = pclose(pipe);
  if (result.out.ends_with('\n')) result.out.pop_back();  // xmllint's XPath value ends with a line in some versions
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// The value of an XPath expression over an XML file, read by xmllint.
std::string XPath(const fs::path& file, const std::string& expression) {
  const Shell r = RunTool("xmllint --xpath '" + expression + "' '" + file.string() + "' 2>&1");
  EXPECT_EQ(r.status, 0) << expression << ": " << r.out;
  return r.out;
}

// xmllint's verdict on a GPX file against the GPX 1.1 route schema (status 0: valid).
Shell AgainstTheGpxSchema(const fs::path& gpx) {
  const std::string schema = std::string(SKYKIT_TEST_SOURCE_DIR) + "/tests/plan/gpx11_route.xsd";
  return RunTool("xmllint --noout --schema '" + schema + "' '" + gpx.string() + "' 2>&1");
}

// skykit plan on an installation the derived fixture lays out, its output captured.
class PlanRun : public ::testing::Test {
 protected:
  PlanRun() { setenv("XDG_CONFIG_HOME", (s_.dir().path() / "no-config").c_str(), 1); }

  Output Plan(std::vector<std::string> args) {
    args.insert(args.end(), {"--drive", "C=" + s_.drive_c().string(), "--cwd", "C:\\SKY"});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = suite::PlanMain(args);
    Output o{status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return o;
  }

  fs::path Save(const std::string& name, const std::string& text) {
    const fs::path path = s_.dir().path() / name;
    s_.dir().Write(name, text);
    return path;
  }

  Session s_;
};

class SkykitPlan : public PlanRun {
 protected:
  SkykitPlan() { InstallPlanner(s_); }
};

struct Position {
  double lat, lon, variation;
};

Position Fixture(const std::string& ident) {
  for (const FixtureAirport& a : kFixtureAirports) {
    if (ident == a.icao) return {a.lat, a.lon, a.variation};
  }
  // Northbrook, as in FixtureNavaids.
  return {42.22028, -87.95163, -3.0};
}

// Was: a leg whose variation is known at neither end gave 0.0 in the variation column, a figure the
// text log marks as not known.
TEST_F(SkykitPlan, AVariationNotKnownIsABlankCellNotZero) {
  const Output o = Plan({"KMLI", "DPA NDB", "--tas", "110", "--burn", "8.5", "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::string error;
  const auto rows = logbook::ParseCsv(o.out, ',', &error);
  ASSERT_TRUE(rows) << error;
  ASSERT_GE(rows->size(), 2u) << o.out;
  EXPECT_EQ(rows->at(1).cells.at(5), "") << o.out;
}

TEST_F(SkykitPlan, CsvLegsAgreeWithGeographicLibAndTheE6b) {
  const double tas = 110;
  const double wind_from = 270, wind_kt = 15;
  const Output o =
      Plan({"KMDW", "KRFD", "OBK", "--tas", "110", "--burn", "8.5", "--wind", "270/15", "--format", "csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::string error;
  const auto rows = logbook::ParseCsv(o.out, ',', &error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 4u) << o.out;
  EXPECT_EQ(rows->at(0).cells,
            (std::vector<std::string>{"leg", "from", "to", "distance_nm", "true_course", "variation", "magnetic_course",
                                      "wca", "magnetic_heading", "ground_speed_kt", "time_min", "fuel_gal"}));
  double total_nm = 0;
  int total_min = 0;
  for (std::size_t k = 1; k <= 2; ++k) {
    const std::vector<std::string>& c = rows->at(k).cells;
    SCOPED_TRACE(c.at(1) + " to " + c.at(2));
    EXPECT_EQ(c.at(0), std::to_string(k));
    const Position from = Fixture(c.at(1));
    const Position to = Fixture(c.at(2));
    double s12 = 0, azi1 = 0, azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, s12, azi1, azi2);
    const double course = azi1 < 0 ? azi1 + 360 : azi1;
    EXPECT_NEAR(std::stod(c.at(3)), s12 / 1852, 0.1);
    EXPECT_NEAR(std::remainder(std::stod(c.at(4)) - course, 360), 0, 1.0);
    EXPECT_DOUBLE_EQ(std::stod(c.at(5)), from.variation) << "the side file's variation of the leg's start";
    EXPECT_NEAR(std::remainder(std::stod(c.at(6)) - (course - from.variation), 360), 0, 1.0);
    const double off = (wind_from - course) * std::numbers::pi / 180;
    const double wca = std::asin(wind_kt * std::sin(off) / tas);
    const double gs = tas * std::cos(wca) - wind_kt * std::cos(off);
    EXPECT_NEAR(std::stod(c.at(7)), wca * 180 / std::numbers::pi, 1.0);
    EXPECT_NEAR(std::stod(c.at(9)), gs, 1.0);
    EXPECT_NEAR(std::stod(c.at(10)), s12 / 1852 / gs * 60, 0.5 + 1e-9);
    total_nm += std::stod(c.at(3));
    total_min += std::stoi(c.at(10));
  }
  const std::vector<std::string>& total = rows->at(3).cells;
  EXPECT_EQ(total.at(0), "total");
  EXPECT_EQ(total.at(1), "KMDW");
  EXPECT_EQ(total.at(2), "KRFD");
  EXPECT_NEAR(std::stod(total.at(3)), total_nm, 0.1);
  EXPECT_EQ(std::stoi(total.at(10)), total_min);
}

TEST_F(SkykitPlan, TheGpxRouteIsValidGpx11) {
  const Output o = Plan({"KMDW", "KRFD", "OBK", "DPA VOR", "--tas", "110", "--alt", "4500", "--format", "gpx"});
  ASSERT_EQ(o.status, 0) << o.err;
  const fs::path gpx = Save("route.gpx", o.out);
  const Shell valid = AgainstTheGpxSchema(gpx);
  EXPECT_EQ(valid.status, 0) << valid.out << o.out;
  // The schema does refuse what GPX 1.1 refuses: a route point without its longitude.
  std::string broken = o.out;
  broken.erase(broken.find(" lon=\""), broken.find('"', broken.find(" lon=\"") + 6) - broken.find(" lon=\"") + 1);
  const Shell invalid = AgainstTheGpxSchema(Save("broken.gpx", broken));
  EXPECT_NE(invalid.status, 0) << invalid.out;
  EXPECT_NE(o.out.find("<magvar>356.6</magvar>"), std::string::npos) << "Midway's 3.4 W as GPX's 0-360 degrees";
  EXPECT_EQ(XPath(gpx, "count(//*[local-name()=\"rtept\"])"), "4");
}

TEST_F(SkykitPlan, TheFlightGearRouteReadsBackAsTheRoute) {
  const Output o = Plan({"KMDW", "KRFD", "OBK", "--tas", "110", "--alt", "4500", "--format", "flightgear"});
  ASSERT_EQ(o.status, 0) << o.err;
  const fs::path file = Save("route.xml", o.out);
  auto xpath = [&file](const std::string& expression) { return XPath(file, expression); };
  EXPECT_EQ(xpath("string(/PropertyList/version)"), "2");
  EXPECT_EQ(xpath("string(/PropertyList/departure/airport)"), "KMDW");
  EXPECT_EQ(xpath("string(/PropertyList/destination/airport)"), "KRFD");
  EXPECT_EQ(xpath("count(/PropertyList/route/wp)"), "3");
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[1]/departure)"), "true");
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[2]/ident)"), "OBK");
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[2]/type)"), "navaid");
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[2]/altitude-ft)"), "4500");
  EXPECT_NEAR(std::stod(xpath("string(/PropertyList/route/wp[2]/lat)")), 42.22028, 1e-6);
  EXPECT_NEAR(std::stod(xpath("string(/PropertyList/route/wp[2]/lon)")), -87.95163, 1e-6);
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[3]/ident)"), "KRFD");
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[3]/approach)"), "true");
}

TEST_F(SkykitPlan, RefusalsAreNamedWithTheirStatus) {
  const struct {
    const char* reason;
    std::vector<std::string> args;
    int status;
    const char* err;
  } rows[] = {
      {"an unknown airport, with the nearest matches",
       {"MIDWY", "KRFD", "--tas", "110"},
       2,
       "No airport or navaid MIDWY; nearest: CHICAGO MIDWAY INTL ("},
      {"an unknown navaid", {"KMDW", "KRFD", "OBX", "--tas", "110"}, 2, "OBK VORTAC (NORTHBROOK)"},
      {"an identifier of an airport and a navaid",
       {"KMDW", "ORD", "--tas", "110"},
       2,
       "ORD is an airport and a navaid"},
      {"no TAS", {"KMDW", "KRFD"}, 2, "Type the cruise true airspeed"},
      {"a wind out of range", {"KMDW", "KRFD", "--tas", "110", "--wind", "270/300"}, 2, "0-250 knots"},
      {"an unknown format", {"KMDW", "KRFD", "--tas", "110", "--format", "kml"}, 2, "--format kml"},
      {"one point only", {"KMDW", "--tas", "110"}, 2, "say where from and where to"},
      {"a headwind stronger than the TAS",
       {"KMDW", "KRFD", "--tas", "60", "--wind", "270/90"},
       1,
       "leg 1 cannot be flown"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const Output o = Plan(r.args);
    EXPECT_EQ(o.status, r.status);
    EXPECT_NE(o.err.find(r.err), std::string::npos) << o.err;
  }
}

// On the full pack as the distribution disks carry it: each leg against GeographicLib called here on the
// airports' reference points of the pack's source table (OurAirports' coordinates), the E6B's wind side
// with the wind given, and the variation against the World Magnetic Model's declination at the pack's
// date worked out apart from the pack (pack_source.h).
class SkykitPlanOnThePack : public PlanRun {
 protected:
  SkykitPlanOnThePack() { InstallPlannerOnPack(s_); }
};

struct PackLeg {
  const char* reason;
  const char* from;
  const char* to;
  int tas;
  // The wind's direction: true, or, where `off_course`, degrees right of the leg's course (0 on the nose,
  // 180 on the tail), rounded to the whole degree `--wind` takes.
  double wind_from;
  bool off_course;
  int wind_kt;
  bool flyable;
};

// A direction as `--wind` takes it: the whole degree, 001 to 360.
int CompassWhole(double degrees) {
  const int whole = static_cast<int>(std::lround(std::fmod(std::fmod(degrees, 360) + 360, 360))) % 360;
  return whole == 0 ? 360 : whole;
}

class PackLegs : public SkykitPlanOnThePack, public ::testing::WithParamInterface<PackLeg> {};

TEST_P(PackLegs, AgreeWithGeographicLibTheE6bAndTheMagneticModel) {
  const PackLeg& c = GetParam();
  const SourcePoint from = SourceAirport(c.from);
  const SourcePoint to = SourceAirport(c.to);
  const Wgs84Leg geodesic = Wgs84Inverse(from.lat, from.lon, to.lat, to.lon);
  const int wind_from = CompassWhole(c.off_course ? geodesic.course_deg + c.wind_from : c.wind_from);
  char wind[16];
  std::snprintf(wind, sizeof wind, "%03d/%d", wind_from, c.wind_kt);
  const double burn = 10;
  const Output o =
      Plan({c.from, c.to, "--tas", std::to_string(c.tas), "--burn", "10", "--wind", wind, "--format", "csv"});
  SCOPED_TRACE(std::string(c.from) + " to " + c.to + " " + wind + "\n" + o.out + o.err);
  std::string error;
  const auto rows = logbook::ParseCsv(o.out, ',', &error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 3u);
  const logbook::CsvColumns columns(rows->at(0).cells);
  auto cell = [&](std::string_view column) { return columns.Get(rows->at(1), column); };
  auto number = [&](std::string_view column) { return std::stod(cell(column)); };

  EXPECT_NEAR(number("distance_nm"), geodesic.distance_nm, 0.1);
  EXPECT_NEAR(AngleBetween(number("true_course"), geodesic.course_deg), 0, 1.0);
  const double declination = WmmDeclinations().Number(c.from, "declination");
  EXPECT_NEAR(number("variation"), declination, 1.0) << "the World Magnetic Model at the departure";
  EXPECT_NEAR(AngleBetween(number("magnetic_course"), geodesic.course_deg - declination), 0, 1.0);
  if (!c.flyable) {
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("leg 1 cannot be flown"), std::string::npos);
    for (const char* column : {"wca", "magnetic_heading", "ground_speed_kt", "time_min", "fuel_gal"}) {
      EXPECT_EQ(cell(column), "") << column << " of a leg no heading can fly";
    }
    EXPECT_EQ(columns.Get(rows->at(2), "time_min"), "") << "nor a total time";
    return;
  }
  ASSERT_EQ(o.status, 0);
  const E6b e6b = WindSide(geodesic.course_deg, c.tas, wind_from, c.wind_kt);
  EXPECT_NEAR(number("wca"), e6b.wca_deg, 1.0);
  EXPECT_NEAR(number("ground_speed_kt"), e6b.ground_speed_kt, 1.0);
  EXPECT_NEAR(AngleBetween(number("magnetic_heading"), geodesic.course_deg + e6b.wca_deg - declination), 0, 1.0);
  const double minutes = geodesic.distance_nm / e6b.ground_speed_kt * 60;
  EXPECT_NEAR(number("time_min"), minutes, 0.5 + 1e-9);
  EXPECT_NEAR(number("fuel_gal"), minutes / 60 * burn, 0.05 + 1e-9);
}

// clang-format off
const PackLeg kPackLegs[] = {
    {"O'Hare to Midway, a direct headwind",            "KORD", "KMDW", 110,   0, true,  25, true},
    {"Midway to O'Hare, a direct tailwind",            "KMDW", "KORD", 110, 180, true,  25, true},
    {"Boston to Kennedy, crosswind from the right over half the TAS", "KBOS", "KJFK", 110, 90, true, 60, true},
    {"Kennedy to Boston, crosswind from the left over half the TAS",  "KJFK", "KBOS", 120, -90, true, 70, true},
    {"Denver to Albuquerque south in calm air",        "KDEN", "KABQ", 140,   0, false,  0, true},
    {"Albuquerque to Denver, a quartering tailwind",   "KABQ", "KDEN", 140, 150, true,  35, true},
    {"Seattle to Los Angeles, a jet's long leg",       "KSEA", "KLAX", 450, 250, false, 80, true},
    {"Key West to Miami north-east",                   "KEYW", "KMIA", 100, 200, false, 15, true},
    {"Anchorage to Seattle, the longest leg",          "PANC", "KSEA", 300, 270, false, 60, true},
    {"San Juan to Miami west-north-west",              "TJSJ", "KMIA", 250,  90, false, 30, true},
    {"Toronto to O'Hare across the border",            "CYYZ", "KORD", 160, 300, false, 40, true},
    {"O'Hare to Milwaukee north across 360",           "KORD", "KMKE", 100,  45, true,  20, true},
    {"a headwind stronger than the TAS",               "KORD", "KMDW",  60,   0, true,  80, false},
    {"a crosswind as strong as the TAS",               "KBOS", "KJFK", 100,  90, true, 100, false},
};
// clang-format on

std::string PackLegName(const ::testing::TestParamInfo<PackLeg>& row) { return CaseName(row.param.reason); }

INSTANTIATE_TEST_SUITE_P(Legs, PackLegs, ::testing::ValuesIn(kPackLegs), PackLegName);

TEST_F(SkykitPlanOnThePack, TheGpxRouteIsValidGpx11WithTheSourcesPoints) {
  const Output o = Plan({"KMDW", "KBOS", "OBK", "CYYZ", "--tas", "140", "--alt", "8500", "--format", "gpx"});
  ASSERT_EQ(o.status, 0) << o.err;
  const fs::path gpx = Save("route.gpx", o.out);
  const Shell valid = AgainstTheGpxSchema(gpx);
  EXPECT_EQ(valid.status, 0) << valid.out << o.out;
  auto xpath = [&gpx](const std::string& expression) { return XPath(gpx, expression); };
  EXPECT_EQ(xpath("count(//*[local-name()=\"rtept\"])"), "4");
  const struct {
    const char* ident;
    SourcePoint source;
  } points[] = {{"KMDW", SourceAirport("KMDW")},
                {"OBK", SourceNavaid("OBK")},
                {"CYYZ", SourceAirport("CYYZ")},
                {"KBOS", SourceAirport("KBOS")}};
  for (std::size_t k = 0; k < std::size(points); ++k) {
    SCOPED_TRACE(points[k].ident);
    const std::string at = "(//*[local-name()=\"rtept\"])[" + std::to_string(k + 1) + "]";
    EXPECT_EQ(xpath("string(" + at + "/*[local-name()=\"name\"])"), points[k].ident);
    // AIRPOS.DAT and NAVAIDS.DAT keep five decimals of the source's degrees.
    EXPECT_NEAR(std::stod(xpath("string(" + at + "/@lat)")), points[k].source.lat, 0.6e-5);
    EXPECT_NEAR(std::stod(xpath("string(" + at + "/@lon)")), points[k].source.lon, 0.6e-5);
  }
  // Midway's field elevation in metres, and its variation as GPX's 0-360 degrees (west 4.1 is 355.9).
  const std::string midway = "(//*[local-name()=\"rtept\"])[1]";
  EXPECT_NEAR(std::stod(xpath("string(" + midway + "/*[local-name()=\"ele\"])")),
              SourceAirports().Number("KMDW", "elevation_ft") * 0.3048, 0.05);
  EXPECT_NEAR(AngleBetween(std::stod(xpath("string(" + midway + "/*[local-name()=\"magvar\"])")),
                           WmmDeclinations().Number("KMDW", "declination")),
              0, 1.0);
}

TEST_F(SkykitPlanOnThePack, TheFlightGearRouteReadsBackAsTheSourcesPoints) {
  const Output o = Plan({"KSEA", "CYVR", "PAE VOR", "--tas", "120", "--alt", "6500", "--format", "flightgear"});
  ASSERT_EQ(o.status, 0) << o.err;
  const fs::path file = Save("route.xml", o.out);
  auto xpath = [&file](const std::string& expression) { return XPath(file, expression); };
  EXPECT_EQ(xpath("string(/PropertyList/departure/airport)"), "KSEA");
  EXPECT_EQ(xpath("string(/PropertyList/destination/airport)"), "CYVR");
  EXPECT_EQ(xpath("count(/PropertyList/route/wp)"), "3");
  const struct {
    const char* ident;
    SourcePoint source;
  } points[] = {{"KSEA", SourceAirport("KSEA")}, {"PAE", SourceNavaid("PAE")}, {"CYVR", SourceAirport("CYVR")}};
  for (std::size_t k = 0; k < std::size(points); ++k) {
    SCOPED_TRACE(points[k].ident);
    const std::string wp = "/PropertyList/route/wp[" + std::to_string(k + 1) + "]";
    EXPECT_EQ(xpath("string(" + wp + "/ident)"), points[k].ident);
    EXPECT_NEAR(std::stod(xpath("string(" + wp + "/lat)")), points[k].source.lat, 0.6e-5);
    EXPECT_NEAR(std::stod(xpath("string(" + wp + "/lon)")), points[k].source.lon, 0.6e-5);
  }
  EXPECT_EQ(xpath("string(/PropertyList/route/wp[2]/altitude-ft)"), "6500");
}

}  // namespace
}  // namespace skykit::testing
