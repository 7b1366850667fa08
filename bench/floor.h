#pragma once
// A case timed against its floor in the same run: each iteration runs the suite's work and then a
// C-style implementation of the same work (the same files, one read() per file, the same durable
// writes), each timed on its own. The case's time is the work's; the counters give the floor's time
// and the ratio of the two, so a report line reads "x_floor=1.12" without another run to compare.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::bench {

struct AgainstFloor {
  std::function<void()> setup;         // before each iteration, untimed (a fresh folder, say)
  std::function<bool()> work;          // the suite's work; false stops the case with an error
  std::function<bool()> floor;         // the same work in C style
  std::function<void()> between = {};  // after the work and before the floor, untimed
};

// CPU time of the calling thread, in seconds: the measure of work that waits on no disk, which the
// other programs on a busy machine do not lengthen.
inline double ThreadCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the case; `per` (flights, airports, ...) adds per-item counters in microseconds. x_floor is the
// ratio of the elapsed times, cpu_x_floor that of the CPU times.
inline void RunAgainstFloor(benchmark::State& state, const AgainstFloor& c, double per = 0,
                            const char* per_name = "per_item_us") {
  using Clock = std::chrono::steady_clock;
  double work_s = 0, floor_s = 0, work_cpu_s = 0, floor_cpu_s = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    if (c.setup) c.setup();
    const double c0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    const bool ok = c.work();
    const auto t1 = Clock::now();
    const double c1 = ThreadCpuSeconds();
    if (!ok) {
      state.SkipWithError("the suite's work failed");
      return;
    }
    if (c.between) c.between();
    const double c2 = ThreadCpuSeconds();
    const auto t2 = Clock::now();
    const bool floor_ok = c.floor();
    const auto t3 = Clock::now();
    const double c3 = ThreadCpuSeconds();
    if (!floor_ok) {
      state.SkipWithError("the floor failed");
      return;
    }
    const double w = std::chrono::duration<double>(t1 - t0).count();
    work_s += w;
    floor_s += std::chrono::duration<double>(t3 - t2).count();
    work_cpu_s += c1 - c0;
    floor_cpu_s += c3 - c2;
    ++runs;
    state.SetIterationTime(w);
  }
  if (runs == 0) return;
  const auto n = static_cast<double>(runs);
  state.counters["floor_ms"] = 1e3 * floor_s / n;
  state.counters["x_floor"] = floor_s > 0 ? work_s / floor_s : 0;
  state.counters["cpu_x_floor"] = floor_cpu_s > 0 ? work_cpu_s / floor_cpu_s : 0;
  if (per > 0) {
    state.counters[per_name] = 1e6 * work_s / n / per;
    state.counters[std::string("floor_") + per_name] = 1e6 * floor_s / n / per;
  }
}

// --- C-style pieces of the floors ------------------------------------------------------------------

// The whole file with one read() (after an fstat for its size); false when it cannot be read.
inline bool ReadWhole(int dir_fd, const char* name, std::string& out) {
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(st.st_size));
    ok = ::read(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  }
  ::close(fd);
  return ok;
}

inline bool WriteAllTo(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A file written new, synced unless `sync` is false, and closed (no rename): the staged file of a swap.
inline bool WriteNew(int dir_fd, const std::string& name, std::string_view bytes, bool sync = true) {
  const int fd = ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAllTo(fd, bytes) && (!sync || ::fsync(fd) == 0);
  return ::close(fd) == 0 && ok;
}

// The durable replace: a scratch file beside the name, written, synced, renamed over it, the folder
// synced.
inline bool ReplaceDurably(int dir_fd, const std::string& name, std::string_view bytes) {
  const std::string scratch = "." + name + ".floor";
  if (!WriteNew(dir_fd, scratch, bytes)) return false;
  return ::renameat(dir_fd, scratch.c_str(), dir_fd, name.c_str()) == 0 && ::fsync(dir_fd) == 0;
}

// Every file below `root` with its path relative to it, in a sorted order.
inline std::vector<std::pair<std::string, std::string>> FilesBelow(const std::filesystem::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    const int dir = ::open(e.path().parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ReadWhole(dir, e.path().filename().c_str(), bytes);
    ::close(dir);
    files.emplace_back(std::filesystem::relative(e.path(), root).string(), std::move(bytes));
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace skykit::bench
