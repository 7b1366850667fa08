// The text loader on a chapter of one long line (1, 2, 4 and 8 MB), beside one whole read of the same
// file. The loader reads only what its 457 lines of 70 can take, so its time does not grow with the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/textview.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;

constexpr int kStoreElements = 32000;  // the store the ground school and the logbook use
constexpr int kWidth = 70;

// A folder holding CHAPTER.TXT: `megabytes` MB of letters and one CR LF at the end.
class OneLineChapter {
 public:
  explicit OneLineChapter(int megabytes)
      : dir_(fs::temp_directory_path() / ("skykit-textview-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    std::ofstream out(dir_ / "CHAPTER.TXT", std::ios::binary);
    std::string text(static_cast<std::size_t>(megabytes) << 20, 'a');
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = 'b';
    out << text << "\r\n";
    machine_.drives.Map('C', dir_);
    machine_.drives.SetCurrentDrive('C');
  }
  ~OneLineChapter() { fs::remove_all(dir_); }

  pc::Machine& machine() { return machine_; }

 private:
  fs::path dir_;
  pc::Machine machine_;
};

void LoadOneLineChapter(benchmark::State& state) {
  OneLineChapter chapter(static_cast<int>(state.range(0)));
  console::Console c(chapter.machine());
  console::LineStore store(kStoreElements);
  for (auto _ : state) {
    const console::LoadResult r = console::LoadTextFile(c, "C:\\CHAPTER.TXT", kWidth, true, store);
    benchmark::DoNotOptimize(r.line_count);
  }
}
BENCHMARK(LoadOneLineChapter)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void ReadWholeChapter(benchmark::State& state) {
  OneLineChapter chapter(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto bytes = chapter.machine().drives.ReadFile("C:\\CHAPTER.TXT");
    benchmark::DoNotOptimize(bytes->data());
  }
  state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
}
BENCHMARK(ReadWholeChapter)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
