// SKSETUP run as a pilot would: from the distribution disks in drive A:, into an empty C: drive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/files.h"
#include "pc/ascii.h"
#include "pc/command_processor.h"
#include "pc/keys.h"
#include "setup/installer_fixture.h"
#include "support/case_name.h"
#include "support/host_faults.h"
#include "support/planted_links.h"
#include "support/session.h"
#include "support/small_filesystem.h"

namespace skykit::setup {
namespace {

using testing::HostCall;
using testing::HostCallName;
using testing::LastToneHz;
using testing::LastToneTicks;
using testing::Refusing;

constexpr double kErrorTones[] = {1600, 1000, 1600};

// The disks' program files were links to the host's skykit executable (42 MB in a debug build), so
// every installation, the demo's first among them, copied fourteen of them: 590 MB for a suite whose
// installer asks for 1.9 MB. The PC starts a program by its file's name; the file is a small stub.
TEST(BuiltDisks, ProgramFilesAreSmallStubsNotCopiesOfTheHostExecutable) {
  int programs = 0;
  for (const char* hd : {"HD1", "HD2", "HD3"}) {
    for (const auto& e : fs::directory_iterator(BuiltDisks() / hd)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("SK", 0) != 0 || e.path().extension() != ".EXE") continue;
      ++programs;
      EXPECT_LT(fs::file_size(e.path()), 1024u) << hd << "/" << name;
      EXPECT_EQ(ReadHostFile(e.path()).substr(0, 2), "MZ") << hd << "/" << name;
    }
  }
  EXPECT_EQ(programs, 14);
}

TEST_F(InstallerTest, OneMergedFolderAsDriveAServesEveryPrompt) {
  UseSmallDisks();
  fs::path merged = s_.dir().path() / "ALL";
  fs::create_directories(merged);
  for (int n = 1; n <= 3; ++n) {
    for (const auto& e : fs::directory_iterator(Disk(n))) fs::copy_file(e.path(), merged / e.path().filename());
  }
  UseDisks({merged});
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Write("FS4/FS4.EXE", "MZ");
  auto end = s_.Run(
      "SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + "CC" + kAnswersEga + kAutoInstall);
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_TRUE(s_.Exists("SKY/SKLOGBK.EXE"));
  EXPECT_TRUE(s_.Exists("FS4/LAUNCH.MOD"));
}

TEST_F(InstallerTest, FreeSpaceTestAndItsSwitch) {
  const SpaceCase cases[] = {
      {"INSTALL", 1'900'000, true}, {"INSTALL", 1'900'001, false}, {"INSTALL,T", 1'000, false},
      {"install,t", 1'000, false},  {"INSTALL,X", 1'000, true},
  };
  UseSmallDisks();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args) + " " + std::to_string(c.free_bytes));
    testing::Session s;
    ReadyToInstall(s, static_cast<std::uint64_t>(c.free_bytes));
    auto end = s.Run("SKSETUP", std::string(kContinue) + kInstall + "C", c.args);
    if (c.refused) {
      EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
      EXPECT_EQ(s.Row(10).find("There may be a DOS problem accessing your drive C:") != std::string::npos, true);
      EXPECT_EQ(s.Row(11).find("If you actually have 1.9 mbytes, try typing INSTALL,T") != std::string::npos, true);
      EXPECT_FALSE(s.Exists("SKY"));
    } else {
      EXPECT_EQ(end.kind, testing::EndKind::kInputExhausted);
      EXPECT_NE(s.Row(11).find("Which FLOPPY drive will you use to INSTALL (A or B)"), std::string::npos);
      EXPECT_TRUE(s.Exists("SKY/AIRCRAFT/RECORD.IDX"));
    }
  }
}

TEST_F(InstallerTest, TypedPathIsCleanedAndThePackUnpacksThere) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "  c:\\fs4{Enter}");
  EXPECT_NE(s_.Row(12).find("C:\\FS4\\"), std::string::npos);
  EXPECT_NE(s_.Row(14).find("Is this correct Y-N?"), std::string::npos);
  s_.Type("Y");
  EXPECT_NE(s_.Row(11).find("Insert your HD diskette #2 into Drive A:\\"), std::string::npos);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("FS4/SKDEMO1.MOD"));
  EXPECT_FALSE(s_.Exists("FS4/MODESET1.EXE"));
  const auto& h = cp_.history();
  auto cd = std::find(h.begin(), h.end(), "CD\\FS4");
  ASSERT_NE(cd, h.end());
  ASSERT_NE(cd + 1, h.end());
  EXPECT_EQ(*(cd + 1), "C:\\FS4\\MODESET1.EXE > NUL");
}

TEST_F(InstallerTest, PathWithoutDriveIsRefusedWithTheLowTone) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "FS4{Enter}");
  EXPECT_TRUE(LastToneIs(50, 2));
  // Asked again, with an empty field.
  EXPECT_NE(s_.Row(11).find("Please enter the COMPLETE path to your"), std::string::npos);
  EXPECT_EQ(s_.Text(13, 20, 34), std::string(34, '_'));
  s_.Finish();
}

TEST_F(InstallerTest, OtherDriveGivesTheCrossingNoticeAndOkTransfers) {
  UseSmallDisks();
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "D:\\FS4{Enter}Y");
  EXPECT_NE(s_.Row(11).find("Sorry, we can not cross DRIVES during install."), std::string::npos);
  EXPECT_NE(s_.Row(16).find("<O>K           <R>e-enter path"), std::string::npos);
  s_.Type(std::string("O") + kDisks2And3 + kAnswersEga + " ");
  s_.Finish();
  EXPECT_TRUE(s_.Exists("SKY/ADV/MODESET1.EXE"));  // transferred, not unpacked
  EXPECT_FALSE(s_.Exists("SKY/ADV/SKDEMO1.MOD"));
  auto settings = console::ParseSettings(s_.Read("SKY/PARM.OVL"));
  EXPECT_EQ(settings.simulator_dir, "C:\\SKY\\ADV\\");
  // The transfer-only rule: the reminder is shown, the offer is not.
  EXPECT_FALSE(s_.Exists("SKY/ADV/CF.FS4"));
}

TEST_F(InstallerTest, EmptyPathAndCopyTransfersToTheAdventureDirectory) {
  UseSmallDisks();
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "{Enter}");
  EXPECT_NE(s_.Row(16).find("<C>opy/Updating Only    <R>e-enter path"), std::string::npos);
  s_.Type("C");
  EXPECT_NE(s_.Row(11).find("Insert your HD diskette #2 into Drive A:\\"), std::string::npos);
  // The copying goes on over the backdrop; nothing of the dialogue's text is left around its windows.
  for (int row : {2, 16, 20, 22}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(s_.Text(row, 1, 3), "\u256c\u256c\u256c");
    EXPECT_EQ(s_.Attr(row, 1), 0xF1);
  }
  EXPECT_EQ(s_.Screen().find("<C>opy/Updating Only"), std::string::npos);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("SKY/ADV/MODESET1.EXE"));
}

TEST_F(InstallerTest, ExistingTreeGivesTheUpdateNoticeAndCreatesNothing) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "SKY");
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + "C");
  EXPECT_NE(s_.Row(7).find("Good! This is an UPDATE for a previous SKYKIT series."), std::string::npos);
  EXPECT_NE(s_.Row(18).find("Press Any Key"), std::string::npos);
  EXPECT_TRUE(LastToneIs(100, 2));
  s_.Type(" ");
  // Back in the menu, at the start drive.
  EXPECT_NE(s_.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
  EXPECT_EQ(s_.machine().drives.current_drive(), 'A');
  s_.Finish();
  EXPECT_TRUE(fs::is_empty(s_.drive_c() / "SKY"));
}

struct NoticeCase {
  const char* file;
  int disk;
  const char* keys;  // after the first disk prompt
  int first_row;
  const char* first;
  const char* second;  // "" when the notice has one line
};

TEST_F(InstallerTest, MissingFileNoticesNameBothDiskSeries) {
  const NoticeCase cases[] = {
      {"SKSETUP.EXE", 1, "", 13, "Place Disk #1 in drive A:\\", ""},
      {"AIRPORT.EXE", 1, "", 13, "Place Disk #1 in drive A:\\", ""},
      {"SKAIRDB.EXE", 1, "{Enter}C", 11, "Place Disk #2 in drive A:\\", "Or, HD Disk #1 in drive A:\\"},
      {"SKCALC.EXE", 2, "{Enter}C{disk 2}C", 11, "Place Disk #3 in drive A:\\", "Or, HD Disk #2 in drive A:\\"},
      {"SKUTIL.EXE", 2, "{Enter}C{disk 2}C", 11, "Place Disk #4 in drive A:\\", "Or, HD Disk #2 in drive A:\\"},
      {"SKRUNWAY.EXE", 3, "{Enter}C{disk 2}C{disk 3}C", 11, "Place Disk #5 in drive A:\\",
       "Or, HD Disk #3 in drive A:\\"},
      {"SKLOGBK.EXE", 3, "{Enter}C{disk 2}C{disk 3}C", 11, "Place Disk #6 in drive A:\\",
       "Or, HD Disk #3 in drive A:\\"},
  };
  UseSmallDisks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing::Session s;
    fs::path moved = s_.dir().path() / c.file;
    fs::rename(Disk(c.disk) / c.file, moved);
    ReadyToInstall(s);
    s.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + c.keys);
    EXPECT_NE(s.Row(c.first_row).find(c.first), std::string::npos) << s.Screen();
    if (*c.second) {
      EXPECT_NE(s.Row(12).find(c.second), std::string::npos);
    }
    EXPECT_NE(s.Row(14).find("Continue Y-N"), std::string::npos);
    EXPECT_NE(s.Row(9).find(" NOTICE! "), std::string::npos);
    EXPECT_THAT(s.Tones(), LastToneHz(500));
    s.Type("N");  // gives up: back to the menu
    EXPECT_NE(s.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
    s.Finish();
    fs::rename(moved, Disk(c.disk) / c.file);
  }
}

TEST_F(InstallerTest, NoticeYesStartsTheGroupAgain) {
  UseSmallDisks();
  fs::remove(Disk(2) / "SKCALC.EXE");
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "{Enter}C{disk 2}C");
  EXPECT_NE(s_.Row(11).find("Place Disk #3 in drive A:\\"), std::string::npos);
  std::ofstream(Disk(2) / "SKCALC.EXE") << "MZ";
  s_.Type("Y");
  EXPECT_TRUE(s_.Exists("SKY/SKPLAN.EXE"));
  EXPECT_TRUE(s_.Exists("SKY/SKCALC.EXE"));
  EXPECT_NE(s_.Row(11).find("Insert your HD diskette #3 into Drive A:\\"), std::string::npos);
  s_.Finish();
}

TEST_F(InstallerTest, PackMissingFromItsDiskIsNotedAndTheInstallationGoesOn) {
  UseSmallDisks();
  fs::remove(Disk(1) / "ADVSET1.EXE");
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "{Enter}C");
  EXPECT_NE(s_.Row(18).find("ADVSET1.EXE is not on this disk."), std::string::npos);
  EXPECT_NE(s_.Row(11).find("Insert your HD diskette #2 into Drive A:\\"), std::string::npos);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("SKY/SKAIRDB.EXE"));
}

TEST_F(InstallerTest, FileThatCannotBeCopiedIsNotedAndTheInstallationGoesOn) {
  UseSmallDisks();
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "{Enter}C");
  // Something already stands where the program file would go.
  fs::create_directory(s_.drive_c() / "SKY" / "SKCALC.EXE");
  s_.Type("{disk 2}C");
  EXPECT_NE(s_.Row(18).find("SKCALC.EXE could not be copied."), std::string::npos);
  EXPECT_NE(s_.Row(20).find("The installation goes on without it."), std::string::npos);
  EXPECT_NE(s_.Row(11).find("Insert your HD diskette #3 into Drive A:\\"), std::string::npos);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("SKY/SKPLAN.EXE"));
  EXPECT_TRUE(s_.Exists("SKY/SKLINK.EXE"));
}

// --- a disk that refuses: each failure named at the end, never "Successfully Completed" -----------------

constexpr const char* kUsersMode = "MYMODE  .\r\n";

// A host call the disk refuses during a whole installation, and what the last screen names for it.
struct RefusedCall {
  const char* host_file;  // the file whose host call is refused
  HostCall refused;
  const char* named;  // what the end names
};
void PrintTo(const RefusedCall& r, std::ostream* os) {
  *os << HostCallName(r.refused) << " refused for " << r.host_file;
}
std::string RefusedCallName(const ::testing::TestParamInfo<RefusedCall>& info) {
  return testing::CaseName(std::string(info.param.host_file) + " " + HostCallName(info.param.refused));
}

class InstallerRefused : public InstallerTest, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(InstallerRefused, EachFileTheDiskRefusesIsNamedAtTheEndInsteadOfSuccess) {
  const RefusedCall& r = GetParam();
  UseSmallDisks();
  testing::Session s;
  pc::CommandProcessor cp{s.machine().drives};
  s.machine().set_command_processor(&cp);
  ReadyToInstall(s);
  s.Write("FS4/FS4.EXE", "MZ");
  s.Write("FS4/CF.FS4", kUsersMode);  // the pilot's own start-up mode, kept if the new one fails
  s.Write("FS4/LAUNCH.MOD", std::string(526, 'u'));
  s.machine().drives.set_host_calls(Refusing(r.refused, r.host_file));
  auto end = s.Run("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 +
                                  kAnswersEga + kAutoInstall);
  s.machine().set_command_processor(nullptr);
  EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
  const std::string screen = s.Screen();
  EXPECT_NE(screen.find("SKYKIT Installation NOT Completed"), std::string::npos) << screen;
  EXPECT_NE(screen.find(r.named), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Successfully Completed"), std::string::npos);
  // The pilot's own files that a refused copy would have replaced stand as they were.
  const std::string file = r.host_file;
  if (file == "CF.FS4") {
    EXPECT_EQ(s.Read("FS4/CF.FS4"), kUsersMode);
  } else if (file == "LAUNCH.MOD") {
    EXPECT_EQ(s.Read("FS4/LAUNCH.MOD"), std::string(526, 'u'));
  } else if (file == "PARM.OVL") {
    EXPECT_FALSE(s.Exists("SKY/PARM.OVL"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    InstallerTest, InstallerRefused,
    ::testing::Values(RefusedCall{"PARM.OVL", HostCall::kWrite, "PARM.OVL"},
                      RefusedCall{"SKCALC.EXE", HostCall::kSync, "SKCALC.EXE"},
                      RefusedCall{"CF.FS4", HostCall::kClose, "CF.FS4"},
                      RefusedCall{"LAUNCH.MOD", HostCall::kRename, "LAUNCH.MOD"},
                      RefusedCall{"AIRCRAFT.DAT", HostCall::kWrite, "the aircraft index"},
                      // A file of a pack: the pack did not unpack.
                      RefusedCall{"ADVLIST.TXT", HostCall::kWrite, "ADVSET1.EXE"},
                      // The unpacked files are made durable by one sync of their file system: refused,
                      // no pack took.
                      RefusedCall{"", HostCall::kSyncFileSystem, "ADVSET1.EXE"}),
    RefusedCallName);

TEST_F(InstallerTest, FreeSpaceIsWeighedAgainstWhatTheDisksWrite) {
  // 2 MB passes the old 1.9 MB test, but disk 1 alone writes more (its programs are the suite's
  // executable): the notice, and nothing of disk 1 copied.
  UseDisks({BuiltDisks() / "HD1", BuiltDisks() / "HD2", BuiltDisks() / "HD3"});
  s_.machine().drives.SetFreeSpaceOverride('C', 2'000'000);
  auto end = s_.Run("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1);
  EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
  EXPECT_NE(s_.Row(10).find("HD disk #1 needs "), std::string::npos) << s_.Screen();
  EXPECT_NE(s_.Row(11).find("but only 2000000 bytes are free."), std::string::npos);
  EXPECT_NE(s_.Row(13).find("SKYKIT Installation NOT Completed"), std::string::npos);
  EXPECT_FALSE(s_.Exists("SKY/SKACFTDB.EXE"));
  EXPECT_EQ(s_.Screen().find("Successfully Completed"), std::string::npos);
}

// A really small disk (a 3 MB filesystem, as root): with the space test the notice before any copy;
// with INSTALL,T (the test skipped) every copy that does not fit is named at the end.
TEST_F(InstallerTest, InstallationOntoAReallySmallDiskEndsWithANotice) {
  UseSmallDisks();
  for (int d = 1; d <= 3; ++d) {
    for (const auto& e : fs::directory_iterator(Disk(d))) {
      const std::string name = e.path().filename().string();
      if (name.rfind("SK", 0) == 0 && name != "SKSETUP.EXE") std::ofstream(e.path()) << std::string(1'500'000, 'p');
    }
  }
  const struct {
    const char* args;
    const char* shown;
  } rows[] = {{"INSTALL", "HD disk #1 needs "}, {"INSTALL,T", "Not installed ("}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.args);
    testing::Session s;
    testing::SmallFilesystem small(s.drive_c(), 3'000'000);
    if (!small.mounted()) GTEST_SKIP() << small.why_not();
    pc::CommandProcessor cp{s.machine().drives};
    s.machine().set_command_processor(&cp);
    s.machine().drives.ChangeDir("C:\\");
    s.Write("FS4/FS4.EXE", "MZ");
    s.Write("FS4/CF.FS4", kUsersMode);
    s.MapDisks(disks_);
    s.machine().drives.SetCurrentDrive('A');
    auto end = s.Run(
        "SKSETUP",
        std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 + kAnswersEga + kAutoInstall,
        r.args);
    s.machine().set_command_processor(nullptr);
    EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
    const std::string screen = s.Screen();
    EXPECT_NE(screen.find(r.shown), std::string::npos) << screen;
    EXPECT_NE(screen.find("SKYKIT Installation NOT Completed"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Successfully Completed"), std::string::npos);
    EXPECT_EQ(s.Read("FS4/CF.FS4").empty(), false);  // the pilot's mode or the disk's, never an empty file
  }
}

TEST_F(InstallerTest, SimulatorDirectoryThatDoesNotExistIsAskedAgain) {
  UseSmallDisks();
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "C:\\NOSUCH{Enter}Y");
  auto tones = AudibleTones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].freq_hz, 100);
  EXPECT_EQ(tones[tones.size() - 2].duration_ticks, 2);
  EXPECT_THAT(tones, LastToneHz(50));
  EXPECT_THAT(tones, LastToneTicks(4));
  EXPECT_NE(s_.Row(2).find("This feature will allow us to automatically UnPack"), std::string::npos);
  EXPECT_NE(s_.Row(11).find("Please enter the COMPLETE path to your"), std::string::npos);
  s_.Finish();
}

TEST_F(InstallerTest, StartUpFileMissingFromTheDiskRepeatsGroupSix) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Write("FS4/FS4.EXE", "MZ");
  fs::path moved = s_.dir().path() / "CF.FS4";
  fs::rename(Disk(3) / "CF.FS4", moved);
  s_.Start("SKSETUP",
           std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 + kAnswersEga + kAutoInstall);
  EXPECT_NE(s_.Row(11).find("Place Disk #6 in drive A:\\"), std::string::npos);
  EXPECT_NE(s_.Row(12).find("Or, HD Disk #3 in drive A:\\"), std::string::npos);
  EXPECT_FALSE(s_.Exists("SKY/PARM.OVL"));
  fs::rename(moved, Disk(3) / "CF.FS4");
  s_.Type("Y");
  // Group 6 again, then the questions again.
  EXPECT_NE(s_.Row(10).find("SKYKIT requires CGA, EGA or VGA video to operate properly."), std::string::npos);
  s_.Type(std::string(kAnswersEga) + kAutoInstall);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("FS4/CF.FS4"));
  EXPECT_TRUE(s_.Exists("FS4/LAUNCH.MOD"));
  EXPECT_TRUE(s_.Exists("SKY/PARM.OVL"));
}

// Links planted at every name the installer may write beside PARM.OVL, CF.FS4 and LAUNCH.MOD: their
// target outside the drive stays as it was, and the files are plain files.
TEST_F(InstallerTest, LinksPlantedBesideItsFilesAreNeverWrittenThrough) {
  UseSmallDisks();
  testing::TempDir outside;
  const fs::path own = outside.Write("own.txt", "the user's own");
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Write("FS4/FS4.EXE", "MZ");
  s_.Write("FS4/CF.FS4", kUsersMode);
  testing::PlantLinksBeside(s_.drive_c() / "FS4", {"CF.FS4", "LAUNCH.MOD"}, {"CF.NEW", "LAUNCH.NEW"}, own);
  s_.Start("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3);
  testing::PlantLinksBeside(s_.drive_c() / "SKY", {"PARM.OVL"}, {"PARM.NEW", "PARM.$OV", "PARM.~OV"}, own);
  s_.Type(std::string(kAnswersEga) + kAutoInstall);
  s_.Finish();
  EXPECT_EQ(outside.Read("own.txt"), "the user's own");
  for (const char* f : {"SKY/PARM.OVL", "FS4/CF.FS4", "FS4/LAUNCH.MOD"}) {
    EXPECT_EQ(fs::symlink_status(s_.drive_c() / f).type(), fs::file_type::regular) << f;
  }
  EXPECT_NE(s_.Read("SKY/PARM.OVL").find("Baron VonFlightSim"), std::string::npos);
}

TEST_F(InstallerTest, QuitAtALaterDiskPromptTakesTheAbortPath) {
  UseSmallDisks();
  auto end = s_.Run("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + "{Enter}CQ");
  EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
  EXPECT_NE(s_.Row(12).find("User Aborted"), std::string::npos);
  EXPECT_EQ(s_.machine().drives.current_drive(), 'A');
}

TEST_F(InstallerTest, StartUpModeNeedsTheSimulatorProgram) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "FS4");  // no FS4.EXE
  s_.Start("SKSETUP",
           std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 + kAnswersEga + kAutoInstall);
  s_.Finish();
  // The error notice's three tones.
  auto tones = AudibleTones();
  auto notice =
      std::search(tones.begin(), tones.end(), std::begin(kErrorTones), std::end(kErrorTones),
                  [](const pc::ToneEvent& t, double hz) { return t.freq_hz == hz && t.duration_ticks == 0.6; });
  EXPECT_NE(notice, tones.end());
  EXPECT_FALSE(s_.Exists("FS4/CF.FS4"));
  EXPECT_TRUE(s_.Exists("SKY/PARM.OVL"));  // the settings are written all the same
}

TEST_F(InstallerTest, VersionThreeSkipsTheStartUpMode) {
  UseSmallDisks();
  fs::create_directories(s_.drive_c() / "FS4");
  s_.Write("FS4/FS4.EXE", "MZ");
  auto end = s_.Run("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 + "VH33");
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_FALSE(s_.Exists("FS4/CF.FS4"));
  EXPECT_NE(s_.Read("SKY/PARM.OVL").find("\"3\"\r\n\"EGA\",\"HPL\",\"LPT3:\"\r\n"), std::string::npos);
}

TEST_F(InstallerTest, HelpShowsAndPrintsTheInstructions) {
  UseSmallDisks();
  const std::string help = "INSTALLING, STEP BY STEP\r\nOne, two, three\r\n";
  std::ofstream(Disk(1) / "INSTALL.HLP", std::ios::binary) << help;
  s_.Start("SKSETUP", std::string(kContinue) + kHelp);
  EXPECT_NE(s_.Row(2).find(" Installation Information "), std::string::npos);
  EXPECT_TRUE(ScreenHas("INSTALLING, STEP BY STEP"));
  s_.Type("{Esc}");
  EXPECT_NE(s_.Row(10).find("Would you like to PRINT this information?"), std::string::npos);
  s_.Type("Y");
  EXPECT_NE(s_.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
  s_.Finish();
  // A line with commas is one printed line; a form feed ends the printout.
  EXPECT_EQ(s_.Printer(1), help + "\x0c\r\n");
}

TEST_F(InstallerTest, DiskChangedBeforePrintingShowsTheNotice) {
  UseSmallDisks();
  s_.Start("SKSETUP", std::string(kContinue) + kHelp + "{disk 2}{Esc}Y");
  s_.Finish();
  EXPECT_TRUE(std::any_of(s_.Tones().begin(), s_.Tones().end(),
                          [](const pc::ToneEvent& t) { return t.freq_hz == 50 && t.duration_ticks == 2; }));
  EXPECT_NE(s_.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
  EXPECT_EQ(s_.Printer(1), "");
}

TEST_F(InstallerTest, HelpWithoutItsFileShowsTheNotice) {
  UseSmallDisks();
  fs::remove(Disk(1) / "INSTALL.HLP");
  s_.Start("SKSETUP", std::string(kContinue) + kHelp);
  // The notice stays for two seconds, then the menu returns; stop there and look back at the log.
  s_.Finish();
  EXPECT_TRUE(std::any_of(s_.Tones().begin(), s_.Tones().end(),
                          [](const pc::ToneEvent& t) { return t.freq_hz == 50 && t.duration_ticks == 2; }));
  EXPECT_NE(s_.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
}

TEST_F(InstallerTest, EscShowsTheMenuAgainAndQuitRestoresTheStart) {
  UseSmallDisks();
  s_.machine().drives.ChangeDir("A:\\");
  auto end = s_.Run("SKSETUP", std::string(kContinue) + "{Esc}" + kQuit);
  EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
  EXPECT_NE(s_.Row(12).find("User Aborted"), std::string::npos);
  EXPECT_EQ(s_.machine().drives.current_drive(), 'A');
}

TEST_F(InstallerTest, AbortAtTheDisclaimer) {
  UseSmallDisks();
  auto end = s_.Run("SKSETUP", "A");
  EXPECT_EQ(end.kind, testing::EndKind::kExitToDos);
  EXPECT_NE(s_.Row(12).find("User Aborted"), std::string::npos);
}

struct CellCase {
  int row;
  int col;
  const char* text;  // expected at (row, col); "" to check the attribute only
  int attr;
};

TEST_F(InstallerTest, IntroDisclaimerAndMenuColours) {
  UseSmallDisks();
  s_.Start("SKSETUP");
  // The intro ticked off ten modules with a click each.
  auto clicks = std::count_if(s_.Tones().begin(), s_.Tones().end(),
                              [](const pc::ToneEvent& t) { return t.freq_hz == 40 && t.duration_ticks == 1; });
  EXPECT_EQ(clicks, 10);
  const CellCase disclaimer[] = {
      {6, 14, "Bittern, the author and, their assigns or bonified", 0xCF},
      {13, 14, "to the terms and conditions of this DISCLAIMER.", 0xCF},
      {15, 14, "  This is NOT a product of Microsoft or SubLOGIC.   ", 0xFC},
      {24, 14, "   <C>ontinue Installation        <A>bort to DOS   ", 0xF1},
  };
  for (const auto& c : disclaimer) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(s_.Text(c.row, c.col, static_cast<int>(text.size())), text);
    EXPECT_EQ(s_.Attr(c.row, c.col), c.attr);
  }
  // The backdrop: character 206 in (1, 15).
  EXPECT_EQ(s_.Text(1, 1, 1), "\u256c");
  EXPECT_EQ(s_.Attr(1, 1), 0xF1);
  s_.Type("C");
  const CellCase menu[] = {
      {1, 1, " SKYKIT INSTALLATION MENU -", 0xB1},  // the bar in (1, 11)
      {1, 31, "I", 0x1B},                           // the highlighted first title
      {12, 18, "", 0x1F},                           // logo area in (15, 1)
      {22, 7, "Use arrow keys or mouse to select.", 0xF1},
  };
  for (const auto& c : menu) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    std::string text = c.text;
    if (!text.empty()) {
      EXPECT_EQ(s_.Text(c.row, c.col, static_cast<int>(text.size())), text);
    }
    EXPECT_EQ(s_.Attr(c.row, c.col), c.attr);
  }
  s_.Finish();
}

// ---- SK-PREP

TEST_F(PrepTest, RemovesTheTreeWithoutAdvAndKeepsEverythingElse) {
  UseSmallDisks();
  OldTree(false);
  auto end = s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_EQ(end.kind, testing::EndKind::kInputExhausted);
  EXPECT_NE(s_.Row(9).find("You may now install your new version of SKYKIT"), std::string::npos);
  EXPECT_NE(s_.Row(10).find("on fixed drive partition C: automatically."), std::string::npos);
  EXPECT_FALSE(s_.Exists("SKY"));
  EXPECT_EQ(s_.Read("FS4/LAUNCH.MOD"), "mode");
  EXPECT_TRUE(s_.Exists("FS4/FS4.EXE"));
  EXPECT_EQ(s_.Read("AUTOEXEC.BAT"), "PATH C:\\");
}

// A host file DOS cannot list or delete keeps \SKY: the pilot is told so, not invited to install
// into a tree every installation then takes for an update.
TEST_F(PrepTest, ATreeThatCannotBeRemovedIsSaidNotToBeGone) {
  UseSmallDisks();
  OldTree(false);
  s_.Write("SKY/AIRPORT/notes.text", "mine");  // no DOS name
  s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_NE(s_.Row(9).find("C:\\SKY could not be removed completely."), std::string::npos) << s_.Screen();
  EXPECT_NE(s_.Row(10).find("Remove what is left in it, then install again."), std::string::npos);
  EXPECT_EQ(s_.Screen().find("You may now install"), std::string::npos);
  EXPECT_EQ(s_.Read("SKY/AIRPORT/notes.text"), "mine");
  EXPECT_FALSE(s_.Exists("SKY/AIRPORT/AIRPORT.DAT"));
}

// Every file of the tree goes, mode files too: one .MOD left in \SKY\ADV kept \SKY alive, and every
// later installation stopped at the update notice. The simulator's own files stay.
TEST_F(PrepTest, ModeFilesInsideTheTreeGoWithIt) {
  UseSmallDisks();
  OldTree(true);
  s_.Write("SKY/ADV/SKDEMO1.MOD", "mode");
  s_.Write("SKY/OLD.MOD", "mode");
  s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_FALSE(s_.Exists("SKY"));
  EXPECT_EQ(s_.Read("FS4/LAUNCH.MOD"), "mode");
  EXPECT_TRUE(s_.Exists("FS4/FS4.EXE"));
}

// The logbook lives in the tree the removal empties: the pilot's day logs, totals, pages and Morse
// lesson are moved beside it (\SKYLOG, then \SKYLOG1 when that is taken) and the last screen says where;
// the tree's other files go.
TEST_F(PrepTest, ThePilotsRecordsAreKeptBesideTheTree) {
  UseSmallDisks();
  struct Run {
    const char* folder;
    const char* line;
  } runs[] = {{"SKYLOG", "Your log book and lessons are kept in C:\\SKYLOG"},
              {"SKYLOG1", "Your log book and lessons are kept in C:\\SKYLOG1"}};
  for (const Run& r : runs) {
    SCOPED_TRACE(r.folder);
    OldTree(true);  // SKY/ADV/0615.LOG
    s_.Write("SKY/ADV/LOGTOTAL", "totals");
    s_.Write("SKY/ADV/KOCH.LSN", "7");
    s_.Write("SKY/ADV/ADVLIST.TXT", "list");
    s_.Write("SKY/0615.DAT", "page");
    s_.Write("SKY/AIRCRAFT.DAT", "index");
    s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
    EXPECT_FALSE(s_.Exists("SKY"));
    EXPECT_NE(s_.Row(12).find(r.line), std::string::npos) << s_.Screen();
    const std::string kept = std::string(r.folder) + "/";
    EXPECT_EQ(s_.Read(kept + "0615.LOG"), "old");
    EXPECT_EQ(s_.Read(kept + "LOGTOTAL"), "totals");
    EXPECT_EQ(s_.Read(kept + "KOCH.LSN"), "7");
    EXPECT_EQ(s_.Read(kept + "0615.DAT"), "page");
    EXPECT_FALSE(s_.Exists(kept + "ADVLIST.TXT"));
    EXPECT_FALSE(s_.Exists(kept + "AIRCRAFT.DAT"));
  }
}

// A record the drive will not move stays where it is, and so does the tree: nothing of the logbook
// is lost, and the last screen says the tree is still there instead of naming a folder.
TEST_F(PrepTest, ARecordThatCannotBeMovedIsNotDeleted) {
  UseSmallDisks();
  OldTree(true);  // SKY/ADV/0615.LOG
  s_.Write("SKY/ADV/KOCH.LSN", "7");
  s_.machine().drives.set_host_calls(Refusing(HostCall::kRename, "0615.LOG"));
  s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_EQ(s_.Read("SKY/ADV/0615.LOG"), "old");
  EXPECT_EQ(s_.Read("SKYLOG/KOCH.LSN"), "7");
  EXPECT_FALSE(s_.Exists("SKY/SKMENU.EXE"));
  EXPECT_NE(s_.Row(9).find("C:\\SKY could not be removed completely."), std::string::npos) << s_.Screen();
  EXPECT_EQ(s_.Screen().find("are kept in"), std::string::npos);
}

TEST_F(PrepTest, SimulatorDirectoryInsideTheTreeIsKept) {
  const std::pair<const char*, bool> cases[] = {
      {"C:\\SKY\\AIRPORT\\", true},  // an old installation put the simulator in the tree
      {"C:\\SKY\\ADV\\", false},     // transfer only: the adventure directory is the suite's
      {"C:\\FS4\\", false},
  };
  UseSmallDisks();
  for (const auto& [simulator, kept] : cases) {
    SCOPED_TRACE(simulator);
    testing::Session s;
    s.MapDisks(disks_);
    auto settings = testing::Session::DefaultSettings();
    settings.simulator_dir = simulator;
    s.InstallSettings(settings);
    s.Write("SKY/AIRPORT/FS4.EXE", "MZ");
    s.Write("SKY/ADV/0615.LOG", "log");
    s.machine().drives.SetCurrentDrive('A');
    s.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
    EXPECT_EQ(s.Exists("SKY/AIRPORT/FS4.EXE"), kept);
    EXPECT_FALSE(s.Exists("SKY/ADV"));
    EXPECT_FALSE(s.Exists("SKY/PARM.OVL"));
  }
}

TEST_F(PrepTest, DirectoryThatIsALinkToTheSimulatorIsNotEmptied) {
  UseSmallDisks();
  OldTree(false);
  fs::create_directory_symlink("../FS4", s_.drive_c() / "SKY" / "ADV");
  s_.Run("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_TRUE(s_.Exists("FS4/FS4.EXE"));
  EXPECT_EQ(s_.Read("FS4/LAUNCH.MOD"), "mode");
  EXPECT_FALSE(s_.Exists("SKY/AIRPORT"));
  EXPECT_FALSE(s_.Exists("SKY/SKMENU.EXE"));
}

TEST_F(PrepTest, AbortAtTheWarningDeletesNothing) {
  UseSmallDisks();
  OldTree(true);
  s_.Start("SKSETUP", std::string(kContinue) + kPrep + "C");
  EXPECT_NE(s_.Row(9).find("You are about to permanently DELETE all previous SKYKIT files"), std::string::npos);
  s_.Type("A");
  EXPECT_NE(s_.Row(1).find("SKYKIT INSTALLATION MENU"), std::string::npos);
  s_.Finish();
  for (const char* f : {"SKY/PARM.OVL", "SKY/AIRPORT/AIRPORT.DAT", "SKY/AIRCRAFT/A.IDX", "SKY/ADV/0615.LOG"}) {
    EXPECT_TRUE(s_.Exists(f)) << f;
  }
  EXPECT_EQ(s_.machine().drives.current_drive(), 'A');
}

TEST_F(PrepTest, NoTreeOnTheDriveGivesTheOopsNotice) {
  UseSmallDisks();
  s_.Write("FS4/LAUNCH.MOD", "mode");
  s_.Start("SKSETUP", std::string(kContinue) + kPrep + "CC");
  EXPECT_NE(s_.Row(9).find("We can't find C:\\SKY"), std::string::npos);
  EXPECT_NE(s_.Row(11).find("Are you sure that you entered the correct drive?"), std::string::npos);
  s_.Finish();
  EXPECT_TRUE(s_.Exists("FS4/LAUNCH.MOD"));
}

}  // namespace
}  // namespace skykit::setup

namespace skykit::setup {
namespace {

// ---- The opening screen

// Esc or Enter typed while the opening screen plays ends it there: no more clicks, no tune, the
// disclaimer at once. Another key typed ahead is no such key: the opening plays whole and the key
// stays for the disclaimer.
TEST_F(InstallerTest, EscOrEnterSkipsTheOpeningScreen) {
  UseSmallDisks();
  struct Typed {
    const char* name;
    std::uint16_t key;
    long clicks;
    bool menu;  // the disclaimer took the key typed ahead
  } cases[] = {
      {"Esc", pc::keys::kEsc, 0, false},
      {"Enter", pc::keys::kEnter, 0, false},
      {"C, the disclaimer's", pc::keys::ForChar('C'), 10, true},
  };
  for (const Typed& t : cases) {
    SCOPED_TRACE(t.name);
    testing::Session s;
    ReadyToInstall(s);
    s.machine().keyboard.Push(t.key);
    s.Start("SKSETUP");
    const auto clicks = std::count_if(s.Tones().begin(), s.Tones().end(),
                                      [](const pc::ToneEvent& e) { return e.freq_hz == 40 && e.duration_ticks == 1; });
    EXPECT_EQ(clicks, t.clicks);
    const bool tune =
        std::any_of(s.Tones().begin(), s.Tones().end(), [](const pc::ToneEvent& e) { return e.freq_hz > 200; });
    EXPECT_EQ(tune, t.clicks > 0);
    EXPECT_EQ(s.Screen().find("SKYKIT INSTALLATION MENU") != std::string::npos, t.menu) << s.Screen();
    if (!t.menu) {
      EXPECT_NE(s.Screen().find("<C>ontinue Installation"), std::string::npos) << s.Screen();
    }
    s.Finish();
  }
}

// ---- The pilot's records after a new installation

class RecordsBackTest : public PrepTest {
 protected:
  void SetUp() override {
    PrepTest::SetUp();
    UseSmallDisks();
  }
  // The records SK-PREP keeps, in a records folder of C:.
  void KeptIn(const std::string& folder) {
    s_.Write(folder + "/0615.LOG", "log");
    s_.Write(folder + "/LOGTOTAL", "totals");
    s_.Write(folder + "/KOCH.LSN", "7");
    s_.Write(folder + "/0615.DAT", "page");
  }
  // A whole installation onto C:, `answers` to the records' questions; the last screen's row 21, where
  // it speaks of the records, as it stood.
  std::string Install(const std::string& answers) {
    ReadyToInstall(s_);
    s_.Write("FS4/FS4.EXE", "MZ");
    std::string said;
    s_.WatchTime([this, &said](const pc::Machine&) {
      if (s_.Row(12).find("Successfully Completed") != std::string::npos) said = s_.Row(21);
      if (plant_ && s_.Exists("SKY/PARM.OVL") && !s_.Exists("SKY/ADV/LOGTOTAL")) s_.Write("SKY/ADV/LOGTOTAL", "new");
    });
    const auto end = s_.Run("SKSETUP", std::string(kContinue) + kInstall + kDriveSourceDisk1 + kPathFs4 + kDisks2And3 +
                                           kAnswersEga + kAutoInstall + answers);
    EXPECT_EQ(end.program, "SKMENU");
    return said;
  }
  bool plant_ = false;  // the new tree gets a LOGTOTAL of its own before the records are offered
};

TEST_F(RecordsBackTest, YesMovesTheRecordsIntoTheNewTreeAndTheLastScreenSaysSo) {
  KeptIn("SKYLOG");
  EXPECT_THAT(Install("Y"), ::testing::HasSubstr("Your log book and lessons are back in C:\\SKY"));
  EXPECT_EQ(s_.Read("SKY/ADV/0615.LOG"), "log");
  EXPECT_EQ(s_.Read("SKY/ADV/LOGTOTAL"), "totals");
  EXPECT_EQ(s_.Read("SKY/ADV/KOCH.LSN"), "7");
  EXPECT_EQ(s_.Read("SKY/0615.DAT"), "page");
  EXPECT_FALSE(s_.Exists("SKYLOG"));
}

TEST_F(RecordsBackTest, NoLeavesThemWhereTheyAre) {
  KeptIn("SKYLOG");
  EXPECT_THAT(Install("N"), ::testing::HasSubstr("Your log book and lessons stay in C:\\SKYLOG"));
  EXPECT_EQ(s_.Read("SKYLOG/LOGTOTAL"), "totals");
  EXPECT_FALSE(s_.Exists("SKY/ADV/LOGTOTAL"));
}

// Two SK-PREPs leave two folders: the newer (the higher number) is offered, the other stays.
TEST_F(RecordsBackTest, TheNewestRecordsFolderIsOffered) {
  KeptIn("SKYLOG");
  KeptIn("SKYLOG1");
  s_.Write("SKYLOG1/LOGTOTAL", "newer");
  EXPECT_THAT(Install("Y"), ::testing::HasSubstr("Your log book and lessons are back in C:\\SKY"));
  EXPECT_EQ(s_.Read("SKY/ADV/LOGTOTAL"), "newer");
  EXPECT_EQ(s_.Read("SKYLOG/LOGTOTAL"), "totals");
}

// The answers to the records' questions when the new tree holds a LOGTOTAL of its own: the LOGTOTAL
// kept and what the last screen says.
struct SecondAnswer {
  const char* why;
  const char* keys;
  const char* logtotal;
  const char* line;
};
void PrintTo(const SecondAnswer& a, std::ostream* os) { *os << a.keys; }

class RecordsBackReplacing : public RecordsBackTest, public ::testing::WithParamInterface<SecondAnswer> {};

// A record whose name the new tree holds already replaces it only on a second yes.
TEST_P(RecordsBackReplacing, AFileAlreadyInTheNewTreeIsReplacedOnlyWhenThePilotSaysSo) {
  const SecondAnswer& a = GetParam();
  KeptIn("SKYLOG");
  plant_ = true;
  EXPECT_THAT(Install(a.keys), ::testing::HasSubstr(a.line));
  EXPECT_EQ(s_.Read("SKY/ADV/LOGTOTAL"), a.logtotal);
  EXPECT_EQ(s_.Read("SKY/ADV/0615.LOG"), "log");
}

INSTANTIATE_TEST_SUITE_P(RecordsBackTest, RecordsBackReplacing,
                         ::testing::Values(SecondAnswer{"a second no keeps the new one", "YN", "new",
                                                        "3 of your records are back in C:\\SKY, 1 stay in C:\\SKYLOG"},
                                           SecondAnswer{"a second yes replaces it", "YY", "totals",
                                                        "Your log book and lessons are back in C:\\SKY"}),
                         testing::ByWhy());

}  // namespace
}  // namespace skykit::setup
