// A plan's points found on the sample pack with the planner's side files: airports by number, name
// and identifier, navaids by identifier (and kind), the nearest matches of a text that is neither, the
// side file's position and variation used, the grid's position for an airport the side file does not
// place; and the plan written into the logbook's day log, read back with the logbook's own reader. On the
// full pack: an identifier that also begins other airports' names, and elevations below sea level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "logbook/log_files.h"
#include "plan/day_entry.h"
#include "plan/log_output.h"
#include "plan/pack_source.h"
#include "plan/plan_session.h"
#include "plan/route.h"

namespace skykit::plan {
namespace {

using testing::Session;

class PlanRoute : public ::testing::Test {
 protected:
  PlanRoute() {
    testing::InstallPlanner(s_);
    numbers_ = testing::SampleNumbers(s_);
  }
  PointLookup Find(const std::string& typed, const RoutePoint* previous = nullptr) {
    return finder_.Find(typed, previous);
  }
  PlanResult Resolve(const PlanText& text) {
    return ResolvePlan(text, finder_, ReadAircraftBase(console_, "C:\\SKY\\AIRCRAFT\\"));
  }

  Session s_;
  console::Console console_{s_.machine()};
  PointFinder finder_{console_, "C:\\SKY\\AIRPORT\\"};
  std::map<std::string, int> numbers_;
};

TEST_F(PlanRoute, AnAirportIsFoundByNumberNameAndIdentifierAndPlacedByTheSideFile) {
  const int midway = numbers_.at("KMDW");
  for (const std::string& typed :
       {std::to_string(midway), std::string("CHICAGO MIDWAY"), std::string("kmdw"), std::string("MDW")}) {
    SCOPED_TRACE(typed);
    const PointLookup found = Find(typed);
    ASSERT_EQ(found.outcome, PointLookup::Outcome::kFound) << found.message;
    EXPECT_EQ(found.point->airport_number, midway);
    EXPECT_EQ(found.point->ident, "KMDW");
    EXPECT_DOUBLE_EQ(found.point->lat_deg, 41.786);
    EXPECT_DOUBLE_EQ(found.point->lon_deg, -87.7524);
    EXPECT_EQ(found.point->variation_deg, -3.4);
    EXPECT_FALSE(found.point->from_grid);
  }
}

TEST_F(PlanRoute, AnAirportTheSideFileDoesNotPlaceIsPlacedByTheGridWithItsVariationUnknown) {
  // Quad City: in the pack, not in the tests' AIRPOS.DAT; the pack put it on the grid at the threshold
  // of its longest runway, 9 (41.4491005 N 90.5270004 W), and the grid's inverse brings it back there.
  const PointLookup found = Find("KMLI");
  ASSERT_EQ(found.outcome, PointLookup::Outcome::kFound) << found.message;
  EXPECT_TRUE(found.point->from_grid);
  EXPECT_NEAR(found.point->lat_deg, 41.4491005, 1e-4);
  EXPECT_NEAR(found.point->lon_deg, -90.5270004, 1e-4);
  EXPECT_FALSE(found.point->variation_deg.has_value());
  EXPECT_EQ(found.point->ident, "KMLI");  // the notes' first word
}

TEST_F(PlanRoute, NavaidsAreFoundByIdentifierAndTheirKindWhereAnAirportSharesIt) {
  const RoutePoint west{.lat_deg = 41.0, .lon_deg = -96.0};
  const RoutePoint east{.lat_deg = 41.0, .lon_deg = -85.0};
  const struct {
    const char* reason;
    const char* typed;
    const RoutePoint* previous;
    PointLookup::Outcome outcome;
    const char* name;  // of the navaid found
    std::size_t choices;
  } rows[] = {
      {"an identifier of the navaid file alone", "OBK", nullptr, PointLookup::Outcome::kFound, "NORTHBROOK", 0},
      {"O'Hare's IATA identifier is a VOR's too: both offered", "ORD", nullptr, PointLookup::Outcome::kSeveral, "", 2},
      {"the kind word says which", "ORD VOR", nullptr, PointLookup::Outcome::kFound, "CHICAGO O'HARE", 0},
      {"two kinds under one identifier", "DPA", nullptr, PointLookup::Outcome::kSeveral, "", 2},
      {"the NDB of the two", "DPA NDB", nullptr, PointLookup::Outcome::kFound, "DUPAGE", 0},
      {"of two alike, the one nearest the previous point (west)", "ABC", &west, PointLookup::Outcome::kFound,
       "ABC WEST", 0},
      {"of two alike, the one nearest the previous point (east)", "ABC", &east, PointLookup::Outcome::kFound,
       "ABC EAST", 0},
      {"a kind the identifier has not", "OBK NDB", nullptr, PointLookup::Outcome::kNotFound, "", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const PointLookup found = Find(r.typed, r.previous);
    ASSERT_EQ(found.outcome, r.outcome) << found.message;
    EXPECT_EQ(found.choices.size(), r.choices);
    if (found.point) {
      EXPECT_EQ(found.point->name, r.name);
    }
  }
  EXPECT_EQ(Find("DPA NDB").point->frequency, "338");
  EXPECT_TRUE(Find("OBK").point->IsVor());
  EXPECT_FALSE(Find("DPA NDB").point->IsVor());
}

TEST_F(PlanRoute, ANameOfSeveralAirportsOffersThemAndAnUnknownTextNamesTheNearest) {
  const PointLookup several = Find("CHICAGO");
  ASSERT_EQ(several.outcome, PointLookup::Outcome::kSeveral);
  std::vector<std::string> texts;
  for (const PointChoice& c : several.choices) texts.push_back(c.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{std::to_string(numbers_.at("KPWK")), std::to_string(numbers_.at("KMDW")),
                                      std::to_string(numbers_.at("KORD")), std::to_string(numbers_.at("KRFD"))}));
  // Each choice, typed, is its airport.
  for (const std::string& text : texts) EXPECT_EQ(Find(text).outcome, PointLookup::Outcome::kFound);

  const PointLookup unknown = Find("MIDWY");
  ASSERT_EQ(unknown.outcome, PointLookup::Outcome::kNotFound);
  ASSERT_FALSE(unknown.nearest.empty());
  EXPECT_EQ(unknown.nearest.front(), "CHICAGO MIDWAY INTL (" + std::to_string(numbers_.at("KMDW")) + ")");
  EXPECT_NE(unknown.message.find("No airport or navaid MIDWY; nearest: CHICAGO MIDWAY INTL"), std::string::npos)
      << unknown.message;
  const PointLookup navaid_typo = Find("OBX");
  EXPECT_NE(std::find(navaid_typo.nearest.begin(), navaid_typo.nearest.end(), "OBK VORTAC (NORTHBROOK)"),
            navaid_typo.nearest.end());
}

TEST_F(PlanRoute, TheLogUsesTheSideFilesVariationAndSaysWhereItIsNotKnown) {
  PlanText text;
  text.points[0] = "KMDW";
  text.points[1] = "KMLI";  // no AIRPOS.DAT record
  text.points[kDestinationRow] = "KRFD";
  text.tas = "110";
  const PlanResult result = Resolve(text);
  ASSERT_TRUE(result.plan) << result.problem->message;
  const NavLog& log = result.plan->log;
  ASSERT_EQ(log.legs.size(), 2u);
  // Leg 1 starts at Midway (-3.4 in AIRPOS.DAT): magnetic = true + 3.4.
  EXPECT_DOUBLE_EQ(log.legs[0].variation_deg, -3.4);
  EXPECT_NEAR(log.legs[0].magnetic_course_deg, calc::NormalizeDegrees(log.legs[0].true_course_deg + 3.4), 1e-9);
  // Leg 2 starts at Quad City, whose variation is not known: Rockford's (-2.1) counts.
  EXPECT_DOUBLE_EQ(log.legs[1].variation_deg, -2.1);
  const std::vector<std::string> lines = LogLines(*result.plan);
  auto has = [&lines](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has(" 3.4W "));
  EXPECT_TRUE(has("KMLI has no reference point in AIRPOS.DAT: placed by its North and East."));
}

TEST_F(PlanRoute, TheAircraftsFiguresCountWhereThePlanLeavesThemBlank) {
  PlanText text;
  text.points[0] = "KMDW";
  text.points[kDestinationRow] = "KRFD";
  const struct {
    const char* reason;
    const char* aircraft;
    const char* tas;
    bool resolved;
    double tas_kt;
    std::optional<double> usable;
    const char* problem;
    PlanField field;  // of the problem
  } rows[] = {
      {"the record's TAS, burn and fuel", "CESSNA 182", "", true, 140, 88.0, "", PlanField::kTas},
      {"a typed TAS wins", "CESSNA 182", "120", true, 120, 88.0, "", PlanField::kTas},
      {"the installer's dummy has no TAS", "SKYHAWK", "", false, 0, std::nullopt, "has no cruise TAS", PlanField::kTas},
      {"two Cessnas", "CESSNA", "", false, 0, std::nullopt, "Several aircraft begin with CESSNA", PlanField::kAircraft},
      {"none at all", "PIPER", "", false, 0, std::nullopt, "No aircraft PIPER", PlanField::kAircraft},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    text.aircraft = r.aircraft;
    text.tas = r.tas;
    const PlanResult result = Resolve(text);
    ASSERT_EQ(result.plan.has_value(), r.resolved);
    if (!result.plan) {
      EXPECT_EQ(result.problem->field, FieldId{r.field});
      EXPECT_NE(result.problem->message.find(r.problem), std::string::npos) << result.problem->message;
      continue;
    }
    EXPECT_EQ(result.plan->performance.tas_kt, r.tas_kt);
    EXPECT_EQ(result.plan->performance.usable_gal, r.usable);
  }
}

TEST_F(PlanRoute, ThePlanGoesIntoTheDayLogOfItsDateAndKeepsTheDaysOtherFields) {
  PlanText text;
  text.points[0] = "KMDW";
  text.points[1] = "OBK";
  text.points[kDestinationRow] = "KRFD";
  text.tas = "110";
  const PlanResult result = Resolve(text);
  ASSERT_TRUE(result.plan);
  const pc::CivilDate date{1993, 6, 15};
  DayEntry entry = FindDayEntry(console_, "C:\\SKY\\ADV\\", date);
  EXPECT_EQ(entry.file_name, "61593.LOG");
  EXPECT_FALSE(entry.existing.has_value());
  WriteDayEntry(console_, entry, PlanDayLog(*result.plan, entry));
  logbook::DayLog read = logbook::ReadDayLogFile(console_, "C:\\SKY\\ADV\\61593.LOG");
  EXPECT_EQ(read.date_text, "JUNE 15, 1993");
  EXPECT_EQ(read.fields[logbook::kFrom], "KMDW CHICAGO MIDWAY INTL");
  EXPECT_EQ(read.fields[logbook::kTo], "KRFD CHICAGO ROCKFORD");
  EXPECT_EQ(read.fields[logbook::kVia], "OBK");
  EXPECT_EQ(logbook::FlightHours(read.fields[logbook::kFlightTime]),
            std::optional<double>(std::round(result.plan->log.minutes / 60.0 * 100) / 100));

  // The pilot's own entries of the day stay; now the day holds a flight, which a second entry asks about.
  read.fields[logbook::kLandings] = "3";
  s_.Write("SKY/ADV/61593.LOG", logbook::FormatDayLog(read));
  entry = FindDayEntry(console_, "C:\\SKY\\ADV\\", date);
  EXPECT_TRUE(entry.HoldsFlight());
  const logbook::DayLog again = PlanDayLog(*result.plan, entry);
  EXPECT_EQ(again.fields[logbook::kLandings], "3");
  EXPECT_EQ(again.fields[logbook::kVia], "OBK");
}

// On the full pack an identifier can also begin other airports' names (MIA, KIPL of KIPLING); typed
// whole it is still its own airport, while the name's beginning typed longer offers them all.
TEST(PlanRouteOnThePack, AnIdentifierTypedWholeIsItsAirportThoughNamesBeginWithIt) {
  Session s;
  testing::InstallPlannerOnPack(s);
  console::Console console(s.machine());
  PointFinder finder(console, "C:\\SKY\\AIRPORT\\");
  const std::map<std::string, int> numbers = testing::SampleNumbers(s);
  const struct {
    const char* typed;
    const char* airport;  // its identifier; nothing: several offered
    std::size_t choices;
  } rows[] = {
      {"MIA", "KMIA", 0}, {"mia", "KMIA", 0},     {"KIPL", "KIPL", 0}, {"KMDW", "KMDW", 0},
      {"MIAMI", "", 10},  {"KIPLING", "CKD5", 0}, {"SEA", "", 2},  // Seattle's airport and its VORTAC
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    const PointLookup found = finder.Find(r.typed);
    EXPECT_EQ(found.choices.size(), r.choices) << found.message;
    if (r.choices > 0) {
      EXPECT_EQ(found.outcome, PointLookup::Outcome::kSeveral);
      continue;
    }
    ASSERT_EQ(found.outcome, PointLookup::Outcome::kFound) << found.message;
    EXPECT_EQ(found.point->airport_number, numbers.at(r.airport));
    EXPECT_FALSE(found.point->from_grid) << "placed by the pack's AIRPOS.DAT";
  }
}

TEST(PlanRouteOnThePack, AnAirportsElevationIsItsRecordsBelowSeaLevelToo) {
  Session s;
  testing::InstallPlannerOnPack(s);
  console::Console console(s.machine());
  PointFinder finder(console, "C:\\SKY\\AIRPORT\\");
  for (const char* ident : {"KMDW", "KDEN", "KTRM", "KNJK"}) {
    SCOPED_TRACE(ident);
    const PointLookup found = finder.Find(ident);
    ASSERT_EQ(found.outcome, PointLookup::Outcome::kFound) << found.message;
    EXPECT_EQ(found.point->elevation_ft, testing::SourceAirports().Number(ident, "elevation_ft"));
  }
}

TEST(PlannedHours, MinutesAreTheLogbooksDecimalHours) {
  const struct {
    int minutes;
    const char* hours;
  } rows[] = {{35, "0.58"}, {90, "1.5"}, {60, "1"}, {0, "0"}, {125, "2.08"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.minutes);
    EXPECT_EQ(PlannedHours(r.minutes), r.hours);
  }
}

}  // namespace
}  // namespace skykit::plan
