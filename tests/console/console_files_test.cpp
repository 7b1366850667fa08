#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/console_fixture.h"
#include "support/temp_dir.h"

namespace skykit::console {
namespace {

namespace fs = std::filesystem;

class ConsoleFilesTest : public testing::ConsoleOnDriveC {
 protected:
  std::string HostTree() const {
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
      out += fs::relative(e.path(), dir.path()).generic_string() + ";";
    }
    return out;
  }

  std::vector<std::string> FindAll(std::string_view pattern, int attributes) {
    std::vector<std::string> names;
    for (int err = console.FindFirst(pattern, attributes); err == 0; err = console.FindNext()) {
      names.push_back(console.FoundName());
    }
    return names;
  }
};

TEST_F(ConsoleFilesTest, FileExistsOnlyForFilesThatOpen) {
  dir.Write("SKY/PARM.OVL", "x");
  // "C:\" then 35 times ".\" then "AB.TXT" makes 79 characters; what follows is cut off.
  std::string long_name = "C:\\";
  for (int i = 0; i < 35; ++i) long_name += ".\\";
  long_name += "AB.TXT";
  ASSERT_EQ(long_name.size(), 79u);
  dir.Write("AB.TXT", "y");
  struct Row {
    std::string name;
    bool exists;
  } rows[] = {
      {"", false},
      {"C:\\SKY", false},  // a directory cannot be opened
      {"SKY\\PARM.OVL", true},
      {"c:\\sky\\parm.ovl", true},
      {"SKY\\NONE.OVL", false},
      {"Q:\\PARM.OVL", false},
      {long_name + "\\X", true},
      {std::string("SKY\\PARM.OVL\0JUNK", 17), true},
  };
  for (const auto& r : rows) EXPECT_EQ(console.FileExists(r.name), r.exists) << r.name;
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(ConsoleFilesTest, FailuresGiveDosErrorNumbers) {
  dir.Write("SKY/PARM.OVL", "x");
  struct Row {
    const char* what;
    std::function<int()> call;
    int err;
  } rows[] = {
      {"open a missing file", [&] { return console.FileOpen("C:\\SKY\\NONE.DAT", 0).err; }, 2},
      {"open in a missing directory", [&] { return console.FileOpen("C:\\NODIR\\X.DAT", 0).err; }, 3},
      {"open on an unmapped drive", [&] { return console.FileOpen("Q:\\X.DAT", 0).err; }, 15},
      {"open a directory", [&] { return console.FileOpen("C:\\SKY", 0).err; }, 5},
      {"open with a bad access code", [&] { return console.FileOpen("C:\\SKY\\PARM.OVL", 3).err; }, 12},
      {"open an empty name", [&] { return console.FileOpen("", 0).err; }, 2},
      {"change to a missing directory", [&] { return console.ChangeDir("C:\\NODIR"); }, 3},
      {"change to a file", [&] { return console.ChangeDir("C:\\SKY\\PARM.OVL"); }, 3},
      {"change on an unmapped drive", [&] { return console.ChangeDir("Q:\\"); }, 15},
      {"change to nothing", [&] { return console.ChangeDir(""); }, 3},
      {"make an existing directory", [&] { return console.MakeDir("C:\\SKY"); }, 5},
      {"make below a missing parent", [&] { return console.MakeDir("C:\\NODIR\\SUB"); }, 3},
      {"delete a missing file", [&] { return console.DeleteFile("C:\\SKY\\NONE.DAT"); }, 2},
      {"delete a directory", [&] { return console.DeleteFile("C:\\SKY"); }, 5},
      {"create in a missing directory", [&] { return console.FileCreate("C:\\NODIR\\X.DAT").err; }, 3},
      {"find in a missing directory", [&] { return console.FindFirst("C:\\NODIR\\*.*", 0); }, 3},
      {"rename a missing file", [&] { return console.RenameFile("C:\\SKY\\NONE.DAT", "C:\\SKY\\NEW.DAT"); }, 2},
      {"rename onto an existing file", [&] { return console.RenameFile("C:\\SKY\\PARM.OVL", "C:\\SKY\\parm.ovl"); }, 5},
      {"rename into a missing directory", [&] { return console.RenameFile("C:\\SKY\\PARM.OVL", "C:\\NODIR\\X"); }, 3},
      {"rename to another drive", [&] { return console.RenameFile("C:\\SKY\\PARM.OVL", "Q:\\X.OVL"); }, 15},
  };
  for (const auto& r : rows) EXPECT_EQ(r.call(), r.err) << r.what;
  EXPECT_EQ(machine.drives.OpenCount(), 0);
  EXPECT_EQ(HostTree(), "SKY;SKY/PARM.OVL;");
}

TEST_F(ConsoleFilesTest, RenameMovesAFileWithinItsDrive) {
  dir.Write("SKY/OLD.LOG", "entry");
  ASSERT_EQ(console.MakeDir("C:\\SKY\\ADV"), 0);
  EXPECT_EQ(console.RenameFile("C:\\SKY\\old.log", "C:\\SKY\\ADV\\new.log"), 0);
  EXPECT_EQ(HostTree().find("OLD.LOG"), std::string::npos);
  EXPECT_EQ(dir.Read("SKY/ADV/NEW.LOG"), "entry");
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(ConsoleFilesTest, PathsNeverLeaveTheDrive) {
  EXPECT_EQ(console.MakeDir("C:\\..\\..\\etc"), 0);
  EXPECT_TRUE(fs::is_directory(dir.path() / "ETC"));
  auto created = console.FileCreate("C:\\..\\..\\..\\etc\\passwd");
  ASSERT_EQ(created.err, 0);
  console.FileClose(created.handle);
  EXPECT_TRUE(fs::exists(dir.path() / "ETC" / "PASSWD"));
  EXPECT_EQ(console.ChangeDir("C:\\..\\..\\.."), 0);
  EXPECT_EQ(console.GetCurrentDir(), "");
  EXPECT_TRUE(console.DirExists("..\\..\\ETC"));
}

TEST_F(ConsoleFilesTest, NamesDosCannotHoldAreErrors) {
  const std::string names[] = {"BAD|NAME.TXT", "A<B.TXT", "TWO.DOTS.TXT", "C:\\SKY\\\\X.TXT", "\x01X.TXT",
                               "A*.TXT",       "?",       ".TXT",         "AB:C.TXT"};
  for (const auto& name : names) {
    EXPECT_NE(console.FileCreate(name).err, 0) << name;
    EXPECT_NE(console.FileOpen(name, 2).err, 0) << name;
    EXPECT_NE(console.MakeDir(name), 0) << name;
    EXPECT_FALSE(console.FileExists(name)) << name;
  }
  EXPECT_EQ(HostTree(), "");
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(ConsoleFilesTest, CopyFileKeepsContentsAndDate) {
  const pc::DosStamp stamp = pc::ToDosStamp({{1993, 7, 4}, 12, 34, 56});
  struct Row {
    const char* name;
    std::size_t size;
  } rows[] = {{"EMPTY.DAT", 0}, {"ONE.DAT", 2048}, {"TWO.DAT", 4096}, {"ODD.DAT", 5000}};
  machine.clock.SetStart({1994, 3, 1}, 8 * 3600);  // the copy's own "now" must not leak into it
  ASSERT_EQ(console.MakeDir("C:\\DEST"), 0);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::string bytes(r.size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    std::string src = std::string("C:\\") + r.name;
    ASSERT_EQ(machine.drives.WriteFile(src, bytes), pc::DosError::kNone);
    auto h = machine.drives.Open(src, pc::FileAccess::kRead);
    machine.drives.SetStamp(*h, stamp);
    machine.drives.Close(*h);

    std::string dst = std::string("C:\\DEST\\") + r.name;
    EXPECT_EQ(console.CopyFile(src, dst), 0);
    EXPECT_EQ(*machine.drives.ReadFile(dst), bytes);
    auto copy = machine.drives.Open(dst, pc::FileAccess::kRead);
    EXPECT_EQ(*machine.drives.GetStamp(*copy), stamp);
    machine.drives.Close(*copy);
  }
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(ConsoleFilesTest, CopyFileFailuresAreMinusOneAndCloseEverything) {
  dir.Write("SRC.DAT", "contents");
  struct Row {
    const char* what;
    const char* source;
    const char* destination;
  } rows[] = {
      {"missing source", "C:\\NONE.DAT", "C:\\OUT.DAT"},
      {"missing destination directory", "C:\\SRC.DAT", "C:\\NODIR\\OUT.DAT"},
      {"unmapped destination drive", "C:\\SRC.DAT", "Q:\\OUT.DAT"},
      {"onto itself", "C:\\SRC.DAT", "c:\\src.dat"},
      {"a directory as source", "C:\\", "C:\\OUT.DAT"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(console.CopyFile(r.source, r.destination), -1) << r.what;
    EXPECT_EQ(machine.drives.OpenCount(), 0) << r.what;
  }
  EXPECT_EQ(dir.Read("SRC.DAT"), "contents");
  EXPECT_EQ(HostTree(), "SRC.DAT;");
}

TEST_F(ConsoleFilesTest, FindFirstMatchesDosWildcards) {
  for (const char* name : {"A.IDX", "B.IDX", "RECORD.IDX", "AB.SC1", "AIRPORT.DAT", "SUB/X.IDX"}) dir.Write(name, "");
  struct Row {
    const char* pattern;
    int attributes;
    std::vector<std::string> names;
  } rows[] = {
      {"*.IDX", 0, {"A.IDX", "B.IDX", "RECORD.IDX"}},
      {"?.IDX", 0, {"A.IDX", "B.IDX"}},
      {"a*.*", 0, {"A.IDX", "AB.SC1", "AIRPORT.DAT"}},
      {"*.*", 0, {"A.IDX", "AB.SC1", "AIRPORT.DAT", "B.IDX", "RECORD.IDX"}},
      {"*.*", 0x10, {"A.IDX", "AB.SC1", "AIRPORT.DAT", "B.IDX", "RECORD.IDX", "SUB"}},
      {"C:\\SUB\\*.IDX", 0, {"X.IDX"}},
      {"AIRPORT.DAT", 0, {"AIRPORT.DAT"}},
      {"*.DY1", 0, {}},
  };
  for (const auto& r : rows) EXPECT_EQ(FindAll(r.pattern, r.attributes), r.names) << r.pattern;

  EXPECT_EQ(console.FindFirst("*.DY1", 0), 2);
  EXPECT_EQ(console.FindFirst("?.IDX", 0), 0);
  EXPECT_EQ(console.FindNext(), 0);
  EXPECT_EQ(console.FindNext(), 18) << "no more files";
}

TEST_F(ConsoleFilesTest, DirExistsRestoresTheDrivesDirectory) {
  dir.Write("SKY/ADV/X.LOG", "");
  ASSERT_EQ(console.ChangeDir("C:\\SKY"), 0);
  struct Row {
    const char* path;
    bool exists;
  } rows[] = {
      {"C:\\SKY\\ADV", true}, {"ADV", true},         {"C:\\", true},  {"..", true},
      {"C:\\NONE", false},    {"ADV\\X.LOG", false}, {"Q:\\", false}, {"", false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(console.DirExists(r.path), r.exists) << r.path;
    EXPECT_EQ(console.GetCurrentDir(), "SKY") << r.path;
  }

  testing::TempDir other;
  fs::create_directories(other.path() / "DATA");
  machine.drives.Map('D', other.path());
  ASSERT_EQ(console.ChangeDir("D:\\DATA"), 0);
  EXPECT_TRUE(console.DirExists("D:\\"));
  EXPECT_EQ(machine.drives.CurrentDir('D'), "DATA");
  EXPECT_EQ(console.GetCurrentDrive(), 'C');
}

TEST_F(ConsoleFilesTest, ReadWriteSeekAndSize) {
  auto created = console.FileCreate("C:\\LAUNCH.MOD");
  ASSERT_EQ(created.err, 0);
  EXPECT_EQ(console.FileWrite(created.handle, "HELLO WORLD").count, 11);
  EXPECT_EQ(console.FileWrite(created.handle, "").err, 0);
  console.FileClose(created.handle);

  auto f = console.FileOpen("C:\\LAUNCH.MOD", 0);
  ASSERT_EQ(f.err, 0);
  console.FileSeek(f.handle, 7);  // 1-based: the W
  EXPECT_EQ(console.FileSize(f.handle), 11);
  std::string buffer(5, '#');
  TransferResult read = console.FileRead(f.handle, buffer);
  EXPECT_EQ(buffer, "WORLD") << "FileSize leaves the position alone";
  EXPECT_EQ(read.count, 5);
  EXPECT_EQ(read.err, 0);

  console.FileSeek(f.handle, 11);
  buffer = "#######";
  read = console.FileRead(f.handle, buffer);
  EXPECT_EQ(buffer, "D######");
  EXPECT_EQ(read.count, 1);
  EXPECT_EQ(read.err, -1) << "a short read";

  std::string empty;
  read = console.FileRead(f.handle, empty);
  EXPECT_EQ(read.count, 0);
  EXPECT_EQ(read.err, 0);
  EXPECT_EQ(console.FileWrite(f.handle, "X").err, 5) << "written through a read-only handle";
  console.FileSeek(f.handle, 1);
  buffer = "#####";
  console.FileRead(f.handle, buffer);
  EXPECT_EQ(buffer, "HELLO");
  console.FileClose(f.handle);

  EXPECT_EQ(console.FileRead(f.handle, buffer).err, 6) << "a closed handle";
  EXPECT_EQ(machine.drives.OpenCount(), 0);
}

TEST_F(ConsoleFilesTest, DrivesAndFreeSpace) {
  machine.drives.SetFreeSpaceOverride('C', 1900000);
  struct Row {
    const char* drive;
    std::int64_t bytes;
  } rows[] = {{"C", 1900000}, {"c:", 1900000}, {"", 1900000}, {"Q", -1}, {"1", -1}};
  for (const auto& r : rows) EXPECT_EQ(console.DiskFree(r.drive), r.bytes) << r.drive;
  machine.drives.Map('E', dir.path() / "GONE");  // a folder that is not there gives no free-space answer
  EXPECT_EQ(console.DiskFree("E"), -1);

  testing::TempDir other;
  machine.drives.Map('D', other.path());
  console.SetDrive("d:");
  EXPECT_EQ(console.GetCurrentDrive(), 'D');
  console.SetDrive("Q");
  EXPECT_EQ(console.GetCurrentDrive(), 'D') << "an unmapped drive is not made current";
  ASSERT_EQ(console.MakeDir("SKY"), 0);
  ASSERT_EQ(console.ChangeDir("SKY"), 0);
  EXPECT_EQ(console.GetCurrentDir(64), "SKY");
  EXPECT_EQ(console.GetCurrentDir(63), "");
}

TEST_F(ConsoleFilesTest, EveryCallCountsAsActivity) {
  const std::function<void()> calls[] = {
      [&] { console.FileExists("X"); }, [&] { console.DiskFree(""); },     [&] { console.ChangeDir("\\"); },
      [&] { console.DirExists("\\"); }, [&] { console.FileOpen("X", 0); }, [&] { console.FindFirst("*.*", 0); },
      [&] { console.GetCurrentDir(); }, [&] { console.FileSize(99); },
  };
  for (const auto& call : calls) {
    auto before = machine.activity();
    call();
    EXPECT_GT(machine.activity(), before);
  }
}

}  // namespace
}  // namespace skykit::console
