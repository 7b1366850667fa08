// The airport searches over a full data base (9,998 airports, numbers 2-9999), each against its floor
// in the same run: a C-style scan of the same files, read once with one read() each and checked once
// per scan by their stamps (device, inode, change time, size), every name compared in memory.
// per_airport_us is the time per scanned airport (the goal: at most 0.3 us), x_floor the ratio of the
// search to the floor. NameSearch* is SKRUNWAY's name search without its screen, StateSearchScan
// SKFIND's state search without its screen (every airport of every letter looked at).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "airport_data_base.h"
#include "airportdb/airportdb.h"
#include "airportdb/name_index.h"
#include "airportdb/search.h"
#include "console/console.h"
#include "console/files.h"
#include "floor.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;
using bench::kAirports;

// A new folder holding the data base in its folder AIRPORT.
fs::path MakeDataBase(bool one_letter) {
  const fs::path dir = fs::temp_directory_path() /
                       ("skykit-airportdb-bench-" + std::to_string(::getpid()) + (one_letter ? "-s" : "-az"));
  bench::WriteDataBase(dir / "AIRPORT", one_letter);
  return dir;
}

// The floor's data base: each file read whole once, and before each scan its stamp checked (and the
// file read again if it changed).
class FloorDataBase {
 public:
  explicit FloorDataBase(const fs::path& dir) : dir_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FloorDataBase() { ::close(dir_); }

  const std::string& File(const std::string& name) {
    Kept& k = files_[name];
    struct stat st {};
    if (::fstatat(dir_, name.c_str(), &st, 0) != 0) {
      k.bytes.clear();
      return k.bytes;
    }
    if (st.st_dev != k.st.st_dev || st.st_ino != k.st.st_ino || st.st_size != k.st.st_size ||
        st.st_ctim.tv_sec != k.st.st_ctim.tv_sec || st.st_ctim.tv_nsec != k.st.st_ctim.tv_nsec) {
      skykit::bench::ReadWhole(dir_, name.c_str(), k.bytes);
      k.st = st;
    }
    return k.bytes;
  }

  static int Word(const std::string& bytes, int record) {
    const auto at = static_cast<std::size_t>(record - 1) * 2;
    if (record < 1 || at + 2 > bytes.size()) return 0;
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                 << 8);
  }

  // The record of airport `number`, or nullptr when the data base does not hold it whole.
  static const char* Record(const std::string& idx, const std::string& dat, int number) {
    const int r = Word(idx, number);
    if (r < 1 || static_cast<std::size_t>(r) * airportdb::kAirportRecordLength > dat.size()) return nullptr;
    return dat.data() + static_cast<std::size_t>(r - 1) * airportdb::kAirportRecordLength;
  }

 private:
  struct Kept {
    std::string bytes;
    struct stat st {};
  };
  int dir_;
  std::map<std::string, Kept> files_;
};

struct Bench {
  explicit Bench(bool one_letter) : dir(MakeDataBase(one_letter)), floor(dir / "AIRPORT") {
    machine.drives.Map('C', dir);
    machine.drives.SetCurrentDrive('C');
    // An installed data base is not being written as it is searched: the drives trust what they keep
    // of a file only once its change time is a moment old, so let the new files age past that.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~Bench() { fs::remove_all(dir); }
  fs::path dir;
  pc::Machine machine;
  console::Console console{machine};
  airportdb::AirportFiles files{console, "C:\\AIRPORT\\"};
  FloorDataBase floor;
};

// SKRUNWAY's name comparison in C: the first characters of the name without its periods.
bool StartsWithoutPeriods(const char* name, std::string_view key) {
  std::size_t j = 0;
  for (int i = 0; i < 20 && j < key.size(); ++i) {
    if (name[i] == '.') continue;
    if (name[i] != key[j]) return false;
    ++j;
  }
  return j == key.size();
}

int FloorNameScan(FloorDataBase& db, char letter, std::string_view key) {
  const std::string& li = db.File(std::string(1, letter) + ".IDX");
  const std::string& idx = db.File("RECORD.IDX");
  const std::string& dat = db.File("AIRPORT.DAT");
  int matches = 0;
  const int last = FloorDataBase::Word(li, 1);
  for (int k = 2; k <= last; ++k) {
    const char* record = FloorDataBase::Record(idx, dat, FloorDataBase::Word(li, k));
    if (record && StartsWithoutPeriods(record, key)) ++matches;
  }
  return matches;
}

void NameSearch(benchmark::State& state, bool one_letter) {
  Bench b(one_letter);
  airportdb::SearchState search;
  airportdb::AirportRecord current;
  const int scanned = airportdb::LetterIndex(b.files, 'S').Last() - 1;
  int floor_matches = 0;
  // A key no name has: the whole letter index is scanned, every airport in it looked at.
  bench::RunAgainstFloor(state,
                         {.work =
                              [&] {
                                airportdb::SearchAirports(b.files, airportdb::kRunwaySearch, "SQQQ", search, current);
                                return search.match_count == 0;
                              },
                          .floor =
                              [&] {
                                floor_matches = FloorNameScan(b.floor, 'S', "SQQQ");
                                benchmark::DoNotOptimize(floor_matches);
                                return floor_matches == 0;
                              }},
                         scanned, "per_airport_us");
  state.counters["airports_scanned"] = scanned;
}

void NameSearchSpread(benchmark::State& state) { NameSearch(state, false); }
void NameSearchOneLetter(benchmark::State& state) { NameSearch(state, true); }

// SKFIND's state scan (Locator::ScanState without its screen): every letter index, every airport in
// it, its state compared, an airport of the state loaded whole.
void StateSearchScan(benchmark::State& state) {
  Bench b(false);
  airportdb::AirportRecord current;
  int scanned = 0;
  int in_state = 0;
  auto work = [&] {
    scanned = 0;
    in_state = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      airportdb::LetterScan index(b.files, letter, airportdb::NamePeriods::kKeep, current);
      for (int k = 2; k <= index.Last(); ++k) {
        if (!index.Found(k)) continue;
        ++scanned;
        if (index.State(k) != "WY") continue;
        index.Load(k);
        ++in_state;
      }
    }
    return scanned == kAirports;
  };
  auto floor = [&] {
    int found = 0;
    const std::string& idx = b.floor.File("RECORD.IDX");
    const std::string& dat = b.floor.File("AIRPORT.DAT");
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string& li = b.floor.File(std::string(1, letter) + ".IDX");
      const int last = FloorDataBase::Word(li, 1);
      for (int k = 2; k <= last; ++k) {
        const char* record = FloorDataBase::Record(idx, dat, FloorDataBase::Word(li, k));
        if (record && record[20] == 'W' && record[21] == 'Y') ++found;
      }
    }
    benchmark::DoNotOptimize(found);
    return found == in_state;
  };
  bench::RunAgainstFloor(state, {.work = work, .floor = floor}, kAirports, "per_airport_us");
  state.counters["airports_scanned"] = scanned;
}

void SequentialReadOfAirportDat(benchmark::State& state) {
  Bench b(false);
  for (auto _ : state) {
    std::string all = console::ReadBinaryFile(b.console, "C:\\AIRPORT\\AIRPORT.DAT", console::kMaxRewrittenFileBytes);
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["bytes"] = static_cast<double>(274 * (kAirports + 1));
}

BENCHMARK(NameSearchSpread)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(NameSearchOneLetter)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(StateSearchScan)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SequentialReadOfAirportDat)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
