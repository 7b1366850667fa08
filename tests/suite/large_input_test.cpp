// The skykit executable given files no program of the suite could hold, files that are no files, and
// text meant for the user's terminal: it refuses with one message, never takes more than a few dozen
// megabytes (the peak of the whole process, as the system counts it), and no control byte of the input
// reaches the terminal.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pc/zip_maker.h"
#include "support/case_name.h"
#include "support/session.h"
#include "support/temp_dir.h"

extern char** environ;

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

constexpr long kPeakLimitKb = 64 * 1024;
// AddressSanitizer gives every process its shadow memory and a quarantine of freed blocks, some 100 MB
// whatever it reads: the memory bound is a figure of the plain build, which the ci preset runs; the
// sanitized run still checks every refusal and message.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakIsMeaningful = false;
#else
constexpr bool kPeakIsMeaningful = true;
#endif
constexpr std::uint64_t kGiB = 1ull << 30;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  long peak_kb = 0;
};

// Runs skykit with `args`, its outputs caught in files of `dir`, the user's configuration and state
// folders empty ones of `dir`; the peak memory is the child's own high-water mark.
Outcome RunSkykit(const std::vector<std::string>& args, const TempDir& dir) {
  const std::string out = (dir.path() / "stdout").string();
  const std::string err = (dir.path() / "stderr").string();
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + (dir.path() / "config").string(),
                                  "XDG_STATE_HOME=" + (dir.path() / "state").string()};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view v(*e);
    if (!v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("XDG_STATE_HOME=")) env.emplace_back(v);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {SKYKIT_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome o;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return o;
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.peak_kb = usage.ru_maxrss;
  o.out = dir.Read("stdout");
  o.err = dir.Read("stderr");
  return o;
}

void Sparse(const fs::path& file, std::uint64_t size) {
  fs::create_directories(file.parent_path());
  { std::ofstream(file, std::ios::binary | std::ios::trunc).flush(); }
  fs::resize_file(file, size);
}

const std::string kCsvHeader =
    "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
    "Aircraft ID\n";

struct Case {
  const char* why;
  std::function<std::vector<std::string>(Session&, const TempDir&)> prepare;  // the arguments after skykit
  int status;
  std::string said;  // in what the run wrote on stdout and stderr, or in its last screen
};

std::vector<std::string> Headless(Session& s, const TempDir& dir, const char* program, const char* keys) {
  return {"run",          program,
          "--host",       "headless",
          "--drive",      "C=" + s.drive_c().string(),
          "--cwd",        "C:\\SKY",
          "--keys",       keys,
          "--screen-out", (dir.path() / "screen.txt").string(),
          "--sound-log",  (dir.path() / "sounds.txt").string()};
}
std::vector<std::string> Import(Session& s, const fs::path& csv) {
  return {"logbook", "import", csv.string(), "--drive", "C=" + s.drive_c().string(), "--cwd", "C:\\SKY"};
}

const Case kCases[] = {
    {"a 1 GiB PARM.OVL",
     [](Session& s, const TempDir& dir) {
       s.InstallSettings();
       Sparse(s.drive_c() / "SKY/PARM.OVL", kGiB);
       return Headless(s, dir, "SKMENU", "");
     },
     0, "PARM.OVL cannot be read. Run SKSETUP.EXE"},
    {"a 1 GiB SKTEST.QST",
     [](Session& s, const TempDir& dir) {
       s.InstallSettings();
       s.InstallContent("school", "SKY");
       Sparse(s.drive_c() / "SKY/SKTEST.QST", kGiB);
       return Headless(s, dir, "SKSCHOOL", "{Right}{Enter}{Enter}N{Enter}");
     },
     0, " 100 Hz 2.0000 ticks"},  // the tone of a missing question file, and the school goes on
    {"a 1 GiB CSV import",
     [](Session& s, const TempDir& dir) {
       s.InstallSettings();
       Sparse(dir.path() / "big.csv", kGiB);
       return Import(s, dir.path() / "big.csv");
     },
     1, "is larger than 4194304 bytes; nothing was imported"},
    {"a CSV import with a terminal escape in a field",
     [](Session& s, const TempDir& dir) {
       s.InstallSettings();
       dir.Write("evil.csv", kCsvHeader + "\x1b]0;owned\x07,A,B,,,,,1,,,\n");
       return Import(s, dir.path() / "evil.csv");
     },
     1, "(Date): '\\x1b]0;owned\\x07' is not a date"},
    {"a pack entry refused for its name, on a headless run's last line",
     [](Session& s, const TempDir& dir) {
       s.Write("SKY/EVIL.EXE", MakeZip({{"..\x1b]0;owned\x07/X.TXT", "x"}}));
       return Headless(s, dir, "EVIL", "");
     },
     2, "Pack entry refused: ..\\x1b]0;owned\\x07/X.TXT"},
    {"a print preview of a folder",
     [](Session&, const TempDir& dir) {
       return std::vector<std::string>{"print-preview", dir.path().string(), "-o", (dir.path() / "p.png").string()};
     },
     2, "is not a regular file"},
    {"a print preview of an endless device",
     [](Session&, const TempDir& dir) {
       return std::vector<std::string>{"print-preview", "/dev/zero", "-o", (dir.path() / "p.png").string()};
     },
     2, "print-preview: /dev/zero is not a regular file"},
};

class LargeInput : public ::testing::TestWithParam<Case> {};

TEST_P(LargeInput, IsRefusedWithAMessageInLittleMemory) {
  const Case& c = GetParam();
  TempDir dir;
  Session s;
  const std::vector<std::string> args = c.prepare(s, dir);
  const Outcome o = RunSkykit(args, dir);
  std::string said = o.out + o.err;
  for (const char* file : {"screen.txt", "sounds.txt"}) {
    if (dir.Exists(file)) said += dir.Read(file);
  }
  EXPECT_EQ(o.status, c.status) << said;
  EXPECT_NE(said.find(c.said), std::string::npos) << said;
  EXPECT_EQ((o.out + o.err).find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
  if (kPeakIsMeaningful) {
    EXPECT_LT(o.peak_kb, kPeakLimitKb);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, LargeInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) { return CaseName(row.param.why); });

}  // namespace
}  // namespace skykit::testing
