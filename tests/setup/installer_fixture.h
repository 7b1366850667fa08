#pragma once
// The installer on a session's drive: the distribution disks the build writes in drive A:, an empty
// C: drive, the PC's command processor for the packs, and the key scripts of an installation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/command_processor.h"
#include "support/session.h"

namespace skykit::setup {

namespace fs = std::filesystem;

// Key scripts of the installation, step by step.
inline constexpr const char* kContinue = "C";                 // the disclaimer
inline constexpr const char* kInstall = "{Enter}{Enter}";     // Install / INSTALL SKYKIT
inline constexpr const char* kPrep = "{Enter}{Down}{Enter}";  // Install / RUN SK-PREP
inline constexpr const char* kHelp = "{Right}{Enter}";
inline constexpr const char* kQuit = "{Left}{Enter}";
inline constexpr const char* kDriveSourceDisk1 = "CAC";  // install drive C, source A, disk 1 is in
inline constexpr const char* kPathFs4 = "c:\\fs4{Enter}Y";
inline constexpr const char* kDisks2And3 = "{disk 2}C{disk 3}C";
inline constexpr const char* kAnswersEga = "EE14";  // EGA, Epson, LPT1, version 4
inline constexpr const char* kAutoInstall = " Y";   // the reminder, then Y to the offer

inline fs::path BuiltDisks() {
  if (const char* bin = std::getenv("SKYKIT_BINARY_DIR"); bin && *bin) return fs::path(bin) / "disks";
  return SKYKIT_DISKS_DIR_FALLBACK;
}

using testing::ReadHostFile;

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path built = BuiltDisks();
    if (built.empty() || !fs::exists(built / "HD3" / "TEXTSET.EXE"))
      GTEST_SKIP() << "the disks target has not been built";
    fs::remove_all(s_.drive_c() / "SKY");
    s_.machine().drives.ChangeDir("C:\\");
    s_.machine().drives.SetFreeSpaceOverride('C', 50'000'000);
    s_.machine().set_command_processor(&cp_);
  }
  void TearDown() override { s_.machine().set_command_processor(nullptr); }

  // Disks with the real packs and simulator files, and stand-in program files of a few bytes (the
  // installer only copies them; the suite runs its programs by their file names).
  void UseSmallDisks() {
    std::vector<fs::path> disks;
    for (const char* hd : {"HD1", "HD2", "HD3"}) {
      fs::path to = s_.dir().path() / hd;
      fs::create_directories(to);
      for (const auto& e : fs::directory_iterator(BuiltDisks() / hd)) {
        std::string name = e.path().filename().string();
        bool program = name.rfind("SK", 0) == 0 && e.path().extension() == ".EXE";
        if (program) {
          std::ofstream(to / name, std::ios::binary) << "MZ";
        } else {
          fs::copy_file(e.path(), to / name);
        }
      }
      disks.push_back(to);
    }
    UseDisks(disks);
  }
  void UseDisks(const std::vector<fs::path>& disks) {
    disks_ = disks;
    s_.MapDisks(disks);
    s_.machine().drives.SetCurrentDrive('A');
    s_.machine().drives.ChangeDir("A:\\");
  }
  fs::path Disk(int n) const { return disks_[static_cast<std::size_t>(n - 1)]; }
  // Another session, ready to install from the fixture's disks: no \SKY on C:, `free_bytes` free there,
  // the disks in A: and A: the current drive.
  void ReadyToInstall(testing::Session& s, std::uint64_t free_bytes = 50'000'000) const {
    fs::remove_all(s.drive_c() / "SKY");
    s.machine().drives.ChangeDir("C:\\");
    s.machine().drives.SetFreeSpaceOverride('C', free_bytes);
    s.MapDisks(disks_);
    s.machine().drives.SetCurrentDrive('A');
  }
  bool ScreenHas(const std::string& text) const { return s_.Screen().find(text) != std::string::npos; }
  std::vector<pc::ToneEvent> AudibleTones() const {
    std::vector<pc::ToneEvent> out;
    for (const auto& t : s_.Tones()) {
      if (t.Audible()) out.push_back(t);
    }
    return out;
  }
  bool LastToneIs(double freq_hz, double ticks) const {
    auto tones = AudibleTones();
    return !tones.empty() && tones.back().freq_hz == freq_hz && tones.back().duration_ticks == ticks;
  }

  testing::Session s_;
  pc::CommandProcessor cp_{s_.machine().drives};
  std::vector<fs::path> disks_;
};

struct SpaceCase {
  const char* args;
  std::int64_t free_bytes;
  bool refused;
};

class PrepTest : public InstallerTest {
 protected:
  void OldTree(bool with_adv) {
    for (const char* f : {"SKY/PARM.OVL", "SKY/SKMENU.EXE", "SKY/AIRPORT/AIRPORT.DAT", "SKY/AIRCRAFT/A.IDX"}) {
      s_.Write(f, "old");
    }
    if (with_adv) s_.Write("SKY/ADV/0615.LOG", "old");
    s_.Write("FS4/FS4.EXE", "MZ");
    s_.Write("FS4/LAUNCH.MOD", "mode");
    s_.Write("AUTOEXEC.BAT", "PATH C:\\");
  }
};

}  // namespace skykit::setup
