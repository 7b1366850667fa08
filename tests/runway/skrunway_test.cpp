// SKRUNWAY as the pilot sees it, on the generated sample airport pack (airports 3-44, numbered by name;
// number 2 is the blank filler record).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "airportdb/test_db.h"
#include "pc/graphics.h"
#include "runway/runway_data.h"
#include "support/host_faults.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

// These key scripts count on the menu bar standing on View Runways, as it does after a start and
// again after a selection or browsing ends. The first {Enter} opens the menu and the second takes
// its first item; {Down} in between takes the second.
constexpr const char* kSelect = "{Enter}{Enter}";
constexpr const char* kBrowse = "{Enter}{Down}{Enter}";
constexpr const char* kHelp = "{Right}{Enter}";
constexpr const char* kMainMenu = "{Right}{Right}{Enter}{Enter}";
// The Quit menu's fourth entry, below the main menu and the two other programs that
// HandOversToTheOtherPrograms reaches.
constexpr const char* kDos = "{Right}{Right}{Enter}{Down}{Down}{Down}{Enter}";

std::string Blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// `text` written over `row` from 1-based column `col`.
std::string Over(std::string row, int col, const std::string& text) {
  // As many characters are replaced as the text has, so the row keeps its 80 columns as long as
  // the text ends inside it.
  return row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
}
// The text must not be longer than the width: a negative count would turn into a huge size in
// Blank and throw.
std::string Pad(const std::string& text, int width) { return text + Blank(width - static_cast<int>(text.size())); }
// A whole row holding an ASCII text centred the suite's way (column INT((80 - length) / 2)).
std::string Centered(const std::string& text) {
  // The column counts from 1, hence one blank fewer than its number. " Searching " has 11
  // characters: (80 - 11) / 2 = 34, so 33 blanks go before it and it starts in column 34.
  return Pad(Blank((80 - static_cast<int>(text.size())) / 2 - 1) + text, 80);
}

class SkRunwayTest : public ::testing::Test {
 protected:
  SkRunwayTest() {
    s.InstallSettings();
    s.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
  }
  std::string RunwayRecord(int n) const {
    return s.ReadPart("SKY/AIRPORT/RUNWAY.DAT", static_cast<std::size_t>((n - 1) * 128), 128);
  }
  Session s;
};

TEST(SkRunwayStartUp, MissingSettingsEndTheProgram) {
  Session s;
  EXPECT_EQ(s.Run("SKRUNWAY", "").kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 21, 38), "PARM.OVL File Missing. Run SKSETUP.EXE");
}

TEST(SkRunwayStartUp, WrongSimulatorVersionWarnsAndGoesOn) {
  Session s;
  auto settings = Session::DefaultSettings();
  settings.sim_version = "9";
  s.InstallSettings(settings);
  s.Start("SKRUNWAY");
  EXPECT_NE(s.Screen().find("There is an incorrect Flight Simulator version"), std::string::npos);
  // The key answers the warning, and the main screen must follow in spite of the wrong version.
  s.Type("x");
  EXPECT_EQ(s.Row(1).substr(0, 18), " RUNWAY DATA:     ");
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");
}

TEST_F(SkRunwayTest, MainScreenIsTheEmptyRecordFormUnderTheMenuBar) {
  s.Start("SKRUNWAY");
  EXPECT_EQ(s.Row(1), Pad(" RUNWAY DATA:      View Runways  Help  Quit", 80));
  EXPECT_EQ(s.Attr(1, 2), 0xF0);  // black on bright white
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");
  EXPECT_EQ(s.Text(4, 45, 6), "State:");
  EXPECT_EQ(s.Text(5, 3, 14), "Heading 0-360:");
  EXPECT_EQ(s.Text(7, 45, 15), "Fuel Available:");
  EXPECT_EQ(s.Text(9, 34, 11), "\u2550 NAVAIDS \u2550");
  EXPECT_EQ(s.Text(15, 3, 19), "Alternate Airport :");
  EXPECT_EQ(s.Attr(4, 3), 0x71);  // labels blue on grey
  EXPECT_EQ(s.Attr(9, 36), 0x71);
  EXPECT_EQ(s.Text(2, 1, 2), "\u2554\u2550");
  EXPECT_EQ(s.Text(16, 79, 2), "\u2550\u255D");
  for (int row = 18; row <= 25; ++row) EXPECT_EQ(s.Row(row), Blank(80)) << row;
}

TEST_F(SkRunwayTest, SelectByNameShowsTheRecordInTheForm) {
  s.Start("SKRUNWAY", std::string(kSelect) + "los an{Enter}");
  EXPECT_EQ(s.Text(4, 13, 20), "LOS ANGELES INTL    ");
  EXPECT_EQ(s.Text(4, 52, 2), "CA");
  EXPECT_EQ(s.Text(4, 71, 5), "125  ");
  // North and East: the threshold of runway 7L, the longest; its true heading.
  EXPECT_EQ(s.Text(5, 38, 10), "15555.5925");
  EXPECT_EQ(s.Text(5, 60, 10), "5722.0423 ");
  EXPECT_EQ(s.Text(5, 19, 3), "83 ");
  EXPECT_EQ(s.Text(10, 9, 6), "133.80");
  EXPECT_EQ(s.Text(14, 11, 50), Pad("KLAX Los Angeles International Airport", 50));
  EXPECT_EQ(s.Attr(4, 13), 0x70);  // fields black on grey
  EXPECT_EQ(s.Text(1, 73, 4), " 24 ");
  EXPECT_EQ(s.Attr(1, 74), 0x0F);
  EXPECT_EQ(s.Row(21), Centered("Press <V> to VIEW Runway Graphics"));
  EXPECT_EQ(s.Row(22), Centered("Press <D> to DRAW Runway Graphics"));
  EXPECT_EQ(s.Attr(21, 23), 0x03);  // cyan on black
}

// Every label and every field of the form where it belongs, from a record whose twenty fields are each
// filled to their width with a letter of their own (A for the name, B for the state, ...).
TEST_F(SkRunwayTest, EveryLabelAndFieldStandsAtItsRowAndColumn) {
  struct Label {
    int row, col;
    const char* text;
  };
  const Label labels[] = {
      {4, 3, "Airport:"},       {4, 45, "State:"},          {4, 60, "Altitude:"},     {5, 3, "Heading 0-360:"},
      {5, 31, "North:"},        {5, 54, "East:"},           {6, 3, "Main Scenery:"},  {6, 45, "A&SD Scenery:"},
      {7, 3, "Hazards:"},       {7, 45, "Fuel Available:"}, {10, 3, "ATIS :"},        {10, 45, "Tower:"},
      {11, 3, "VOR Name/ID :"}, {11, 45, "VOR Frequency:"}, {12, 3, "Beacon Name :"}, {12, 45, "Beacon Freq :"},
      {13, 3, "ILS Freq :"},    {13, 45, "NAV 2 Freq :"},   {14, 3, "Notes :"},       {15, 3, "Alternate Airport :"},
  };
  struct Place {
    int row, col, width;
  };
  const Place fields[airportdb::kFieldCount] = {
      {4, 13, 20},  {4, 52, 2},  {4, 71, 5},  {5, 19, 3},  {5, 38, 10},  {5, 60, 10},  {6, 17, 13},
      {6, 59, 13},  {7, 13, 25}, {7, 62, 15}, {10, 9, 6},  {10, 52, 6},  {11, 16, 15}, {11, 60, 6},
      {12, 16, 15}, {12, 59, 6}, {13, 14, 6}, {13, 57, 6}, {14, 11, 50}, {15, 23, 42},
  };
  TestDb db;
  auto& record = db.Add(2, std::string(20, 'A'), "BB");
  for (int i = 2; i < airportdb::kFieldCount; ++i) {
    record.fields[static_cast<std::size_t>(i)] =
        std::string(static_cast<std::size_t>(fields[i].width), static_cast<char>('A' + i));
  }
  db.WriteTo([this](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  s.Start("SKRUNWAY", std::string(kSelect) + "2{Enter}");
  for (const Label& l : labels) {
    EXPECT_EQ(s.Text(l.row, l.col, static_cast<int>(std::strlen(l.text))), l.text) << l.text;
    EXPECT_EQ(s.Attr(l.row, l.col), 0x71) << l.text;  // blue on grey
  }
  for (int i = 0; i < airportdb::kFieldCount; ++i) {
    const Place& f = fields[i];
    std::string letters(static_cast<std::size_t>(f.width), static_cast<char>('A' + i));
    EXPECT_EQ(s.Text(f.row, f.col, f.width), letters) << "field " << i + 1;
    EXPECT_EQ(s.Attr(f.row, f.col), 0x70) << "field " << i + 1;  // black on grey
    EXPECT_NE(s.Text(f.row, f.col - 1, 1), std::string(1, static_cast<char>('A' + i))) << "field " << i + 1;
  }
  EXPECT_EQ(s.Text(1, 73, 3), " 2 ");
}

TEST_F(SkRunwayTest, PeriodsLeaveTheNameOneShorter) {
  s.Start("SKRUNWAY", std::string(kSelect) + "st jo{Enter}");
  // Only 19 cells are compared, since the shorter name does not write the twentieth. The typed
  // text has no period either and still finds the record.
  EXPECT_EQ(s.Text(4, 13, 19), "ST JOHN'S INTL     ");
  EXPECT_EQ(s.Text(1, 73, 3), " 41");
}

// The name without its periods is shown as it is, not padded again to its field: the last cell of the
// name shown before stays.
TEST_F(SkRunwayTest, AShorterNameIsNotPaddedAgain) {
  // Browsing starts at 1 and each {Ctrl+PgUp} adds 20, so the keys lead over 21 and 41 to 42. Its
  // name fills all 20 cells, which leaves a letter in the last one for the step down to 41.
  s.Start("SKRUNWAY", std::string(kBrowse) + "{Ctrl+PgUp}{Ctrl+PgUp}{Up}");
  ASSERT_EQ(s.Text(4, 13, 20), "TORONTO PEARSON INTL");
  s.Type("{Down}");
  ASSERT_EQ(s.Text(1, 73, 3), " 41");
  EXPECT_EQ(s.Text(4, 13, 20), "ST JOHN'S INTL     L");
}

TEST_F(SkRunwayTest, SeveralMatchesAreListedAndTheNumberIsAskedAgain) {
  s.Start("SKRUNWAY", std::string(kSelect) + "chicago{Enter}");
  EXPECT_EQ(s.Row(19).substr(7, 31), "Enter airport NAME or NUMBER...");
  EXPECT_EQ(s.Row(20), Pad(Blank(7) + "AIRPORT#          STATE", 80));
  EXPECT_EQ(s.Row(21), Pad(Blank(7) + " 8   CHICAGO EXECUTIVE     IL   ", 80));
  // " Searching " is written for every index record, over the list's second line too.
  EXPECT_EQ(s.Row(22), Over(Pad(Blank(7) + " 9   CHICAGO MIDWAY INTL  IL  ", 80), 34, " Searching "));
  EXPECT_EQ(s.Row(23), Pad(Blank(7) + " 10   CHICAGO O'HARE INTL  IL  ", 80));
  EXPECT_EQ(s.Row(24), Pad(Blank(7) + " 11   CHICAGO ROCKFORD  IL  ", 80));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  s.Type("10{Enter}");
  EXPECT_EQ(s.Text(4, 13, 20), "CHICAGO O'HARE INTL ");
  EXPECT_EQ(s.Text(1, 73, 3), " 10");
}

// A text that begins no name is looked up among the pack's identifiers (ICAO, IATA, local); a name
// that matches wins, and without IDENT.IDX nothing changes (and no IDENT.IDX is made).
TEST(SkRunwayIdent, ATextThatBeginsNoNameIsLookedUpAsAnIdentifier) {
  struct Case {
    const char* typed;
    bool ident_file;
    const char* name;  // the record shown; empty: " NO MATCHES "
    const char* number;
  } cases[] = {
      {"KORD", true, "CHICAGO O'HARE INTL ", " 10"},
      {"ord", true, "CHICAGO O'HARE INTL ", " 10"},  // IATA, lower case
      {"CYYZ", true, "TORONTO PEARSON INTL", " 42"},
      {"00AL", true, "HARVEST EPPS AIRPARK", " 19"},  // an identifier that begins with a digit
      {"PAL", true, "PALO ALTO           ", " 31"},   // the name, although PAL could be an identifier
      {"KXYZ", true, "", ""},
      {"KORD", false, "", ""},
  };
  for (const Case& c : cases) {
    SessionWithSettings t;
    t.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
    if (!c.ident_file) std::filesystem::remove(t.drive_c() / "SKY/AIRPORT/IDENT.IDX");
    t.Start("SKRUNWAY", std::string(kSelect) + c.typed + "{Enter}");
    SCOPED_TRACE(std::string(c.typed) + (c.ident_file ? "" : " without IDENT.IDX"));
    if (*c.name) {
      EXPECT_EQ(t.Text(4, 13, 20), c.name);
      EXPECT_EQ(t.Text(1, 73, 3), c.number);
      EXPECT_EQ(CountTones(t.Tones(), 1600), 0);
    } else {
      EXPECT_EQ(t.Text(4, 13, 20), Blank(20));
    }
    EXPECT_EQ(t.Exists("SKY/AIRPORT/IDENT.IDX"), c.ident_file);
  }
}

// O'Hare found by its identifier, then VIEW: the pack's diagram of its runways, no entry routine.
TEST_F(SkRunwayTest, OHareByIdentifierShowsItsStoredDiagram) {
  s.Start("SKRUNWAY", std::string(kSelect) + "KORD{Enter}v");
  ASSERT_NE(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  std::string title;
  for (int c = 0; c < 40; ++c) title += static_cast<char>(s.machine().graphics.TextAt(0, c).ch);
  EXPECT_EQ(title.substr(0, 14), "Airport # 10  ");
  EXPECT_NE(title.find("CHICAGO O'HARE INTL, IL"), std::string::npos);
  EXPECT_EQ(s.Screen().find("Since we did not find"), std::string::npos);
  const std::string r = RunwayRecord(10);
  EXPECT_EQ(r[0], 7);   // the seven longest of its nine runways
  EXPECT_EQ(r[1], 10);  // 10L/28R, 13,000 ft
  s.Type("n");
  EXPECT_EQ(s.Text(4, 13, 20), "CHICAGO O'HARE INTL ");
}

// An identifier typed puts its airport at the head of the list, before the names that begin with it.
TEST_F(SkRunwayTest, TheAirportWhoseIdentifierWasTypedComesFirst) {
  TestDb db;
  db.Add(3, "KINDER FIELD", "LA");
  db.Add(4, "INDIANAPOLIS INTL", "IN");
  db.Add(5, "KINDRED", "ND");
  db.WriteTo([this](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  s.Write("SKY/AIRPORT/IDENT.IDX", airportdb::EncodeIdentIndex({{"IND", 4}, {"KIND", 4}}));
  s.Start("SKRUNWAY", std::string(kSelect) + "kind{Enter}");
  EXPECT_EQ(s.Row(21), Pad(Blank(7) + " 4   INDIANAPOLIS INTL     IN   ", 80));
  EXPECT_EQ(s.Text(22, 8, 21), " 3   KINDER FIELD  LA");  // " Searching " went on over the row's end
  EXPECT_EQ(s.Row(23), Pad(Blank(7) + " 5   KINDRED  ND  ", 80));
  EXPECT_EQ(s.Text(19, 40, 20), std::string(20, '_'));  // asked again, for the number
}

TEST_F(SkRunwayTest, MatchListWrapsBackToRowTwentyOne) {
  TestDb db;
  // Records 2 to 8 are KEY A to KEY G. The list has five rows, 21 to 25, so A to E fill them and F
  // and G come round to rows 21 and 22. G is the last record, so no later " Searching " is written
  // over its line.
  for (int i = 0; i < 7; ++i) db.Add(2 + i, std::string("KEY ") + static_cast<char>('A' + i), "FL");
  db.WriteTo([this](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  s.Start("SKRUNWAY", std::string(kSelect) + "key{Enter}");
  EXPECT_EQ(s.Row(21), Pad(Blank(7) + " 7   KEY F  FL  ", 80));
  EXPECT_EQ(s.Row(22), Pad(Blank(7) + " 8   KEY G  FL  ", 80));
  EXPECT_EQ(s.Row(23), Pad(Blank(7) + " 4   KEY C  FL  ", 80));
  EXPECT_EQ(s.Row(25), Pad(Blank(7) + " 6   KEY E  FL  ", 80));
}

TEST_F(SkRunwayTest, AKeyPausesTheScanAndEscStopsIt) {
  TestDb db;
  // The 398 names before the last one share only "CEDAR" with the typed text, so the scan has to
  // pass them all before it could reach the match.
  for (int n = 2; n <= 400; ++n) db.Add(n, n < 400 ? "CEDAR " + std::to_string(n) : "CEDARVILLE", "OH");
  db.WriteTo([this](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  // The x is typed while the scan is running. It only halts the scan, so " Searching " stays on
  // the screen until {Esc} gives the search up.
  s.Start("SKRUNWAY", std::string(kSelect) + "cedarv{Enter}x");
  EXPECT_EQ(s.Row(22), Centered(" Searching "));  // paused
  s.Type("{Esc}");
  EXPECT_EQ(s.Row(22), Centered(" NO MATCHES "));
  EXPECT_EQ(s.Text(4, 13, 10), Blank(10));  // CEDARVILLE was never reached
}

TEST_F(SkRunwayTest, NoMatchesThenTheNotFoundMessageForTheLastNumberRead) {
  // Q holds QUINCY BALDWIN FLD (33) alone: the scan ends on 33.
  s.Start("SKRUNWAY", std::string(kSelect) + "qqq{Enter}");
  EXPECT_EQ(s.Row(22), Centered(" NO MATCHES "));
  EXPECT_EQ(s.Row(21), Centered("  No such CLIENT number  "));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 2);
  // A number at the next prompt selects.
  s.Type("3{Enter}");
  EXPECT_EQ(s.Text(4, 13, 4), "ADAK");
}

TEST_F(SkRunwayTest, EmptyLetterIndexGivesNoMatchesWithoutTheMessage) {
  s.Start("SKRUNWAY", std::string(kSelect) + "xyz{Enter}");
  EXPECT_EQ(s.Row(22), Centered(" NO MATCHES "));
  EXPECT_EQ(s.Row(21), Blank(80));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 2);
}

TEST_F(SkRunwayTest, RefusedInputsSoundTheToneAndAskAgain) {
  struct Case {
    const char* typed;
    int tones;
    const char* row21;
  };
  for (const Case& c : {Case{"12x", 1, ""}, Case{"#", 1, ""}, Case{"99", 1, "  No such CLIENT number  "}}) {
    SessionWithSettings t;
    t.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
    t.Start("SKRUNWAY", std::string(kSelect) + c.typed + "{Enter}");
    EXPECT_EQ(CountTones(t.Tones(), 1600), c.tones) << c.typed;
    std::string msg = c.row21;
    EXPECT_EQ(t.Row(21), msg.empty() ? Blank(80) : Centered(msg)) << c.typed;
    EXPECT_EQ(t.Text(19, 40, 20), std::string(20, '_')) << c.typed;
    EXPECT_EQ(t.Text(1, 73, 3), "   ") << c.typed;
  }
}

TEST_F(SkRunwayTest, EscOrAnEmptyFieldCancelTheSelection) {
  for (const char* keys : {"{Esc}", "{Enter}"}) {
    SessionWithSettings t;
    t.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
    t.Start("SKRUNWAY", std::string(kSelect) + keys);
    EXPECT_EQ(t.Row(1).substr(0, 18), " RUNWAY DATA:     ") << keys;
    EXPECT_EQ(CountTones(t.Tones(), 1600), 0) << keys;
  }
}

// Blanks alone, even a full field of them, are no entry: the error tone and the prompt again.
TEST_F(SkRunwayTest, BlanksAloneSoundTheToneAndAskAgain) {
  s.Start("SKRUNWAY", std::string(kSelect) + "                    {Enter}");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  EXPECT_EQ(s.Text(19, 8, 31), "Enter airport NAME or NUMBER...");
  EXPECT_EQ(s.Text(19, 40, 20), std::string(20, '_'));
  s.Type("los an{Enter}");
  EXPECT_EQ(s.Text(4, 13, 20), "LOS ANGELES INTL    ");
}

TEST_F(SkRunwayTest, ViewOrDrawRefusesOtherKeys) {
  s.Start("SKRUNWAY", std::string(kSelect) + "2{Enter}x");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  EXPECT_EQ(s.Row(21), Centered("Press <V> to VIEW Runway Graphics"));
  s.Type("{Esc}");
  EXPECT_EQ(s.Row(1).substr(0, 18), " RUNWAY DATA:     ");
  EXPECT_EQ(s.Row(21), Blank(80));
}

TEST_F(SkRunwayTest, LeftButtonStartsDrawing) {
  // The click stands in for the D key, so the entry dialog opens with its first question.
  s.Start("SKRUNWAY", std::string(kSelect) + "2{Enter}{click L}");
  EXPECT_NE(s.Row(9).find("Enter # of Runways available (1-7)?"), std::string::npos);
}

// Browsing: the shown number after each key.
TEST_F(SkRunwayTest, BrowsingKeysAndWraps) {
  s.Start("SKRUNWAY", kBrowse);
  EXPECT_EQ(s.Text(1, 73, 4), " 1  ");
  EXPECT_EQ(s.Text(4, 13, 15), "ZANESVILLE MUNI");  // number 1 is the last record
  EXPECT_EQ(s.Attr(4, 3), 0x74);                    // labels red while browsing
  std::string hint = std::string("To BROWSE use  \u2191 \u2193,  PgUp/PgDn or ESC to QUIT");
  EXPECT_EQ(s.Text(20, 17, 45), hint);
  struct Step {
    const char* key;
    const char* shown;
  };
  for (const Step& st :
       {Step{"{PgUp}", " 11 "}, Step{"{Up}", " 12 "}, Step{"{Down}", " 11 "}, Step{"q", " 12 "},
        Step{"{Ctrl+PgUp}", " 32 "}, Step{"{PgUp}", " 42 "}, Step{"{Up}", " 43 "}, Step{"{Up}", " 44 "},
        Step{"{Up}", " 1  "}, Step{"{Down}", " 1  "}, Step{"{PgUp}{PgUp}{PgUp}", " 31 "}, Step{"{Ctrl+PgDn}", " 10 "},
        Step{"{PgDn}", " 1  "}, Step{"{Ctrl+PgDn}", " 1  "},
        Step{"{click L}", " 2  "},  // the blank filler: browsing steps over the unused number
        Step{"{click R}", " 1  "}, Step{"{PgUp}{PgUp}{PgUp}{PgUp}", " 41 "}, Step{"{PgUp}", " 1  "}}) {
    s.Type(st.key);
    EXPECT_EQ(s.Text(1, 73, 4), st.shown) << st.key;
  }
  s.Type("{Esc}");
  EXPECT_EQ(s.Row(20), Blank(80));
  EXPECT_EQ(s.Row(1).substr(0, 18), " RUNWAY DATA:     ");
}

TEST_F(SkRunwayTest, EnterEndsBrowsingAndAnEntryZeroEndsItSilently) {
  std::string idx = s.Read("SKY/AIRPORT/RECORD.IDX");
  ASSERT_GE(idx.size(), 2u * 4);
  idx[2 * 4 - 2] = 0;  // airport 4 has no entry
  idx[2 * 4 - 1] = 0;
  s.Write("SKY/AIRPORT/RECORD.IDX", idx);
  s.Start("SKRUNWAY", std::string(kBrowse) + "{PgUp}");  // 11
  s.Type("{Enter}");
  EXPECT_EQ(s.Row(1).substr(0, 18), " RUNWAY DATA:     ");
  s.Type(kBrowse);
  s.Type("{Up}{Up}");  // 3
  EXPECT_EQ(s.Text(4, 13, 4), "ADAK");
  s.Type("{Up}");  // 4: not found, browsing ends, ADAK stays
  EXPECT_EQ(s.Row(1).substr(0, 18), " RUNWAY DATA:     ");
  EXPECT_EQ(s.Text(4, 13, 4), "ADAK");
}

TEST_F(SkRunwayTest, ViewInBrowsingContinuesWithTheNextNumber) {
  s.Start("SKRUNWAY", std::string(kBrowse) + "{Up}v");  // 2, then view: no data yet, so the entry
  EXPECT_NE(s.Screen().find("Since we did not find the data for this file"), std::string::npos);
  // Leaving the entry goes back to browsing and not to the menu bar, and the number has moved on
  // from 2 to 3.
  s.Type("{Esc}");
  EXPECT_EQ(s.Text(1, 73, 4), " 3  ");
}

TEST_F(SkRunwayTest, HelpPanelsGreetThePilotByFirstName) {
  s.Start("SKRUNWAY", kHelp);
  EXPECT_NE(s.Row(7).find("Baron, please note..."), std::string::npos);
  EXPECT_EQ(s.Text(9, 11, 57), "The SKYKIT airport directory contains the information to ");
  EXPECT_EQ(s.Attr(9, 11), 0xCF);  // white on light red
  EXPECT_EQ(s.Row(24), Centered("Press any key"));
  s.Type("x");
  EXPECT_NE(s.Row(7).find(" And, Baron ..."), std::string::npos);
  EXPECT_EQ(s.Text(12, 37, 6), "SKYKIT");
  EXPECT_EQ(s.Attr(12, 37), 0x9F);  // white on light blue
  // The blanks around this text do not move it: 13 characters start in column 33 and 15 in column
  // 32, so the letters land in the same cells as on the first panel.
  EXPECT_EQ(s.Row(24), Centered(" Press any key "));
  s.Type("x");
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");
  EXPECT_EQ(s.Row(24), Blank(80));
}

TEST_F(SkRunwayTest, HelpRedrawsTheFormEmpty) {
  s.Start("SKRUNWAY", std::string(kSelect) + "2{Enter}{Esc}" + kHelp + "xx");
  EXPECT_EQ(s.Text(4, 13, 20), Blank(20));
  // The number beside the menu is what shows that the form was emptied, because the name of record
  // 2 is blank anyway.
  EXPECT_EQ(s.Text(1, 73, 3), "   ");
}

TEST_F(SkRunwayTest, MainMenuHandOverStaysWhenSkmenuIsMissing) {
  auto end = s.Run("SKRUNWAY", kMainMenu);
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_EQ(end.program, "SKRUNWAY");
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");
}

TEST_F(SkRunwayTest, AFileThatIsNoProgramOfTheSuiteIsNeverStarted) {
  // A home folder without its final backslash names C:\SKYSKMENU.EXE; an executable script there is
  // data on the drive, not a host program: the hand-over is a missing program's.
  auto settings = Session::DefaultSettings();
  settings.home_dir = "C:\\SKY";
  s.InstallSettings(settings);
  s.Write("SKYSKMENU.EXE", "#!/bin/sh\ntouch \"$0.ran\"\n");
  std::filesystem::permissions(s.drive_c() / "SKYSKMENU.EXE", std::filesystem::perms::owner_all);
  auto end = s.Run("SKRUNWAY", kMainMenu);
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_EQ(end.program, "SKRUNWAY");
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");
  EXPECT_FALSE(s.Exists("SKYSKMENU.EXE.ran"));
}

TEST_F(SkRunwayTest, HandOversToTheOtherPrograms) {
  struct Case {
    const char* keys;
    const char* file;
    const char* program;
  };
  for (const Case& c : {Case{"{Right}{Right}{Enter}{Enter}", "SKMENU.EXE", "SKMENU"},
                        Case{"{Right}{Right}{Enter}{Down}{Enter}", "SKAIRDB.EXE", "SKAIRDB"},
                        Case{"{Right}{Right}{Enter}{Down}{Down}{Enter}", "SKPLAN.EXE", "SKPLAN"}}) {
    SessionWithSettings t;
    t.InstallProgramFiles({c.file});
    auto end = t.Run("SKRUNWAY", c.keys);
    EXPECT_EQ(end.program, c.program) << c.file;
  }
}

TEST_F(SkRunwayTest, DosEndsTheProgram) {
  auto end = s.Run("SKRUNWAY", kDos);
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Row(1), Blank(80));
}

TEST_F(SkRunwayTest, EscOnTheMenuBarKeepsTheProgram) {
  auto end = s.Run("SKRUNWAY", "{Esc}{Esc}");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_EQ(s.Row(1), Pad(" RUNWAY DATA:      View Runways  Help  Quit", 80));
}

TEST_F(SkRunwayTest, UnexpectedErrorShowsTheThreeLinesAndEnds) {
  auto settings = Session::DefaultSettings();
  settings.airport_dir = "C:\\NOWHERE\\";
  s.InstallSettings(settings);
  auto end = s.Run("SKRUNWAY", kBrowse);
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Text(10, 25, 29), "An Undetected error occurred.");
  EXPECT_EQ(s.Attr(10, 25), 0x0F);
  EXPECT_EQ(s.Text(11, 15, 50), "Run SKRUNWAY again and try to duplicate the error.");
  EXPECT_EQ(s.Text(12, 15, 50), "Then, contact Bittern to help resolve the problem.");
  EXPECT_EQ(s.Text(4, 3, 8), "Airport:");  // drawn over the screen as it stood
}

// O'Hare's runways typed as the pack has them (10L, 13,000 ft; 9R, 11,260 ft): laid out side by side
// on their true lines, not on 100 and 90 degrees, and stored so that they are read back so.
TEST_F(SkRunwayTest, RunwaysTypedAsThePackHasThemArePlacedOnTheirTrueLines) {
  s.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}d2{Enter}10{Enter}13000{Enter}9{Enter}11260{Enter}");
  ASSERT_NE(s.machine().graphics.mode(), pc::VideoMode::kText80x25);  // the placement screen
  s.Type("q");
  const runway::RunwaySet set = runway::RunwaysOf(runway::RunwayRecord(RunwayRecord(10)));
  ASSERT_EQ(set.size(), 2u);
  struct Expected {
    int number;
    char letter;
    float heading, mid_x;  // the plane is turned 4 degrees west: true 89.9 and 90.0 are 93.9 and 94.0
  } expected[] = {{10, 'L', 93.9f, 650}, {9, 'R', 94.0f, 1950}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(set[i].number, expected[i].number);
    EXPECT_EQ(set[i].letter, expected[i].letter);
    ASSERT_TRUE(set[i].heading);
    EXPECT_NEAR(*set[i].heading, expected[i].heading, 0.15f);
    EXPECT_NEAR((set[i].x1 + set[i].x2) / 2, expected[i].mid_x, 0.5f);  // side by side, 1,300 ft apart
    EXPECT_NEAR((set[i].y1 + set[i].y2) / 2, 0.0f, 0.5f);
  }
}

// The sample pack without its RUNWAY.DAT, as an installation whose diagrams are all still to be drawn.
void InstallSampleWithoutDiagrams(Session& t) {
  t.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
  std::filesystem::remove(t.drive_c() / "SKY/AIRPORT/RUNWAY.DAT");
}

// Runway entry from the record of airport 10 (CHICAGO O'HARE INTL), on a pack without diagrams.
class RunwayEntryTest : public SkRunwayTest {
 protected:
  // The base class has already installed the pack with its diagrams, so this constructor runs
  // after it and takes RUNWAY.DAT away again.
  RunwayEntryTest() { InstallSampleWithoutDiagrams(s); }
  // The keys given follow the D key, so they begin at the question for the number of runways.
  void Enter(const std::string& keys) { s.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}d" + keys); }
  static float Single(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    // The lowest byte is stored first, so the value is put together from the last byte down: 00 00
    // 96 43 becomes 0x43960000, which is 300.0. The cast to an unsigned byte keeps values above
    // 0x7F from spreading their sign over the rest.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  static int Int16(const std::string& b, std::size_t at) {
    // The low byte comes first here too: 70 17 gives 0x1770, which is 6000.
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
  }
};

TEST_F(RunwayEntryTest, TheEntryDialog) {
  Enter("");
  EXPECT_EQ(s.Row(1), Centered("Airport Runway Description Entry For CHICAGO O'HARE INTL , IL"));
  EXPECT_EQ(s.Attr(1, 10), 0x0C);
  EXPECT_NE(s.Row(7).find(" Draw Graphics "), std::string::npos);
  EXPECT_EQ(s.Text(9, 22, 35), "Enter # of Runways available (1-7)?");
  EXPECT_EQ(s.Attr(9, 22), 0x70);
  // The underscores show the width of each input: one digit for the count, two for the direction
  // and five for the length.
  EXPECT_EQ(s.Text(9, 58, 1), "_");
  s.Type("1{Enter}");
  EXPECT_EQ(s.Text(8, 34, 12), " Runway #  1");
  EXPECT_EQ(s.Text(9, 27, 26), "Runway # (Direction 1-36) ");
  EXPECT_EQ(s.Text(9, 58, 2), "__");
  s.Type("36{Enter}");
  EXPECT_EQ(s.Text(10, 22, 35), "What is the length of this runway? ");
  EXPECT_EQ(s.Text(10, 58, 5), "_____");
}

TEST_F(RunwayEntryTest, ARecordTheDiskRefusesEndsOnTheCatchAllAndTheFileStays) {
  // Records 1-3 stand; airport 7's record would extend the file (the write that used to be lost).
  const std::string before(3 * 128, 'r');
  for (HostCall refused : kEveryHostCall) {
    SCOPED_TRACE(HostCallName(refused));
    SessionWithSettings t;
    t.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT");
    t.Write("SKY/AIRPORT/RUNWAY.DAT", before);
    t.machine().drives.set_host_calls(Refusing(refused, "RUNWAY.DAT"));
    auto end = t.Run("SKRUNWAY", std::string(kSelect) + "7{Enter}d1{Enter}9{Enter}3000{Enter}");
    EXPECT_EQ(end.kind, EndKind::kExitToDos);
    EXPECT_EQ(t.Text(10, 25, 29), "An Undetected error occurred.");
    EXPECT_EQ(t.Read("SKY/AIRPORT/RUNWAY.DAT"), before);
  }
}

TEST_F(RunwayEntryTest, ZeroOrEscForTheCountReturnsWithTheTone) {
  for (const char* keys : {"0{Enter}", "{Esc}", "{Enter}", "8{Enter}"}) {
    SessionWithSettings t;
    InstallSampleWithoutDiagrams(t);
    t.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}d" + keys);
    EXPECT_EQ(CountTones(t.Tones(), 1600), 1) << keys;
    EXPECT_EQ(t.Text(4, 13, 20), "CHICAGO O'HARE INTL ") << keys;  // the record screen again
    EXPECT_FALSE(t.Exists("SKY/AIRPORT/RUNWAY.DAT")) << keys;
  }
}

TEST_F(RunwayEntryTest, TwoRunwaysAreStoredLongestFirst) {
  Enter("2{Enter}9{Enter}3000{Enter}36{Enter}6000{Enter}");
  // Two runways are moved into place on the graphics screen first; q leaves them where they lie.
  EXPECT_NE(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  // The file may exist by now, but it must not yet reach the end of record 10: nothing is stored
  // until the placing is finished.
  EXPECT_FALSE(s.Exists("SKY/AIRPORT/RUNWAY.DAT") && s.Read("SKY/AIRPORT/RUNWAY.DAT").size() >= 10 * 128);
  s.Type("q");
  EXPECT_EQ(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  std::string r = RunwayRecord(10);
  ASSERT_EQ(r.size(), 128u);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[1], 36);
  EXPECT_EQ(Int16(r, 2), 6000);
  // A tenth of the longest runway is 600. The first centre lies half of that to the east, x 300,
  // and the runway starts 3000 south of it. The second centre is at 900, and 1500 back to the west
  // gives -600.
  EXPECT_NEAR(Single(r, 4), 300.0f, 0.01f);
  EXPECT_NEAR(Single(r, 8), -3000.0f, 0.01f);
  EXPECT_EQ(r[12], 9);
  EXPECT_EQ(Int16(r, 13), 3000);
  EXPECT_NEAR(Single(r, 15), -600.0f, 0.01f);
  EXPECT_NEAR(Single(r, 19), 0.0f, 0.01f);
  // Storing record 10 in an empty file makes it ten records long, 1280 bytes.
  EXPECT_EQ(s.Read("SKY/AIRPORT/RUNWAY.DAT").size(), 10u * 128u);
  EXPECT_EQ(s.Text(4, 13, 20), "CHICAGO O'HARE INTL ");  // back on the record screen
}

TEST_F(RunwayEntryTest, PlacedRunwaysAreStoredWhereTheyWereMoved) {
  // 6000 feet first at (-2700, 0), then 3000 at (900, -1500); u five times and U move the first 150
  // north, n and L the second 100 west.
  Enter("2{Enter}9{Enter}6000{Enter}36{Enter}3000{Enter}uuuuuUnLq");
  ASSERT_EQ(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  std::string r = RunwayRecord(10);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[1], 9);
  // The first centre is at x 300, and half of 6000 back gives -2700, which the moves north leave
  // alone while y goes from 0 to 150. The second runway goes from 900 to 800 and keeps its y.
  EXPECT_NEAR(Single(r, 4), -2700.0f, 0.01f);
  EXPECT_NEAR(Single(r, 8), 150.0f, 0.01f);
  EXPECT_EQ(r[12], 36);
  EXPECT_NEAR(Single(r, 15), 800.0f, 0.01f);
  EXPECT_NEAR(Single(r, 19), -1500.0f, 0.01f);
}

TEST_F(RunwayEntryTest, SingleRunwayThirtySixLiesAcrossTheOrigin) {
  // A single runway has nothing to be placed against, so it is stored right after its length, with
  // no placing screen and no q. Its x is a tenth of its length.
  Enter("1{Enter}36{Enter}5000{Enter}");
  std::string r = RunwayRecord(10);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 36);
  EXPECT_EQ(Int16(r, 2), 5000);
  EXPECT_NEAR(Single(r, 4), 500.0f, 0.01f);
  EXPECT_NEAR(Single(r, 8), -2500.0f, 0.01f);
}

TEST_F(RunwayEntryTest, BadDirectionsAndLengthsAreAskedAgain) {
  Enter("1{Enter}0{Enter}37{Enter}{Enter}9{Enter}40000{Enter}0{Enter}{Enter}32767{Enter}");
  EXPECT_EQ(CountTones(s.Tones(), 1600), 6);
  std::string r = RunwayRecord(10);
  EXPECT_EQ(r[1], 9);
  EXPECT_EQ(Int16(r, 2), 32767);
}

TEST_F(RunwayEntryTest, EscInARunwayFieldStoresNothing) {
  for (const char* keys : {"2{Enter}{Esc}", "2{Enter}9{Enter}3000{Enter}36{Enter}{Esc}"}) {
    SessionWithSettings t;
    InstallSampleWithoutDiagrams(t);
    t.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}d" + keys);
    EXPECT_EQ(t.Read("SKY/AIRPORT/RUNWAY.DAT"), "") << keys;  // opened, never written
    EXPECT_EQ(t.Text(4, 13, 20), "CHICAGO O'HARE INTL ") << keys;
  }
}

TEST_F(RunwayEntryTest, ARedrawnDiagramKeepsTheBytesItDoesNotSet) {
  // Eleven records put one behind record 10 and nine before it, so a write that is too long or in
  // the wrong place changes a neighbour.
  std::string old(11 * 128, '\xAB');
  s.Write("SKY/AIRPORT/RUNWAY.DAT", old);
  Enter("1{Enter}18{Enter}2000{Enter}");
  std::string all = s.Read("SKY/AIRPORT/RUNWAY.DAT");
  ASSERT_EQ(all.size(), old.size());
  std::string r = RunwayRecord(10);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 18);
  // The count takes byte 0 and the first slot bytes 1 to 11, so the remaining 116 bytes start at
  // 12.
  EXPECT_EQ(r.substr(12), std::string(116, '\xAB'));  // slots 2-7 and bytes 78-127 as read
  EXPECT_EQ(all.substr(0, 9 * 128), old.substr(0, 9 * 128));
  EXPECT_EQ(all.substr(10 * 128), old.substr(10 * 128));
}

// Another program swaps the airport folder for another while SKRUNWAY runs, after SKRUNWAY has read
// (and kept) the diagrams: the diagram drawn next goes into the new folder's RUNWAY.DAT, beside its own
// records, and nothing of the old folder is written anywhere.
TEST_F(SkRunwayTest, AFolderSwappedUnderTheProgramGetsNothingOfTheOldFolder) {
  const std::filesystem::path sky = s.drive_c() / "SKY";
  const std::string old_diagrams = s.Read("SKY/AIRPORT/RUNWAY.DAT");
  ASSERT_GE(old_diagrams.size(), 10u * 128u);
  std::string new_diagrams = old_diagrams;
  for (std::size_t record : {3u, 9u, 11u}) {
    if (new_diagrams.size() >= record * 128) new_diagrams.replace((record - 1) * 128, 128, 128, '\x01');
  }
  s.InstallFolder(testing::AirportSampleDir(), "SKY/AIRPORT.NEW");
  s.Write("SKY/AIRPORT.NEW/RUNWAY.DAT", new_diagrams);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // old enough for the drive to keep them
  s.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}v");
  ASSERT_NE(s.machine().graphics.mode(), pc::VideoMode::kText80x25);  // O'Hare's diagram, read
  s.Type("n");
  std::filesystem::rename(sky / "AIRPORT", sky / "AIRPORT.OLD");
  std::filesystem::rename(sky / "AIRPORT.NEW", sky / "AIRPORT");
  s.Type(std::string(kSelect) + "10{Enter}d1{Enter}18{Enter}2000{Enter}");
  s.Finish();
  EXPECT_EQ(s.Read("SKY/AIRPORT.OLD/RUNWAY.DAT"), old_diagrams);
  const std::string now = s.Read("SKY/AIRPORT/RUNWAY.DAT");
  ASSERT_EQ(now.size(), new_diagrams.size());
  EXPECT_EQ(now.substr(0, 9 * 128), new_diagrams.substr(0, 9 * 128));
  EXPECT_EQ(now.substr(10 * 128), new_diagrams.substr(10 * 128));
  EXPECT_EQ(now[9 * 128], 1);       // O'Hare: one runway,
  EXPECT_EQ(now[9 * 128 + 1], 18);  // 18
}

TEST_F(RunwayEntryTest, ViewWithoutDataLeadsToTheEntryWithItsNotice) {
  s.Start("SKRUNWAY", std::string(kSelect) + "10{Enter}v");
  EXPECT_EQ(s.Row(3), Centered("Since we did not find the data for this file"));
  // The trailing blanks make this text 44 characters long like the one above it, so both lines
  // start in column 18.
  EXPECT_EQ(s.Row(4), Centered("You can enter the new runway data...        "));
  EXPECT_EQ(s.Row(5), Centered("CHICAGO O'HARE INTL, IL"));
  EXPECT_EQ(s.Attr(3, 18), 0x0B);
  // The notice trimmed the name, and the title shows it so.
  EXPECT_EQ(s.Row(1), Centered("Airport Runway Description Entry For CHICAGO O'HARE INTL, IL"));
}

TEST_F(RunwayEntryTest, ViewWithDataDrawsTheDiagramAndComesBack) {
  Enter("1{Enter}36{Enter}5000{Enter}");
  // Storing a single runway leads back to the menu bar, so the record can be selected again in the
  // same run. This time V finds data and draws it instead of opening the entry.
  s.Type(std::string(kSelect) + "10{Enter}v");
  ASSERT_NE(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  std::string title;
  for (int c = 0; c < 40; ++c) title += static_cast<char>(s.machine().graphics.TextAt(0, c).ch);
  EXPECT_EQ(title.substr(0, 9), "Airport #");
  EXPECT_NE(title.find("CHICAGO O'HARE INTL, IL"), std::string::npos);
  s.Type("n");
  EXPECT_EQ(s.machine().graphics.mode(), pc::VideoMode::kText80x25);
  EXPECT_EQ(s.Text(4, 13, 20), "CHICAGO O'HARE INTL ");
  // The prompts to view or draw are gone, so the choice made for this record has ended.
  EXPECT_EQ(s.Row(21), Blank(80));
}

}  // namespace
}  // namespace skykit::testing
