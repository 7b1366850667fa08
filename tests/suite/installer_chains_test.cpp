// The installer as the suite runs it: handing over to the main menu it installed, started from that
// menu's Setup & Utilities, and from disk 1's INSTALL command through the PC's command processor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "setup/installer_fixture.h"

namespace skykit::setup {
namespace {

TEST_F(InstallerTest, EndToEndInstallationFromTheThreeDisks) {
  UseDisks({BuiltDisks() / "HD1", BuiltDisks() / "HD2", BuiltDisks() / "HD3"});
  // Room for what the real disks write (each program file is the suite's executable).
  s_.machine().drives.SetFreeSpaceOverride('C', 2'000'000'000);
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Write("FS4/FS4.EXE", "MZ");
  std::string keys =
      std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 + kAnswersEga + kAutoInstall;
  auto end = s_.Run("SKSETUP", keys);
  // The installer hands over to SKMENU in C:\SKY, which reads the new settings and waits.
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_EQ(end.kind, testing::EndKind::kInputExhausted);
  EXPECT_EQ(s_.machine().drives.current_drive(), 'C');
  EXPECT_EQ(s_.machine().drives.CurrentDir(), "SKY");

  for (const char* program : {"SKSETUP", "SKACFTDB", "SKAIRDB", "SKPLAN", "SKCALC", "SKLINK", "SKFIND", "SKMENU",
                              "SKUTIL", "SKMODES", "SKRUNWAY", "SKMEMMGR", "SKSCHOOL", "SKLOGBK"}) {
    std::string file = std::string(program) + ".EXE";
    EXPECT_EQ(fs::file_size(s_.drive_c() / "SKY" / file), fs::file_size(BuiltDisks() / "HD1" / "SKSETUP.EXE")) << file;
  }
  // The packs are unpacked where they belong and then deleted.
  for (const char* f : {"AIRPORT.DAT", "RUNWAY.DAT", "IDENT.IDX"}) {
    EXPECT_EQ(s_.Read(std::string("SKY/AIRPORT/") + f), ReadHostFile(fs::path(SKYKIT_DISK_AIRPORT_PACK_DIR) / f)) << f;
  }
  for (const char* f :
       {"SKY/AIRPORT/RECORD.IDX", "SKY/AIRPORT/A.IDX", "SKY/AIRPORT/Z.IDX", "SKY/ADV/ADVLIST.TXT", "SKY/SKTXT1.CHP",
        "SKY/SKTXTG.CHP", "SKY/SKTEST.QST", "SKY/SKLOGBK.HLP", "FS4/SKDEMO1.MOD", "SKY/INSTALL.HLP"}) {
    EXPECT_TRUE(s_.Exists(f)) << f;
  }
  for (const char* f : {"SKY/AIRPORT/AIRPORT.EXE", "SKY/ADV/ADVSET1.EXE", "SKY/TEXTSET.EXE", "FS4/MODESET1.EXE"}) {
    EXPECT_FALSE(s_.Exists(f)) << f;
  }
  EXPECT_EQ(s_.Read("SKY/PARM.OVL"),
            "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
            "\"Baron VonFlightSim\",15,1,\"4\"\r\n"
            "\"EGA\",\"EPS\",\"LPT1:\"\r\n");

  // The aircraft data base with its dummy aircraft.
  std::string record_idx = s_.Read("SKY/AIRCRAFT/RECORD.IDX");
  ASSERT_EQ(record_idx.size(), 19'998u);
  EXPECT_EQ(record_idx.substr(0, 4), std::string("\x02\x00\x02\x00", 4));
  EXPECT_EQ(record_idx.find_first_not_of('\0', 4), std::string::npos);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string idx = s_.Read(std::string("SKY/AIRCRAFT/") + letter + ".IDX");
    EXPECT_EQ(idx, letter == 'S' ? std::string("\x02\x00\x02\x00", 4) : std::string("\x01\x00", 2)) << letter;
  }
  std::string aircraft = s_.Read("SKY/AIRCRAFT/AIRCRAFT.DAT");
  ASSERT_EQ(aircraft.size(), 472u);
  EXPECT_EQ(aircraft.substr(0, 236), std::string(236, ' '));
  EXPECT_EQ(aircraft.substr(236, 12), "SKYHAWK 172N");
  EXPECT_EQ(aircraft.substr(236 + 22, 5), "N1090");

  // The start-up mode in the simulator's directory, as prepared on the third disk.
  EXPECT_EQ(s_.Read("FS4/CF.FS4"), ReadHostFile(BuiltDisks() / "HD3" / "CF.FS4"));
  EXPECT_EQ(s_.Read("FS4/LAUNCH.MOD"), ReadHostFile(BuiltDisks() / "HD3" / "LAUNCH.MOD"));

  // SKMENU, started by the installer, starts each program of the installed tree. The facility locator
  // also wants the scenery designer's CONFIG.AD1 beside the simulator.
  fs::copy_file(testing::SourceDir() / "content/sim/CONFIG.AD1", s_.drive_c() / "FS4/CONFIG.AD1");
  const std::pair<const char*, const char*> menu_items[] = {
      {"{Enter}{Enter}", "SKRUNWAY"},
      {"{Enter}{Down}{Enter}", "SKFIND"},
      {"{Enter}{Down}{Down}{Enter}", "SKLOGBK"},
      {"{Enter}{Down}{Down}{Down}{Enter}", "SKSCHOOL"},
      // Files: what the installer's last screen points to; the installer itself was installed.
      {"{Right}{Enter}{Enter}", "SKSETUP"},
      {"{Right}{Enter}{Down}{Enter}", "SKUTIL"},
  };
  for (const auto& [item_keys, program] : menu_items) {
    SCOPED_TRACE(program);
    s_.machine().drives.SetCurrentDrive('C');
    s_.machine().drives.ChangeDir("C:\\SKY");
    auto run = s_.Run("SKMENU", item_keys);
    EXPECT_EQ(run.program, program);
  }
}

// Disk 1's INSTALL command, run through the PC's command processor as typed at the A:\> prompt:
// INSTALL,T hands the T on to SKSETUP, whichever the case.
TEST_F(InstallerTest, InstallCommandOnDiskOneTakesTheSwitch) {
  const SpaceCase cases[] = {
      {"INSTALL,T", 1'000, false},
      {"install,t", 1'000, false},
      {"INSTALL", 1'900'000, true},
      {"INSTALL", 1'900'001, false},
  };
  UseSmallDisks();
  ASSERT_TRUE(fs::exists(Disk(1) / "INSTALL.BAT"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args) + " " + std::to_string(c.free_bytes));
    testing::Session s;
    ReadyToInstall(s, static_cast<std::uint64_t>(c.free_bytes));
    auto end = s.Run(c.args, std::string(kContinue) + kInstall + "C");
    EXPECT_EQ(end.program, "SKSETUP");
    EXPECT_EQ(s.Row(11).find("If you actually have 1.9 mbytes, try typing INSTALL,T") != std::string::npos, c.refused);
    EXPECT_EQ(s.Exists("SKY/AIRCRAFT/RECORD.IDX"), !c.refused);
  }
}

// Started by SKMENU's Setup & Utilities in an installed \SKY, the installer's ways out lead back to
// the main menu, and only after the pilot has read "User Aborted".
TEST_F(InstallerTest, LeavingWhenStartedFromTheMainMenuReturnsThereAfterTheMessage) {
  const std::pair<std::string, const char*> ways_out[] = {
      {std::string(kContinue) + kQuit, "Quit"},
      {"A", "abort at the disclaimer"},
  };
  UseSmallDisks();
  for (const auto& [keys, way] : ways_out) {
    SCOPED_TRACE(way);
    testing::Session s;
    s.InstallSettings();
    s.InstallProgramFiles({"SKMENU.EXE", "SKSETUP.EXE"});
    s.MapDisks(disks_);
    s.Start("SKMENU", "{Right}{Enter}{Enter}" + keys);
    EXPECT_NE(s.Row(12).find("User Aborted"), std::string::npos) << s.Screen();
    EXPECT_NE(s.Row(14).find("Press any key to return to the SKYKIT main menu"), std::string::npos);
    s.Type(" ");
    EXPECT_NE(s.Screen().find("Runway Diagrams"), std::string::npos);
    EXPECT_EQ(s.Finish().program, "SKMENU");
  }
}

// From the main menu, SK-PREP of the drive it runs from removes the tree with its SKMENU: Quit then
// ended the suite at once, the "User Aborted" screen gone before it could be read. It waits for a key.
TEST_F(InstallerTest, QuitAfterSkPrepRemovedTheTreeItRunsFromWaitsForTheMessage) {
  UseSmallDisks();
  testing::Session s;
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE", "SKSETUP.EXE"});
  s.MapDisks(disks_);
  s.Start("SKMENU", std::string("{Right}{Enter}{Enter}") + kContinue + kPrep + "CC" + " " + kQuit);
  ASSERT_FALSE(s.Exists("SKY"));
  EXPECT_NE(s.Row(12).find("User Aborted"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Row(14).find("Press any key to return to DOS"), std::string::npos) << s.Screen();
  s.Type(" ");
  EXPECT_EQ(s.Finish().kind, testing::EndKind::kExitToDos);
}

// The demo's way: SKMENU on C:\SKY, the disks in the floppy drive and an empty second disk D: with a
// simulator directory. C: holds the suite already (the update notice); D: takes a new installation,
// which ends in D:\SKY's main menu.
TEST_F(InstallerTest, FromTheMainMenuInstallsOnASecondDrive) {
  UseSmallDisks();
  s_.InstallSettings();
  s_.InstallProgramFiles({"SKMENU.EXE", "SKSETUP.EXE"});
  const fs::path drive_d = s_.dir().path() / "D";
  fs::create_directories(drive_d / "FS4");
  std::ofstream(drive_d / "FS4" / "FS4.EXE") << "MZ";
  s_.machine().drives.Map('D', drive_d);
  s_.machine().drives.SetFreeSpaceOverride('D', 50'000'000);
  s_.machine().drives.SetCurrentDrive('C');
  s_.machine().drives.ChangeDir("C:\\SKY");
  s_.Start("SKMENU", std::string("{Right}{Enter}{Enter}") + kContinue + kInstall + "C");
  EXPECT_NE(s_.Row(7).find("Good! This is an UPDATE for a previous SKYKIT series."), std::string::npos);
  s_.Type(std::string(" ") + kInstall + "DAC" + "D:\\FS4{Enter}Y" + kDisks2And3 + kAnswersEga + kAutoInstall);
  EXPECT_TRUE(fs::exists(drive_d / "SKY" / "PARM.OVL"));
  EXPECT_TRUE(fs::exists(drive_d / "SKY" / "SKSETUP.EXE"));
  EXPECT_TRUE(fs::exists(drive_d / "FS4" / "LAUNCH.MOD"));
  EXPECT_NE(s_.Screen().find("Setup & Utilities"), std::string::npos);
  EXPECT_EQ(s_.machine().drives.current_drive(), 'D');
  // The installer installed there finds its instructions beside it.
  s_.Type(std::string("{Right}{Enter}{Enter}") + kContinue + kHelp);
  EXPECT_NE(s_.Row(2).find(" Installation Information "), std::string::npos) << s_.Screen();
  EXPECT_EQ(s_.Finish().program, "SKSETUP");
}

// As a pilot meets it: a transfer-only installation from the built disks (their packs and start-up
// files; small program files, as the suite runs its programs by name), the mode pack then unpacked
// by hand where it was put (\SKY\ADV), SK-PREP from the main menu's Setup & Utilities, and INSTALL
// SKYKIT again.
TEST_F(PrepTest, AfterATransferOnlyInstallationLeavesNoTreeAndInstallThenInstalls) {
  UseSmallDisks();
  const std::string transfer_only = std::string(kDriveSourceDisk1) + "{Enter}C" + kDisks2And3 + kAnswersEga + " ";
  auto first = s_.Run("SKSETUP", std::string(kContinue) + kInstall + transfer_only);
  ASSERT_EQ(first.program, "SKMENU");
  ASSERT_TRUE(s_.Exists("SKY/SKSETUP.EXE"));
  ASSERT_TRUE(s_.Exists("SKY/ADV/MODESET1.EXE"));
  ASSERT_TRUE(cp_.Run("CD \\SKY\\ADV").ok());
  ASSERT_TRUE(cp_.Run("MODESET1.EXE > NUL").ok());
  ASSERT_TRUE(s_.Exists("SKY/ADV/SKDEMO1.MOD"));

  s_.machine().drives.ChangeDir("C:\\SKY");
  s_.Start("SKMENU", std::string("{Right}{Enter}{Enter}") + kContinue + kPrep + "CC");
  EXPECT_NE(s_.Row(9).find("You may now install your new version of SKYKIT"), std::string::npos) << s_.Screen();
  EXPECT_FALSE(s_.Exists("SKY"));

  s_.Type(std::string(" {disk 1}") + kInstall + transfer_only);
  EXPECT_FALSE(ScreenHas("UPDATE"));
  EXPECT_TRUE(s_.Exists("SKY/PARM.OVL"));
  EXPECT_TRUE(s_.Exists("SKY/SKSETUP.EXE"));
  EXPECT_EQ(s_.Finish().program, "SKMENU");
}

}  // namespace
}  // namespace skykit::setup
