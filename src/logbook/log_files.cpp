#include "logbook/log_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "console/basic/numbers.h"
#include "console/basic/quoted_format.h"
#include "console/files.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"

namespace skykit::logbook {
namespace {

using console::ItemReader;
using console::QuotedItem;

[[noreturn]] void InputPastEnd() { throw console::RunTimeError(console::error_code::kInputPastEnd, "Input past end"); }

std::string NextString(ItemReader& in) {
  auto v = in.NextString();
  if (!v) InputPastEnd();
  return *v;
}

double NextNumber(ItemReader& in) {
  auto v = in.NextNumber();
  if (!v) InputPastEnd();
  return *v;
}

std::int32_t ToCount(double value) {
  double r = console::RoundHalfEven(value);
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  if (!(r >= kLow)) return std::numeric_limits<std::int32_t>::min();
  if (r > kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

std::string FileNameOf(const std::string& path) {
  auto slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's bytes as `parse` reads them; a file that cannot be read, or parsed, is a ReadFailed.
template <class Parse>
auto ReadParsedFile(console::Console& console, const std::string& path, Parse parse) {
  std::string bytes = ReadLogFile(console, path);
  try {
    return parse(bytes);
  } catch (const console::RunTimeError& e) {
    throw ReadFailed(e, path);
  }
}

}  // namespace

std::string FormatDayLog(const DayLog& log) {
  const auto& f = log.fields;
  return console::WriteQuotedLine({f[kFrom], f[kTo], f[kVia], f[kDualSolo], f[kCrossCountry]}) +
         console::WriteQuotedLine({f[kDayNight], f[kFlightTime], f[kLandings], f[kIlsApproaches], f[kAircraftId]}) +
         console::WriteQuotedLine({log.date_text});
}

DayLog ParseDayLog(std::string_view bytes) {
  ItemReader in{std::string(bytes)};
  DayLog log;
  for (auto& field : log.fields) field = NextString(in);
  log.date_text = NextString(in);
  return log;
}

std::string Trimmed(std::string_view text) { return pc::text::Upper(pc::text::Trim(text)); }

bool HoldsDay(const DayLog& log, std::string_view date_text) {
  const std::string held = Trimmed(log.date_text);
  return held.empty() || held == Trimmed(date_text);
}

std::string FormatTotals(const LogTotals& t) {
  std::vector<QuotedItem> classes;
  for (double hours : t.classes) classes.emplace_back(hours);
  return console::WriteQuotedLine(
             {t.dual, t.solo, t.total, t.cross_country, t.night, t.day, t.landings, t.ils_approaches}) +
         console::WriteQuotedLine(classes);
}

LogTotals ParseTotals(std::string_view bytes) {
  ItemReader in{std::string(bytes)};
  LogTotals t;
  for (double* hours : {&t.dual, &t.solo, &t.total, &t.cross_country, &t.night, &t.day}) *hours = NextNumber(in);
  t.landings = ToCount(NextNumber(in));
  t.ils_approaches = ToCount(NextNumber(in));
  for (double& hours : t.classes) hours = NextNumber(in);
  return t;
}

// The value at 15 significant digits, the most every decimal keeps through a double: a sum of totals
// such as .7 + .1, which is .7999999999999999 in binary, is .8 again, and its cut text stays " .8"
// rather than " .799".
double AsDecimal(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc{}) return value;
  double out = value;
  std::from_chars(buffer, end, out);
  return out;
}

std::string FiveCharacterText(double value) {
  value = AsDecimal(value);
  // Below a thousandth the cut text reads as zero anyway; a value printed in scaled form ("1D-17")
  // would otherwise come back as its mantissa.
  if (!(std::fabs(value) >= 0.001)) value = 0;
  if (std::fabs(value) >= 10000) return console::StrShortest(console::Fix(value));
  std::string text = console::StrShortest(value);
  if (text.find('D') != std::string::npos) {
    // Fifteen digits below .01 take the scaled form ("9.99999999999979D-03"), whose first characters
    // are no part of the value: the fixed form's are.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 8);
    text = std::string(value < 0 ? "-" : " ") + (ec == std::errc{} ? std::string(buffer + 1, end) : ".");
  }
  return text.substr(0, 5);
}

double FiveCharacterForm(double value) { return console::Val(FiveCharacterText(value)); }

std::string ShownTotal(double value) { return FiveCharacterText(FiveCharacterForm(value)); }

void ToFiveCharacterForm(LogTotals& t) {
  for (double& hours : t.classes) hours = FiveCharacterForm(hours);
  for (double* hours : {&t.dual, &t.solo, &t.total, &t.cross_country, &t.night, &t.day}) {
    *hours = FiveCharacterForm(*hours);
  }
}

AircraftClass ClassOfAircraft(std::string_view id) {
  if (id.starts_with("C")) return kCessna;
  if (id.starts_with("G") || id.starts_with("L") || id.starts_with("J")) return kLearJet;
  if (id.starts_with("SA")) return kSailplane;
  if (id.starts_with("SO")) return kSopwith;
  if (id.starts_with("E")) return kExperimental;
  return kOther;
}

std::optional<double> FlightHours(std::string_view text) {
  const std::string t = Trimmed(text);
  if (t.find(',') != std::string::npos) return std::nullopt;
  std::size_t at = 0;
  if (at < t.size() && t[at] == '-') return std::nullopt;
  if (at < t.size() && t[at] == '+') ++at;
  auto is_digit = [&](std::size_t i) { return i < t.size() && pc::text::IsDigit(t[i]); };
  const std::size_t number_at = at;
  while (is_digit(at)) ++at;
  const std::size_t whole_end = at;
  if (at < t.size() && t[at] == '.') {
    ++at;
    while (is_digit(at)) ++at;
  }
  if (at < t.size() && (t[at] == 'E' || t[at] == 'D') && at > number_at) return std::nullopt;
  if (at < t.size() && t[at] == ':') {
    // Hours and minutes: whole hours, then exactly two digits of minutes and nothing more.
    if (whole_end != at || whole_end == number_at) return std::nullopt;
    if (t.size() != at + 3 || !is_digit(at + 1) || !is_digit(at + 2)) return std::nullopt;
    const int minutes = (t[at + 1] - '0') * 10 + (t[at + 2] - '0');
    if (minutes >= 60) return std::nullopt;
    return console::Val(t.substr(number_at, whole_end - number_at)) + minutes / 60.0;
  }
  return console::Val(t.substr(0, at));
}

double Hundredths(double hours) { return static_cast<double>(std::llround(hours * 100)) / 100; }

double AddHours(double a, double b) { return static_cast<double>(std::llround(a * 100) + std::llround(b * 100)) / 100; }

std::optional<std::string> FlightTimeProblem(std::string_view text) {
  const std::string t = Trimmed(text);
  if (t.find(',') != std::string::npos) return "write the hours with a point, not a comma (1.5)";
  if (!t.empty() && t[0] == '-') return "a flight time is never negative";
  const std::size_t colon = t.find(':');
  if (colon != std::string::npos && !FlightHours(t)) return "hours and minutes are H:MM, the minutes 00 to 59 (1:30)";
  if (!FlightHours(t)) return "decimal hours (1.5) or hours and minutes (1:30), without an exponent";
  if (*FlightHours(t) > 24) return "more than 24 hours in one day";
  return std::nullopt;
}

void AddFlight(LogTotals& t, const DayLog& log) {
  const auto& f = log.fields;
  const double hours = Hundredths(FlightHours(f[kFlightTime]).value_or(0));
  t.landings = ToCount(static_cast<double>(t.landings) + console::Val(f[kLandings]));
  t.ils_approaches = ToCount(static_cast<double>(t.ils_approaches) + console::Val(f[kIlsApproaches]));
  auto add = [&](double& total) { total = AddHours(total, hours); };
  add(f[kDualSolo].starts_with("DUAL") ? t.dual : t.solo);
  if (f[kCrossCountry].starts_with("Y")) add(t.cross_country);
  add(f[kDayNight].starts_with("N") ? t.night : t.day);
  add(t.classes[ClassOfAircraft(f[kAircraftId])]);
  add(t.total);
}

std::string ScratchName(const std::string& path, char mark) {
  auto slash = path.find_last_of("\\:");
  std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  auto dot = path.find('.', name_at);
  std::string base = path.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1, 2);
  return base + "." + mark + ext;
}

ReadFailed::ReadFailed(const console::RunTimeError& cause, std::string path)
    : console::RunTimeError(cause.code(), cause.what()), path_(std::move(path)), file_name_(FileNameOf(path_)) {}

std::optional<std::string> AsideName(console::Console& console, const std::string& path) {
  const std::size_t name_at = path.size() - FileNameOf(path).size();
  const std::string stem = path.substr(0, path.find('.', name_at));
  for (const std::string ext : {"BAD", "BA1", "BA2", "BA3", "BA4", "BA5", "BA6", "BA7", "BA8", "BA9"}) {
    const std::string target = stem + "." + ext;
    if (!FileIsThere(console, target)) return FileNameOf(target);
  }
  return std::nullopt;
}

std::optional<std::string> SetAside(console::Console& console, const std::string& path) {
  const std::optional<std::string> name = AsideName(console, path);
  if (!name) return std::nullopt;
  const std::string target = path.substr(0, path.size() - FileNameOf(path).size()) + *name;
  if (console.RenameFile(path, target) != 0) return std::nullopt;
  return name;
}

bool FileIsThere(console::Console& console, const std::string& path) {
  console.machine().NoteActivity();
  return console.machine().drives.Attributes(path).ok();
}

std::string ReadLogFile(console::Console& console, const std::string& path) {
  try {
    return console::ReadBinaryFile(console, path, kLogFileLimit);
  } catch (const console::RunTimeError& e) {
    throw ReadFailed(e, path);
  }
}

DayLog ReadDayLogFile(console::Console& console, const std::string& path) {
  return ReadParsedFile(console, path, ParseDayLog);
}

LogTotals ReadTotalsFile(console::Console& console, const std::string& path) {
  return ReadParsedFile(console, path, ParseTotals);
}

bool DeleteLogFile(console::Console& console, const std::string& path) {
  for (const std::string& name : {ScratchName(path, '~'), ScratchName(path, '$')}) console.DeleteFile(name);
  console.DeleteFile(path);
  return !FileIsThere(console, path);
}

void ReplaceFile(console::Console& console, const std::string& path, std::string_view bytes) {
  auto& drives = console.machine().drives;
  console.machine().NoteActivity();
  auto fail = [&](pc::DosError error) {
    try {
      console::ThrowFileError(error, path);
    } catch (const console::RunTimeError& e) {
      throw SaveFailed(e, FileNameOf(path));
    }
  };

  // The pilot (or the host) made the file read-only to keep it as it is: respect that, rather than
  // swapping a new file in under its name.
  if (auto attributes = drives.Attributes(path);
      attributes && (*attributes & (pc::file_attr::kReadOnly | pc::file_attr::kDirectory))) {
    fail(pc::DosError::kAccessDenied);
  }
  // A full disk is known before a byte is written (the drive's free space may stand in for a disk).
  if (auto full = drives.FullPath(path)) {
    auto free = drives.FreeSpace(full->front());
    if (free && *free < bytes.size()) fail(pc::DosError::kWriteFault);
  }
  // The drives write the new file beside the old one, sync it and rename it over the old name: a
  // refusal at any step, or a run cut short, leaves the old file whole.
  if (auto err = drives.WriteFile(path, bytes); err != pc::DosError::kNone) fail(err);
  auto check = pc::ReadDriveFileAtMost(drives, path, bytes.size());
  if (!check || *check != bytes) fail(pc::DosError::kWriteFault);
}

void RecoverFile(console::Console& console, const std::string& path) {
  auto& drives = console.machine().drives;
  if (drives.Attributes(path)) return;
  const std::string standby = ScratchName(path, '~');
  if (drives.Attributes(standby)) drives.Rename(standby, path);
}

}  // namespace skykit::logbook
