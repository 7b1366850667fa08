#include "suite/options.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "locator/link_command.h"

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

// A folder, a device or a file that fails half-way is not a readable text.
std::string ReadText(const fs::path& p, bool* ok) {
  std::error_code ec;
  *ok = false;
  if (!fs::is_regular_file(p, ec)) return {};
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  *ok = !in.bad();
  return text;
}

// The days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string* error, RunOptions base) {
  RunOptions o = std::move(base);
  auto fail = [error](const std::string& msg) -> std::optional<RunOptions> {
    if (error) *error = msg;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a.empty() || a[0] != '-') {
      if (!o.program.empty()) return fail("unexpected argument: " + a);
      o.program = a;
    } else if (a == "--host") {
      if (!value(o.host)) return fail("--host needs terminal, sdl or headless");
      if (o.host != "terminal" && o.host != "sdl" && o.host != "headless") return fail("unknown host: " + o.host);
    } else if (a == "--drive") {
      if (!value(v) || v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0])))
        return fail("--drive needs LETTER=FOLDER");
      o.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])))] = fs::path(v.substr(2));
    } else if (a == "--cwd") {
      if (!value(o.cwd)) return fail("--cwd needs a DOS path");
    } else if (a == "--keys") {
      if (!value(o.keys)) return fail("--keys needs a key script");
    } else if (a == "--keys-file") {
      bool ok = false;
      if (!value(v)) return fail("--keys-file needs a file");
      o.keys = ReadText(v, &ok);
      if (!ok) return fail("--keys-file " + v + " is not a readable file");
    } else if (a == "--screen-out") {
      if (!value(o.screen_out)) return fail("--screen-out needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--sound-log") {
      if (!value(o.sound_log)) return fail("--sound-log needs a file");
    } else if (a == "--wav") {
      if (!value(o.wav)) return fail("--wav needs a file");
    } else if (a == "--lpt1" || a == "--lpt2" || a == "--lpt3") {
      if (!value(v)) return fail(a + " needs a file");
      o.lpt[a[5] - '0'] = v;
    } else if (a == "--args") {
      if (!value(o.args)) return fail("--args needs a command line");
    } else if (a == "--date") {
      if (!value(v)) return fail("--date needs YYYY-MM-DD");
      auto parts = Split(v, '-');
      if (parts.size() != 3) return fail("--date needs YYYY-MM-DD");
      auto y = ToInt(parts[0]), m = ToInt(parts[1]), d = ToInt(parts[2]);
      if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *y < 1980 || *y > 2099)
        return fail("--date needs YYYY-MM-DD between 1980 and 2099");
      if (*d > DaysInMonth(*y, *m)) return fail("--date " + v + " is not a day of the calendar");
      o.date = pc::CivilDate{*y, *m, *d};
    } else if (a == "--time") {
      if (!value(v)) return fail("--time needs HH:MM:SS");
      auto parts = Split(v, ':');
      if (parts.size() != 3) return fail("--time needs HH:MM:SS");
      auto h = ToInt(parts[0]), mi = ToInt(parts[1]), s = ToInt(parts[2]);
      if (!h || !mi || !s || *h < 0 || *h > 23 || *mi < 0 || *mi > 59 || *s < 0 || *s > 59)
        return fail("--time needs HH:MM:SS");
      o.seconds_of_day = *h * 3600 + *mi * 60 + *s;
    } else if (a == "--disks") {
      if (!value(v)) return fail("--disks needs DIR1,DIR2,DIR3");
      o.disks.clear();
      for (const auto& d : Split(v, ',')) o.disks.emplace_back(d);
    } else if (a == "--free") {
      if (!value(v) || v.size() < 3 || v[1] != '=') return fail("--free needs LETTER=BYTES");
      auto n = std::strtoull(v.c_str() + 2, nullptr, 10);
      o.free_space[static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])))] = n;
    } else if (a == "--simulator") {
      if (!value(v) || locator::ParseLinkSettings(v).kind == locator::LinkSettings::Kind::kNone)
        return fail("--simulator needs FLIGHTGEAR or COMMAND=PROGRAM ARGUMENTS");
      o.simulator = v;
    } else if (a == "--no-mouse") {
      o.no_mouse = true;
    } else if (a == "--narrow-cells") {
      o.narrow_cells = true;
    } else if (a == "--time-limit-hours") {
      if (!value(v)) return fail("--time-limit-hours needs a number");
      o.time_limit_hours = std::strtod(v.c_str(), nullptr);
    } else {
      return fail("unknown option: " + a);
    }
  }
  if (o.program.empty()) return fail("no program named (try SKMENU)");
  return o;
}

fs::path PrintLogPath() {
  fs::path dir = "skykit";
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x) {
    dir = fs::path(x) / "skykit";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = fs::path(h) / ".local" / "state" / "skykit";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir / "print.log";
}

fs::path ConfigFilePath() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "skykit" / "config";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".config" / "skykit" / "config";
  return "skykit.config";
}

std::vector<std::string> ReadConfigFile(const fs::path& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space != std::string::npos) out.push_back(line.substr(space + 1));
  }
  return out;
}

void InsertDisk(pc::Machine& machine, const RunOptions& o, const fs::path& disk) {
  machine.drives.Map('A', disk);
  if (!o.drives.count('B')) machine.drives.Map('B', disk);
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
    char drive = o.cwd.size() >= 2 && o.cwd[1] == ':' ? static_cast<char>(std::toupper(static_cast<unsigned char>(o.cwd[0])))
                                                     : machine.drives.current_drive();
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
  machine.mouse.set_installed(!o.no_mouse);
  return true;
}

}  // namespace skykit::suite
