// A named pipe, a folder or a device where a program expects one of its files: the program says so
// (or sounds its tone for a missing file) and goes on, never waiting on the thing it found. Each run is
// bounded by a time limit, so a program that would wait shows as a failure, not a stalled test run.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "locator/find_fixture.h"
#include "support/bounded_run.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// What is put where the file was.
enum class Special { kPipe, kFolder, kDevice };

const char* SpecialName(Special k) {
  switch (k) {
    case Special::kPipe: return "a named pipe";
    case Special::kFolder: return "a folder";
    case Special::kDevice: return "a device (the zero device)";
  }
  return "?";
}

// An empty string, or what stopped the special file from being made.
std::string MakeSpecial(const fs::path& at, Special kind) {
  std::error_code ec;
  fs::remove_all(at, ec);
  int made = 0;
  switch (kind) {
    case Special::kPipe: made = ::mkfifo(at.c_str(), 0644); break;
    case Special::kFolder: made = ::mkdir(at.c_str(), 0755); break;
    case Special::kDevice: made = ::mknod(at.c_str(), S_IFCHR | 0644, ::makedev(1, 5)); break;
  }
  return made == 0 ? std::string() : std::string(std::strerror(errno));
}

struct Row {
  const char* program;
  std::function<void(Session&)> install;
  const char* file;  // below C:
  const char* keys;
  const char* shown;  // on the screen at some time during the run; nullptr: the tone instead
  double tone_hz;     // heard when nothing is shown
};

void InstallSchool(Session& s) {
  s.InstallSettings();
  s.InstallContent("school", "SKY");
}
void InstallLogbook(Session& s) {
  s.InstallSettings();
  s.InstallContent("logbook", "SKY");
  s.machine().clock.SetStart({1992, 5, 5}, 10 * 3600);
}

const Row kRows[] = {
    {"SKMENU", [](Session& s) { s.InstallSettings(); }, "SKY/PARM.OVL", "{Enter}",
     "PARM.OVL File Missing. Run SKSETUP.EXE", 0},
    {"SKFIND", [](Session& s) { InstallFind(s); }, "FS4/LAUNCH.MOD", "n20{Enter}yyy",
     "Sorry. We can't find LAUNCH.MOD to fly.", 0},
    {"SKSCHOOL", InstallSchool, "SKY/SKTEST.QST", "{Right}{Enter}{Enter}N{Enter}", nullptr, 100},
    {"SKLOGBK", InstallLogbook, "SKY/SKLOGBK.HLP", "YH", "Couldn't find C:\\SKY\\SKLOGBK.HLP. Please check parameters.",
     0},
};

// "shown" or "heard" when the run gave its signal, else what the screen held at the end.
std::string RunAndReport(Session& s, const Row& r) {
  bool shown = false;
  s.WatchTime([&](const pc::Machine& m) {
    for (int row = 1; row <= 25 && r.shown && !shown; ++row) shown = RowText(m, row).find(r.shown) != std::string::npos;
  });
  s.set_time_limit_ns(static_cast<std::uint64_t>(3600e9));
  s.Run(r.program, r.keys);
  s.WatchTime(nullptr);
  if (shown || (r.shown && s.Screen().find(r.shown) != std::string::npos)) return "shown";
  for (const auto& t : s.Tones()) {
    if (!r.shown && t.freq_hz == r.tone_hz) return "heard";
  }
  return s.Screen();
}

TEST(SpecialFiles, AProgramSaysItsFileIsMissingAndNeverWaitsOnIt) {
  for (const Row& r : kRows) {
    for (Special kind : {Special::kPipe, Special::kFolder, Special::kDevice}) {
      SCOPED_TRACE(std::string(r.program) + ": " + r.file + " is " + SpecialName(kind));
      Session s;
      r.install(s);
      const std::string why_not = MakeSpecial(s.drive_c() / r.file, kind);
      if (!why_not.empty()) {
        // Devices can be made by the superuser only, which the CI runs as.
        EXPECT_NE(::geteuid(), 0u) << why_not;
        continue;
      }
      const std::optional<std::string> report = RunBounded([&] { return RunAndReport(s, r); });
      ASSERT_TRUE(report.has_value()) << "the run did not end: it waits on the file";
      EXPECT_EQ(*report, r.shown ? "shown" : "heard");
    }
  }
}

}  // namespace
}  // namespace skykit::testing
