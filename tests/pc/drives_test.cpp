#include "pc/drives.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace skykit::pc {
namespace {
namespace fs = std::filesystem;

class DrivesTest : public ::testing::Test {
 protected:
  DrivesTest() {
    dir.Write("C/SKY/PARM.OVL", "x");
    dir.Write("C/SKY/airport/Airport.Dat", "0123456789");
    dir.Write("outside/secret.txt", "secret");
    drives.Map('C', dir.path() / "C");
    drives.SetCurrentDrive('C');
  }
  testing::TempDir dir;
  Drives drives;
};

TEST_F(DrivesTest, PathsNeverLeaveTheDrivesFolder) {
  struct Row {
    const char* path;
    const char* full;
  } rows[] = {
      {"C:\\..\\..\\etc", "C:\\ETC"},
      {"C:\\SKY\\..\\..\\..\\SKY\\PARM.OVL", "C:\\SKY\\PARM.OVL"},
      {"..\\..", "C:\\"},
      {"C:/sky/./airport", "C:\\SKY\\AIRPORT"},
  };
  for (const auto& r : rows) {
    auto full = drives.FullPath(r.path);
    ASSERT_TRUE(full.ok()) << r.path;
    EXPECT_EQ(*full, r.full) << r.path;
  }
  EXPECT_EQ(drives.Open("C:\\..\\outside\\secret.txt", FileAccess::kRead).error(), DosError::kPathNotFound);
}

TEST_F(DrivesTest, LinksPointingOutsideAreNotFollowed) {
  fs::create_symlink(dir.path() / "outside", dir.path() / "C" / "OUT");
  fs::create_symlink(dir.path() / "outside" / "secret.txt", dir.path() / "C" / "SECRET.TXT");
  EXPECT_EQ(drives.Open("C:\\OUT\\SECRET.TXT", FileAccess::kRead).error(), DosError::kPathNotFound);
  EXPECT_EQ(drives.Open("C:\\SECRET.TXT", FileAccess::kRead).error(), DosError::kFileNotFound);
  FindState st;
  auto found = drives.FindFirst("C:\\*.*", file_attr::kDirectory, st);
  for (; found.ok(); found = drives.FindNext(st)) EXPECT_NE(found->name, "OUT");
}

TEST_F(DrivesTest, LookupIgnoresCaseAndCreatesUpperCaseNames) {
  auto data = drives.ReadFile("c:\\sky\\AIRPORT\\airport.dat");
  ASSERT_TRUE(data.ok());
  EXPECT_EQ(*data, "0123456789");
  EXPECT_EQ(drives.WriteFile("C:\\SKY\\runway.dat", "r"), DosError::kNone);
  EXPECT_TRUE(fs::exists(dir.path() / "C" / "SKY" / "RUNWAY.DAT"));
}

TEST_F(DrivesTest, ErrorsAreDosErrorCodes) {
  struct Row {
    const char* path;
    DosError error;
  } rows[] = {
      {"C:\\SKY\\NOFILE.TXT", DosError::kFileNotFound},
      {"C:\\NODIR\\FILE.TXT", DosError::kPathNotFound},
      {"Q:\\FILE.TXT", DosError::kInvalidDrive},
      {"C:\\SKY", DosError::kAccessDenied},                // a directory cannot be opened
      {"C:\\SKY\\BAD?NAME.TXT", DosError::kFileNotFound},  // a name DOS cannot hold
      {"C:\\SKY\\A.B.C", DosError::kFileNotFound},
      {"C:\\SKY\\\x01.TXT", DosError::kFileNotFound},
  };
  for (const auto& r : rows) EXPECT_EQ(drives.Open(r.path, FileAccess::kRead).error(), r.error) << r.path;
  EXPECT_EQ(drives.ChangeDir("C:\\NODIR"), DosError::kPathNotFound);
  EXPECT_EQ(drives.MakeDir("C:\\NODIR\\SUB"), DosError::kPathNotFound);
  EXPECT_EQ(drives.MakeDir("C:\\SKY"), DosError::kAccessDenied);
  EXPECT_EQ(drives.RemoveDir("C:\\SKY"), DosError::kAccessDenied);  // not empty
  EXPECT_EQ(drives.Delete("C:\\SKY\\NOFILE.TXT"), DosError::kFileNotFound);
}

TEST_F(DrivesTest, LongNamesAreCutTo83AsDosDoes) {
  EXPECT_EQ(*drives.FullPath("C:\\LONGFILENAME.TEXT"), "C:\\LONGFILE.TEX");
}

TEST_F(DrivesTest, EachDriveKeepsItsCurrentDirectory) {
  dir.Write("D/GAMES/X.TXT", "");
  drives.Map('D', dir.path() / "D");
  EXPECT_EQ(drives.ChangeDir("C:\\SKY\\AIRPORT"), DosError::kNone);
  EXPECT_EQ(drives.ChangeDir("D:\\GAMES"), DosError::kNone);
  EXPECT_EQ(drives.CurrentDir('C'), "SKY\\AIRPORT");
  EXPECT_EQ(drives.CurrentDir('D'), "GAMES");
  EXPECT_EQ(*drives.FullPath("AIRPORT.DAT"), "C:\\SKY\\AIRPORT\\AIRPORT.DAT");
  EXPECT_EQ(*drives.FullPath("D:X.TXT"), "D:\\GAMES\\X.TXT");
  EXPECT_EQ(drives.RemoveDir("D:\\GAMES"), DosError::kCurrentDirectory);
}

TEST(DosPattern, MatchesLikeDos) {
  struct Row {
    const char* pattern;
    const char* name;
    bool match;
  } rows[] = {
      {"*.*", "AIRPORT.DAT", true},    {"*.*", "README", true},         {"*.SC1", "CHICAGO.SC1", true},
      {"*.SC1", "CHICAGO.DY1", false}, {"A?.IDX", "A.IDX", true},       {"A?.IDX", "AB.IDX", true},
      {"A?.IDX", "ABC.IDX", false},    {"*", "README", true},           {"*", "A.IDX", false},
      {"SK*.EXE", "SKMENU.EXE", true}, {"sk*.exe", "SKMENU.EXE", true}, {"???.LOG", "0615.LOG", false},
  };
  for (const auto& r : rows) EXPECT_EQ(MatchesDosPattern(r.pattern, r.name), r.match) << r.pattern << " " << r.name;
}

TEST_F(DrivesTest, FreeSpaceCanStandInForASmallDisk) {
  drives.SetFreeSpaceOverride('C', 1900000);
  EXPECT_EQ(*drives.FreeSpace('C'), 1900000u);
  EXPECT_EQ(drives.FreeSpace('Q').error(), DosError::kInvalidDrive);
}

TEST_F(DrivesTest, FilesCarryTheDateTheyWereWritten) {
  drives.set_clock([] { return DateTime{{1993, 6, 15}, 10, 30, 0, 3}; });
  EXPECT_EQ(drives.WriteFile("C:\\NEW.TXT", "x"), DosError::kNone);
  auto h = drives.Open("C:\\NEW.TXT", FileAccess::kRead);
  ASSERT_TRUE(h.ok());
  EXPECT_EQ(*drives.GetStamp(*h), ToDosStamp(DateTime{{1993, 6, 15}, 10, 30, 0, 3}));
  drives.Close(*h);
}

}  // namespace
}  // namespace skykit::pc
