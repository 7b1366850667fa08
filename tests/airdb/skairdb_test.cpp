// SKAIRDB and SKACFTDB headless, screen by screen, on the generated airport sample and the installer's
// aircraft data base, with the files read back and SKUTIL's check run after every edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "airdb/base_fixture.h"
#include "airportdb/test_db.h"
#include "console/files.h"
#include "runway/runway_lookup.h"
#include "support/case_name.h"
#include "support/grid_proj.h"
#include "support/host_faults.h"
#include "support/session.h"
#include "support/tones.h"

namespace skykit::testing {
namespace {

constexpr const char* kSelect = "{Enter}{Enter}";
constexpr const char* kBrowse = "{Enter}{Down}{Enter}";
constexpr const char* kAdd = "{Enter}{Down}{Down}{Enter}";
constexpr const char* kChange = "{Enter}{Down}{Down}{Down}{Enter}";
constexpr const char* kDelete = "{Enter}{Down}{Down}{Down}{Down}{Enter}";

// From the name to the notes of the airport form, a value typed in each field on the way: name,
// state, altitude, heading, North, East, latitude/longitude, main scenery, A&SD scenery, hazards, fuel,
// ATIS, tower, VOR name, VOR frequency, beacon name, beacon frequency, ILS, NAV 2, notes.
std::string AirportKeys(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& v : values) keys += v + "{Enter}";
  return keys;
}

const std::vector<std::string> kHomeField = {
    "Home Field", "il", "700", "", "", "", "41 30.0N 088 10.0W", "", "", "", "100LL", "127.4", "",
    "",           "",   "",    "", "", "", "KHMF Grass strip"};

// What the status row says, without the blanks round it.
std::string Status(const Session& s) {
  const std::string row = s.Row(25);
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

int AirportRecordIdx(const Session& s, int number) {
  return console::Cvi(s.ReadPart("SKY/AIRPORT/RECORD.IDX", static_cast<std::size_t>(number - 1) * 2, 2));
}

class SkAirDb : public ::testing::Test {
 protected:
  SkAirDb() {
    s_.InstallSettings();
    BaseFixture::InstallBases(s_.drive_c());
  }
  Session s_;
  BaseReader bases_{s_.drive_c()};
};

TEST_F(SkAirDb, AnAirportAddedOnTheFormShowsBothPositionsBeforeSavingAndIsInEveryIndex) {
  s_.Start("SKAIRDB", kAdd + AirportKeys(kHomeField) + "{F10}");
  // The question before saving: the number it will get and both forms of its position, North and
  // East where an independent run of the grid puts 41 30.0N 088 10.0W.
  EXPECT_TRUE(OnScreen(s_, "Add HOME FIELD, IL as airport 9499?")) << s_.Screen();
  const auto proj = ProjGrid(41.5, -(88 + 10.0 / 60));
  ASSERT_TRUE(proj);
  char grid[64];
  std::snprintf(grid, sizeof grid, "North %.4f   East %.4f", proj->first, proj->second);
  EXPECT_TRUE(OnScreen(s_, grid)) << grid << "\n" << s_.Screen();
  EXPECT_TRUE(OnScreen(s_, "41 30.00N 088 10.00W   variation unknown"));
  EXPECT_TRUE(OnScreen(s_, "Identifier KHMF (the notes' first word)"));
  EXPECT_FALSE(s_.Exists("SKY/AIRPORT/AIRPOS.DAT"));  // nothing written yet
  s_.Type("Y");
  EXPECT_EQ(Status(s_), "Airport 9499 is saved.");
  s_.Finish();
  const std::string record = s_.ReadPart("SKY/AIRPORT/AIRPORT.DAT", 44 * 274, 274);
  EXPECT_EQ(record.substr(0, 27), "HOME FIELD          IL700  ");
  EXPECT_EQ(record.substr(101, 27), "100LL          127.40      ");
  EXPECT_EQ(AirportRecordIdx(s_, 9499), 45);
  EXPECT_EQ(bases_.Found("HOME F"), std::vector<int>{9499});
  EXPECT_EQ(bases_.Ident("KHMF"), 9499);
  EXPECT_TRUE(bases_.Check().Clean()) << BaseReader::Findings(bases_.Check());
  // SKRUNWAY finds it by its name and by its identifier.
  ExpectSkRunwayFinds(s_, {"home f", "KHMF"}, "HOME FIELD          ",
                      [this] { EXPECT_EQ(s_.Text(14, 11, 16), "KHMF Grass strip"); });
}

TEST_F(SkAirDb, AValueOutOfRangeSoundsTheToneAndNamesWhatIsAllowed) {
  const struct {
    const char* reason;
    std::vector<std::string> values;  // typed from the name on; the last one is refused
    const char* status;
  } rows[] = {
      {"a state the pack has not", {"Home Field", "ZZ"}, "State: a state, province or country code of the pack"},
      {"an elevation in words", {"Home Field", "IL", "high"}, "Altitude: -1000 to 29000 feet"},
      {"a heading past 360", {"Home Field", "IL", "700", "361"}, "Heading: 0 to 360 degrees, or blank"},
      {"a position off the chart",
       {"Home Field", "IL", "700", "", "", "", "41 61.0N 088 10.0W"},
       "Latitude/longitude: as 41 58.7N 087 54.4W"},
      {"a tower on a navaid's frequency",
       {"Home Field", "IL", "700", "", "", "", "41 30N 88 10W", "", "", "", "", "", "115.10"},
       "Tower: 118.00 to 136.99 MHz, or blank"},
      {"a beacon below the band",
       {"Home Field", "IL", "700", "", "", "", "41 30N 88 10W", "", "", "", "", "", "", "", "", "", "150"},
       "Beacon frequency: 190 to 1750 kHz, or blank"},
  };
  const std::string before = s_.Read("SKY/AIRPORT/AIRPORT.DAT");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    const std::size_t tones = s_.Tones().size();
    s_.Start("SKAIRDB", kAdd + AirportKeys(r.values));
    EXPECT_EQ(s_.Text(25, 2, static_cast<int>(std::string_view(r.status).size())), r.status);
    EXPECT_EQ(s_.Attr(25, 2), 0x4F);  // white on red
    EXPECT_THAT(s_.Tones(), LastToneHz(1600));
    EXPECT_GT(s_.Tones().size(), tones);
    s_.Type("{Esc}");
    EXPECT_EQ(Status(s_), "Nothing was added.");
    s_.Finish();
  }
  EXPECT_EQ(s_.Read("SKY/AIRPORT/AIRPORT.DAT"), before);
}

TEST_F(SkAirDb, ARenamedAirportIsFoundUnderItsNewLetterOnly) {
  s_.Start("SKAIRDB", std::string(kChange) + "chicago mid{Enter}");
  EXPECT_EQ(s_.Text(4, 13, 19), "CHICAGO MIDWAY INTL");
  s_.Type("{Ctrl+End}Midway Chicago{F10}");
  EXPECT_TRUE(OnScreen(s_, "Save the changes to airport 9, MIDWAY CHICAGO, IL?"));
  s_.Type("Y");
  EXPECT_EQ(Status(s_), "Airport 9 is saved.");
  s_.Finish();
  EXPECT_EQ(bases_.Found("MIDWAY"), std::vector<int>{9});
  EXPECT_EQ(bases_.Found("CHICAG"), (std::vector<int>{8, 10, 11}));
  EXPECT_EQ(bases_.Ident("KMDW"), 9);
  EXPECT_EQ(AirportRecordIdx(s_, 9), 9);
  EXPECT_TRUE(bases_.Check().Clean()) << BaseReader::Findings(bases_.Check());
}

TEST_F(SkAirDb, AValueThePackStoredIsKeptWhenAnotherFieldChanges) {
  // JFK's ATIS is broadcast on a VOR frequency (115.10), outside what a typed ATIS may be.
  s_.Start("SKAIRDB", std::string(kChange) + "new york ke{Enter}{Enter}{Enter}{Ctrl+End}14{F10}Y");
  EXPECT_EQ(Status(s_), "Airport 28 is saved.");
  s_.Finish();
  const std::string record = s_.ReadPart("SKY/AIRPORT/AIRPORT.DAT", 27 * 274, 274);
  EXPECT_EQ(record.substr(22, 5), "14   ");
  EXPECT_EQ(record.substr(116, 6), "115.10");
  EXPECT_TRUE(bases_.Check().Clean());
}

TEST_F(SkAirDb, ADeletedAirportIsGoneFromEveryIndexAndItsNumberIsGivenOutAgain) {
  s_.Start("SKAIRDB", kAdd + AirportKeys(kHomeField) + "{F10}Y");
  s_.Finish();
  const std::string dat = s_.Read("SKY/AIRPORT/AIRPORT.DAT");
  s_.Start("SKAIRDB", std::string(kDelete) + "khmf{Enter}");
  EXPECT_TRUE(OnScreen(s_, "Delete airport 9499 HOME FIELD, IL?")) << s_.Screen();
  s_.Type("Y");
  EXPECT_EQ(Status(s_), "Deleted airport 9499 HOME FIELD, IL.");
  s_.Finish();
  EXPECT_EQ(AirportRecordIdx(s_, 9499), 0);
  EXPECT_EQ(bases_.Found("HOME F"), std::vector<int>{});
  EXPECT_EQ(bases_.Ident("KHMF"), std::nullopt);
  const std::vector<int> h = bases_.Listed('H');
  EXPECT_EQ(std::count(h.begin(), h.end(), 9499), 0);
  EXPECT_EQ(s_.Read("SKY/AIRPORT/AIRPORT.DAT"), dat);  // the record stays on file
  EXPECT_TRUE(bases_.Check().Clean()) << BaseReader::Findings(bases_.Check());
  std::vector<std::string> again = kHomeField;
  again[0] = "Second Home";
  s_.Start("SKAIRDB", kAdd + AirportKeys(again) + "{F10}");
  EXPECT_TRUE(OnScreen(s_, "Add SECOND HOME, IL as airport 9499?"));
  s_.Finish();
}

TEST(SkAirDbFull, AFullDataBaseSaysSoAndNothingIsWritten) {
  SessionWithSettings s;
  EveryNumberTaken().WriteTo(
      [&s](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  const std::string before = s.Read("SKY/AIRPORT/RECORD.IDX");
  s.Start("SKAIRDB", kAdd + AirportKeys(kHomeField) + "{F10}");
  EXPECT_TRUE(OnScreen(s, "Add HOME FIELD, IL?"));
  s.Type("Y");
  EXPECT_EQ(Status(s), "The airport data base is full: every number from 3 to 9998 is taken.");
  s.Finish();
  EXPECT_EQ(s.Read("SKY/AIRPORT/RECORD.IDX"), before);
}

TEST(SkAirDbMissing, AFolderWithoutTheDataBaseIsNamedAndNothingIsMade) {
  Session s;
  s.InstallSettings();  // the airport folder is there, empty
  s.Start("SKAIRDB");
  EXPECT_EQ(Status(s), "There is no AIRPORT.DAT in C:\\SKY\\AIRPORT\\.");
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  s.Type(kAdd);
  EXPECT_EQ(Status(s), "There is no AIRPORT.DAT in C:\\SKY\\AIRPORT\\.");  // asked again, not made
  s.Finish();
  EXPECT_FALSE(s.Exists("SKY/AIRPORT/AIRPORT.DAT"));
  EXPECT_FALSE(s.Exists("SKY/AIRPORT/RECORD.IDX"));
}

TEST_F(SkAirDb, ARefusedWriteIsSaidAndChangesNothing) {
  const std::string before = s_.Read("SKY/AIRPORT/RECORD.IDX");
  s_.machine().drives.set_host_calls(Refusing(HostCall::kRename, "IDENT.IDX"));
  s_.Start("SKAIRDB", kAdd + AirportKeys(kHomeField) + "{F10}Y");
  EXPECT_EQ(Status(s_), "C:\\SKY\\AIRPORT\\IDENT.IDX could not be written: nothing was changed.");
  EXPECT_EQ(s_.Text(4, 13, 10), "HOME FIELD");  // still on the form, nothing lost
  s_.Finish();
  s_.machine().drives.set_host_calls(pc::HostFileCalls::System());
  EXPECT_EQ(s_.Read("SKY/AIRPORT/RECORD.IDX"), before);
  EXPECT_FALSE(s_.Exists("SKY/AIRPORT/AIRPOS.DAT"));
  EXPECT_TRUE(bases_.Check().Clean());
}

TEST_F(SkAirDb, BrowsingStepsThroughTheNumbersInUse) {
  s_.Start("SKAIRDB", kBrowse);
  EXPECT_EQ(s_.Text(4, 13, 20), "ADAK                ");  // airport 3, the first
  s_.Type("{PgDn}");
  EXPECT_EQ(s_.Text(4, 13, 20), "DALLAS FT WORTH INTL");  // ten on: 13
  s_.Type("{End}");
  EXPECT_EQ(s_.Text(4, 13, 20), "ZANESVILLE MUNI     ");
  s_.Type("{Down}");
  EXPECT_EQ(s_.Text(4, 13, 20), "ZANESVILLE MUNI     ");  // the last stays
  s_.Type("{Esc}");
  EXPECT_EQ(s_.Text(4, 13, 20), "ZANESVILLE MUNI     ");  // and stays on the form
  s_.Finish();
}

// A screen of SKAIRDB: the keys that reach it and press F1 there, and the title of its help.
struct HelpOnScreen {
  const char* why;
  std::string keys;
  const char* title;
};
void PrintTo(const HelpOnScreen& h, std::ostream* os) { *os << h.why; }

class SkAirDbHelp : public SkAirDb, public ::testing::WithParamInterface<HelpOnScreen> {};

TEST_P(SkAirDbHelp, F1ShowsTheHelpOfEveryScreen) {
  const HelpOnScreen& h = GetParam();
  s_.Start("SKAIRDB", h.keys);
  EXPECT_TRUE(OnScreen(s_, h.title)) << s_.Screen();
  s_.Type("{Esc}");
  EXPECT_FALSE(OnScreen(s_, h.title));
  s_.Finish();
}

INSTANTIATE_TEST_SUITE_P(SkAirDb, SkAirDbHelp,
                         ::testing::Values(HelpOnScreen{"the menu bar", "{F1}", "Help: Airport Records"},
                                           HelpOnScreen{"the Help title", "{Right}{Enter}", "Help: Airport Records"},
                                           HelpOnScreen{"the form", std::string(kAdd) + "{F1}", "Help: Airport form"},
                                           HelpOnScreen{"the search", std::string(kSelect) + "{F1}", "Help: Select"},
                                           HelpOnScreen{"browsing", std::string(kBrowse) + "{F1}", "Help: Browse"},
                                           HelpOnScreen{"the question before saving",
                                                        kAdd + AirportKeys(kHomeField) + "{F10}{F1}", "Help: Save"},
                                           HelpOnScreen{"the question before deleting",
                                                        std::string(kDelete) + "adak{Enter}{F1}", "Help: Delete"}),
                         ByWhy());

// ---- SKACFTDB

std::string AircraftRecord(const Session& s, int record) {
  return s.ReadPart("SKY/AIRCRAFT/AIRCRAFT.DAT", static_cast<std::size_t>(record - 1) * 236, 236);
}

TEST_F(SkAirDb, TheFirstStartOffersTheStarterFleetAndKeepsTheDummy) {
  const std::string dummy = AircraftRecord(s_, 2);
  s_.Start("SKACFTDB");
  EXPECT_TRUE(OnScreen(s_, "Your aircraft data base holds the installer's sample alone."));
  EXPECT_TRUE(OnScreen(s_, "LEARJET 25  (GATES LEARJET, 1970)"));
  s_.Type("Y");
  EXPECT_EQ(Status(s_), "4 aircraft of the starter fleet are added.");
  s_.Finish();
  EXPECT_EQ(AircraftRecord(s_, 2), dummy);
  EXPECT_EQ(AircraftRecord(s_, 3).substr(0, 22), "CESSNA 182 SKYLANE  1 ");
  EXPECT_EQ(AircraftRecord(s_, 3).substr(101, 12), "142   13.0  ");  // cruise and burn for SKPLAN
  EXPECT_EQ(AircraftRecord(s_, 6).substr(0, 20), "SOPWITH CAMEL       ");
  const std::string s_idx = s_.Read("SKY/AIRCRAFT/S.IDX");
  EXPECT_EQ(airportdb::DecodeIndex(s_idx), (std::vector<int>{4, 2, 5, 6}));  // the dummy, then the two new
  EXPECT_TRUE(bases_.Check(false).Clean()) << BaseReader::Findings(bases_.Check(false));
  // Offered once: the data base holds more than the dummy now.
  s_.Start("SKACFTDB");
  EXPECT_FALSE(OnScreen(s_, "starter fleet"));
  s_.Finish();
}

TEST_F(SkAirDb, SeveralAircraftOfANameAreListedAndTheNumberChoosesOne) {
  s_.Start("SKACFTDB", std::string("Y") + kSelect + "s{Enter}");
  EXPECT_EQ(s_.Text(20, 8, 30), "AIRCRAFT#         REGISTRATION");
  EXPECT_EQ(s_.Text(21, 8, 24), " 2   SKYHAWK 172N  N1090");
  EXPECT_EQ(s_.Text(23, 8, 18), " 6   SOPWITH CAMEL");
  s_.Type("6{Enter}");
  EXPECT_EQ(s_.Text(4, 13, 20), "SOPWITH CAMEL       ");
  EXPECT_EQ(s_.Text(4, 45, 2), "1 ");
  s_.Finish();
}

TEST_F(SkAirDb, DecliningTheStarterFleetWritesNothing) {
  const std::string before = s_.Read("SKY/AIRCRAFT/AIRCRAFT.DAT");
  s_.Start("SKACFTDB", "N");
  EXPECT_EQ(Status(s_), "No aircraft were added; Add Aircraft adds your own.");
  s_.Finish();
  EXPECT_EQ(s_.Read("SKY/AIRCRAFT/AIRCRAFT.DAT"), before);
}

TEST_F(SkAirDb, AnAircraftAddedOnTheFormIsReadBackFieldByField) {
  // name, engines, registration, engine maker, horsepower, gross weight, manufacturer, year,
  // equipment, fuel, cruise, burn
  s_.Start("SKACFTDB", std::string("N") + kAdd +
                           "Piper Cub{Enter}1{Enter}n3918{Enter}Continental{Enter}65{Enter}1220{Enter}Piper{Enter}"
                           "1946{Enter}{Enter}12{Enter}65{Enter}4.5{F10}");
  EXPECT_TRUE(OnScreen(s_, "Add PIPER CUB as aircraft 3?")) << s_.Screen();
  EXPECT_TRUE(OnScreen(s_, "Cruise 65 kt, burn 4.5 gal/h, fuel 12 gal"));
  s_.Type("Y");
  EXPECT_EQ(Status(s_), "Aircraft 3 is saved.");
  s_.Finish();
  const std::string r = AircraftRecord(s_, 3);
  EXPECT_EQ(r.substr(0, 27), "PIPER CUB           1 N3918");
  EXPECT_EQ(r.substr(42, 10), "65   1220 ");
  EXPECT_EQ(r.substr(96, 17), "12   65    4.5   ");
  EXPECT_EQ(airportdb::DecodeIndex(s_.Read("SKY/AIRCRAFT/P.IDX")), (std::vector<int>{2, 3}));
  EXPECT_TRUE(bases_.Check(false).Clean()) << BaseReader::Findings(bases_.Check(false));
}

}  // namespace
}  // namespace skykit::testing
