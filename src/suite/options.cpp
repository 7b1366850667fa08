#include "suite/options.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "locator/link_command.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "suite/usage.h"

namespace skykit::suite {
namespace fs = std::filesystem;

namespace {

std::optional<int> ToInt(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  for (;;) {
    auto next = s.find(sep, pos);
    out.push_back(s.substr(pos, next - pos));
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  return out;
}

// A key script types a session's worth of keys; one of many megabytes is no script.
constexpr std::size_t kKeyScriptLimit = 16u << 20;

// The days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

namespace {

// What an option does with its value. False when the value will not do: with `why` left empty the
// option's own line says what it needs ("--drive needs LETTER=FOLDER"), else `why` is the message.
using TakeValue = bool (*)(RunOptions& o, std::string_view name, const std::string& value, std::string* why);

struct Option {
  std::string_view name;
  std::string_view needs;  // what the value must be, said when it is missing; empty: a switch, no value
  TakeValue take;
  std::string_view value;  // the value as the help shows it
  std::string_view text;   // what it does, for the help
};

template <std::string RunOptions::*field>
bool Text(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  o.*field = value;
  return true;
}

template <bool RunOptions::*field>
bool Switch(RunOptions& o, std::string_view, const std::string&, std::string*) {
  o.*field = true;
  return true;
}

// "C=FOLDER" or "c=BYTES": the drive letter (upper-cased) and what follows the '='.
std::optional<std::pair<char, std::string>> LetterValue(const std::string& v, bool letter_checked) {
  if (v.size() < 3 || v[1] != '=' || (letter_checked && !pc::text::IsLetter(v[0]))) return std::nullopt;
  return std::pair{pc::text::ToUpper(v[0]), v.substr(2)};
}

bool Host(RunOptions& o, std::string_view, const std::string& value, std::string* why) {
  o.host = value;
  if (value == "terminal" || value == "sdl" || value == "headless") return true;
  *why = "unknown host: " + value;
  return false;
}

bool Drive(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  auto drive = LetterValue(value, true);
  if (!drive) return false;
  o.drives[drive->first] = fs::path(drive->second);
  return true;
}

// A folder, a device or a file that fails half-way is not a readable text.
bool KeysFile(RunOptions& o, std::string_view name, const std::string& value, std::string* why) {
  pc::HostFileRead read = pc::ReadHostFileAtMost(value, kKeyScriptLimit);
  if (read.status == pc::HostFileRead::Status::kTooLarge) {
    *why = std::string(name) + " " + value + " " + pc::Describe(read.status, kKeyScriptLimit);
  } else if (!read.ok()) {
    *why = std::string(name) + " " + value + " is not a readable file";
  }
  o.keys = std::move(read.bytes);
  return read.ok();
}

bool Printer(RunOptions& o, std::string_view name, const std::string& value, std::string*) {
  o.lpt[name.back() - '0'] = value;
  return true;
}

bool Date(RunOptions& o, std::string_view name, const std::string& value, std::string* why) {
  auto parts = Split(value, '-');
  if (parts.size() != 3) return false;
  auto y = ToInt(parts[0]), m = ToInt(parts[1]), d = ToInt(parts[2]);
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *y < 1980 || *y > 2099) {
    *why = std::string(name) + " needs YYYY-MM-DD between 1980 and 2099";
    return false;
  }
  if (*d > DaysInMonth(*y, *m)) {
    *why = std::string(name) + " " + value + " is not a day of the calendar";
    return false;
  }
  o.date = pc::CivilDate{*y, *m, *d};
  return true;
}

bool Time(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  auto parts = Split(value, ':');
  if (parts.size() != 3) return false;
  auto h = ToInt(parts[0]), mi = ToInt(parts[1]), s = ToInt(parts[2]);
  if (!h || !mi || !s || *h < 0 || *h > 23 || *mi < 0 || *mi > 59 || *s < 0 || *s > 59) return false;
  o.seconds_of_day = *h * 3600 + *mi * 60 + *s;
  return true;
}

bool Disks(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  o.disks.clear();
  for (const auto& d : Split(value, ',')) o.disks.emplace_back(d);
  return true;
}

bool FreeSpace(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  auto drive = LetterValue(value, false);
  if (!drive) return false;
  o.free_space[drive->first] = std::strtoull(drive->second.c_str(), nullptr, 10);
  return true;
}

bool Simulator(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  if (locator::ParseLinkSettings(value).kind == locator::LinkSettings::Kind::kNone) return false;
  o.simulator = value;
  return true;
}

// Seconds a print command may take for a job before it is stopped: a positive number up to a day.
bool PrintTimeout(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  if (end == value.c_str() || *end != '\0' || !(seconds > 0) || seconds > 86400) return false;
  o.print_timeout_seconds = seconds;
  return true;
}

bool TimeLimit(RunOptions& o, std::string_view, const std::string& value, std::string*) {
  o.time_limit_hours = std::strtod(value.c_str(), nullptr);
  return true;
}

// The options of `skykit run`, as its help and README.md list them.
constexpr Option kOptions[] = {
    {"--host", "terminal, sdl or headless", Host, "terminal|sdl|headless",
     "where the PC is shown: this terminal, a window, or nowhere (tests)"},
    {"--drive", "LETTER=FOLDER", Drive, "C=FOLDER", "maps a DOS drive to a host folder (repeatable)"},
    {"--cwd", "a DOS path", Text<&RunOptions::cwd>, "'C:\\SKY'", "the drive and directory the program starts in"},
    {"--keys", "a key script", Text<&RunOptions::keys>, "SCRIPT",
     "headless: the keys typed ({Enter}, {F1}, {disk 2} ...)"},
    {"--keys-file", "a file", KeysFile, "FILE", "headless: the key script read from a file"},
    {"--screen-out", "a file", Text<&RunOptions::screen_out>, "FILE",
     "the last screen, written as .txt, .ansi or .png"},
    {"--screenshot", "a file", Text<&RunOptions::screenshot>, "FILE.png", "window: where Ctrl-Alt-S saves the picture"},
    {"--sound-log", "a file", Text<&RunOptions::sound_log>, "FILE", "the tones the PC sounded, one a line"},
    {"--wav", "a file", Text<&RunOptions::wav>, "FILE", "the tones recorded into a WAV file"},
    {"--lpt1", "a file", Printer, "FILE|'|COMMAND'",
     "LPT1 into a file, or into a host print command (one job a burst)"},
    {"--lpt2", "a file", Printer, "FILE|'|COMMAND'", "LPT2, as --lpt1"},
    {"--lpt3", "a file", Printer, "FILE|'|COMMAND'", "LPT3, as --lpt1"},
    {"--print-timeout", "seconds (more than 0, at most 86400)", PrintTimeout, "SECONDS",
     "the longest a host print command may take before it is stopped (60)"},
    {"--args", "a command line", Text<&RunOptions::args>, "'INSTALL,T'", "the program's command line"},
    {"--date", "YYYY-MM-DD", Date, "YYYY-MM-DD", "the PC's date at start (the host's by default)"},
    {"--time", "HH:MM:SS", Time, "HH:MM:SS", "the PC's time at start"},
    {"--disks", "DIR1,DIR2,DIR3", Disks, "DIR1,DIR2,DIR3", "the distribution disks; disk 1 in the floppy drive"},
    {"--free", "LETTER=BYTES", FreeSpace, "C=BYTES", "the free space a drive reports"},
    {"--simulator", "FLIGHTGEAR or COMMAND=PROGRAM ARGUMENTS", Simulator, "FLIGHTGEAR|'COMMAND=...'",
     "what SKLINK starts"},
    {"--no-mouse", "", Switch<&RunOptions::no_mouse>, "", "no mouse driver"},
    {"--narrow-cells", "", Switch<&RunOptions::narrow_cells>, "", "8-dot text cells in the window and PNG screens"},
    {"--time-limit-hours", "a number", TimeLimit, "HOURS", "headless: the longest run in virtual time (12)"},
};

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::vector<std::string_view> OptionNames() {
  std::vector<std::string_view> names;
  for (const Option& option : kOptions) names.push_back(option.name);
  return names;
}

}  // namespace

std::vector<OptionUsage> RunOptionUsage() {
  std::vector<OptionUsage> usage;
  for (const Option& option : kOptions) usage.push_back({option.name, option.value, option.text});
  return usage;
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string* error, RunOptions base) {
  RunOptions o = std::move(base);
  auto fail = [error](const std::string& msg) -> std::optional<RunOptions> {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.empty() || a[0] != '-') {
      if (!o.program.empty()) return fail("unexpected argument: " + a);
      o.program = a;
      continue;
    }
    const Option* option = FindOption(a);
    if (option == nullptr) return fail(UnknownOption(a, OptionNames()));
    const std::string needs_line = a + " needs " + std::string(option->needs);
    std::string value;
    if (!option->needs.empty()) {
      if (i + 1 >= args.size()) return fail(needs_line);
      value = args[++i];
    }
    std::string why;
    if (!option->take(o, a, value, &why)) return fail(why.empty() ? needs_line : why);
  }
  if (o.program.empty()) return fail("no program named (try SKMENU)");
  return o;
}

namespace {
fs::path StateFolder() {
  fs::path dir = "skykit";
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) {
    dir = fs::path(x) / "skykit";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = fs::path(h) / ".local" / "state" / "skykit";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}
}  // namespace

fs::path PrintLogPath() { return StateFolder() / "print.log"; }

fs::path SimulatorLogPath() { return StateFolder() / "simulator.log"; }

fs::path ConfigFilePath() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "skykit" / "config";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".config" / "skykit" / "config";
  return "skykit.config";
}

std::vector<ConfigLine> ReadConfigLines(const fs::path& path, std::string* error) {
  std::vector<ConfigLine> out;
  pc::HostFileRead read = pc::ReadHostFileAtMost(path, kConfigFileLimit);
  if (read.status == pc::HostFileRead::Status::kMissing) return out;
  if (!read.ok()) {
    if (error) *error = path.string() + " " + pc::Describe(read.status, kConfigFileLimit);
    return out;
  }
  std::string_view rest = read.bytes;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const std::string_view text = pc::text::TrimRight(line, "\r ");
    if (text.empty() || text[0] == '#') continue;
    ConfigLine entry{.number = number};
    auto space = text.find(' ');
    entry.words.emplace_back(text.substr(0, space));
    if (space != std::string_view::npos) entry.words.emplace_back(text.substr(space + 1));
    out.push_back(std::move(entry));
  }
  return out;
}

std::vector<std::string> ReadConfigFile(const fs::path& path, std::string* error) {
  std::vector<std::string> out;
  for (ConfigLine& line : ReadConfigLines(path, error)) {
    for (std::string& word : line.words) out.push_back(std::move(word));
  }
  return out;
}

std::optional<std::string> CheckConfigFile(const fs::path& path) {
  std::string read_error;
  const std::vector<ConfigLine> lines = ReadConfigLines(path, &read_error);
  if (!read_error.empty()) return read_error;
  for (const ConfigLine& line : lines) {
    std::vector<std::string> alone = line.words;
    alone.emplace_back("SKMENU");  // the options of the line, as if before a program named
    std::string error;
    if (!ParseRunOptions(alone, &error)) return path.string() + ":" + std::to_string(line.number) + ": " + error;
  }
  return std::nullopt;
}

void InsertDisk(pc::Machine& machine, const RunOptions& o, const fs::path& disk) {
  machine.drives.Map('A', disk);
  if (!o.drives.count('B')) machine.drives.Map('B', disk);
}

void InsertDiskNumber(pc::Machine& machine, const RunOptions& o, int n) {
  if (n >= 1 && static_cast<std::size_t>(n) <= o.disks.size()) InsertDisk(machine, o, o.disks[n - 1]);
}

bool ConfigureMachine(pc::Machine& machine, const RunOptions& o, std::string* error) {
  for (const auto& [letter, folder] : o.drives) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      if (error) *error = "drive " + std::string(1, letter) + ": folder " + folder.string() + " does not exist";
      return false;
    }
    machine.drives.Map(letter, folder);
  }
  if (!o.disks.empty()) {
    std::error_code ec;
    if (!fs::is_directory(o.disks.front(), ec)) {
      if (error) *error = "disk folder " + o.disks.front().string() + " does not exist";
      return false;
    }
    InsertDisk(machine, o, o.disks.front());
  }
  for (const auto& [letter, bytes] : o.free_space) machine.drives.SetFreeSpaceOverride(letter, bytes);
  if (!o.cwd.empty()) {
    char drive = o.cwd.size() >= 2 && o.cwd[1] == ':' ? pc::text::ToUpper(o.cwd[0]) : machine.drives.current_drive();
    if (machine.drives.SetCurrentDrive(drive) != pc::DosError::kNone) {
      if (error) *error = "drive " + std::string(1, drive) + ": is not mapped (use --drive " + drive + "=FOLDER)";
      return false;
    }
    if (machine.drives.ChangeDir(o.cwd) != pc::DosError::kNone) {
      if (error) *error = "directory " + o.cwd + " does not exist";
      return false;
    }
  }
  // The PC's clock starts at the host's local date and time unless told otherwise.
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  pc::CivilDate date = o.date.value_or(pc::CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
  int secs = o.seconds_of_day.value_or(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
  machine.clock.SetStart(date, secs);
  for (const auto& [port, target] : o.lpt) {
    std::string t = target.string();
    // "|lpr -P laser": the printer is a host print command, started directly (no shell).
    if (!t.empty() && t[0] == '|') {
      auto words = pc::SplitCommandWords(std::string_view(t).substr(1));
      if (words.empty()) {
        if (error) *error = "--lpt" + std::to_string(port) + " needs a command after |";
        return false;
      }
      machine.printers.MapCommand(port, std::move(words));
      machine.printers.set_command_log(PrintLogPath());
    } else {
      machine.printers.Map(port, target);
    }
  }
  machine.printers.set_command_limit(
      std::chrono::milliseconds(static_cast<std::int64_t>(o.print_timeout_seconds * 1000 + 0.5)));
  machine.mouse.set_installed(!o.no_mouse);
  return true;
}

}  // namespace skykit::suite
