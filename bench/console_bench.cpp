// Speed of the operations the programs call most: a full-row PrintAt, saving and restoring the whole
// screen, and the open+read+close of one 274-byte record by DOS path that the airport search does twice
// per airport.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/files.h"

namespace {
namespace fs = std::filesystem;
using skykit::console::Console;

void PrintAtRow(benchmark::State& state) {
  skykit::pc::Machine m;
  Console c(m);
  std::string row(80, 'x');
  for (auto _ : state) c.PrintAt(row, 12, 1, 0x1F);
}
BENCHMARK(PrintAtRow);

void SaveRestoreScreen(benchmark::State& state) {
  skykit::pc::Machine m;
  Console c(m);
  for (auto _ : state) {
    auto buf = c.SaveRect(1, 1, 25, 80);
    c.RestoreRect(buf, 1, 1, 25, 80);
    benchmark::DoNotOptimize(buf.data());
  }
}
BENCHMARK(SaveRestoreScreen);

void ReadRecordByDosPath(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "skykit-bench";
  fs::create_directories(dir / "SKY" / "AIRPORT");
  {
    std::ofstream out(dir / "SKY" / "AIRPORT" / "AIRPORT.DAT", std::ios::binary);
    out << std::string(274 * 1000, 'A');
  }
  skykit::pc::Machine m;
  m.drives.Map('C', dir);
  m.drives.SetCurrentDrive('C');
  Console c(m);
  skykit::console::RandomFile f(c, "C:\\SKY\\AIRPORT\\AIRPORT.DAT", 274);
  int r = 1;
  for (auto _ : state) {
    auto rec = f.Get(r);
    benchmark::DoNotOptimize(rec.data());
    r = r % 1000 + 1;
  }
  fs::remove_all(dir);
}
BENCHMARK(ReadRecordByDosPath);

}  // namespace

BENCHMARK_MAIN();
