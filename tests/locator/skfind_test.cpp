// SKFIND's shell and its searches, run on a session's drive.
#include <gtest/gtest.h>

#include "console/console.h"
#include "find_fixture.h"
#include "support/case_name.h"

namespace skykit::testing {
namespace {

using console::Console;

// A data base of `airports` airports, numbers 3 on, all in Kansas and named after their numbers
// ("KANSAS 3"): enough of one name and one state to fill and scroll the lists.
TestDb Kansas(int airports) {
  TestDb db;
  for (int n = 3; n < 3 + airports; ++n) AddAirport(db, n, "KANSAS " + std::to_string(n), "KS", "15000", "13000");
  return db;
}

TEST(SkFindStartUp, WithoutConfigAd1ItSaysSoAndGoesBackToTheMenu) {
  Session s;
  InstallFindWithout(s, "FS4/CONFIG.AD1");
  auto end = s.Run("SKFIND", "");
  EXPECT_EQ(end.program, "SKMENU");
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones().front().freq_hz, 1600);
  EXPECT_EQ(s.Tones().front().duration_ticks, 1);
}

TEST(SkFindStartUp, MissingSettingsEndsToDos) {
  Session s;
  auto end = s.Run("SKFIND", "");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 20, 39), "PARM.OVL File Missing. Run SKUTIL.EXE .");
}

TEST(SkFindMainChoice, BackdropWindowAndTheTwoWordBoxes) {
  FindSession s;
  s.Start("SKFIND");
  EXPECT_EQ(s.Text(1, 1, 3), "╬╬╬");
  EXPECT_EQ(s.Attr(1, 1), Console::MakeAttr(1, 55));
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_EQ(s.Text(5, 10, 20), "[ Fly From Airport ]");
  EXPECT_EQ(s.Text(6, 14, 51), "Select an AIRPORT by NAME, NUMBER or search STATES?");
  EXPECT_EQ(s.Attr(6, 14), Console::MakeAttr(15, 57));
  EXPECT_EQ(s.Text(9, 34, 11), "STATE  NAME");
  EXPECT_EQ(s.Text(10, 35, 10), "┌──┐  ┌──┐");
  EXPECT_EQ(s.Text(11, 35, 10), "└──┘  └──┘");
  s.Finish();
}

TEST(SkFindMainChoice, EscGoesBackToTheMenuAndOtherKeysBeep) {
  FindSession s;
  auto end = s.Run("SKFIND", "x{Esc}");
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
}

TEST(SkFindMainChoice, TheRightButtonCancels) {
  FindSession s;
  auto end = s.Run("SKFIND", "{click R}");
  EXPECT_EQ(end.program, "SKMENU");
}

TEST(SkFindMainChoice, ClickingAWordBoxAnswersAndClicksElsewhereAreIgnored) {
  FindSession s;
  s.Start("SKFIND", "{mouse 10,60}{click L}{mouse 10,42}{click L}");
  EXPECT_TRUE(Contains(s.Row(21), "Enter AIRPORT NAME or NUMBER..."));
  s.Finish();
}

// --- name or number ----------------------------------------------------------------------------------

struct OneAirportCase {
  const char* typed;
  const char* title;  // of the confirmation window
};

TEST(SkFindNameSearch, OneMatchOrANumberLeadsToTheConfirmation) {
  const OneAirportCase cases[] = {
      {"Z", "[Record Number: 34]"},                                   // the Z index like any other
      {"z", "[Record Number: 34]"},     {"3", "[Record Number: 3]"},  // the lowest number accepted
      {"20abc", "[Record Number: 20]"}, {"  meig", "[Record Number: 20]"},
  };
  for (const auto& c : cases) {
    FindSession s;
    s.Start("SKFIND", std::string("n") + c.typed + "{Enter}");
    EXPECT_EQ(s.Text(4, 10, static_cast<int>(std::string(c.title).size())), c.title) << c.typed;
    EXPECT_TRUE(Contains(s.Row(15), "Is this where you want to go?")) << c.typed;
    s.Finish();
  }
}

TEST(SkFindNameSearch, MidwayConfirmationShowsTheRecord) {
  FindSession s;
  s.Start("SKFIND", "n6{Enter}");
  EXPECT_EQ(s.Text(5, 12, 34), "AIRPORT : CHICAGO MIDWAY INTL , IL");
  EXPECT_EQ(s.Text(5, 55, 15), "ALTITUDE: 620  ");
  EXPECT_EQ(s.Text(6, 12, 17), "NORTH: 17159.9041");
  EXPECT_EQ(s.Text(6, 45, 17), "EAST : 16626.8738");
  EXPECT_EQ(s.Attr(5, 12), Console::MakeAttr(14, 44));
  s.Finish();
}

TEST(SkFindNameSearch, NumbersOutsideTheRangeOrNotOnFileAskAgain) {
  for (const char* typed : {"2", "9999", "4", "#1"}) {
    FindSession s;
    s.Start("SKFIND", std::string("n") + typed + "{Enter}");
    EXPECT_TRUE(Contains(s.Row(21), "Enter AIRPORT NAME or NUMBER...")) << typed;
    EXPECT_GE(CountTones(s.Tones(), 1600), 1) << typed;
    s.Finish();
  }
}

// The whole entry is looked up among the identifiers of the pack's IDENT.IDX, not only its first four
// characters, and an identifier that begins with a digit is no airport number.
TEST(SkFindNameSearch, AnIdentifierFindsItsAirport) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"KORD", "AIRPORT : CHICAGO O'HARE INTL , IL"},
               {"cyyz", "AIRPORT : TORONTO PEARSON INTL, ON"},
               {"SJU", "AIRPORT : SAN JUAN MARIN INTL , PR"},
               {"00AL", "AIRPORT : HARVEST EPPS AIRPARK, AL"}};  // begins with a digit
  for (const Case& c : cases) {
    FindSession s;
    s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
    s.Start("SKFIND", std::string("n") + c.typed + "{Enter}");
    EXPECT_EQ(s.Text(5, 12, 34), c.shown) << c.typed;
    EXPECT_TRUE(Contains(s.Row(15), "Is this where you want to go?")) << c.typed;
    EXPECT_EQ(CountTones(s.Tones(), 1600), 0) << c.typed;
    s.Finish();
  }
}

// As in the state search, an index entry outside 1-9998 sounds the error tone and is skipped.
TEST(SkFindNameSearch, AnIndexNumberOutOfRangeSoundsTheTone) {
  FindSession s;
  s.Write("SKY/AIRPORT/M.IDX", airportdb::EncodeIndex({4, 12000, 0, fixture::kMeigs}));
  s.Start("SKFIND", "nMEIG{Enter}");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 2);
  EXPECT_EQ(s.Text(5, 12, 21), "AIRPORT : MEIGS FIELD");
  s.Finish();
}

TEST(SkFindNameSearch, SeveralMatchesAreListedAndStayWhileThePilotTypesTheNumber) {
  FindSession s;
  s.Start("SKFIND", "nCHICAGO{Enter}");  // cut to CHIC: the C index, not GARY CHICAGO
  EXPECT_EQ(s.Text(4, 6, 28), " 5   CHICAGO EXECUTIVE  IL  ");
  EXPECT_EQ(s.Text(5, 6, 30), " 6   CHICAGO MIDWAY INTL  IL  ");
  EXPECT_EQ(s.Text(6, 6, 30), " 7   CHICAGO O'HARE INTL  IL  ");
  EXPECT_FALSE(Contains(s.Screen(), "GARY"));
  EXPECT_TRUE(Contains(s.Row(21), "Enter AIRPORT NAME or NUMBER..."));
  s.Type("7{Enter}");
  EXPECT_EQ(s.Text(4, 10, 18), "[Record Number: 7]");
  s.Finish();
}

TEST(SkFindNameSearch, PrefixIsTheFirstFourLetters) {
  struct {
    const char* typed;
    bool erin;
  } cases[] = {{"ERIEX", false}, {"ERI", true}};
  for (const auto& c : cases) {
    FindSession s;
    s.Start("SKFIND", std::string("n") + c.typed + "{Enter}");
    EXPECT_TRUE(Contains(s.Screen(), "ERIE INTL TOM RIDGE")) << c.typed;
    EXPECT_TRUE(Contains(s.Screen(), "ERIE COUNTY")) << c.typed;
    EXPECT_EQ(Contains(s.Screen(), "ERIN FIELD"), c.erin) << c.typed;
    s.Finish();
  }
}

TEST(SkFindNameSearch, TwelveMatchesFillTheFirstWindowAndOpenTheSecond) {
  FindSession s(Kansas(23));
  s.Start("SKFIND", "nKAN{Enter}");
  EXPECT_EQ(s.Text(4, 6, 16), " 3   KANSAS 3  K");
  EXPECT_EQ(s.Text(14, 6, 17), " 13   KANSAS 13  ");  // the 11th match, the first window's last line
  // The 12th to 21st matches fill the second window; the 22nd redraws it and starts again on row 5.
  EXPECT_EQ(s.Text(5, 43, 17), " 24   KANSAS 24  ");
  EXPECT_EQ(s.Text(6, 43, 17), " 25   KANSAS 25  ");
  EXPECT_EQ(s.Text(7, 43, 17), std::string(17, ' '));
  s.Finish();
}

TEST(SkFindNameSearch, EmptyEntryOrEscGoesBackWithoutAMessage) {
  for (const char* keys : {"n{Enter}", "nCH{Esc}"}) {
    FindSession s;
    s.Start("SKFIND", keys);
    EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME")) << keys;
    EXPECT_EQ(CountTones(s.Tones(), 1600), 0) << keys;
    s.Finish();
  }
}

// Blanks alone are no entry the search can take: the error tone, and the prompt again.
TEST(SkFindNameSearch, BlanksAloneSoundTheToneAndAskAgain) {
  FindSession s;
  s.Start("SKFIND", "n   {Enter}");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  EXPECT_TRUE(Contains(s.Row(21), "Enter AIRPORT NAME or NUMBER..."));
  EXPECT_EQ(s.Text(21, 42, 10), std::string(10, '_'));
  s.Finish();
}

// --- state search ------------------------------------------------------------------------------------

TEST(SkFindStateSearch, ListsTheStatesAirportsInAPickList) {
  FindSession s;
  s.Start("SKFIND", "sILX{Enter}");  // three letters: only the first two count
  EXPECT_EQ(s.Text(3, 10, 9), "[Airport]");
  EXPECT_EQ(s.Text(4, 10, 22), " BAD COORDS           ");
  EXPECT_EQ(s.Attr(4, 10), Console::MakeAttr(57, 15));
  EXPECT_EQ(s.Text(5, 10, 22), " CHICAGO EXECUTIVE    ");
  EXPECT_EQ(s.Attr(5, 10), Console::MakeAttr(15, 57));
  EXPECT_EQ(s.Text(8, 10, 22), " MEIGS FIELD          ");
  EXPECT_EQ(s.Text(9, 11, 10), std::string(10, ' '));
  // The scroll bar in the right border: arrows, track, and the thumb on row 5 + INT(14 x 1 / 5).
  EXPECT_EQ(s.Text(4, 41, 1), "↑");
  EXPECT_EQ(s.Text(20, 41, 1), "↓");
  EXPECT_EQ(s.Text(5, 41, 1), "░");
  EXPECT_EQ(s.Attr(5, 41), Console::MakeAttr(15, 57));
  EXPECT_EQ(s.Text(7, 41, 1), "░");
  EXPECT_EQ(s.Attr(7, 41), Console::MakeAttr(57, 15));
  s.Type("{Down}{Down}{Enter}");
  EXPECT_EQ(s.Text(4, 10, 18), "[Record Number: 6]");
  s.Finish();
}

TEST(SkFindStateSearch, BadCoordinatesAreReportedAndTheListComesBack) {
  FindSession s;
  s.Start("SKFIND", "sil{Enter}{Enter}");
  EXPECT_EQ(CountTones(s.Tones(), 1000), 8);  // four times 1600, 1000, 1600, 1000
  EXPECT_EQ(s.Text(3, 10, 9), "[Airport]");
  s.Type("{End}{Enter}");
  EXPECT_EQ(s.Text(4, 10, 19), "[Record Number: 20]");
  s.Finish();
}

// Each of these ends with one error tone and the main choice again.
TEST(SkFindSearch, FailedSearchesBeepOnceAndGoBackToTheMainChoice) {
  const char* cases[] = {
      "nQQQ{Enter}",      // no name begins so
      "sI{Enter}",        // a single letter never equals a two-letter state
      "sQQ{Enter}",       // no such state
      "sPA{Enter}{Esc}",  // Esc in the state's pick list
  };
  for (const char* keys : cases) {
    FindSession s;
    s.Start("SKFIND", keys);
    EXPECT_EQ(CountTones(s.Tones(), 1600), 1) << keys;
    EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME")) << keys;
    s.Finish();
  }
}

TEST(SkFindStateSearch, PickListTakesTheMouse) {
  FindSession s;
  // One click selects CHICAGO MIDWAY INTL (row 6), a second click on it accepts it.
  s.Start("SKFIND", "sIL{Enter}{mouse 6,15}{click L}{click L}");
  EXPECT_EQ(s.Text(4, 10, 18), "[Record Number: 6]");
  s.Finish();
}

TEST(SkFindStateSearch, PickListScrollBarArrowsTrackAndRightButton) {
  FindSession s(Kansas(40));
  s.Start("SKFIND", "sKS{Enter}{mouse 20,41}{click L}");  // the down arrow: one row on
  EXPECT_EQ(s.Text(4, 10, 11), " KANSAS 4  ");
  EXPECT_EQ(s.Attr(4, 10), Console::MakeAttr(57, 15));  // the selection followed the view
  s.Type("{mouse 18,41}{click L}");                     // the track below the thumb: a page on
  EXPECT_EQ(s.Text(4, 10, 11), " KANSAS 21 ");
  EXPECT_EQ(s.Attr(4, 10), Console::MakeAttr(57, 15));
  s.Type("{mouse 4,41}{click L}");  // the up arrow: one row back, the selection kept in view
  EXPECT_EQ(s.Text(4, 10, 11), " KANSAS 20 ");
  EXPECT_EQ(s.Attr(5, 10), Console::MakeAttr(57, 15));
  s.Type("{click R}");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  s.Finish();
}

// Keys on the pick list of Kansas's 40 airports: the first item then visible on row 4, and the row of
// the selection.
struct PickListKeys {
  const char* keys;
  const char* top_item;
  int selected_row;
};
void PrintTo(const PickListKeys& c, std::ostream* os) { *os << c.keys; }
std::string PickListKeysName(const ::testing::TestParamInfo<PickListKeys>& info) { return CaseName(info.param.keys); }

class SkFindPickList : public ::testing::TestWithParam<PickListKeys> {};

TEST_P(SkFindPickList, PickListKeysAndTheirControlTwins) {
  const PickListKeys& c = GetParam();
  FindSession s(Kansas(40));
  s.Start("SKFIND", std::string("sKS{Enter}") + c.keys);
  EXPECT_EQ(s.Text(4, 10, 11), c.top_item) << c.keys;
  EXPECT_EQ(s.Attr(c.selected_row, 10), Console::MakeAttr(57, 15)) << c.keys;
  s.Finish();
}

INSTANTIATE_TEST_SUITE_P(SkFindStateSearch, SkFindPickList,
                         ::testing::Values(PickListKeys{"{Down}{Down}", " KANSAS 3  ", 6},
                                           PickListKeys{"{Ctrl+X}{Ctrl+X}{Ctrl+E}", " KANSAS 3  ", 5},
                                           PickListKeys{"{PgDn}", " KANSAS 20 ", 4},
                                           PickListKeys{"{Ctrl+C}{Ctrl+C}", " KANSAS 26 ", 4},
                                           PickListKeys{"{Ctrl+C}{Ctrl+C}{Ctrl+R}", " KANSAS 9  ", 20},
                                           PickListKeys{"{PgDn}{PgDn}{PgUp}", " KANSAS 9  ", 20},
                                           PickListKeys{"{End}", " KANSAS 26 ", 20},
                                           PickListKeys{"{End}{Up}{Home}", " KANSAS 3  ", 4}),
                         PickListKeysName);

TEST(SkFindMainChoice, AMissingAirportDirectoryIsReportedNotFatal) {
  FindSession s;
  std::filesystem::remove_all(s.drive_c() / "SKY" / "AIRPORT");
  s.Start("SKFIND", "sIL{Enter}");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  s.Type("n6{Enter}");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
}

// Enough airports in the A index for the scan to be still running when the keys arrive.
TestDb LongScan(int il_airports_first) {
  TestDb db = FixtureDb();
  for (int i = 0; i < 150; ++i) {
    AddAirport(db, 100 + i, "ALPHA " + std::to_string(i), i < il_airports_first ? "IL" : "ZZ", "17000", "16000");
  }
  return db;
}

TEST(SkFindStateSearch, StoppedBeforeAnyMatchBeeps) {
  FindSession s(LongScan(0));
  s.Start("SKFIND", "sIL{Enter} {Esc}");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
}

TEST(SkFindStateSearch, StoppedAfterMatchesListsWhatWasFound) {
  FindSession s(LongScan(3));
  s.Start("SKFIND", "sIL{Enter} {Esc}");
  EXPECT_EQ(s.Text(3, 10, 9), "[Airport]");
  EXPECT_EQ(s.Text(6, 10, 10), " ALPHA 2  ");
  EXPECT_EQ(s.Text(7, 10, 10), std::string(10, ' '));
  s.Finish();
}

TEST(SkFindStateSearch, MoreAirportsThanTheStoreHoldsAreCutWithANotice) {
  Session s;
  TestDb db;
  for (int n = 2; n <= 1160; ++n) AddAirport(db, n, "TEXAS " + std::to_string(n), "TX", "13000", "13000");
  InstallFind(s, db);
  s.Start("SKFIND", "sTX{Enter}");
  EXPECT_EQ(s.Text(3, 10, 9), "[Airport]");
  EXPECT_EQ(CountTones(s.Tones(), 100), 1);  // the notice's warning tone
  s.Type("{End}");
  EXPECT_EQ(s.Text(20, 10, 12), " TEXAS 1154 ");  // the 1,153rd airport, the last one stored
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
