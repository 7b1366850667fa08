#include "suite/logbook_cli.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "console/settings.h"
#include "logbook/calendar_math.h"
#include "logbook/currency.h"
#include "logbook/file_swap.h"
#include "logbook/flights.h"
#include "logbook/layouts.h"
#include "logbook/log_files.h"
#include "logbook/records.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "pc/cp437.h"
#include "pc/scratch_file.h"
#include "pc/visible_text.h"
#include "suite/options.h"

namespace skykit::suite {
namespace fs = std::filesystem;
using logbook::DatedLog;
using logbook::Flight;

namespace {

// Runs beyond this many day logs say how far they are on standard error.
constexpr std::size_t kProgressEvery = 500;

// An import holds one row a flight: a century of daily flights is some 36,500 rows of a hundred bytes.
constexpr std::size_t kImportLimitBytes = 4u << 20;
constexpr std::size_t kImportLimitLines = 40000;

// One line on standard error. What came from a file or the command line is in it, so its control
// bytes are shown as \xNN rather than handed to the terminal.
void Say(const std::string& message) {
  std::fprintf(stderr, "skykit logbook: %s\n", pc::text::Visible(message).c_str());
}

int Fail(const std::string& message, int status = 1) {
  Say(message);
  return status;
}

struct Arguments {
  std::string command;
  std::vector<std::string> machine;  // --drive and --cwd, for the run options
  std::string format = "csv";
  std::string file;
  std::string date;
  std::string date_order;
  bool replace = false;
  bool add = false;
  bool write = false;
  bool json = false;
};

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string* error) {
  Arguments a;
  if (args.empty()) {
    *error = "which command? export, import, totals or currency";
    return std::nullopt;
  }
  a.command = args[0];
  if (a.command != "export" && a.command != "import" && a.command != "totals" && a.command != "currency") {
    *error = "unknown command: " + a.command;
    return std::nullopt;
  }
  auto allowed = [&](std::string_view option, std::initializer_list<std::string_view> commands) {
    if (std::find(commands.begin(), commands.end(), a.command) != commands.end()) return true;
    *error = std::string(option) + " is not an option of " + a.command;
    return false;
  };
  struct Valued {
    const char* option;
    std::initializer_list<std::string_view> commands;
    std::string Arguments::*value;
  };
  const Valued valued[] = {{"--format", {"export"}, &Arguments::format},
                           {"--date", {"currency"}, &Arguments::date},
                           {"--date-order", {"import"}, &Arguments::date_order}};
  struct Flag {
    const char* option;
    const char* command;
    bool Arguments::*value;
  };
  const Flag flags[] = {{"--replace", "import", &Arguments::replace},
                        {"--add", "import", &Arguments::add},
                        {"--write", "totals", &Arguments::write},
                        {"--json", "currency", &Arguments::json}};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    const auto v_it =
        std::find_if(std::begin(valued), std::end(valued), [&](const Valued& v) { return arg == v.option; });
    const auto f_it = std::find_if(std::begin(flags), std::end(flags), [&](const Flag& f) { return arg == f.option; });
    if (arg == "--drive" || arg == "--cwd") {
      auto v = value();
      if (!v) return std::nullopt;
      a.machine.insert(a.machine.end(), {arg, *v});
    } else if (v_it != std::end(valued)) {
      auto v = value();
      if (!v || !allowed(arg, v_it->commands)) return std::nullopt;
      a.*(v_it->value) = *v;
    } else if (f_it != std::end(flags)) {
      if (!allowed(arg, {f_it->command})) return std::nullopt;
      a.*(f_it->value) = true;
    } else if (!arg.empty() && arg[0] != '-' && a.command == "import" && a.file.empty()) {
      a.file = arg;
    } else {
      *error = "unknown option for " + a.command + ": " + arg;
      return std::nullopt;
    }
  }
  if (a.command == "import" && a.file.empty()) {
    *error = "import needs the file to read";
    return std::nullopt;
  }
  if (a.replace && a.add) {
    *error = "--replace and --add cannot both be given";
    return std::nullopt;
  }
  return a;
}

bool WriteStandardOutput(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// The adventure folder on the host, listed once: every file is found by its DOS name without another
// look through the folder, so a logbook of ten thousand days is as quick per day as one of ten. Every
// write, sync, close and rename is checked; a file without write permission for its owner is read-only,
// as the drives treat it. The new files of a swap are synced together, after the last of them.
class HostFolder : public logbook::SwapFolder {
 public:
  HostFolder() = default;
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;
  ~HostFolder() override {
    if (dir_fd_ >= 0) ::close(dir_fd_);
  }

  // Every name below is reached through the folder's descriptor and never through a link: a link
  // planted at a name the import writes is refused, not followed out of the folder.
  bool Open(const fs::path& dir, std::string* error) {
    dir_ = dir;
    dir_fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int list_fd = dir_fd_ < 0 ? -1 : ::dup(dir_fd_);
    DIR* d = list_fd < 0 ? nullptr : ::fdopendir(list_fd);
    if (!d) {
      *error = "cannot list " + dir.string() + ": " + std::strerror(errno);
      if (list_fd >= 0) ::close(list_fd);
      return false;
    }
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // Of two names that differ only in case, the drives find the upper-case one.
      const auto [it, added] = names_.try_emplace(Key(name), Entry{.host = name});
      if (!added && name == it->first) it->second.host = name;
      if (name != it->second.host) continue;
      struct stat st {};
      it->second.plain =
          e->d_type == DT_REG || (e->d_type == DT_UNKNOWN &&
                                  ::fstatat(dir_fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode));
    }
    ::closedir(d);
    return true;
  }

  bool Exists(const std::string& name) override { return names_.contains(Key(name)); }

  // The DOS names of the folder's files that match `pattern` ("*.LOG"), in order; and whether the
  // folder listed the name as a plain file (not a link, say), which Read reads without another look.
  std::vector<std::string> Matching(std::string_view pattern) const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : names_) {
      if (pc::IsDosName(key) && pc::MatchesDosPattern(pattern, key)) out.push_back(key);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  bool ListedPlain(const std::string& name) const {
    auto it = names_.find(Key(name));
    return it != names_.end() && it->second.plain;
  }

  // Read-only as the drives have it (no write permission for the owner), and so is anything that is
  // not a plain file: a link or a folder at a day log's name is never written through.
  bool ReadOnly(const std::string& name) override {
    struct stat st {};
    if (!Exists(name) || ::fstatat(dir_fd_, HostName(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0;
  }

  std::optional<std::string> Read(const std::string& name) override {
    const auto listed = names_.find(Key(name));
    if (listed == names_.end()) return std::nullopt;
    const int fd = ::openat(dir_fd_, listed->second.host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> bytes;
    // A file its owner may not read is not read, as the drives have it, whoever runs this.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IRUSR)) {
      // The size the file had when it was opened, in one read as a rule.
      bytes.emplace(static_cast<std::size_t>(st.st_size), '\0');
      std::size_t got = 0;
      while (got < bytes->size()) {
        const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      if (got < bytes->size()) bytes.reset();
    }
    ::close(fd);
    return bytes;
  }

  bool WriteNew(const std::string& name, std::string_view bytes) override {
    const std::string host = Key(name);
    const int fd = ::openat(dir_fd_, host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    names_.emplace(Key(name), Entry{.host = host});
    unsynced_ = true;
    return WrittenAndClosed(fd, bytes, false);
  }

  // One sync of the folder's file system for all the new files, instead of one each (the swap of ten
  // thousand day logs would spend most of its time in them). It goes through the folder's descriptor,
  // opened before any of them was written, so it reports a failure to write back any of them.
  bool SyncNew() override {
    if (!unsynced_) return true;
    unsynced_ = false;
    return ::syncfs(dir_fd_) == 0;
  }

  bool Replace(const std::string& name, std::string_view bytes) override {
    pc::ScratchFile scratch = pc::CreateScratchFile(dir_fd_, HostName(name), 0666);
    if (scratch.fd < 0) return false;
    const std::string target = HostName(name);
    if (!WrittenAndClosed(scratch.fd, bytes) ||
        ::renameat(dir_fd_, scratch.name.c_str(), dir_fd_, target.c_str()) != 0) {
      ::unlinkat(dir_fd_, scratch.name.c_str(), 0);
      return false;
    }
    names_.insert_or_assign(Key(name), Entry{.host = target});
    return ::fsync(dir_fd_) == 0;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    if (!Exists(from) || Exists(to)) return false;
    const std::string target = Key(to);
    if (::renameat(dir_fd_, HostName(from).c_str(), dir_fd_, target.c_str()) != 0) return false;
    names_.erase(Key(from));
    names_.emplace(Key(to), Entry{.host = target});
    return true;
  }

  bool Remove(const std::string& name) override {
    if (!Exists(name)) return true;
    if (::unlinkat(dir_fd_, HostName(name).c_str(), 0) != 0) return false;
    names_.erase(Key(name));
    return true;
  }

 private:
  // A DOS name as the folder's map holds it: upper case, without the dot of an empty extension
  // ("LOGTOTAL." is the host's LOGTOTAL).
  static std::string Key(const std::string& name) {
    std::string key = pc::text::Upper(name);
    if (!key.empty() && key.back() == '.') key.pop_back();
    return key;
  }

  // The host's own spelling of a name the folder holds (its DOS key for a new one).
  std::string HostName(const std::string& name) const {
    auto it = names_.find(Key(name));
    return it == names_.end() ? Key(name) : it->second.host;
  }

  // Writes all of `bytes`, syncs (when `sync`) and closes `fd`; false when any of them was refused.
  static bool WrittenAndClosed(int fd, std::string_view bytes, bool sync = true) {
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && (!sync || ::fsync(fd) == 0);
    return ::close(fd) == 0 && ok;
  }

  fs::path dir_;
  int dir_fd_ = -1;
  struct Entry {
    std::string host;    // the host's name
    bool plain = false;  // the listing gave it as a plain file
  };
  std::unordered_map<std::string, Entry> names_;  // by DOS name in upper case
  bool unsynced_ = false;                         // WriteNew wrote files SyncNew has not synced
};

std::tuple<int, int, int> KeyOf(const pc::CivilDate& d) { return {d.year, d.month, d.day}; }

// A day log of the folder with its file's base name.
struct NamedLog {
  DatedLog day;
  std::string base;
};

// The installation as the programs see it: the drives and current directory, PARM.OVL, the day logs.
class Installation {
 public:
  bool Open(const std::vector<std::string>& machine_args, std::string* error) {
    std::vector<std::string> all = {"SKLOGBK"};
    const std::vector<std::string> cfg = ReadConfigFile(ConfigFilePath(), error);
    if (!error->empty()) return false;
    all.insert(all.end(), cfg.begin(), cfg.end());
    all.insert(all.end(), machine_args.begin(), machine_args.end());
    auto o = ParseRunOptions(all, error);
    if (!o || !ConfigureMachine(machine_, *o, error)) return false;
    auto parm = pc::ReadDriveFileAtMost(machine_.drives, "PARM.OVL", console::kSettingsFileLimit);
    if (!parm && parm.error() == pc::DosError::kInsufficientMemory) {
      *error = "PARM.OVL is larger than " + std::to_string(console::kSettingsFileLimit) + " bytes";
      return false;
    }
    if (!parm) {
      *error = "no PARM.OVL in " + o->cwd + " (say where the suite is with --drive C=DIR --cwd 'C:\\SKY')";
      return false;
    }
    try {
      settings_ = console::ParseSettings(*parm);
    } catch (const console::RunTimeError&) {
      *error = "PARM.OVL cannot be read";
      return false;
    }
    auto host = machine_.drives.HostPath(settings_.adventure_dir);
    if (!host || !folder_.Open(*host, error)) {
      if (!host) *error = "no adventure folder " + settings_.adventure_dir;
      return false;
    }
    // An import cut short is finished (or undone) before anything is read.
    if (auto failed = logbook::FinishSwap(folder_)) {
      *error = "an earlier import was cut short and cannot be finished: " + *failed;
      return false;
    }
    return true;
  }

  HostFolder& folder() { return folder_; }
  std::string TotalsName() const { return "LOGTOTAL."; }

  // Every day log of the adventure folder with its day, the folder listed once and each file read
  // once. A file that cannot be read, names no day or names a day of another file name is bad input:
  // nothing, and `error` names it.
  std::optional<std::vector<NamedLog>> ReadDayLogs(std::string* error) {
    const std::vector<std::string> names = folder_.Matching("*.LOG");
    std::vector<NamedLog> logs;
    logs.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names.size() >= kProgressEvery && (i + 1) % kProgressEvery == 0) {
        std::fprintf(stderr, "skykit logbook: read %zu of %zu day logs\n", i + 1, names.size());
      }
      const std::string& name = names[i];
      std::optional<std::string> bytes;
      if (folder_.ListedPlain(name)) {
        bytes = folder_.Read(name);
      } else {
        // A link, say: listed and read the drive's own way, which lists only files (a link's target
        // among them while it stays inside the drive).
        const std::string path = settings_.adventure_dir + name;
        pc::FindState listed;
        if (!machine_.drives.FindFirst(path, 0, listed)) continue;
        if (auto read = machine_.drives.ReadFile(path)) bytes = std::move(*read);
      }
      if (!bytes) {
        *error = name + " cannot be read";
        return std::nullopt;
      }
      NamedLog d{.day = {}, .base = name.substr(0, name.find('.'))};
      try {
        d.day.log = logbook::ParseDayLog(*bytes);
      } catch (const console::RunTimeError&) {
        *error = name + " is damaged (too few items); set it aside in SKLOGBK or move it away";
        return std::nullopt;
      }
      auto date = logbook::DateOfText(d.day.log.date_text);
      if (!date) {
        *error = name + " names no day of 1901-2099 ('" + pc::Cp437ToUtf8(d.day.log.date_text) + "')";
        return std::nullopt;
      }
      if (d.base != logbook::ShortBaseName(date->month, date->day, date->year) &&
          d.base != logbook::FullDateBaseName(date->month, date->day, date->year)) {
        *error = name + " holds " + pc::Cp437ToUtf8(d.day.log.date_text) + ", a day of another file name";
        return std::nullopt;
      }
      d.day.date = *date;
      logs.push_back(std::move(d));
    }
    return logs;
  }

  // The flights file's flights; none when there is no flights file.
  std::optional<std::vector<Flight>> ReadFlights(std::string* error) {
    const std::string name(logbook::kFlightsFileName);
    if (!folder_.Exists(name)) return std::vector<Flight>{};
    auto bytes = machine_.drives.ReadFile(settings_.adventure_dir + name);
    if (!bytes) {
      *error = name + " cannot be read";
      return std::nullopt;
    }
    std::string why;
    auto flights = logbook::ParseFlightsFile(*bytes, &why);
    if (!flights) *error = name + " is damaged: " + why;
    return flights;
  }

  std::optional<logbook::LogTotals> ReadTotals() {
    auto bytes = machine_.drives.ReadFile(settings_.adventure_dir + TotalsName());
    if (!bytes) return std::nullopt;
    try {
      return logbook::ParseTotals(*bytes);
    } catch (const console::RunTimeError&) {
      return std::nullopt;
    }
  }

 private:
  pc::Machine machine_;
  console::SuiteSettings settings_;
  HostFolder folder_;
};

std::vector<DatedLog> DaysOfNamed(std::vector<NamedLog> logs) {
  std::vector<DatedLog> out;
  out.reserve(logs.size());
  for (auto& l : logs) out.push_back(std::move(l.day));
  return out;
}

// The logbook's days with the flights that stand for them; nothing (and a message) when the folder
// cannot be read.
std::optional<std::vector<logbook::ExportDay>> ReadDays(Installation& inst) {
  std::string error;
  auto logs = inst.ReadDayLogs(&error);
  if (!logs) {
    Fail(error);
    return std::nullopt;
  }
  auto flights = inst.ReadFlights(&error);
  if (!flights) {
    Fail(error);
    return std::nullopt;
  }
  return logbook::DaysOf(DaysOfNamed(std::move(*logs)), std::move(*flights));
}

int Export(Installation& inst, const Arguments& a) {
  auto layout = logbook::LayoutNamed(a.format);
  if (!layout || *layout == logbook::Layout::kLogTen) {
    return Fail("unknown format '" + a.format + "': csv, foreflight or myflightbook", 2);
  }
  auto days = ReadDays(inst);
  if (!days) return 1;
  if (!WriteStandardOutput(logbook::ExportDays(*days, *layout))) return Fail("cannot write to standard output");
  return 0;
}

// The flights of each date an import touches, and the day logs and files that then change.
class ImportPlan {
 public:
  ImportPlan(std::vector<NamedLog> logs, std::vector<Flight> stored)
      : logs_(std::move(logs)), stored_(std::move(stored)) {
    for (const Flight& f : stored_) stored_by_date_[KeyOf(f.date)].push_back(f);
    for (std::size_t i = 0; i < logs_.size(); ++i) {
      by_date_[KeyOf(logs_[i].day.date)] = i;
      held_[logs_[i].base] = logs_[i].day.log.date_text;
    }
  }

  // Takes the imported flights of one date; false (and `refused` says why) when the date's day log is
  // there and neither --replace nor --add was given.
  bool Take(const pc::CivilDate& date, std::vector<Flight> flights, const Arguments& a, std::string* refused) {
    auto it = by_date_.find(KeyOf(date));
    if (it != by_date_.end()) {
      const NamedLog& there = logs_[it->second];
      if (!a.replace && !a.add) {
        *refused = logbook::IsoDate(date) + ": " + there.base + ".LOG exists (--replace replaces it)";
        return false;
      }
      if (a.add) {
        std::vector<Flight> kept = logbook::FlightsOfDay(date, there.day.log, StoredOf(date));
        flights.insert(flights.begin(), kept.begin(), kept.end());
      }
    }
    touched_[KeyOf(date)] = std::move(flights);
    return true;
  }

  // The files to replace: every touched day log, the flights file and LOGTOTAL.
  std::vector<logbook::FileChange> Changes(std::size_t* day_count, std::string* refused) {
    std::vector<Flight> all;
    for (const Flight& f : stored_) {
      if (!touched_.contains(KeyOf(f.date))) all.push_back(f);
    }
    std::vector<logbook::FileChange> changes;
    for (const auto& [key, flights] : touched_) {
      double hours = 0;
      for (const Flight& f : flights) hours = logbook::AddHours(hours, f.total);
      const pc::CivilDate& date = flights.front().date;
      if (hours > 24)
        *refused = logbook::IsoDate(date) + ": the flights add up to " + logbook::HoursText(hours) +
                   " hours, more than a day has";
      all.insert(all.end(), flights.begin(), flights.end());
      DatedLog day = logbook::DayLogsOfFlights(flights).front();
      auto it = by_date_.find(key);
      std::string base;
      if (it != by_date_.end()) {
        base = logs_[it->second].base;
        logs_[it->second].day = day;
      } else {
        base = logbook::DayLogBaseName(date.month, date.day, date.year, [&](const std::string& b) {
          auto h = held_.find(b);
          return h == held_.end() ? std::nullopt : std::optional<std::string>(h->second);
        });
        held_[base] = day.log.date_text;
        logs_.push_back({.day = day, .base = base});
      }
      changes.push_back({.name = base + ".LOG", .bytes = logbook::FormatDayLog(day.log)});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const Flight& x, const Flight& y) { return logbook::Earlier(x.date, y.date); });
    const auto days = logbook::DaysOf(DaysOfNamed(logs_), all);
    changes.push_back({.name = std::string(logbook::kFlightsFileName), .bytes = logbook::FormatFlightsFile(all)});
    changes.push_back({.name = "LOGTOTAL.", .bytes = logbook::FormatTotals(logbook::RecomputeTotals(days))});
    *day_count = days.size();
    return changes;
  }

 private:
  std::vector<Flight> StoredOf(const pc::CivilDate& date) const {
    auto it = stored_by_date_.find(KeyOf(date));
    return it == stored_by_date_.end() ? std::vector<Flight>{} : it->second;
  }

  std::vector<NamedLog> logs_;
  std::vector<Flight> stored_;
  std::map<std::tuple<int, int, int>, std::vector<Flight>> stored_by_date_;
  std::map<std::tuple<int, int, int>, std::size_t> by_date_;
  std::map<std::string, std::string> held_;  // base name -> the date text of its day log
  std::map<std::tuple<int, int, int>, std::vector<Flight>> touched_;
};

int Import(Installation& inst, const Arguments& a) {
  logbook::DateOrder order = logbook::DateOrder::kFromFile;
  if (!a.date_order.empty()) {
    auto named = logbook::DateOrderNamed(a.date_order);
    if (!named) return Fail("--date-order " + a.date_order + ": mdy (3/14/2026) or dmy (14/3/2026)", 2);
    order = *named;
  }
  const pc::HostFileRead read = pc::ReadHostFileAtMost(a.file, kImportLimitBytes);
  if (!read.ok()) return Fail(a.file + " " + pc::Describe(read.status, kImportLimitBytes) + "; nothing was imported");
  const std::string& text = read.bytes;
  if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kImportLimitLines) {
    return Fail(a.file + " has more than " + std::to_string(kImportLimitLines) + " lines; nothing was imported");
  }
  std::vector<std::string> errors;
  logbook::Layout layout;
  auto imported = logbook::ImportFlights(text, order, &errors, &layout);
  if (!imported) {
    for (const auto& e : errors) Say(a.file + ": " + e);
    return Fail("nothing was imported");
  }
  std::string error;
  auto logs = inst.ReadDayLogs(&error);
  if (!logs) return Fail(error + "; nothing was imported");
  auto stored = inst.ReadFlights(&error);
  if (!stored) return Fail(error + "; nothing was imported");

  std::map<std::tuple<int, int, int>, std::vector<Flight>> by_date;
  for (auto& f : *imported) by_date[KeyOf(f.flight.date)].push_back(std::move(f.flight));
  ImportPlan plan(std::move(*logs), std::move(*stored));
  std::vector<std::string> refused;
  for (auto& [key, flights] : by_date) {
    const pc::CivilDate date = flights.front().date;
    std::string why;
    if (!plan.Take(date, std::move(flights), a, &why)) refused.push_back(why);
  }
  std::size_t day_count = 0;
  std::string over_a_day;
  const auto changes = plan.Changes(&day_count, &over_a_day);
  if (!over_a_day.empty()) refused.push_back(over_a_day);
  if (!refused.empty()) {
    for (const auto& r : refused) Say(r);
    return Fail("nothing was imported");
  }
  if (auto failed = logbook::SwapFiles(inst.folder(), changes)) {
    return Fail(*failed + "; nothing was imported, the adventure folder is as it was");
  }
  std::fprintf(stderr, "skykit logbook: imported %zu flights into %zu day logs; totals recomputed from %zu\n",
               imported->size(), by_date.size(), day_count);
  return 0;
}

int Totals(Installation& inst, const Arguments& a) {
  auto days = ReadDays(inst);
  if (!days) return 1;
  const logbook::LogTotals recomputed = logbook::RecomputeTotals(*days);
  auto file = inst.ReadTotals();
  if (!file) std::fprintf(stderr, "skykit logbook: LOGTOTAL. cannot be read; shown as zeros\n");
  if (!WriteStandardOutput(logbook::TotalsTable(file.value_or(logbook::LogTotals{}), recomputed))) {
    return Fail("cannot write to standard output");
  }
  if (a.write) {
    if (auto failed = logbook::SwapFiles(inst.folder(),
                                         {{.name = inst.TotalsName(), .bytes = logbook::FormatTotals(recomputed)}})) {
      return Fail(*failed);
    }
    std::fprintf(stderr, "skykit logbook: LOGTOTAL. now holds the totals of %zu day logs\n", days->size());
    return 0;
  }
  return file ? 0 : 1;
}

int CurrencyCommand(Installation& inst, const Arguments& a) {
  pc::CivilDate date;
  if (a.date.empty()) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  } else {
    auto parsed = logbook::ParseIsoDate(a.date);
    if (!parsed) return Fail("--date " + a.date + " is not a day of 1901-2099 written YYYY-MM-DD", 2);
    date = *parsed;
  }
  auto days = ReadDays(inst);
  if (!days) return 1;
  const logbook::Currency c = logbook::ComputeCurrency(*days, date);
  if (!WriteStandardOutput(a.json ? logbook::CurrencyJson(c) : logbook::CurrencyTable(c))) {
    return Fail("cannot write to standard output");
  }
  return 0;
}

}  // namespace

int LogbookMain(const std::vector<std::string>& args) {
  std::string error;
  auto a = ParseArguments(args, &error);
  if (!a) return Fail(error + "; skykit logbook --help shows the usage", 2);
  Installation inst;
  if (!inst.Open(a->machine, &error)) return Fail(error, 2);
  if (a->command == "export") return Export(inst, *a);
  if (a->command == "import") return Import(inst, *a);
  if (a->command == "totals") return Totals(inst, *a);
  return CurrencyCommand(inst, *a);
}

}  // namespace skykit::suite
