// Several files replaced all or none, and a swap cut short finished or undone at the next start.
#include "logbook/file_swap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "support/host_faults.h"
#include "support/session.h"

namespace skykit::logbook {
namespace {

using testing::HostCall;
using testing::HostCallName;
using testing::kEveryHostCall;
using testing::Refusing;

using Folder = std::map<std::string, std::string>;  // file name -> bytes

const Folder kBefore = {{"11226.LOG", "old January\r\n"}, {"LOGTOTAL", "1,2\r\n"}, {"5592.LOG", "untouched\r\n"}};
const std::vector<FileChange> kChanges = {
    {.name = "11226.LOG", .bytes = "new January\r\n"},
    {.name = "11012026.LOG", .bytes = "new November\r\n"},
    {.name = "LOGTOTAL.", .bytes = "3,4\r\n"},
};
const Folder kAfter = {{"11226.LOG", "new January\r\n"},
                       {"11012026.LOG", "new November\r\n"},
                       {"LOGTOTAL", "3,4\r\n"},
                       {"5592.LOG", "untouched\r\n"}};

class FileSwap : public ::testing::Test {
 protected:
  FileSwap() {
    for (const auto& [name, bytes] : kBefore) session_.Write("SKY/ADV/" + name, bytes);
  }
  // Every file of the folder, scratch files and journals included.
  Folder Contents() const {
    Folder out;
    for (const auto& e : std::filesystem::directory_iterator(session_.drive_c() / "SKY/ADV")) {
      out[e.path().filename().string()] = testing::ReadHostFile(e.path());
    }
    return out;
  }
  DrivesFolder Adventure() { return DrivesFolder(session_.machine().drives, "C:\\SKY\\ADV\\"); }

  testing::Session session_;
};

TEST_F(FileSwap, EveryFileIsReplacedAndNothingIsLeftBeside) {
  DrivesFolder folder = Adventure();
  EXPECT_EQ(SwapFiles(folder, kChanges), std::nullopt);
  EXPECT_EQ(Contents(), kAfter);
}

// A read-only day log refuses the swap before a byte is written, whoever runs it (root too: a file
// without write permission for its owner is read-only to DOS).
TEST_F(FileSwap, AReadOnlyTargetRefusesItAndTheFolderIsAsItWas) {
  std::filesystem::permissions(
      session_.drive_c() / "SKY/ADV/11226.LOG",
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  DrivesFolder folder = Adventure();
  EXPECT_EQ(SwapFiles(folder, kChanges), "11226.LOG is read-only");
  EXPECT_EQ(Contents(), kBefore);
}

// Whichever host call is refused for whichever file, the swap is done whole or not at all.
TEST_F(FileSwap, ARefusedWriteSyncCloseOrRenameLeavesTheOldFilesOrTheNewOnes) {
  for (HostCall call : kEveryHostCall) {
    for (const char* file : {"11226", "11012026", "LOGTOTAL", "LOGBOOK"}) {
      SCOPED_TRACE(std::string(HostCallName(call)) + " refused for " + file);
      for (const auto& e : std::filesystem::directory_iterator(session_.drive_c() / "SKY/ADV")) {
        std::filesystem::remove(e.path());
      }
      for (const auto& [name, bytes] : kBefore) session_.Write("SKY/ADV/" + name, bytes);
      session_.machine().drives.set_host_calls(Refusing(call, file));
      DrivesFolder folder = Adventure();
      const std::optional<std::string> refused = SwapFiles(folder, kChanges);
      session_.machine().drives.set_host_calls(pc::HostFileCalls::System());
      EXPECT_EQ(Contents(), refused ? kBefore : kAfter) << refused.value_or("swapped");
    }
  }
}

// A folder that stops answering after a number of steps, as a run killed there would.
class Killed {};
class DyingFolder : public SwapFolder {
 public:
  DyingFolder(SwapFolder& inner, int steps) : inner_(inner), steps_(steps) {}
  bool Exists(const std::string& n) override { return inner_.Exists(n); }
  bool ReadOnly(const std::string& n) override { return inner_.ReadOnly(n); }
  std::optional<std::string> Read(const std::string& n) override { return inner_.Read(n); }
  bool WriteNew(const std::string& n, std::string_view b) override { return Step() && inner_.WriteNew(n, b); }
  bool Replace(const std::string& n, std::string_view b) override { return Step() && inner_.Replace(n, b); }
  bool Rename(const std::string& f, const std::string& t) override { return Step() && inner_.Rename(f, t); }
  bool Remove(const std::string& n) override { return Step() && inner_.Remove(n); }
  int steps_taken() const { return taken_; }

 private:
  bool Step() {
    if (taken_++ == steps_) throw Killed{};
    return true;
  }
  SwapFolder& inner_;
  int steps_;
  int taken_ = 0;
};

// Killed after every step in turn: the next start leaves the old files (killed before the journal
// said COMMIT) or the new ones (after), and nothing beside them.
TEST_F(FileSwap, ARunKilledBetweenAnyTwoStepsIsFinishedOrUndoneAtTheNextStart) {
  int all_steps = 0;
  {
    DrivesFolder probe = Adventure();
    DyingFolder counting(probe, 1000);
    ASSERT_EQ(SwapFiles(counting, kChanges), std::nullopt);
    all_steps = counting.steps_taken();
  }
  bool committed = false;
  for (int steps = 0; steps < all_steps; ++steps) {
    SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
    for (const auto& e : std::filesystem::directory_iterator(session_.drive_c() / "SKY/ADV")) {
      std::filesystem::remove(e.path());
    }
    for (const auto& [name, bytes] : kBefore) session_.Write("SKY/ADV/" + name, bytes);
    DrivesFolder folder = Adventure();
    DyingFolder dying(folder, steps);
    EXPECT_THROW(SwapFiles(dying, kChanges), Killed);
    const Folder left = Contents();
    committed = committed || (left.contains("LOGBOOK.JNL") && left.at("LOGBOOK.JNL").starts_with("COMMIT"));
    EXPECT_EQ(FinishSwap(folder), std::nullopt);
    EXPECT_EQ(Contents(), committed ? kAfter : kBefore);
  }
  EXPECT_TRUE(committed);
}

TEST_F(FileSwap, NoJournalNothingToFinish) {
  DrivesFolder folder = Adventure();
  EXPECT_EQ(FinishSwap(folder), std::nullopt);
  EXPECT_EQ(Contents(), kBefore);
  session_.Write("SKY/ADV/LOGBOOK.JNL", "SOMETHING\r\n");
  EXPECT_EQ(FinishSwap(folder), "LOGBOOK.JNL is not a journal of the logbook's");
}

}  // namespace
}  // namespace skykit::logbook
