// SKUTIL headless, screen by screen, with the files read back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airportdb/search.h"
#include "console/console.h"
#include "setup/setup_rules.h"
#include "support/case_name.h"
#include "support/host_faults.h"
#include "support/session.h"
#include "util/settings_rules.h"
#include "util/util_keys.h"

namespace skykit::testing {
namespace {

using namespace util_keys;

std::string Settings(const console::SuiteSettings& s) { return console::FormatSettings(s); }

class SkUtil : public ::testing::Test {
 protected:
  SkUtil() {
    s_.InstallSettings();
    s_.InstallContent("airports/sample", "SKY/AIRPORT");
  }
  std::string Parm() const { return s_.Read("SKY/PARM.OVL"); }
  Session s_;
};

// ---- The Settings form

TEST_F(SkUtil, TheFormShowsEveryItemAndSavesInTheInstallersFormat) {
  s_.Start("SKUTIL", kOpenPilot);
  EXPECT_EQ(s_.Text(4, 7, 48), "Your name ................  Baron VonFlightSim__");  // being edited
  EXPECT_EQ(s_.Text(10, 7, 36), "Simulator folder .........  C:\\FS4\\ ");
  EXPECT_EQ(s_.Text(19, 7, 44), "Aircraft folder ..........  C:\\SKY\\AIRCRAFT\\");
  EXPECT_EQ(s_.Attr(19, 35), 0x71);  // shown, not a field
  EXPECT_EQ(s_.Attr(4, 35), 0x1F);
  s_.Type(
      "{Ctrl+End}Amelia Earhart{Enter}{Ctrl+End}14{Enter}{Enter}{Ctrl+End}5{Enter}{Ctrl+End}c:\\fs4{Enter}"
      "{Ctrl+End}vga{Enter}{Ctrl+End}hpl{Enter}{Ctrl+End}lpt2{Enter}");
  EXPECT_EQ(s_.Text(25, 1, 36), "Your settings are saved in PARM.OVL.");
  console::SuiteSettings expected = setup::InstallerSettings("C:", "C:\\FS4\\", "5", "EGA", "HPL", "LPT2:");
  expected.user_name = "Amelia Earhart";
  expected.text_color = 14;
  EXPECT_EQ(Parm(), Settings(expected));
  EXPECT_TRUE(OnScreen(s_, "Good to see you, Amelia."));  // the main screen, read from the new settings
  s_.Finish();
}

TEST_F(SkUtil, ARefusedValueSoundsTheToneAndNamesTheAllowedValues) {
  s_.Start("SKUTIL", kOpenVideo);
  s_.Type("{Ctrl+End}MDA{Enter}");
  EXPECT_EQ(CountTones(s_.Tones(), 1600), 1);
  EXPECT_EQ(s_.Text(25, 1, 27), "Video card: CGA, EGA or VGA");
  EXPECT_EQ(s_.Attr(25, 1), 0x4F);
  EXPECT_EQ(s_.Text(12, 35, 3), "MDA");  // still being edited
  s_.Type("{Ctrl+End}VGA{F10}");
  EXPECT_EQ(Parm(), Settings(Session::DefaultSettings()));  // VGA is kept as EGA, as installed
  EXPECT_TRUE(OnScreen(s_, "Your settings are saved in PARM.OVL."));
  s_.Finish();
}

TEST_F(SkUtil, ASavedFormIsTheInstallersFileForTheSameAnswers) {
  s_.Start("SKUTIL", kOpenVideo);
  s_.Type("{Ctrl+End}CGA{Enter}{Ctrl+End}IBM{Enter}{Ctrl+End}LPT3:{Up}{Up}{Up}{Up}{Ctrl+End}3{Enter}");
  s_.Type("{F10}");
  EXPECT_EQ(Parm(), Settings(setup::InstallerSettings("C:", "C:\\FS4\\", "3", "CGA", "IBM", "LPT3:")));
  s_.Finish();
}

TEST_F(SkUtil, EscLeavesTheFileAsItWasWhateverWasTyped) {
  const std::string before = Parm();
  s_.Start("SKUTIL", kOpenPilot);
  s_.Type("{Ctrl+End}Somebody Else{Enter}{Ctrl+End}3{Enter}{Esc}");
  EXPECT_EQ(Parm(), before);
  EXPECT_TRUE(OnScreen(s_, "PARM.OVL is as it was."));
  s_.Finish();
}

TEST_F(SkUtil, TheSampleShowsTheColoursAsTheyAreChosen) {
  s_.Start("SKUTIL", kOpenPilot);
  EXPECT_EQ(s_.Text(7, 35, 24), " Welcome aboard, Baron! ");
  EXPECT_EQ(s_.Attr(7, 36), 0x1F);  // white on blue, as installed
  s_.Type("{Enter}{PgDn}");         // the text colour down to 14
  EXPECT_EQ(s_.Attr(7, 36), 0x1E);
  EXPECT_EQ(s_.Text(5, 35, 2), "14");
  s_.Type("{Enter}4{Enter}");  // a red background, taken on leaving the field
  EXPECT_EQ(s_.Attr(7, 36), 0x4E);
  EXPECT_EQ(Parm(), Settings(Session::DefaultSettings()));  // nothing saved yet
  s_.Type("{F10}");
  EXPECT_EQ(console::ParseSettings(Parm()).text_color, 14);
  EXPECT_EQ(console::ParseSettings(Parm()).background_color, 4);
  EXPECT_EQ(s_.Attr(25, 1), 0x4E);  // the status row in the pilot's new colours
  s_.Finish();
}

TEST_F(SkUtil, AFileTheDiskRefusesIsSaidAndLeftAsItWas) {
  const std::string before = Parm();
  s_.machine().drives.set_host_calls(Refusing(HostCall::kRename, "PARM.OVL"));
  s_.Start("SKUTIL", kOpenPilot);
  s_.Type("{Ctrl+End}Amelia{F10}");
  EXPECT_EQ(Parm(), before);
  EXPECT_TRUE(OnScreen(s_, "PARM.OVL could not be written: is the disk full or protected? It is as it was."));
  EXPECT_EQ(CountTones(s_.Tones(), 1600), 1);
  EXPECT_EQ(s_.Text(4, 35, 6), "Amelia");  // still on the form, nothing lost
  s_.Finish();
}

// ---- A missing or damaged PARM.OVL

TEST(SkUtilStartUp, AMissingFileIsWrittenWithTheInstallersSettingsAfterAsking) {
  Session s;
  s.Start("SKUTIL");
  EXPECT_TRUE(OnScreen(s, "There is no PARM.OVL in C:\\SKY\\, and every program"));
  EXPECT_TRUE(OnScreen(s, "<Y>es     <N>o     F1 Help"));
  EXPECT_FALSE(s.Exists("SKY/PARM.OVL"));
  s.Type("Y");
  EXPECT_EQ(s.Read("SKY/PARM.OVL"),
            console::FormatSettings(setup::InstallerSettings("C:", "C:\\SKY\\ADV\\", "4", "EGA", "EPS", "LPT1:")));
  EXPECT_TRUE(OnScreen(s, "Settings"));  // the form opens on the new file
  EXPECT_EQ(s.Text(4, 35, 18), "Baron VonFlightSim");
  s.Finish();

  Session no;
  EXPECT_EQ(no.Run("SKUTIL", "N").kind, EndKind::kExitToDos);
  EXPECT_FALSE(no.Exists("SKY/PARM.OVL"));
  EXPECT_TRUE(OnScreen(no, "No PARM.OVL was written."));
}

// A damaged PARM.OVL and how SKUTIL names its damage.
struct Damaged {
  const char* why;
  const char* bytes;
  const char* named;
};
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.why; }

class SkUtilDamaged : public ::testing::TestWithParam<Damaged> {};

TEST_P(SkUtilDamaged, ADamagedFileIsNamedKeptAsparmBadAndWrittenAnew) {
  const Damaged& row = GetParam();
  Session s;
  s.Write("SKY/PARM.OVL", row.bytes);
  s.Start("SKUTIL");
  EXPECT_TRUE(OnScreen(s, row.named)) << s.Screen();
  EXPECT_TRUE(OnScreen(s, "Keep it as PARM.BAD and write a new one"));
  s.Type("Y");
  EXPECT_EQ(s.Read("SKY/PARM.BAD"), row.bytes);
  EXPECT_EQ(s.Read("SKY/PARM.OVL"), console::FormatSettings(util::NewTreeSettings("C:\\SKY\\")));
  EXPECT_TRUE(OnScreen(s, "The damaged file is kept as PARM.BAD"));
  s.Finish();
}

INSTANTIATE_TEST_SUITE_P(
    SkUtilStartUp, SkUtilDamaged,
    ::testing::Values(Damaged{"one item", "\"C:\\SKY\\\"\r\n", "PARM.OVL cannot be read: it holds 1 of its 12 items."},
                      Damaged{"empty", "", "PARM.OVL cannot be read: it holds none of its 12 items."},
                      Damaged{
                          "no colour number",
                          "\"C:\\SKY\\\",\"A\",\"B\",\"C\",\"D\",\"N\",99999,1,\"4\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n",
                          "PARM.OVL cannot be read: its text colour \"99999\" is no colour number."}),
    ByWhy());

TEST(SkUtilStartUp, AnEarlierParmBadIsNeverOverwritten) {
  Session s;
  s.Write("SKY/PARM.OVL", "damaged");
  s.Write("SKY/PARM.BAD", "the first damaged one");
  s.Start("SKUTIL");
  EXPECT_TRUE(OnScreen(s, "Keep it as PARM.BA1 and write a new one"));
  s.Type("Y");
  EXPECT_EQ(s.Read("SKY/PARM.BAD"), "the first damaged one");
  EXPECT_EQ(s.Read("SKY/PARM.BA1"), "damaged");
  s.Finish();

  Session no;
  no.Write("SKY/PARM.OVL", "damaged");
  EXPECT_EQ(no.Run("SKUTIL", "n").kind, EndKind::kExitToDos);
  EXPECT_EQ(no.Read("SKY/PARM.OVL"), "damaged");
  EXPECT_FALSE(no.Exists("SKY/PARM.BAD"));
}

TEST(SkUtilStartUp, AWrongVersionOpensNoWarningButIsNamedInTheForm) {
  Session s;
  console::SuiteSettings settings = Session::DefaultSettings();
  settings.sim_version = "9";
  s.InstallSettings(settings);
  s.Start("SKUTIL", kOpenPilot);
  EXPECT_EQ(s.Text(25, 1, 35), "Flight Simulator version: 3, 4 or 5");
  s.Type("4{F10}");
  EXPECT_EQ(s.Read("SKY/PARM.OVL"), console::FormatSettings(Session::DefaultSettings()));
  s.Finish();
}

// ---- Data bases

TEST_F(SkUtil, TheCheckListsWhatIsWrongAndChangesNothing) {
  s_.Write("SKY/AIRPORT/C.IDX", std::string("\x01\x00", 2));
  const std::string record_idx = s_.Read("SKY/AIRPORT/RECORD.IDX");
  s_.Start("SKUTIL", kCheckAirports);
  EXPECT_TRUE(OnScreen(s_, "The airport data base in C:\\SKY\\AIRPORT\\: 44 records, 42 airports.")) << s_.Screen();
  EXPECT_TRUE(OnScreen(s_, "C.IDX: airport 8 (CHICAGO EXECUTIVE) is missing from it (and 4 more)"));
  s_.Type("{Esc}");
  EXPECT_TRUE(OnScreen(s_, "1 finding in the airport data base."));
  EXPECT_EQ(s_.Attr(25, 1), 0x4F);
  EXPECT_EQ(s_.Read("SKY/AIRPORT/C.IDX"), std::string("\x01\x00", 2));
  EXPECT_EQ(s_.Read("SKY/AIRPORT/RECORD.IDX"), record_idx);
  s_.Type(kCheckAircraft);
  EXPECT_TRUE(OnScreen(s_, "AIRCRAFT.DAT: it is missing, and RECORD.IDX too")) << s_.Screen();
  s_.Finish();
}

TEST_F(SkUtil, ARebuildAsksThenMendsAndTheCheckIsClean) {
  const std::string c_idx = s_.Read("SKY/AIRPORT/C.IDX");
  s_.Write("SKY/AIRPORT/C.IDX", std::string("\x01\x00", 2));
  s_.Start("SKUTIL", kRebuildAirports);
  EXPECT_TRUE(OnScreen(s_, "1 finding in the airport data base in C:\\SKY\\AIRPORT\\."));
  s_.Type("N");
  EXPECT_EQ(s_.Read("SKY/AIRPORT/C.IDX"), std::string("\x01\x00", 2));
  EXPECT_TRUE(OnScreen(s_, "The airport data base is as it was."));
  s_.Type(std::string(kRebuildAirports) + "Y");
  EXPECT_TRUE(OnScreen(s_, "Written anew: C.IDX"));
  EXPECT_TRUE(OnScreen(s_, "The airport data base is in order now."));
  EXPECT_EQ(s_.Read("SKY/AIRPORT/C.IDX"), c_idx);
  s_.Type("{Esc}");
  EXPECT_TRUE(OnScreen(s_, "The airport data base is rebuilt and in order."));
  s_.Type(kRebuildAirports);
  EXPECT_TRUE(OnScreen(s_, "The airport data base is in order: there is nothing to rebuild."));
  s_.Finish();
}

// A rebuild stopped after any of its writes (the disk refuses every rename from then on, as a kill
// would leave it) leaves each file old or new; the readers find every airport they find whole or
// none, and the next rebuild finishes the work.
TEST_F(SkUtil, ARebuildCutShortAtAnyFileLeavesADataBaseTheReadersAccept) {
  const std::string dir = "SKY/AIRPORT/";
  const std::string c_idx = s_.Read(dir + "C.IDX");
  for (int allowed = 0; allowed < 3; ++allowed) {
    SCOPED_TRACE(std::to_string(allowed) + " files written before the cut");
    SessionWithSettings s;
    s.InstallContent("airports/sample", "SKY/AIRPORT");
    s.Write(dir + "C.IDX", std::string("\x01\x00", 2));
    // Three files to mend: RECORD.IDX (airport 9 past the file), C.IDX, IDENT.IDX (an entry of nothing).
    std::string numbers = s.Read(dir + "RECORD.IDX");
    numbers[16] = '\x70';
    numbers[17] = '\x17';
    s.Write(dir + "RECORD.IDX", numbers);
    std::string idents = s.Read(dir + "IDENT.IDX");
    s.Write(dir + "IDENT.IDX", idents + "ZZZZ  " + std::string("\x10\x27", 2));
    pc::HostFileCalls calls = pc::HostFileCalls::System();
    auto renames = std::make_shared<int>(0);
    calls.rename = [renames, allowed, next = calls.rename](const char* from, const char* to) {
      if ((*renames)++ >= allowed) {
        errno = EIO;
        return -1;
      }
      return next(from, to);
    };
    s.machine().drives.set_host_calls(calls);
    s.Start("SKUTIL", std::string(kRebuildAirports) + "Y");
    EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
    s.Finish();
    const bool record_written = allowed >= 1, letter_written = allowed >= 2;
    EXPECT_EQ(s.Read(dir + "RECORD.IDX") == numbers, !record_written);
    EXPECT_EQ(s.Read(dir + "C.IDX") == c_idx, letter_written);
    EXPECT_EQ(s.Read(dir + "IDENT.IDX"), idents + "ZZZZ  " + std::string("\x10\x27", 2));

    s.machine().drives.set_host_calls(pc::HostFileCalls::System());
    pc::Machine reader;
    reader.drives.Map('C', s.drive_c());
    console::Console c(reader);
    const airportdb::AirportFiles files(c, "C:\\SKY\\AIRPORT\\");
    airportdb::AirportRecord record;
    EXPECT_EQ(files.LoadAirport(9, record, airportdb::NamePeriods::kKeep), record_written);
    if (record_written) {
      EXPECT_EQ(record.name(), "CHICAGO MIDWAY INTL ");
    }
    airportdb::SearchState state;
    airportdb::SearchAirports(files, airportdb::kRunwaySearch, "CHICAG", state, record);
    EXPECT_EQ(state.match_count, letter_written ? 4 : 0);

    s.Start("SKUTIL", std::string(kRebuildAirports) + "Y");
    EXPECT_TRUE(OnScreen(s, "The airport data base is in order now.")) << s.Screen();
    s.Finish();
  }
}

// ---- Simulator

TEST_F(SkUtil, RestoreNamesBothModesAndPutsTheSavedOneBack) {
  s_.Write("FS4/CF.FS4", "LAUNCH  .\r\n");
  s_.Write("FS4/CF.BAK", "MYMODE  .\r\n");
  s_.Start("SKUTIL", kRestore);
  EXPECT_TRUE(OnScreen(s_, "CF.FS4 in C:\\FS4\\ names \"LAUNCH  .\" now;")) << s_.Screen();
  EXPECT_TRUE(OnScreen(s_, "CF.BAK keeps \"MYMODE  .\", the mode before it."));
  s_.Type("N");
  EXPECT_EQ(s_.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
  s_.Type(std::string(kRestore) + "Y");
  EXPECT_EQ(s_.Read("FS4/CF.FS4"), "MYMODE  .\r\n");
  EXPECT_EQ(s_.Read("FS4/CF.BAK"), "MYMODE  .\r\n");
  EXPECT_TRUE(OnScreen(s_, "The simulator starts with \"MYMODE  .\" again."));
  s_.Type(kRestore);
  EXPECT_TRUE(OnScreen(s_, "CF.FS4 names \"MYMODE  .\" already: nothing to restore."));
  s_.Finish();
}

TEST_F(SkUtil, RestoreWithoutABackupSaysSo) {
  s_.Write("FS4/CF.FS4", "LAUNCH  .\r\n");
  s_.Start("SKUTIL", kRestore);
  EXPECT_TRUE(OnScreen(s_, "There is no C:\\FS4\\CF.BAK: no start-up mode to restore."));
  EXPECT_EQ(CountTones(s_.Tones(), 100), 1);
  EXPECT_EQ(s_.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
  s_.Finish();
}

TEST(SkUtilPrinter, OnePageInThePrintersOwnCodes) {
  const struct {
    const char* printer;
    const char* video;
    std::string starts;
    std::string has;
    std::string ends;
  } rows[] = {
      {"EPS", "EGA", "SKYKIT PRINTER TEST\r\n", std::string("\x1BK\x5E\x01", 4),
       "\x1B"
       "A\x0C\x0C"},
      {"IBM", "CGA", "SKYKIT PRINTER TEST\r\n", std::string("\x1BK\x90\x01", 4),
       "\x1B"
       "A\x0C\x1B"
       "2\x0C"},
      {"HPL", "EGA",
       "\x1B"
       "ESKYKIT PRINTER TEST\r\n",
       "\x1B*b69W",
       "\x1B*rB\x1B"
       "E\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.printer);
    Session s;
    console::SuiteSettings settings = Session::DefaultSettings();
    settings.printer_type = row.printer;
    settings.video_card = row.video;
    s.InstallSettings(settings);
    s.Start("SKUTIL", kPrinterTest);
    const std::string page = s.Printer(1);
    EXPECT_EQ(page.substr(0, row.starts.size()), row.starts);
    EXPECT_NE(page.find(row.has), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - row.ends.size()), row.ends);
    EXPECT_TRUE(OnScreen(s, std::string("A test page went to your ") + row.printer + " printer on LPT1:."));
    EXPECT_FALSE(s.machine().graphics.graphics());  // back on the text screen
    s.Finish();
  }
}

TEST(SkUtilPrinter, APrinterThatIsNotReadyGetsTheNoticeAndNothing) {
  SessionWithSettings s;
  s.machine().printers.Unmap(1);
  s.Start("SKUTIL", kPrinterTest);
  EXPECT_EQ(CountTones(s.Tones(), 100), 1);
  EXPECT_TRUE(OnScreen(s, "Your printer on LPT1: isn't ready: nothing was printed."));
  s.Finish();
}

// ---- Help and the way out

TEST(SkUtilHelp, F1ShowsTheHelpOfEachScreenAndEscReturnsToIt) {
  const struct {
    const char* screen;
    bool settings;  // PARM.OVL installed
    std::string keys;
    const char* help;
    const char* back;  // what the screen shows again after Esc
  } rows[] = {
      {"the main menu", true, "{F1}", "SKUTIL is where you change your settings after installing SKYKIT,",
       "Setup & Utilities"},
      {"the Settings form", true, "{Enter}{Enter}{F1}",
       "Type a value and press Enter for the next field; Up and Down move", "Your name ......"},
      {"the question for a missing PARM.OVL", false, "{F1}",
       "Every SKYKIT program reads its settings from PARM.OVL in the home", "Write one for this tree"},
      {"the question for a damaged PARM.OVL", true, "{F1}",
       "PARM.OVL is there, but the SKYKIT programs cannot read it: the", "Keep it as PARM.BAD"},
      {"the question of a rebuild", true, std::string(kRebuildAirports) + "{F1}",
       "A data base is a file of records with indexes beside it: RECORD.IDX", "Rebuild now?"},
      {"the question of Restore Start-up Mode", true, std::string(kRestore) + "{F1}",
       "When SKFIND sends you flying it makes LAUNCH.MOD the simulator's", "the start-up mode again?"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.screen);
    Session s;
    if (row.settings) s.InstallSettings();
    if (std::string(row.screen).find("damaged") != std::string::npos) s.Write("SKY/PARM.OVL", "damaged");
    s.InstallContent("airports/sample", "SKY/AIRPORT");
    s.Write("SKY/AIRPORT/C.IDX", std::string("\x01\x00", 2));
    s.Write("FS4/CF.FS4", "LAUNCH  .\r\n");
    s.Write("FS4/CF.BAK", "MYMODE  .\r\n");
    s.Start("SKUTIL", row.keys);
    EXPECT_TRUE(OnScreen(s, row.help)) << s.Screen();
    s.Type("{Esc}");
    EXPECT_FALSE(OnScreen(s, row.help));
    EXPECT_TRUE(OnScreen(s, row.back)) << s.Screen();
    s.Finish();
  }
}

TEST_F(SkUtil, QuitReturnsToTheMainMenuOrToDos) {
  s_.InstallProgramFiles({"SKMENU.EXE"});
  s_.Start("SKUTIL", "{Left}{Enter}{Enter}");
  EXPECT_EQ(s_.Finish().program, "SKMENU");
  SessionWithSettings dos;
  EXPECT_EQ(dos.Run("SKUTIL", "{Left}{Enter}{Down}{Enter}").kind, EndKind::kExitToDos);
}

}  // namespace
}  // namespace skykit::testing
