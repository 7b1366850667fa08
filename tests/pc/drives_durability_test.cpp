// The drives' one write path: what a refused host call, a full filesystem and a kill at any point
// leave behind. The rule in every case: the old file whole or the new file whole, never a short or
// empty one, and the caller told when the new one did not take.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pc/drives.h"
#include "support/host_faults.h"
#include "support/small_filesystem.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {
namespace fs = std::filesystem;
using testing::HostCall;
using testing::HostCallName;
using testing::kEveryHostCall;
using testing::Refusing;

const std::string kOld = "old contents\r\n";
const std::string kNew(10'000, 'n');

class DurableWrite : public ::testing::Test {
 protected:
  DurableWrite() {
    dir.Write("C/FS4/CF.FS4", kOld);
    drives.Map('C', dir.path() / "C");
  }
  // Names in the file's folder, scratch files included.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path() / "C/FS4")) names.push_back(e.path().filename().string());
    return names;
  }
  testing::TempDir dir;
  Drives drives;
};

TEST_F(DurableWrite, ARefusedHostCallLeavesTheOldFileAndIsAWriteFault) {
  for (HostCall refused : kEveryHostCall) {
    SCOPED_TRACE(HostCallName(refused));
    drives.set_host_calls(Refusing(refused));
    EXPECT_EQ(drives.WriteFile("C:\\FS4\\CF.FS4", kNew), DosError::kWriteFault);
    EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), kOld);
    // A new file that did not take leaves no file at all, and no scratch file either.
    EXPECT_EQ(drives.WriteFile("C:\\FS4\\CF.BAK", kNew), DosError::kWriteFault);
    EXPECT_EQ(Listing(), std::vector<std::string>{"CF.FS4"});
  }
  drives.set_host_calls(HostFileCalls::System());
  EXPECT_EQ(drives.WriteFile("C:\\FS4\\CF.FS4", kNew), DosError::kNone);
  EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), kNew);
  EXPECT_EQ(Listing(), std::vector<std::string>{"CF.FS4"});
}

// New files whose syncs are put together (the installer's, disk by disk) take their names at their
// close and are synced at the end, every refusal then named; a file that replaces another is synced
// before it takes the name, a refusal then as always.
TEST_F(DurableWrite, SyncedTogetherEveryRefusalIsNamedAtTheEnd) {
  const struct {
    const char* file;  // written in C:\FS4, with the calls of CF.* refused
    HostCall refused;
    DosError closed;                 // what its close says
    std::vector<std::string> named;  // by the end of the syncs
    std::string left;                // what CF.FS4 holds then
  } rows[] = {
      {"CF.NEW", HostCall::kSync, DosError::kNone, {"CF.NEW"}, kOld},
      {"CF.NEW", HostCall::kClose, DosError::kNone, {"CF.NEW"}, kOld},
      {"CF.NEW", HostCall::kRename, DosError::kWriteFault, {}, kOld},
      {"CF.NEW", HostCall::kWrite, DosError::kWriteFault, {}, kOld},
      {"CF.FS4", HostCall::kSync, DosError::kWriteFault, {}, kOld},
      {"CF.FS4", HostCall::kClose, DosError::kWriteFault, {}, kOld},
      {"CF.FS4", HostCall::kRename, DosError::kWriteFault, {}, kOld},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.file) + ", refused " + HostCallName(r.refused));
    fs::remove(dir.path() / "C/FS4/CF.NEW");
    drives.BeginSyncTogether();
    drives.set_host_calls(Refusing(r.refused, "CF."));
    const auto h = drives.Create(std::string("C:\\FS4\\") + r.file);
    ASSERT_TRUE(h.ok());
    drives.Write(*h, kNew);
    EXPECT_EQ(drives.Close(*h), r.closed);
    EXPECT_EQ(drives.EndSyncTogether(), r.named);
    drives.set_host_calls(HostFileCalls::System());
    EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), r.left);
    if (std::string(r.file) == "CF.NEW") {
      EXPECT_EQ(dir.Exists("C/FS4/CF.NEW"), r.closed == DosError::kNone) << "a new file that took its name";
    }
  }
  drives.BeginSyncTogether();
  EXPECT_EQ(drives.WriteFile("C:\\FS4\\CF.NEW", kNew), DosError::kNone);
  EXPECT_EQ(drives.EndSyncTogether(), std::vector<std::string>{});
  EXPECT_EQ(dir.Read("C/FS4/CF.NEW"), kNew);
  EXPECT_EQ(Listing().size(), 2u) << "no scratch file left";
}

// The sync of a file system asked for while syncs are put together (a pack's unpacked files) is the
// end's one sync of it: a refusal is told then, under the name the ask gave, and not at the ask.
TEST_F(DurableWrite, SyncedTogetherAFileSystemSyncIsTheEndsAndARefusalNamesIt) {
  const struct {
    const char* reason;
    bool refused;                    // the file system's sync
    std::vector<std::string> named;  // by the end of the syncs
  } rows[] = {
      {"synced", false, {}},
      {"the file system's sync refused", true, {"PACK.EXE"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    drives.BeginSyncTogether();
    drives.set_host_calls(r.refused ? Refusing(HostCall::kSyncFileSystem, "") : HostFileCalls::System());
    EXPECT_EQ(drives.SyncFileSystem("C:\\FS4", "PACK.EXE"), DosError::kNone);
    EXPECT_EQ(drives.EndSyncTogether(), r.named);
    drives.set_host_calls(HostFileCalls::System());
  }
  drives.set_host_calls(Refusing(HostCall::kSyncFileSystem, ""));
  EXPECT_EQ(drives.SyncFileSystem("C:\\FS4", "PACK.EXE"), DosError::kWriteFault) << "alone, refused at once";
}

TEST_F(DurableWrite, ACreatedFileTakesItsNameOnlyAtTheClose) {
  auto h = drives.Create("C:\\FS4\\CF.FS4");
  ASSERT_TRUE(h.ok());
  ASSERT_TRUE(drives.Write(*h, kNew).ok());
  EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), kOld);  // a reader (or a crash) sees the old file until then
  EXPECT_EQ(drives.Close(*h), DosError::kNone);
  EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), kNew);
}

TEST_F(DurableWrite, AScratchFileLeftByAKilledRunDoesNotKeepItsFolder) {
  const struct {
    const char* left_behind;
    DosError removed;
  } rows[] = {
      {".CF.FS4.~4242-0", DosError::kNone},
      {".AIRPORT.DAT.~unpack-4242", DosError::kNone},  // the pack unpacker's, killed mid-file
      {".profile", DosError::kAccessDenied},           // not ours: the folder is not empty
      {".CF.FS4.~x-0", DosError::kAccessDenied},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.left_behind);
    dir.Write(std::string("C/OLD/") + r.left_behind, "half");
    EXPECT_EQ(drives.RemoveDir("C:\\OLD"), r.removed);
    fs::remove_all(dir.path() / "C/OLD");
  }
}

TEST_F(DurableWrite, InPlaceWritesReportEveryRefusal) {
  // Record files are written where they stand; a refusal is still never success.
  const struct {
    HostCall refused;
    bool write_fails;  // else the close reports it
  } rows[] = {{HostCall::kWrite, true}, {HostCall::kSync, false}, {HostCall::kClose, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(HostCallName(r.refused));
    drives.set_host_calls(Refusing(r.refused));
    auto h = drives.Open("C:\\FS4\\CF.FS4", FileAccess::kReadWrite);
    ASSERT_TRUE(h.ok());
    drives.Seek(*h, 2);
    auto w = drives.Write(*h, "XY");
    EXPECT_EQ(w.ok(), !r.write_fails);
    EXPECT_EQ(drives.Close(*h), DosError::kWriteFault);
  }
}

TEST_F(DurableWrite, ReadOnlyHostFilesAndFoldersAreReadOnlyEvenToTheSuperuser) {
  fs::permissions(dir.path() / "C/FS4/CF.FS4",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  EXPECT_EQ(drives.Open("C:\\FS4\\CF.FS4", FileAccess::kReadWrite).error(), DosError::kAccessDenied);
  EXPECT_EQ(drives.WriteFile("C:\\FS4\\CF.FS4", kNew), DosError::kAccessDenied);
  EXPECT_EQ(drives.Delete("C:\\FS4\\CF.FS4"), DosError::kAccessDenied);
  EXPECT_EQ(*drives.Attributes("C:\\FS4\\CF.FS4") & file_attr::kReadOnly, file_attr::kReadOnly);
  EXPECT_EQ(dir.Read("C/FS4/CF.FS4"), kOld);
  fs::permissions(dir.path() / "C/FS4", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(drives.WriteFile("C:\\FS4\\NEW.TXT", kNew), DosError::kAccessDenied);
  EXPECT_EQ(drives.MakeDir("C:\\FS4\\SUB"), DosError::kAccessDenied);
  fs::permissions(dir.path() / "C/FS4", fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(dir.path() / "C/FS4/CF.FS4", fs::perms::owner_all, fs::perm_options::add);
}

// A child process replaces the file and is killed right after its n-th host call (write, sync,
// close, rename), for every n until it gets to the end unkilled.
TEST_F(DurableWrite, AKillAfterAnyHostCallLeavesTheOldOrTheNewFileWhole) {
  int kill_points = 0;
  for (int n = 1;; ++n) {
    dir.Write("C/FS4/CF.FS4", kOld);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto calls = std::make_shared<int>(0);
      HostFileCalls sys = HostFileCalls::System();
      auto after = [calls, n](auto result) {
        if (++*calls == n) ::kill(::getpid(), SIGKILL);
        return result;
      };
      drives.set_host_calls({
          .write = [=](int fd, const void* d, std::size_t c,
                       off_t o) { return after(sys.write(fd, d, std::min<std::size_t>(c, 1000), o)); },
          .sync = [=](int fd) { return after(sys.sync(fd)); },
          .close = [=](int fd) { return after(sys.close(fd)); },
          .rename = [=](const char* a, const char* b) { return after(sys.rename(a, b)); },
      });
      ::_exit(drives.WriteFile("C:\\FS4\\CF.FS4", kNew) == DosError::kNone ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::string now = dir.Read("C/FS4/CF.FS4");
    EXPECT_TRUE(now == kOld || now == kNew) << "killed after call " << n << ": " << now.size() << " bytes";
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(now, kNew);
      break;
    }
    ++kill_points;
  }
  EXPECT_GE(kill_points, 13);  // ten writes of 1000 bytes, the sync, the close, the rename
}

TEST(FullDisk, ReplacingAFileOnAFullFilesystemLeavesItWhole) {
  testing::TempDir dir;
  testing::SmallFilesystem small(dir.path() / "C", 256 * 1024);
  if (!small.mounted()) GTEST_SKIP() << small.why_not();
  Drives drives;
  drives.Map('C', dir.path() / "C");
  ASSERT_EQ(drives.WriteFile("C:\\CF.FS4", kOld), DosError::kNone);
  small.Fill("FILLER");
  EXPECT_EQ(drives.WriteFile("C:\\CF.FS4", kNew), DosError::kWriteFault);
  EXPECT_EQ(*drives.ReadFile("C:\\CF.FS4"), kOld);
  FindState st;
  int files = 0;
  for (auto f = drives.FindFirst("C:\\*.*", 0, st); f.ok(); f = drives.FindNext(st)) ++files;
  EXPECT_EQ(files, 2);  // CF.FS4 and FILLER
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "C"), {}), 2) << "a scratch file was left";
}

// Reading keeps descriptors and bytes across opens; whatever changes the file in between, the suite
// or another process, is seen at the next open.
TEST(KeptFiles, EveryChangeIsSeenAtTheNextOpen) {
  struct Row {
    const char* change;
    std::function<void(const fs::path& file, Drives& drives)> apply;
    std::optional<std::string> expected;  // nullopt: the open fails
  } rows[] = {
      {"the suite replaces it", [](const fs::path&, Drives& d) { d.WriteFile("C:\\DATA.DAT", "suite bytes!"); },
       "suite bytes!"},
      {"the suite writes in place",
       [](const fs::path&, Drives& d) {
         auto h = d.Open("C:\\DATA.DAT", FileAccess::kReadWrite);
         d.Write(*h, "SUITE");
         d.Close(*h);
       },
       "SUITEontents"},
      {"another process writes in place",
       [](const fs::path& f, Drives&) { std::fstream(f, std::ios::in | std::ios::out | std::ios::binary) << "OTHER"; },
       "OTHERontents"},
      {"another process renames a new file over it",
       [](const fs::path& f, Drives&) {
         std::ofstream(f.string() + ".new", std::ios::binary) << "renamed over";
         fs::rename(f.string() + ".new", f);
       },
       "renamed over"},
      {"another process appends", [](const fs::path& f, Drives&) { std::ofstream(f, std::ios::app) << "+"; },
       "old-contents+"},
      {"another process removes it", [](const fs::path& f, Drives&) { fs::remove(f); }, std::nullopt},
      {"another process makes it unreadable", [](const fs::path& f, Drives&) { fs::permissions(f, fs::perms::none); },
       std::nullopt},
      {"another process puts a link to a file outside the drive in its place",
       [](const fs::path& f, Drives&) {
         std::ofstream(f.parent_path().parent_path() / "secret.txt") << "secret";
         fs::remove(f);
         fs::create_symlink(f.parent_path().parent_path() / "secret.txt", f);
       },
       std::nullopt},
      {"another process puts it back under another case",
       [](const fs::path& f, Drives&) {
         fs::remove(f);
         std::ofstream(f.parent_path() / "data.dat", std::ios::binary) << "lower case";
       },
       "lower case"},
  };
  // Files whose change time is older than the drives' trust limit, so descriptors and bytes are kept
  // between the opens (a file changed within the last moments is always opened afresh).
  testing::TempDir dir;
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    files.push_back(dir.Write("C" + std::to_string(i) + "/DATA.DAT", "old-contents"));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.change);
    Drives drives;
    drives.Map('C', files[i].parent_path());
    for (int n = 0; n < 3; ++n) EXPECT_EQ(*drives.ReadFile("C:\\DATA.DAT"), "old-contents");
    r.apply(files[i], drives);
    auto now = drives.ReadFile("C:\\DATA.DAT");
    ASSERT_EQ(now.ok(), r.expected.has_value());
    if (now.ok()) {
      EXPECT_EQ(*now, *r.expected);
    }
  }
}

}  // namespace
}  // namespace skykit::pc
