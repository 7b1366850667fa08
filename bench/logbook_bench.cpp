// Speed of the logbook where it grows: `skykit logbook import`, export, totals and currency, and
// SKLOGBK's save of a day, on logbooks of years of flying generated here, each against its floor in
// the same run (a C-style implementation of the same work: the folder listed once, one read() per
// file, the same durable writes). ImportFlightsIntoDayLogs is the import's work apart from the disk.
// Each step takes time in proportion to the flights, so the time per flight stays the same from a
// thousand flights to ten thousand.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "floor.h"
#include "logbook/calendar_math.h"
#include "logbook/day_names.h"
#include "logbook/log_files.h"
#include "logbook/records.h"
#include "pc/machine.h"
#include "suite/logbook_cli.h"

namespace {
namespace fs = std::filesystem;
using namespace skykit;
using namespace skykit::logbook;

// N flights in MyFlightbook's layout, two a day from 1 January 1990 on.
std::string Flights(int n) {
  std::string csv = "Date,Tail Number,Route,Total Flight Time,Night,Landings,FS Night Landings,Approaches,Hold\r\n";
  for (int i = 0; i < n; ++i) {
    const int day = i / 2;
    csv += std::to_string(1990 + day / 336) + "-" + (day / 28 % 12 < 9 ? "0" : "") + std::to_string(day / 28 % 12 + 1) +
           "-" + (day % 28 < 9 ? "0" : "") + std::to_string(day % 28 + 1) + ",N12345,KPAO KSQL KMRY," +
           (i % 3 ? "1.3" : "0.75") + "," + (i % 4 ? "" : "0.5") + ",3,1,2," + (i % 5 ? "" : "Yes") + "\r\n";
  }
  return csv;
}

void ImportFlightsIntoDayLogs(benchmark::State& state) {
  const std::string csv = Flights(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto imported = ImportFlights(csv, DateOrder::kFromFile, &errors);
    std::vector<Flight> flights;
    for (auto& f : *imported) flights.push_back(std::move(f.flight));
    const std::vector<DatedLog> logs = DayLogsOfFlights(flights);
    const std::vector<ExportDay> days = DaysOf(logs, flights);
    const std::string totals = FormatTotals(RecomputeTotals(days));
    const std::string file = FormatFlightsFile(flights);
    benchmark::DoNotOptimize(totals.data());
    benchmark::DoNotOptimize(file.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ImportFlightsIntoDayLogs)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- on the disk ------------------------------------------------------------------------------------

constexpr const char* kSettings =
    "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
    "\"Baron VonFlightSim\",15,1,\"4\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n";
constexpr const char* kZeroTotals = "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n";

void WriteHostFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of the benchmark's own, gone with it.
struct Scratch {
  explicit Scratch(const std::string& what)
      : root(fs::temp_directory_path() / ("skykit-logbook-bench-" + std::to_string(::getpid()) + "-" + what)) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~Scratch() { fs::remove_all(root); }
  fs::path root;
};

// An installation: C:\SKY\PARM.OVL and the adventure folder with LOGTOTAL.
struct Installation {
  explicit Installation(const fs::path& c) : c(c) { Reset(); }
  void Reset() const {
    fs::remove_all(c);
    fs::create_directories(adv());
    WriteHostFile(c / "SKY" / "PARM.OVL", kSettings);
    WriteHostFile(adv() / "LOGTOTAL", kZeroTotals);
  }
  fs::path adv() const { return c / "SKY" / "ADV"; }
  std::vector<std::string> Args(std::vector<std::string> command) const {
    command.insert(command.end(), {"--drive", "C=" + c.string(), "--cwd", "C:\\SKY"});
    return command;
  }
  fs::path c;
};

// `skykit logbook ...` with its output and its messages to /dev/null; its exit status.
int Logbook(const std::vector<std::string>& args) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int out = ::dup(STDOUT_FILENO), err = ::dup(STDERR_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  const int status = suite::LogbookMain(args);
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  for (int fd : {null, out, err}) ::close(fd);
  return status;
}

// The host's configuration file is not the benchmark's.
void NoConfigurationFile(const Scratch& scratch) { ::setenv("XDG_CONFIG_HOME", scratch.root.c_str(), 1); }

// The files of a folder, listed once.
std::vector<std::string> Listed(int dir_fd) {
  std::vector<std::string> names;
  DIR* d = ::fdopendir(::dup(dir_fd));
  if (!d) return names;
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] != '.') names.emplace_back(e->d_name);
  }
  ::closedir(d);
  return names;
}

struct Dir {
  explicit Dir(const fs::path& p) : fd(::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Dir() { ::close(fd); }
  int fd;
};

// The import's floor: the flights file read, the folder listed, and the import's writes done the
// same durable way: the journal replaced three times, every new file written beside its name, all of
// them synced at once (syncfs), then moved in, the file it replaces moved aside first and removed at
// the end.
bool ImportFloor(const fs::path& csv_file, const fs::path& adv,
                 const std::vector<std::pair<std::string, std::string>>& files) {
  std::string csv;
  const Dir input(csv_file.parent_path());
  if (!bench::ReadWhole(input.fd, csv_file.filename().c_str(), csv)) return false;
  const Dir dir(adv);
  const std::vector<std::string> there = Listed(dir.fd);
  const auto held = [&](const std::string& name) { return std::find(there.begin(), there.end(), name) != there.end(); };
  std::string names;
  for (const auto& [name, bytes] : files) names += name + "\r\n";
  bool ok = bench::ReplaceDurably(dir.fd, "LOGBOOK.JNL", "STAGING\r\n" + names);
  for (const auto& [name, bytes] : files) ok = ok && bench::WriteNew(dir.fd, name + ".$", bytes, false);
  ok = ok && ::syncfs(dir.fd) == 0;
  ok = ok && bench::ReplaceDurably(dir.fd, "LOGBOOK.JNL", "COMMIT\r\n" + names);
  for (const auto& [name, bytes] : files) {
    if (held(name)) ok = ok && ::renameat(dir.fd, name.c_str(), dir.fd, (name + ".~").c_str()) == 0;
    ok = ok && ::renameat(dir.fd, (name + ".$").c_str(), dir.fd, name.c_str()) == 0;
  }
  ok = ok && bench::ReplaceDurably(dir.fd, "LOGBOOK.JNL", "DONE\r\n" + names);
  for (const auto& [name, bytes] : files) {
    if (held(name)) ok = ok && ::unlinkat(dir.fd, (name + ".~").c_str(), 0) == 0;
  }
  return ok && ::unlinkat(dir.fd, "LOGBOOK.JNL", 0) == 0;
}

void ImportToDisk(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Scratch scratch("import");
  NoConfigurationFile(scratch);
  const fs::path csv = scratch.root / "flights.csv";
  WriteHostFile(csv, Flights(n));
  const Installation inst(scratch.root / "C");
  const Installation floor_inst(scratch.root / "FLOOR");
  // What the import writes, from one import made here: the floor writes the same files.
  if (Logbook(inst.Args({"import", csv.string()})) != 0) {
    state.SkipWithError("the import failed");
    return;
  }
  const auto files = bench::FilesBelow(inst.adv());
  bench::RunAgainstFloor(state,
                         {.setup =
                              [&] {
                                inst.Reset();
                                floor_inst.Reset();
                              },
                          .work =
                              [&] {
                                return Logbook(inst.Args({"import", csv.string()})) == 0;
                              },
                          .floor = [&] { return ImportFloor(csv, floor_inst.adv(), files); }},
                         n, "per_flight_us");
  state.counters["day_logs"] = static_cast<double>(files.size() - 2);
}
BENCHMARK(ImportToDisk)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// An installation holding `n` flights, two a day, as an import leaves it, written here directly.
void WriteLogbook(const Installation& inst, int n) {
  std::vector<std::string> errors;
  auto imported = ImportFlights(Flights(n), DateOrder::kFromFile, &errors);
  std::vector<Flight> flights;
  for (auto& f : *imported) flights.push_back(std::move(f.flight));
  const std::vector<DatedLog> logs = DayLogsOfFlights(flights);
  std::map<std::string, std::string> held;
  for (const DatedLog& d : logs) {
    const std::string base = DayLogBaseName(d.date.month, d.date.day, d.date.year, [&](const std::string& b) {
      auto h = held.find(b);
      return h == held.end() ? std::nullopt : std::optional<std::string>(h->second);
    });
    held[base] = d.log.date_text;
    WriteHostFile(inst.adv() / (base + ".LOG"), FormatDayLog(d.log));
  }
  WriteHostFile(inst.adv() / std::string(kFlightsFileName), FormatFlightsFile(flights));
  WriteHostFile(inst.adv() / "LOGTOTAL", FormatTotals(RecomputeTotals(DaysOf(logs, flights))));
}

// The items of a quoted-format or CSV line in C style: cells split at commas outside quotes, quotes
// taken away (a doubled one kept once). Returns where the next line begins.
std::size_t SplitLine(const std::string& text, std::size_t at, std::vector<std::string>& cells) {
  cells.clear();
  std::string cell;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        cell += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.push_back(cell);
      cell.clear();
    } else if (c == '\n') {
      ++at;
      break;
    } else if (c != '\r') {
      cell += c;
    }
  }
  cells.push_back(cell);
  return at;
}

// The reading commands' floor, the same work in C style: the folder listed once and every file read
// with one read(); each day log's eleven items split and its date read; every flight of the flights
// file split and its hours and counts read, and summed; the command's output (as the command printed
// it) written.
bool ReadingFloor(const fs::path& adv, const std::string& output) {
  const Dir dir(adv);
  std::string file;
  std::vector<std::string> cells;
  double sum = 0;
  for (const std::string& name : Listed(dir.fd)) {
    if (!bench::ReadWhole(dir.fd, name.c_str(), file)) return false;
    if (name.ends_with(".LOG")) {
      std::vector<std::string> items;
      for (std::size_t at = 0; at < file.size();) {
        at = SplitLine(file, at, cells);
        items.insert(items.end(), cells.begin(), cells.end());
      }
      int day = 0, year = 0;
      char month[16] = {};
      if (items.size() != 11 || std::sscanf(items[10].c_str(), "%15s %d, %d", month, &day, &year) != 3) return false;
      sum += std::strtod(items[6].c_str(), nullptr) + day + year;
    } else if (name == "FLIGHTS.CSV") {
      for (std::size_t at = SplitLine(file, 0, cells); at < file.size();) {
        at = SplitLine(file, at, cells);
        if (cells.size() < 25) return false;
        int y = 0, m = 0, d = 0;
        if (std::sscanf(cells[0].c_str(), "%d-%d-%d", &y, &m, &d) != 3) return false;
        for (std::size_t c = 11; c <= 24; ++c) sum += std::strtod(cells[c].c_str(), nullptr);
        sum += y + m + d;
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool ok = bench::WriteAllTo(null, output);
  ::close(null);
  return ok;
}

// The command's standard output, for the floor to write the same bytes.
std::string OutputOf(const std::vector<std::string>& args) {
  const fs::path out = fs::temp_directory_path() / ("skykit-logbook-bench-out-" + std::to_string(::getpid()));
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved = ::dup(STDOUT_FILENO), saved_err = ::dup(STDERR_FILENO);
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  suite::LogbookMain(args);
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(saved, STDOUT_FILENO);
  ::dup2(saved_err, STDERR_FILENO);
  for (int f : {fd, null, saved, saved_err}) ::close(f);
  std::ifstream in(out, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return text;
}

void ReadingCommand(benchmark::State& state, const std::vector<std::string>& command) {
  const int n = static_cast<int>(state.range(0));
  Scratch scratch("reading");
  NoConfigurationFile(scratch);
  const Installation inst(scratch.root / "C");
  WriteLogbook(inst, n);
  const std::vector<std::string> args = inst.Args(command);
  const std::string output = OutputOf(args);
  bench::RunAgainstFloor(
      state, {.work = [&] { return Logbook(args) == 0; }, .floor = [&] { return ReadingFloor(inst.adv(), output); }}, n,
      "per_flight_us");
}
void Export(benchmark::State& state) { ReadingCommand(state, {"export", "--format", "foreflight"}); }
void Totals(benchmark::State& state) { ReadingCommand(state, {"totals"}); }
void CurrencyOfFlights(benchmark::State& state) { ReadingCommand(state, {"currency", "--date", "2020-01-01"}); }
BENCHMARK(Export)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Totals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CurrencyOfFlights)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

// SKLOGBK's save of a new day, in a folder of `range(0)` day logs (one a day from 1 January 1990): the
// day's two names looked up as the day is loaded, the day log made at "Create now?", the save's
// question whether it is there, the day log written again with the flight, the totals read and
// written. The floor: the same three durable writes and the totals read.
void SaveOfADay(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  Scratch scratch("save");
  const Installation inst(scratch.root / "C");
  std::map<std::string, std::string> held;
  for (int i = 0; i < days; ++i) {
    const pc::CivilDate date = pc::CivilFromDays(pc::DaysFromCivil({1990, 1, 1}) + i);
    const std::string text = DateText(date.month, date.day, date.year);
    const std::string base = DayLogBaseName(date.month, date.day, date.year, [&](const std::string& b) {
      auto h = held.find(b);
      return h == held.end() ? std::nullopt : std::optional<std::string>(h->second);
    });
    held[base] = text;
    WriteHostFile(inst.adv() / (base + ".LOG"), FormatDayLog({.fields = {}, .date_text = text}));
  }
  pc::Machine machine;
  machine.drives.Map('C', inst.c);
  console::Console c{machine};
  const pc::CivilDate day{2026, 1, 12};
  const std::string dir = "C:\\SKY\\ADV\\";
  const std::string totals_path = dir + "LOGTOTAL.";
  DayLog log{.fields = {}, .date_text = DateText(day.month, day.day, day.year)};
  std::string base;
  const Dir floor_dir(inst.adv());
  bench::RunAgainstFloor(
      state, {.setup = [&] { fs::remove(inst.adv() / (DayBaseName(day.month, day.day, day.year) + ".LOG")); },
              .work =
                  [&] {
                    base = DayLogBaseName(day.month, day.day, day.year,
                                          [&](const std::string& b) -> std::optional<std::string> {
                                            const std::string path = dir + b + ".LOG";
                                            RecoverFile(c, path);
                                            if (!FileIsThere(c, path)) return std::nullopt;
                                            return ReadDayLogFile(c, path).date_text;
                                          });
                    const std::string path = dir + base + ".LOG";
                    ReplaceFile(c, path, FormatDayLog(log));
                    if (!FileIsThere(c, path)) return false;
                    log.fields[kFlightTime] = "1.5";
                    ReplaceFile(c, path, FormatDayLog(log));
                    RecoverFile(c, totals_path);
                    LogTotals totals = ReadTotalsFile(c, totals_path);
                    AddFlight(totals, log);
                    ReplaceFile(c, totals_path, FormatTotals(totals));
                    return true;
                  },
              .floor =
                  [&] {
                    const std::string name = base + ".FLR";
                    std::string totals;
                    const bool ok = bench::ReplaceDurably(floor_dir.fd, name, FormatDayLog(log)) &&
                                    bench::ReplaceDurably(floor_dir.fd, name, FormatDayLog(log)) &&
                                    bench::ReadWhole(floor_dir.fd, "LOGTOTAL", totals) &&
                                    bench::ReplaceDurably(floor_dir.fd, "TOTALS.FLR", totals);
                    return ::unlinkat(floor_dir.fd, name.c_str(), 0) == 0 && ok;
                  }});
}
BENCHMARK(SaveOfADay)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
