// skykit plan at the host, on the sample pack with the planner's side files: the CSV's legs against
// GeographicLib called here on the side file's positions and the E6B's formulas, the GPX route checked
// by xmllint against the GPX 1.1 route schema (tests/plan/gpx11_route.xsd, the standard's rules for a
// route, kept in the tree so the check needs no network), the FlightGear route read back through
// xmllint's XPath, and the refusals with their exit statuses.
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
#include "plan/plan_session.h"
#include "suite/plan_cli.h"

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

class SkykitPlan : public ::testing::Test {
 protected:
  SkykitPlan() {
    InstallPlanner(s_);
    setenv("XDG_CONFIG_HOME", (s_.dir().path() / "no-config").c_str(), 1);
  }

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
  const std::string schema = std::string(SKYKIT_TEST_SOURCE_DIR) + "/tests/plan/gpx11_route.xsd";
  const fs::path gpx = Save("route.gpx", o.out);
  const Shell valid = RunTool("xmllint --noout --schema '" + schema + "' '" + gpx.string() + "' 2>&1");
  EXPECT_EQ(valid.status, 0) << valid.out << o.out;
  // The schema does refuse what GPX 1.1 refuses: a route point without its longitude.
  std::string broken = o.out;
  broken.erase(broken.find(" lon=\""), broken.find('"', broken.find(" lon=\"") + 6) - broken.find(" lon=\"") + 1);
  const Shell invalid =
      RunTool("xmllint --noout --schema '" + schema + "' '" + Save("broken.gpx", broken).string() + "' 2>&1");
  EXPECT_NE(invalid.status, 0) << invalid.out;
  EXPECT_NE(o.out.find("<magvar>356.6</magvar>"), std::string::npos) << "Midway's 3.4 W as GPX's 0-360 degrees";
  EXPECT_EQ(RunTool("xmllint --xpath 'count(//*[local-name()=\"rtept\"])' '" + gpx.string() + "'").out, "4");
}

TEST_F(SkykitPlan, TheFlightGearRouteReadsBackAsTheRoute) {
  const Output o = Plan({"KMDW", "KRFD", "OBK", "--tas", "110", "--alt", "4500", "--format", "flightgear"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string file = Save("route.xml", o.out).string();
  auto xpath = [&file](const std::string& expression) {
    const Shell r = RunTool("xmllint --xpath '" + expression + "' '" + file + "' 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
  };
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

}  // namespace
}  // namespace skykit::testing
