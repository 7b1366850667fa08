// The airport name search over a full data base (9,998 airports, numbers 2-9999), beside one sequential
// read of the same AIRPORT.DAT: the search opens RECORD.IDX and AIRPORT.DAT once per listed airport, so
// the ratio of the two is the price of looking airports up one at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "airportdb/airportdb.h"
#include "airportdb/search.h"
#include "console/console.h"
#include "console/files.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;

constexpr int kAirports = 9998;

// Names spread over the alphabet (`one_letter` false), or every name under S (the slowest index).
fs::path MakeDataBase(bool one_letter) {
  fs::path dir = fs::temp_directory_path() /
                 ("skykit-airportdb-bench-" + std::to_string(::getpid()) + (one_letter ? "-s" : "-az"));
  fs::create_directories(dir / "AIRPORT");
  std::string dat = airportdb::EncodeAirportRecord(airportdb::AirportRecord{});
  std::vector<int> idx{kAirports + 1};
  std::map<char, std::vector<int>> letters;
  for (int n = 2; n <= kAirports + 1; ++n) {
    airportdb::AirportRecord r;
    char first = one_letter ? 'S' : static_cast<char>('A' + n % 26);
    r.field(airportdb::kName) = std::string(1, first) + "AIRPORT " + std::to_string(n);
    r.field(airportdb::kState) = "IL";
    dat += airportdb::EncodeAirportRecord(r);
    idx.push_back(n);
    letters[first].push_back(n);
  }
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / "AIRPORT" / name, std::ios::binary) << bytes;
  };
  write("AIRPORT.DAT", dat);
  write("RECORD.IDX", airportdb::EncodeIndex(idx));
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::vector<int> li{static_cast<int>(letters[c].size()) + 1};
    li.insert(li.end(), letters[c].begin(), letters[c].end());
    write(std::string(1, c) + ".IDX", airportdb::EncodeIndex(li));
  }
  return dir;
}

struct Bench {
  explicit Bench(bool one_letter) : dir(MakeDataBase(one_letter)) {
    machine.drives.Map('C', dir);
    machine.drives.SetCurrentDrive('C');
  }
  ~Bench() { fs::remove_all(dir); }
  fs::path dir;
  pc::Machine machine;
  console::Console console{machine};
  airportdb::AirportFiles files{console, "C:\\AIRPORT\\"};
};

void LetterCount(benchmark::State& state, Bench& b, char letter) {
  airportdb::LetterIndex index(b.files, letter);
  state.counters["airports_scanned"] = index.Last() - 1;
}

void NameSearch(benchmark::State& state, bool one_letter) {
  Bench b(one_letter);
  airportdb::SearchState search;
  airportdb::AirportRecord current;
  for (auto _ : state) {
    // A key no name has: the whole letter index is scanned, every airport in it loaded.
    airportdb::SearchAirports(b.files, airportdb::kRunwaySearch, "SQQQ", search, current);
    benchmark::DoNotOptimize(search.match_count);
  }
  LetterCount(state, b, 'S');
}

void NameSearchSpread(benchmark::State& state) { NameSearch(state, false); }
void NameSearchOneLetter(benchmark::State& state) { NameSearch(state, true); }

void SequentialReadOfAirportDat(benchmark::State& state) {
  Bench b(false);
  for (auto _ : state) {
    std::string all = console::ReadBinaryFile(b.console, "C:\\AIRPORT\\AIRPORT.DAT");
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["bytes"] = static_cast<double>(274 * (kAirports + 1));
}

BENCHMARK(NameSearchSpread)->Unit(benchmark::kMillisecond);
BENCHMARK(NameSearchOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(SequentialReadOfAirportDat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
