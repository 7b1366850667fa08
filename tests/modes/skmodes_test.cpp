// SKMODES headless on SKFIND's installation: the list and the decoded view, the start-up mode made as
// SKFIND's flight makes it, copy, rename and delete read back from the folder, files that are not
// modes never written, and a read-only CF.FS4 refused with nothing changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "locator/find_fixture.h"
#include "support/help_check.h"
#include "support/session.h"
#include "support/tones.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// A 600-byte file named like a mode, and a version 3 mode in the adventure folder.
const std::string kJunk = std::string(600, 'x');

std::string Version3Mode(const Session& s) { return s.Read("FS4/LAUNCH.MOD").substr(0, 518); }

// SKFIND's installation with three more files: MYMODE.MOD (a copy of LAUNCH.MOD), ZULU.MOD (not a
// mode) and the adventure folder's TRIP.MOD (a version 3 mode).
void InstallModes(Session& s) {
  InstallFind(s);
  s.Write("FS4/MYMODE.MOD", s.Read("FS4/LAUNCH.MOD"));
  s.Write("FS4/ZULU.MOD", kJunk);
  s.Write("SKY/ADV/TRIP.MOD", Version3Mode(s));
}

// The names in a folder of C:.
std::set<std::string> Folder(const Session& s, const std::string& relative) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(s.drive_c() / relative)) names.insert(e.path().filename().string());
  return names;
}

TEST(SkModes, ListsTheModesWithTheirDecodedViewAndTheNearestAirport) {
  Session s;
  InstallModes(s);
  s.Start("SKMODES");
  EXPECT_EQ(s.Row(1).substr(0, 22), " MODES:  Modes  Quit  ");
  EXPECT_EQ(s.Text(4, 2, 26), "LAUNCH.MOD   SIM start-up ");
  EXPECT_EQ(s.Text(5, 2, 26), "MYMODE.MOD   SIM          ");
  EXPECT_EQ(s.Text(6, 2, 27), "ZULU.MOD     SIM not a mode");
  EXPECT_EQ(s.Text(7, 2, 26), "TRIP.MOD     ADV          ");
  EXPECT_EQ(s.Attr(4, 2), 0x1F);  // the highlighted one
  // The sample LAUNCH.MOD as the codec decodes it (its own tests hold the encodings).
  EXPECT_EQ(s.Text(4, 34, 40), "File       C:\\FS4\\LAUNCH.MOD            ");
  EXPECT_EQ(s.Text(5, 34, 41), "Title      SKYKIT START MODE - MEIGS 36  ");
  EXPECT_EQ(s.Text(6, 34, 21), "North      17191.8000");
  EXPECT_EQ(s.Text(7, 34, 21), "East       16673.5000");
  EXPECT_EQ(s.Text(8, 34, 17), "Altitude   593 ft");
  EXPECT_EQ(s.Text(9, 34, 12), "Heading    0");
  EXPECT_EQ(s.Text(10, 34, 17), "ATIS       128.25");
  EXPECT_EQ(s.Text(13, 34, 14), "NDB        350");
  EXPECT_EQ(s.Text(14, 34, 17), "Aircraft   Cessna");
  // Meigs Field of the data base lies 1.4 grid units from the mode's position.
  EXPECT_EQ(s.Text(15, 34, 26), "Nearest    MEIGS FIELD, IL");
  EXPECT_EQ(s.Text(16, 34, 33), "           number 20, 0.2 nm away");
  EXPECT_EQ(s.Text(17, 34, 33), "Start-up   CF.FS4 names this mode");
  EXPECT_TRUE(Contains(s.Row(25), "S Start-up mode  C Copy  R Rename  D Delete"));
  s.Type("{Down}{Down}");
  EXPECT_EQ(s.Text(5, 34, 36), "Not a mode 600 bytes, not 518 or 526");
  s.Type("{Down}");
  EXPECT_EQ(s.Text(4, 34, 34), "File       C:\\SKY\\ADV\\TRIP.MOD    ");
  EXPECT_EQ(s.Text(14, 34, 19), "Aircraft   FS3 Mode");
  s.Finish();
}

// For each start-up file before the run: S and Y on LAUNCH.MOD (the first mode of the list) leave
// CF.FS4 and CF.BAK byte for byte as SKFIND's flight from Meigs leaves them.
TEST(SkModes, TheStartUpModeIsWrittenAsSkFindsFlightWritesIt) {
  struct Row {
    const char* why;
    const char* cf_fs4;
    const char* cf_bak;  // nullptr: none
  } rows[] = {
      {"the pilot's own mode goes to CF.BAK", "MYMODE  .,X\r\n", nullptr},
      {"an older CF.BAK is replaced", "MYMODE  .\r\n", "OLDMODE .\r\n"},
      {"a CF.FS4 without an item keeps the last CF.BAK", "", "OLDMODE .\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    auto prepare = [&r](Session& s) {
      InstallModes(s);
      s.Write("FS4/CF.FS4", r.cf_fs4);
      if (r.cf_bak) s.Write("FS4/CF.BAK", r.cf_bak);
    };
    Session flight;
    prepare(flight);
    // Meigs Field confirmed, both questions and the scenery's memory answered YES.
    ASSERT_EQ(flight.Run("SKFIND", "n20{Enter}yyy").program, "SKLINK");

    Session modes;
    prepare(modes);
    modes.Start("SKMODES", "S");
    EXPECT_TRUE(Contains(modes.Screen(), "Make LAUNCH.MOD the start-up mode?")) << modes.Screen();
    modes.Type("Y");
    EXPECT_EQ(modes.Read("FS4/CF.FS4"), flight.Read("FS4/CF.FS4"));
    EXPECT_EQ(modes.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
    EXPECT_EQ(modes.Read("FS4/CF.BAK"), flight.Read("FS4/CF.BAK"));
    EXPECT_EQ(modes.Text(4, 2, 26), "LAUNCH.MOD   SIM start-up ");
    EXPECT_TRUE(Contains(modes.Row(23), "LAUNCH.MOD is the start-up mode")) << modes.Screen();
    // Written beside and renamed over: no scratch file is left.
    for (const std::string& name : Folder(modes, "FS4")) EXPECT_NE(name.front(), '.') << name;
    modes.Finish();
  }
}

TEST(SkModes, AnotherModeBecomesTheStartUpModeAndAnAdventureModeIsCopiedFirst) {
  Session s;
  InstallModes(s);
  s.Start("SKMODES", "{Down}SN");  // MYMODE.MOD, then No: nothing changes
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
  EXPECT_FALSE(s.Exists("FS4/CF.BAK"));
  s.Type("SY");
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "MYMODE  .\r\n");
  EXPECT_EQ(s.Read("FS4/CF.BAK"), "LAUNCH  .\r\n");
  EXPECT_EQ(s.Text(5, 2, 26), "MYMODE.MOD   SIM start-up ");
  EXPECT_EQ(s.Text(4, 2, 26), "LAUNCH.MOD   SIM          ");
  // TRIP.MOD lives in the adventure folder: the simulator only starts from its own.
  s.Type("{End}S");
  EXPECT_TRUE(Contains(s.Screen(), "Copy TRIP.MOD into C:\\FS4\\ and make it the start-up mode?")) << s.Screen();
  s.Type("Y");
  EXPECT_EQ(s.Read("FS4/TRIP.MOD"), s.Read("SKY/ADV/TRIP.MOD"));
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "TRIP    .\r\n");
  EXPECT_EQ(s.Read("FS4/CF.BAK"), "MYMODE  .\r\n");
  s.Finish();
}

TEST(SkModes, CopyRenameAndDeleteWithTheFolderReadBack) {
  Session s;
  InstallModes(s);
  const std::string mode = s.Read("FS4/MYMODE.MOD");
  const std::set<std::string> before = Folder(s, "FS4");
  s.Start("SKMODES", "{Down}C");
  EXPECT_TRUE(Contains(s.Screen(), "Copy MYMODE.MOD as:")) << s.Screen();
  s.Type("chicago{Enter}");
  EXPECT_EQ(s.Read("FS4/CHICAGO.MOD"), mode);
  EXPECT_EQ(s.Read("FS4/MYMODE.MOD"), mode);
  std::set<std::string> now = before;
  now.insert("CHICAGO.MOD");
  EXPECT_EQ(Folder(s, "FS4"), now);
  EXPECT_EQ(s.Text(4, 2, 12), "CHICAGO.MOD ");  // listed first, and chosen
  EXPECT_EQ(s.Attr(4, 2), 0x1F);

  s.Type("Rmeigs{Enter}");
  now.erase("CHICAGO.MOD");
  now.insert("MEIGS.MOD");
  EXPECT_EQ(Folder(s, "FS4"), now);
  EXPECT_EQ(s.Read("FS4/MEIGS.MOD"), mode);
  EXPECT_TRUE(Contains(s.Row(23), "CHICAGO.MOD renamed MEIGS.MOD"));

  s.Type("DN");  // No: it stays
  EXPECT_EQ(Folder(s, "FS4"), now);
  s.Type("D");
  EXPECT_TRUE(Contains(s.Screen(), "Delete C:\\FS4\\MEIGS.MOD? It cannot be brought back.")) << s.Screen();
  s.Type("Y");
  EXPECT_EQ(Folder(s, "FS4"), before);
  EXPECT_TRUE(Contains(s.Row(23), "MEIGS.MOD deleted"));
  s.Finish();
}

TEST(SkModes, ANameTakenOrNotADosNameIsRefused) {
  Session s;
  InstallModes(s);
  const std::set<std::string> before = Folder(s, "FS4");
  s.Start("SKMODES", "{Down}Cmy.mod{Enter}");  // an extension is not typed
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_TRUE(Contains(s.Row(25), "1 to 8 letters or digits, no extension"));
  // Was: the window drawn again for the next try had lost its title and shadow.
  EXPECT_TRUE(Contains(s.Screen(), "[ New name ]")) << s.Screen();
  s.Type("{Esc}Claunch{Enter}");  // LAUNCH.MOD exists
  EXPECT_TRUE(Contains(s.Row(23), "C:\\FS4\\LAUNCH.MOD exists already: nothing was changed")) << s.Screen();
  EXPECT_EQ(Folder(s, "FS4"), before);
  EXPECT_EQ(s.Read("FS4/LAUNCH.MOD").substr(23, 9), "SKYKIT ST");
  s.Finish();
}

TEST(SkModes, AFileThatIsNotAModeIsNeverWritten) {
  for (const char* keys : {"S", "SY", "Cnewname{Enter}", "Rnewname{Enter}", "D", "DY"}) {
    SCOPED_TRACE(keys);
    Session s;
    InstallModes(s);
    const std::set<std::string> before = Folder(s, "FS4");
    s.Start("SKMODES", std::string("{Down}{Down}") + keys);  // ZULU.MOD
    EXPECT_EQ(s.Tones().front().freq_hz, 1600);
    EXPECT_TRUE(Contains(s.Screen(), "ZULU.MOD is not a mode: SKMODES leaves it as it is")) << s.Screen();
    EXPECT_FALSE(Contains(s.Screen(), "<Y>es"));
    EXPECT_EQ(s.Read("FS4/ZULU.MOD"), kJunk);
    EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
    EXPECT_EQ(Folder(s, "FS4"), before);
    s.Finish();
  }
}

TEST(SkModes, AReadOnlyStartUpFileIsRefusedWithTheErrorToneAndNothingChanged) {
  for (const char* read_only : {"FS4/CF.FS4", "FS4/CF.BAK"}) {
    SCOPED_TRACE(read_only);
    Session s;
    InstallModes(s);
    s.Write("FS4/CF.BAK", "OLDMODE .\r\n");
    ASSERT_EQ(::chmod((s.drive_c() / read_only).c_str(), 0444), 0);
    const std::set<std::string> before = Folder(s, "FS4");
    s.Start("SKMODES", "{Down}SY");
    EXPECT_THAT(s.Tones(), LastToneHz(1600));
    EXPECT_THAT(s.Tones(), LastToneTicks(0.6));
    EXPECT_TRUE(Contains(s.Row(23), "CF.FS4 or CF.BAK cannot be written: nothing was changed")) << s.Screen();
    EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
    EXPECT_EQ(s.Read("FS4/CF.BAK"), "OLDMODE .\r\n");
    EXPECT_EQ(Folder(s, "FS4"), before);
    EXPECT_EQ(s.Text(4, 2, 26), "LAUNCH.MOD   SIM start-up ");
    s.Finish();
  }
}

TEST(SkModes, HelpAndTheQuitMenu) {
  Session s;
  InstallModes(s);
  s.InstallProgramFiles({"SKMENU.EXE"});
  s.Start("SKMODES");
  ExpectHelpThenTheScreenBack(s, {"Help: Mode list (Esc returns)"});
  s.Type("{Esc}{Right}{Enter}");  // the menu bar, Quit
  EXPECT_TRUE(Contains(s.Row(3), "SKYKIT Main Menu")) << s.Screen();
  s.Type("{Enter}");  // SKMENU takes over
  EXPECT_EQ(s.end().program, "SKMENU") << s.Screen();
}

}  // namespace
}  // namespace skykit::testing
