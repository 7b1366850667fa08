// Whole runs of the suite's programs under the headless host, as `skykit run` makes them:
// - FullInstallation: SKSETUP from the three built distribution disks into an empty drive, against its
//   floor, the disks' files read, the packs unpacked, the same bytes written and synced once per disk;
// - RunwayNameSearch: SKRUNWAY's name search over 9,998 airports measured as the difference between a
//   run that searches and the same run without the search; per_airport_us is that difference per
//   scanned airport (the goal: at most 0.3 us), per_airport_cpu_us the same in CPU time.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "airport_data_base.h"
#include "floor.h"
#include "hosts/headless/key_script.h"
#include "pc/machine.h"
#include "setup/sksetup.h"
#include "suite/options.h"
#include "suite/run_session.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;
using Clock = std::chrono::steady_clock;

constexpr const char* kSettings =
    "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
    "\"Baron VonFlightSim\",15,1,\"4\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n";

fs::path BenchFolder(const std::string& what) {
  return fs::temp_directory_path() / ("skykit-runs-bench-" + std::to_string(::getpid()) + "-" + what);
}

// A headless run of `o` to its end: false when the machine could not be set up.
bool Run(const suite::RunOptions& o, suite::RunEnd* end = nullptr) {
  pc::Machine machine;
  std::string error;
  if (!suite::ConfigureMachine(machine, o, &error)) return false;
  suite::RunEnd e = suite::RunScripted(machine, o, hosts::ParseKeyScript(o.keys).events, nullptr);
  if (end) *end = e;
  return true;
}

// --- the installation -------------------------------------------------------------------------------

void FreshDrive(const fs::path& c) {
  fs::remove_all(c);
  fs::create_directories(c / "FS4");
  std::ofstream(c / "FS4" / "FS4.EXE").flush();
}

bool WriteHostFile(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = bench::WriteAllTo(fd, bytes);
  return ::close(fd) == 0 && written;
}

bool SyncFileSystemOf(const fs::path& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dir >= 0 && ::syncfs(dir) == 0;
  if (dir >= 0) ::close(dir);
  return synced;
}

// The files of a pack (a zip archive), each unpacked into `into`.
bool Unpack(const std::string& pack, const fs::path& into) {
  archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  bool ok = archive_read_open_memory(a, pack.data(), pack.size()) == ARCHIVE_OK;
  archive_entry* entry = nullptr;
  std::string bytes;
  while (ok && archive_read_next_header(a, &entry) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    bytes.resize(static_cast<std::size_t>(archive_entry_size(entry)));
    ok = archive_read_data(a, bytes.data(), bytes.size()) == static_cast<la_ssize_t>(bytes.size()) &&
         WriteHostFile(into / archive_entry_pathname(entry), bytes);
  }
  archive_read_free(a);
  return ok;
}

// The floor, the installation's work in C style: every file of each disk read with one read(), a pack
// unpacked and its files written, any other file written as it is, the file system synced after each
// disk.
bool InstallFloor(const std::vector<fs::path>& disks, const fs::path& c) {
  for (const fs::path& disk : disks) {
    const int dir = ::open(disk.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = dir >= 0;
    std::string bytes;
    for (const auto& e : fs::directory_iterator(disk)) {
      const std::string name = e.path().filename().string();
      ok = ok && bench::ReadWhole(dir, name.c_str(), bytes);
      ok = ok && (bytes.starts_with("PK") ? Unpack(bytes, c / name) : WriteHostFile(c / name, bytes));
    }
    if (dir >= 0) ::close(dir);
    if (!ok || !SyncFileSystemOf(c)) return false;
  }
  return true;
}

void FullInstallation(benchmark::State& state) {
  const fs::path disks = SKYKIT_DISKS_DIR;
  const fs::path root = BenchFolder("install");
  const fs::path c = root / "C";
  const fs::path floor_c = root / "FLOOR";
  const suite::RunOptions o{.program = "SKSETUP",
                            .host = "headless",
                            .drives = {{'C', c}},
                            .cwd = "C:\\",
                            .keys = setup::UnattendedInstallKeys("C:\\FS4"),
                            .disks = {disks / "HD1", disks / "HD2", disks / "HD3"},
                            .time_limit_hours = 1};
  FreshDrive(c);
  if (!Run(o) || !fs::exists(c / "SKY" / "PARM.OVL")) {
    state.SkipWithError("the installation did not finish");
    return;
  }
  const auto files = bench::FilesBelow(c);
  auto fresh = [&] {
    FreshDrive(c);
    fs::remove_all(floor_c);
    fs::create_directories(floor_c);
  };
  auto work = [&] { return Run(o) && fs::exists(c / "SKY" / "PARM.OVL"); };
  auto floor = [&] { return InstallFloor(o.disks, floor_c); };
  bench::RunAgainstFloor(state, {.setup = fresh, .work = work, .floor = floor});
  state.counters["files"] = static_cast<double>(files.size());
  fs::remove_all(root);
}
BENCHMARK(FullInstallation)->Unit(benchmark::kMillisecond)->UseManualTime();

// --- SKRUNWAY's name search -----------------------------------------------------------------------

void RunwayNameSearch(benchmark::State& state) {
  const fs::path root = BenchFolder("runway");
  fs::remove_all(root);
  bench::WriteDataBase(root / "C" / "SKY" / "AIRPORT", true);
  std::ofstream(root / "C" / "SKY" / "PARM.OVL", std::ios::binary) << kSettings;
  fs::create_directories(root / "C" / "SKY" / "ADV");
  // An installed data base is a moment old: the drives keep what they read of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  suite::RunOptions with{
      .program = "SKRUNWAY", .host = "headless", .drives = {{'C', root / "C"}}, .keys = "{Enter}{Enter}SQQQ{Enter}"};
  suite::RunOptions without = with;
  without.keys = "{Enter}{Enter}";
  double searching_s = 0, plain_s = 0, searching_cpu_s = 0, plain_cpu_s = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    const double c0 = bench::ThreadCpuSeconds();
    const auto t0 = Clock::now();
    const bool searched = Run(with);
    const auto t1 = Clock::now();
    const double c1 = bench::ThreadCpuSeconds();
    const bool plain = Run(without);
    const auto t2 = Clock::now();
    const double c2 = bench::ThreadCpuSeconds();
    if (!searched || !plain) {
      state.SkipWithError("SKRUNWAY did not run");
      break;
    }
    const double w = std::chrono::duration<double>(t1 - t0).count();
    searching_s += w;
    plain_s += std::chrono::duration<double>(t2 - t1).count();
    searching_cpu_s += c1 - c0;
    plain_cpu_s += c2 - c1;
    ++runs;
    state.SetIterationTime(w);
  }
  if (runs > 0) {
    const double per = static_cast<double>(runs) * bench::kAirports;
    state.counters["without_search_ms"] = 1e3 * plain_s / static_cast<double>(runs);
    state.counters["per_airport_us"] = 1e6 * (searching_s - plain_s) / per;
    state.counters["per_airport_cpu_us"] = 1e6 * (searching_cpu_s - plain_cpu_s) / per;
  }
  fs::remove_all(root);
}
BENCHMARK(RunwayNameSearch)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
