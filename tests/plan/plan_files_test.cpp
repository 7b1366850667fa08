// The files the planner reads and writes, without a screen: the side files' records in the pack's
// layouts, NAME.PLN round trips and every kind of damage named, the values' ranges, and the printed
// page's codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/calculators.h"
#include "plan/aircraft_base.h"
#include "plan/log_output.h"
#include "plan/plan_fixture.h"
#include "plan/plan_text.h"
#include "plan/side_files.h"

namespace skykit::plan {
namespace {

using testing::AirposRecord;
using testing::NavaidLine;

TEST(SideFiles, AirposRecordsAreReadInTheirColumns) {
  const std::string file = testing::BlankAirposRecord() + testing::BlankAirposRecord() +
                           AirposRecord(41.785999, -87.752403, -3.4, "KMDW", "MDW", "MDW") +
                           AirposRecord(61.179004, -149.992561, std::nullopt, "PANC", "ANC", "") +
                           testing::BlankAirposRecord() + AirposRecord(18.4394, -66.0018, -13.2, "", "", "X01");
  ASSERT_EQ(file.size(), 6u * kAirposRecordLength);
  const struct {
    const char* reason;
    int number;
    bool found;
    double lat, lon;
    std::optional<double> variation;
    const char* ident;
  } rows[] = {
      {"records 1 and 2 are blank like AIRPORT.DAT's", 1, false, 0, 0, std::nullopt, ""},
      {"a west variation is negative", 3, true, 41.78600, -87.75240, -3.4, "KMDW"},
      {"a blank variation is not known", 4, true, 61.17900, -149.99256, std::nullopt, "PANC"},
      {"a blank record is an airport without a position", 5, false, 0, 0, std::nullopt, ""},
      {"without ICAO or IATA the local identifier names it", 6, true, 18.43940, -66.00180, -13.2, "X01"},
      {"past the file's end", 7, false, 0, 0, std::nullopt, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const auto p = AirportPositionIn(file, r.number);
    ASSERT_EQ(p.has_value(), r.found);
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->lat_deg, r.lat);
    EXPECT_DOUBLE_EQ(p->lon_deg, r.lon);
    EXPECT_EQ(p->variation_deg, r.variation);
    EXPECT_EQ(p->MainIdent(), r.ident);
  }
}

TEST(SideFiles, NavaidLinesAreReadInTheirColumns) {
  const std::string file = testing::FixtureNavaids();
  ASSERT_EQ(file.size() % kNavaidLineLength, 0u);
  const std::vector<Navaid> navaids = DecodeNavaids(file);
  ASSERT_EQ(navaids.size(), 7u);
  const Navaid& obk = navaids[5];
  EXPECT_EQ(obk.ident, "OBK");
  EXPECT_EQ(obk.name, "NORTHBROOK");
  EXPECT_EQ(obk.type, "VORTAC");
  EXPECT_EQ(obk.frequency, "113.00");
  EXPECT_DOUBLE_EQ(obk.lat_deg, 42.22028);
  EXPECT_DOUBLE_EQ(obk.lon_deg, -87.95163);
  EXPECT_EQ(obk.variation_deg, -3.0);
  EXPECT_EQ(navaids[3].frequency, "338");  // an NDB's kHz
  EXPECT_FALSE(navaids[3].variation_deg.has_value());
  // A line whose position is not a number is left out, not read as 0 N 0 E.
  EXPECT_FALSE(DecodeNavaid(NavaidLine("BAD", "BAD", "VOR", "110.00", 1, 2, 0).replace(52, 10, "  41.5N   ")));
}

TEST(AircraftBase, TheFiguresComeFromFieldsTenToTwelve) {
  std::string record(kAircraftRecordLength, ' ');
  auto put = [&record](std::size_t offset, std::string text) { record.replace(offset, text.size(), text); };
  put(0, "CESSNA 182");
  put(96, "88");     // usable fuel
  put(101, "140");   // cruise TAS
  put(107, "13.5");  // burn
  const AircraftRecord a = DecodeAircraftRecord(record, 3);
  EXPECT_EQ(a.name(), "CESSNA 182");
  EXPECT_EQ(a.usable_fuel_gal(), 88.0);
  EXPECT_EQ(a.cruise_tas_kt(), 140.0);
  EXPECT_EQ(a.burn_gph(), 13.5);
  // The installer's dummy has blank TAS and burn: not known, never 0 knots.
  put(101, "      ");
  EXPECT_FALSE(DecodeAircraftRecord(record, 3).cruise_tas_kt().has_value());
  const std::vector<AircraftRecord> fleet = {a, DecodeAircraftRecord("CESSNA 172", 4),
                                             DecodeAircraftRecord("LEARJET 25", 5)};
  EXPECT_EQ(FindAircraft(fleet, "cessna").size(), 2u);
  EXPECT_EQ(FindAircraft(fleet, " cessna 182 ").at(0).number, 3);
  EXPECT_EQ(FindAircraft(fleet, "5").at(0).name(), "LEARJET 25");
  EXPECT_TRUE(FindAircraft(fleet, "PIPER").empty());
}

PlanText FullPlan() {
  PlanText p;
  p.points[0] = "KMDW";
  p.points[1] = "OBK VORTAC";
  p.points[3] = "CHICAGO, IL=X";  // commas and '=' in a value stay the value's
  p.points[kDestinationRow] = "7";
  p.leg_winds[0] = "250/20";
  p.leg_winds[3] = "300/5";
  p.wind = "270/15";
  p.aircraft = "SKYHAWK 172N";
  p.tas = "110";
  p.burn = "8.5";
  p.fuel = "42";
  p.altitude = "4500";
  p.reserve = "30";
  return p;
}

TEST(PlanFile, WritesTheVersionLineAndReadsBackThePlanItWrote) {
  const std::string bytes = FormatPlan(FullPlan());
  EXPECT_TRUE(bytes.starts_with("SKYKIT FLIGHT PLAN 1\r\nDEPARTURE=KMDW\r\nWAYPOINT 1=OBK VORTAC\r\n")) << bytes;
  EXPECT_NE(bytes.find("\r\nLEG WIND 3=300/5\r\n"), std::string::npos);
  const PlanRead read = ParsePlan(bytes);
  ASSERT_TRUE(read.plan) << read.damage;
  EXPECT_EQ(*read.plan, FullPlan());
  // Blank fields are not written and come back blank.
  PlanText sparse;
  sparse.reserve = "";
  sparse.points[0] = "KMDW";
  EXPECT_EQ(FormatPlan(sparse), "SKYKIT FLIGHT PLAN 1\r\nDEPARTURE=KMDW\r\n");
  EXPECT_EQ(*ParsePlan(FormatPlan(sparse)).plan, sparse);
}

TEST(PlanFile, ADamagedFileIsNamedByItsFirstFault) {
  const std::string good = FormatPlan(FullPlan());
  const struct {
    const char* reason;
    std::string bytes;
    const char* damage;
  } rows[] = {
      {"empty", "", "the file is empty"},
      {"another version", "SKYKIT FLIGHT PLAN 2\r\nDEPARTURE=KMDW\r\n", "line 1: not \"SKYKIT FLIGHT PLAN 1\""},
      {"cut short in a line", good.substr(0, good.size() - 1), "does not end in CR LF"},
      {"a line without =", "SKYKIT FLIGHT PLAN 1\r\nDEPARTURE KMDW\r\n", "line 2: no '='"},
      {"an unknown key", "SKYKIT FLIGHT PLAN 1\r\nWAYPOINT 9=OBK\r\n", "line 2: unknown key \"WAYPOINT 9\""},
      {"a key twice", "SKYKIT FLIGHT PLAN 1\r\nTAS=110\r\nTAS=120\r\n", "line 3: TAS given twice"},
      {"a value wider than its field", "SKYKIT FLIGHT PLAN 1\r\nRESERVE=450\r\n",
       "line 2: RESERVE longer than 2 characters"},
      {"a control character",
       "SKYKIT FLIGHT PLAN 1\r\nDEPARTURE=KM\x1A"
       "DW\r\n",
       "line 2: holds a control character"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const PlanRead read = ParsePlan(r.bytes);
    EXPECT_FALSE(read.plan.has_value());
    EXPECT_NE(read.damage.find(r.damage), std::string::npos) << read.damage;
  }
}

TEST(PlanValues, EachIsRefusedOutsideItsRange) {
  const struct {
    const char* text;
    bool wind, tas, altitude, reserve;
  } rows[] = {
      {"270/15", true, false, false, false},  {"360/0", true, false, false, false},
      {"361/10", false, false, false, false}, {"270/251", false, false, false, false},
      {"110", false, true, true, false},      {"0", false, false, true, false},
      {"1000", false, false, true, false},    {"60001", false, false, false, false},
      {"30", false, true, true, true},        {"45", false, true, true, true},
      {"40", false, true, true, false},       {"4500.5", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(calc::ParseWind(r.text).has_value(), r.wind);
    EXPECT_EQ(ParseTas(r.text).has_value(), r.tas);
    EXPECT_EQ(ParseAltitude(r.text).has_value(), r.altitude);
    EXPECT_EQ(ParseReserve(r.text).has_value(), r.reserve);
  }
  EXPECT_EQ(WindText({.from_deg = 90, .speed_kt = 15}), "090/15");
  EXPECT_EQ(WindText({.from_deg = 0, .speed_kt = 0}), "calm");
  EXPECT_EQ(PlanFileName(" trip "), "TRIP.PLN");
  EXPECT_FALSE(PlanFileName("trip.pln"));
  EXPECT_FALSE(PlanFileName("toolongname"));
}

TEST(PrintedLog, TheLinesGoOutInThePrintersCodesForText) {
  const std::vector<std::string> lines = {"NAVIGATION LOG", "", "LEG 1"};
  const std::string text = "NAVIGATION LOG\r\n\r\nLEG 1\r\n";
  EXPECT_EQ(PrintedLog(lines, "EPS"), "\x1B@" + text + "\x0C");
  EXPECT_EQ(PrintedLog(lines, "IBM"), "\x1B@" + text + "\x0C");
  EXPECT_EQ(PrintedLog(lines, "HPL"),
            "\x1B"
            "E" +
                text +
                "\x1B"
                "E");
  EXPECT_EQ(PrintedLog(lines, "XYZ"), "") << "a printer the suite has no codes for gets nothing";
}

// The log's sentences at their longest still end within the log's width: a leg no heading can fly at the
// longest wind and airspeed that forbid one, and the fuel warning at the largest figures the form takes.
TEST(LogLines, ALegTheWindForbidsAndTheFuelWarningAreWrittenWhole) {
  // Ten points a degree of latitude apart, northwards: nine legs of 60 NM on course 360.
  ResolvedPlan plan;
  for (int k = 0; k < 10; ++k) {
    plan.points.push_back({.ident = "CYKD5" + std::to_string(k), .lat_deg = 30.0 + k, .lon_deg = -90.0});
  }
  const struct {
    const char* reason;
    calc::Wind wind;
    Performance performance;
    const char* line;
  } rows[] = {
      {"the strongest wind on the nose of the fastest aircraft it stops",
       {360, 250},
       {.tas_kt = 250},
       "Leg 9: the wind 360/250 kt is too strong for 250 kt TAS on course 360."},
      {"fuel for ten hours at the largest burn against the largest usable fuel",
       {0, 0},
       {.tas_kt = 54, .burn_gph = 999, .usable_gal = 9999},
       "WARNING: the fuel required, 10722.4 gal, exceeds the usable 9999.0 gal."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    plan.performance = r.performance;
    plan.log = ComputeLog(plan.points, std::vector<calc::Wind>(9, r.wind), r.performance, 45);
    const std::vector<std::string> lines = LogLines(plan);
    EXPECT_NE(std::find(lines.begin(), lines.end(), r.line), lines.end()) << ::testing::PrintToString(lines);
  }
}

}  // namespace
}  // namespace skykit::plan
