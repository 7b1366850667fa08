// SKMEMMGR headless with two mapped drives: each drive's host folder and free space as the host
// reports them, the devices of PARM.OVL and where the ports print, help, and no file written.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/help_check.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// What DOS reports of a host folder's free space: the bytes an unprivileged writer may use, at most
// the 2,147,155,968 bytes DOS reports of a large disk.
std::uint64_t HostFreeForDos(const fs::path& folder) {
  struct statvfs sv {};
  EXPECT_EQ(::statvfs(folder.c_str(), &sv), 0);
  return std::min<std::uint64_t>(static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize, 2147155968ull);
}

// The number in "1,234 bytes free".
std::uint64_t FreeOnScreen(const std::string& row) {
  const auto end = row.find(" bytes free");
  EXPECT_NE(end, std::string::npos) << row;
  auto start = row.rfind(' ', end - 1);
  std::string digits = row.substr(start + 1, end - start - 1);
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  return std::stoull(digits);
}

TEST(SkMemMgr, ShowsTwoMappedDrivesWithTheHostsFiguresAndThePorts) {
  SessionWithSettings s;
  const fs::path d = s.dir().path() / "D";
  fs::create_directories(d);
  s.machine().drives.Map('D', d);
  const std::uint64_t c_before = HostFreeForDos(s.drive_c());
  s.machine().drives.SetFreeSpaceOverride('D', 1440 * 1024);  // a floppy's worth, exactly
  s.Start("SKMEMMGR");
  const std::uint64_t c_after = HostFreeForDos(s.drive_c());
  EXPECT_EQ(s.Row(1).substr(0, 22), " PC:  Refresh  Quit   ");
  EXPECT_EQ(s.Text(4, 4, 37), "Drive Free space                 Host");
  EXPECT_EQ(s.Text(5, 5, 2), "C:");
  EXPECT_EQ(s.Text(6, 5, 2), "D:");
  EXPECT_EQ(s.Text(6, 10, 25), "1,474,560 bytes free     ");
  EXPECT_EQ(s.Text(7, 5, 2), "  ");  // two drives, no more
  // Other writers share the host's disk: the figure lies between the readings taken around the run.
  const std::uint64_t shown = FreeOnScreen(s.Row(5));
  EXPECT_GE(shown + (1u << 20), std::min(c_before, c_after));
  EXPECT_LE(shown, std::max(c_before, c_after) + (1u << 20));
  const std::string c_folder = s.drive_c().string();
  if (c_folder.size() <= 42) {
    EXPECT_EQ(s.Text(5, 37, static_cast<int>(c_folder.size())), c_folder);
    EXPECT_EQ(s.Text(6, 37, static_cast<int>(d.string().size())), d.string());
  }
  // PARM.OVL's EGA and Epson on LPT1:, which the session maps to a file.
  EXPECT_EQ(s.Text(13, 4, 65), "Video card   EGA: runway diagrams at 640 x 350 in sixteen colours");
  EXPECT_EQ(s.Text(15, 4, 30), "Printer      an Epson on LPT1:");
  EXPECT_TRUE(Contains(s.Row(16), "LPT1: *      prints to the file ")) << s.Screen();
  EXPECT_TRUE(Contains(s.Row(19), "Sound        the PC speaker: timed, not heard")) << s.Screen();
  s.Finish();
}

TEST(SkMemMgr, HelpRefreshAndQuitWriteNothing) {
  SessionWithSettings s;
  const std::string parm = s.Read("SKY/PARM.OVL");
  // The host's free space changes while other runs write; the screen put back is compared whole.
  s.machine().drives.SetFreeSpaceOverride('C', 100'000'000);
  s.Start("SKMEMMGR");
  ExpectHelpThenTheScreenBack(
      s, {"Help: PC and memory (Esc returns)", "What this PC offers the suite; nothing here can be changed."});
  s.Type("{Esc}{Enter}");  // the menu bar's Refresh
  EXPECT_TRUE(Contains(s.Row(5), "C:")) << s.Screen();
  s.Type("{Esc}{Right}{Enter}{Down}{Enter}");  // Quit, DOS
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Read("SKY/PARM.OVL"), parm);
}

}  // namespace
}  // namespace skykit::testing
