// The drives against another program on the same disk, friendly or not: links planted where the drive
// will open or create, scratch files left by a killed run, and files and folders changed, swapped or
// renamed over behind a drive that has read them before.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pc/drives.h"
#include "pc/private/beneath_root.h"
#include "pc/scratch_file.h"
#include "support/planted_links.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {
namespace fs = std::filesystem;

std::string Slurp(int fd) {
  std::string bytes;
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// --- opens beneath the root --------------------------------------------------------------------------

TEST(BeneathTheRoot, LinksAreFollowedOnlyWhileTheyStayBelowTheRoot) {
  testing::TempDir dir;
  dir.Write("C/SKY/FILE.TXT", "inside");
  dir.Write("outside/secret.txt", "secret");
  dir.Write("CX/secret.txt", "beside the root, its name a longer form of the root's");
  const fs::path root = fs::canonical(dir.path() / "C");
  const fs::path top = root.parent_path();
  fs::create_symlink("SKY/FILE.TXT", root / "IN_REL");
  fs::create_symlink("../SKY/FILE.TXT", root / "SKY" / "UP");
  fs::create_symlink(root / "SKY" / "FILE.TXT", root / "IN_ABS");
  fs::create_directory_symlink("SKY", root / "SKYLINK");
  fs::create_symlink("IN_REL", root / "CHAIN");
  fs::create_symlink("../outside/secret.txt", root / "OUT_REL");
  fs::create_symlink(top / "outside" / "secret.txt", root / "OUT_ABS");
  fs::create_directory_symlink("../outside", root / "OUTDIR");
  fs::create_symlink(top / "CX" / "secret.txt", root / "PREFIX");
  fs::create_symlink("LOOP", root / "LOOP");
  const struct {
    const char* path;
    const char* bytes;  // nullptr: refused with `error`
    int error;
  } rows[] = {
      {"SKY/FILE.TXT", "inside", 0},
      {"IN_REL", "inside", 0},
      {"SKY/UP", "inside", 0},
      {"IN_ABS", "inside", 0},
      {"SKYLINK/FILE.TXT", "inside", 0},
      {"CHAIN", "inside", 0},
      {"OUT_REL", nullptr, EXDEV},
      {"OUT_ABS", nullptr, EXDEV},
      {"OUTDIR/secret.txt", nullptr, EXDEV},
      {"PREFIX", nullptr, EXDEV},
      {"../outside/secret.txt", nullptr, EXDEV},
      {"SKY/../../outside/secret.txt", nullptr, EXDEV},
      {"LOOP", nullptr, ELOOP},
  };
  const int root_fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(root_fd, 0);
  for (const auto& r : rows) {
    for (const auto& [way, open] :
         {std::pair{"openat2 first", &OpenBeneath}, std::pair{"the walk", &OpenBeneathByWalk}}) {
      SCOPED_TRACE(std::string(r.path) + " by " + way);
      UniqueFd fd(open(root_fd, root.string(), r.path, O_RDONLY, 0));
      if (r.bytes) {
        ASSERT_TRUE(fd.ok()) << std::strerror(errno);
        EXPECT_EQ(Slurp(fd.get()), r.bytes);
      } else {
        EXPECT_FALSE(fd.ok());
        EXPECT_EQ(errno, r.error) << std::strerror(errno);
      }
    }
  }
  ::close(root_fd);
}

TEST(BeneathTheRoot, ADriveWhoseFolderIsALinkIsUsedThroughIt) {
  testing::TempDir dir;
  dir.Write("real/SKY/PARM.OVL", "settings");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "C");
  Drives drives;
  drives.Map('C', dir.path() / "C");
  EXPECT_EQ(drives.ReadFile("C:\\SKY\\PARM.OVL").value_or("(refused)"), "settings");
  EXPECT_EQ(drives.WriteFile("C:\\SKY\\PARM.OVL", "new settings"), DosError::kNone);
  EXPECT_EQ(dir.Read("real/SKY/PARM.OVL"), "new settings");
  EXPECT_EQ(fs::symlink_status(dir.path() / "C").type(), fs::file_type::symlink);
}

// --- scratch files -----------------------------------------------------------------------------------

TEST(ScratchFiles, WhatIsPlantedAtTheirNamesIsPassedOverAndNeverWrittenThrough) {
  const struct {
    const char* planted;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
  } rows[] = {
      {"a link to a file outside the drive",
       [](const fs::path& at, const fs::path& out) { fs::create_symlink(out, at); }},
      {"a dangling link",
       [](const fs::path& at, const fs::path& out) { fs::create_symlink(out.string() + ".new", at); }},
      {"a named pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0644); }},
      {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
      {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "planted"; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.planted);
    testing::TempDir dir;
    const fs::path outside = dir.Write("outside.txt", "the user's own");
    dir.Write("C/SKY/PARM.OVL", "old settings");
    Drives drives;
    drives.Map('C', dir.path() / "C");
    const fs::path sky = dir.path() / "C" / "SKY";
    const std::vector<std::string> names = testing::NextScratchNames(sky, "PARM.OVL", 8);
    for (const std::string& name : names) r.plant(sky / name, outside);
    EXPECT_EQ(drives.WriteFile("C:\\SKY\\PARM.OVL", "new settings"), DosError::kNone);
    EXPECT_EQ(dir.Read("outside.txt"), "the user's own");
    EXPECT_EQ(fs::symlink_status(sky / "PARM.OVL").type(), fs::file_type::regular);
    EXPECT_EQ(dir.Read("C/SKY/PARM.OVL"), "new settings");
    if (!fs::exists(fs::symlink_status(outside.string() + ".new"))) continue;
    ADD_FAILURE() << "a dangling link was followed to make " << outside << ".new";
  }
}

TEST(ScratchFiles, ThoseOfAKilledRunAreSweptWhenTheFolderIsNextWritten) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);  // its pid names no live process now
  const std::string dead = std::to_string(gone);
  const std::string live = std::to_string(::getpid());
  const struct {
    std::string name;
    bool plain_file;
    bool swept;
    const char* why;
  } rows[] = {
      {".CF.FS4.~" + dead + "-0", true, true, "ours, its maker gone"},
      {".AIRPORT.DAT.~unpack-" + dead, true, true, "the older unpacker's, its maker gone"},
      {".CF.FS4.~" + live + "-99999", true, false, "ours, its maker still running"},
      {".CF.FS4.~1-0", true, false, "the first process never ends"},
      {".CF.FS4.~" + dead + "-0.txt", true, false, "not of our pattern"},
      {".profile", true, false, "another program's"},
      {".LINK.DAT.~" + dead + "-0", false, false, "a link, however it is named"},
  };
  testing::TempDir dir;
  dir.Write("C/FS4/CF.FS4", "old");
  const fs::path fs4 = dir.path() / "C" / "FS4";
  for (const auto& r : rows) {
    if (r.plain_file) {
      dir.Write("C/FS4/" + r.name, "left");
    } else {
      fs::create_symlink("CF.FS4", fs4 / r.name);
    }
  }
  Drives drives;
  drives.Map('C', dir.path() / "C");
  ASSERT_EQ(drives.WriteFile("C:\\FS4\\CF.FS4", "new"), DosError::kNone);
  for (const auto& r : rows) {
    EXPECT_EQ(fs::exists(fs::symlink_status(fs4 / r.name)), !r.swept) << r.name << ": " << r.why;
  }
}

// --- DOS read-only ----------------------------------------------------------------------------------

// A file without owner-write is read-only to DOS on every path that would change it, whoever runs the
// machine (the tests run as the superuser in CI).
TEST(DosReadOnly, EveryWritePathRefusesAReadOnlyFile) {
  const struct {
    const char* path;
    std::function<DosError(Drives&)> write;
  } rows[] = {
      {"open for output", [](Drives& d) { return d.Open("C:\\FS4\\LAUNCH.MOD", FileAccess::kWrite).error(); }},
      {"open for reading and writing",
       [](Drives& d) { return d.Open("C:\\FS4\\LAUNCH.MOD", FileAccess::kReadWrite).error(); }},
      {"create over it", [](Drives& d) { return d.Create("C:\\FS4\\LAUNCH.MOD").error(); }},
      {"replace it whole", [](Drives& d) { return d.WriteFile("C:\\FS4\\LAUNCH.MOD", "new"); }},
      {"replace it whole or in place",
       [](Drives& d) { return d.WriteFileOrInPlace("C:\\FS4\\LAUNCH.MOD", "new").error(); }},
      {"rename it", [](Drives& d) { return d.Rename("C:\\FS4\\LAUNCH.MOD", "C:\\FS4\\LAUNCH.OLD"); }},
      {"delete it", [](Drives& d) { return d.Delete("C:\\FS4\\LAUNCH.MOD"); }},
  };
  testing::TempDir dir;
  const fs::path mod = dir.Write("C/FS4/LAUNCH.MOD", "the pilot's mode");
  fs::permissions(mod, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Drives drives;
  drives.Map('C', dir.path() / "C");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(r.write(drives), DosError::kAccessDenied);
    EXPECT_EQ(dir.Read("C/FS4/LAUNCH.MOD"), "the pilot's mode");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "C/FS4"), {}), 1) << "a file was left beside it";
  }
}

// --- another writer ------------------------------------------------------------------------------------

// Files the drive has read several times (and keeps) before another program changes them, while a scan
// holds the bytes it took: every way of reading sees the new bytes at once, the next scan included, and
// the bytes the scan holds stay as they were.
TEST(OtherWriters, EveryReaderSeesTheNewBytes) {
  const struct {
    const char* change;
    std::function<void(const fs::path& c)> apply;  // c: the drive's folder
    const char* expected;
  } rows[] = {
      {"the folder swapped for another (renamed away, another renamed in)",
       [](const fs::path& c) {
         fs::rename(c / "SKY/AIRPORT", c / "SKY/AIRPORT.OLD");
         fs::rename(c / "SKY/AIRPORT.NEW", c / "SKY/AIRPORT");
       },
       "the new folder's"},
      {"a folder higher on the way swapped",
       [](const fs::path& c) {
         fs::rename(c / "SKY", c / "SKY.OLD");
         fs::create_directories(c / "SKY/AIRPORT");
         std::ofstream(c / "SKY/AIRPORT/RUNWAY.DAT") << "a new tree";
       },
       "a new tree"},
      {"replaced twice within one second",
       [](const fs::path& c) {
         for (const char* bytes : {"first again", "second time"}) {
           std::ofstream(c / "SKY/AIRPORT/R.TMP") << bytes;
           fs::rename(c / "SKY/AIRPORT/R.TMP", c / "SKY/AIRPORT/RUNWAY.DAT");
         }
       },
       "second time"},
      {"rewritten in place, the same size",
       [](const fs::path& c) {
         std::fstream(c / "SKY/AIRPORT/RUNWAY.DAT", std::ios::in | std::ios::out | std::ios::binary) << "OLD";
       },
       "OLD runways"},
      {"truncated", [](const fs::path& c) { fs::resize_file(c / "SKY/AIRPORT/RUNWAY.DAT", 3); }, "old"},
      {"grown", [](const fs::path& c) { std::ofstream(c / "SKY/AIRPORT/RUNWAY.DAT", std::ios::app) << " and more"; },
       "old runways and more"},
      {"renamed over by a file of the same folder",
       [](const fs::path& c) { fs::rename(c / "SKY/AIRPORT/OTHER.DAT", c / "SKY/AIRPORT/RUNWAY.DAT"); },
       "the other file"},
  };
  const char* const kPath = "C:\\SKY\\AIRPORT\\RUNWAY.DAT";
  // Files old enough to be kept between opens (one changed in the last moments never is).
  std::vector<std::unique_ptr<testing::TempDir>> dirs;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    auto& d = *dirs.emplace_back(std::make_unique<testing::TempDir>());
    d.Write("C/SKY/AIRPORT/RUNWAY.DAT", "old runways");
    d.Write("C/SKY/AIRPORT/OTHER.DAT", "the other file");
    d.Write("C/SKY/AIRPORT.NEW/RUNWAY.DAT", "the new folder's");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].change);
    const fs::path c = dirs[i]->path() / "C";
    Drives drives;
    drives.Map('C', c);
    for (int n = 0; n < 3; ++n) ASSERT_EQ(*drives.ReadFile(kPath), "old runways");
    // A scan in progress holds the bytes it took at its start; the change comes while it does.
    const auto scan = drives.ReadShared(kPath);
    ASSERT_TRUE(scan.ok());
    rows[i].apply(c);
    const std::string expected = rows[i].expected;
    EXPECT_EQ(**scan, "old runways") << "the bytes a scan holds never change";
    const auto next_scan = drives.ReadShared(kPath);
    EXPECT_EQ(next_scan ? **next_scan : "(refused)", expected) << "the next scan";
    EXPECT_EQ(drives.ReadFile(kPath).value_or("(refused)"), expected) << "read whole";
    auto h = drives.Open(kPath, FileAccess::kRead);
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(drives.Size(*h).value_or(0), expected.size()) << "its size";
    drives.Seek(*h, 2);
    EXPECT_EQ(drives.Read(*h, 4).value_or("(refused)"), expected.substr(2, 4)) << "a record of it";
    drives.Close(*h);
  }
}

// Names the drive has missed in upper case, and a name it found in lower case, before another program
// changes the folder: every look-up after the change sees the folder as it is now.
TEST(OtherWriters, NamesInAnotherCaseAreSeenAsTheFolderChanges) {
  const struct {
    const char* change;
    std::function<void(const fs::path& adv)> apply;
    const char* name;                     // looked up afterwards, in C:\ADV
    std::optional<std::string> expected;  // its bytes; nullopt: not there
  } rows[] = {
      {"a file made in lower case", [](const fs::path& adv) { std::ofstream(adv / "data.dat") << "lower"; }, "DATA.DAT",
       "lower"},
      {"a file renamed in under mixed case",
       [](const fs::path& adv) {
         std::ofstream(adv / "x.tmp") << "mixed";
         fs::rename(adv / "x.tmp", adv / "Data.Dat");
       },
       "DATA.DAT", "mixed"},
      {"the lower-case file removed", [](const fs::path& adv) { fs::remove(adv / "two.log"); }, "TWO.LOG",
       std::nullopt},
      {"the lower-case file renamed to another case",
       [](const fs::path& adv) { fs::rename(adv / "two.log", adv / "Two.Log"); }, "TWO.LOG", "two"},
      {"the lower-case file renamed to another name",
       [](const fs::path& adv) { fs::rename(adv / "two.log", adv / "three.log"); }, "TWO.LOG", std::nullopt},
      {"the folder swapped for one holding the name in lower case",
       [](const fs::path& adv) {
         fs::rename(adv, adv.string() + ".OLD");
         fs::create_directory(adv);
         std::ofstream(adv / "ONE.LOG") << "one";
         std::ofstream(adv / "data.dat") << "swapped in";
       },
       "DATA.DAT", "swapped in"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.change);
    testing::TempDir dir;
    dir.Write("C/ADV/ONE.LOG", "one");
    dir.Write("C/ADV/two.log", "two");
    Drives drives;
    drives.Map('C', dir.path() / "C");
    ASSERT_FALSE(drives.ReadFile("C:\\ADV\\DATA.DAT").ok());
    ASSERT_EQ(drives.ReadFile("C:\\ADV\\TWO.LOG").value_or("(refused)"), "two");
    r.apply(dir.path() / "C/ADV");
    const auto now = drives.ReadFile(std::string("C:\\ADV\\") + r.name);
    EXPECT_EQ(now ? std::optional<std::string>(*now) : std::nullopt, r.expected);
    EXPECT_EQ(drives.ReadFile("C:\\ADV\\ONE.LOG").value_or("(refused)"), "one") << "a name in upper case";
  }
}

}  // namespace
}  // namespace skykit::pc
