#include "logbook/log_files.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "console/basic/numbers.h"
#include "console/basic/quoted_format.h"
#include "console/files.h"

namespace skykit::logbook {
namespace {

using console::ItemReader;
using console::QuotedItem;

[[noreturn]] void InputPastEnd() {
  throw console::RunTimeError(console::error_code::kInputPastEnd, "Input past end");
}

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

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string FileNameOf(const std::string& path) {
  auto slash = path.find_last_of("\\:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string DayBaseName(int month, int day, int year) {
  return std::to_string(month) + std::to_string(day) + std::to_string(year);
}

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

std::string FormatTotals(const LogTotals& t) {
  std::vector<QuotedItem> classes;
  for (double hours : t.classes) classes.emplace_back(hours);
  return console::WriteQuotedLine({t.dual, t.solo, t.total, t.cross_country, t.night, t.day, t.landings,
                                   t.ils_approaches}) +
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

std::string FiveCharacterText(double value) {
  // Below a thousandth the cut text reads as zero anyway; a value printed in scaled form ("1D-17")
  // would otherwise come back as its mantissa.
  if (!(std::fabs(value) >= 0.001)) value = 0;
  if (std::fabs(value) >= 10000) return console::StrNumber(console::Fix(value));
  return console::StrNumber(value).substr(0, 5);
}

double FiveCharacterForm(double value) { return console::Val(FiveCharacterText(value)); }

void ToFiveCharacterForm(LogTotals& t) {
  for (double& hours : t.classes) hours = FiveCharacterForm(hours);
  for (double* hours : {&t.dual, &t.solo, &t.total, &t.cross_country, &t.night, &t.day}) {
    *hours = FiveCharacterForm(*hours);
  }
}

AircraftClass ClassOfAircraft(std::string_view id) {
  if (StartsWith(id, "C")) return kCessna;
  if (StartsWith(id, "G") || StartsWith(id, "L") || StartsWith(id, "J")) return kLearJet;
  if (StartsWith(id, "SA")) return kSailplane;
  if (StartsWith(id, "SO")) return kSopwith;
  if (StartsWith(id, "E")) return kExperimental;
  return kOther;
}

void AddFlight(LogTotals& t, const DayLog& log) {
  const auto& f = log.fields;
  double hours = console::Val(f[kFlightTime]);
  t.landings = ToCount(static_cast<double>(t.landings) + console::Val(f[kLandings]));
  t.ils_approaches = ToCount(static_cast<double>(t.ils_approaches) + console::Val(f[kIlsApproaches]));
  (StartsWith(f[kDualSolo], "DUAL") ? t.dual : t.solo) += hours;
  if (StartsWith(f[kCrossCountry], "Y")) t.cross_country += hours;
  (StartsWith(f[kDayNight], "N") ? t.night : t.day) += hours;
  t.classes[ClassOfAircraft(f[kAircraftId])] += hours;
  t.total += hours;
  ToFiveCharacterForm(t);
}

std::string ScratchName(const std::string& path, char mark) {
  auto slash = path.find_last_of("\\:");
  std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  auto dot = path.find('.', name_at);
  std::string base = path.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1, 2);
  return base + "." + mark + ext;
}

bool FileIsThere(console::Console& console, const std::string& path) {
  console.machine().NoteActivity();
  return console.machine().drives.Attributes(path).ok();
}

std::string ReadLogFile(console::Console& console, const std::string& path) {
  try {
    return console::ReadBinaryFile(console, path);
  } catch (const console::RunTimeError& e) {
    throw ReadFailed(e, FileNameOf(path));
  }
}

DayLog ReadDayLogFile(console::Console& console, const std::string& path) {
  std::string bytes = ReadLogFile(console, path);
  try {
    return ParseDayLog(bytes);
  } catch (const console::RunTimeError& e) {
    throw ReadFailed(e, FileNameOf(path));
  }
}

LogTotals ReadTotalsFile(console::Console& console, const std::string& path) {
  std::string bytes = ReadLogFile(console, path);
  try {
    return ParseTotals(bytes);
  } catch (const console::RunTimeError& e) {
    throw ReadFailed(e, FileNameOf(path));
  }
}

void DeleteLogFile(console::Console& console, const std::string& path) {
  for (const std::string& name : {path, ScratchName(path, '~'), ScratchName(path, '$')}) console.DeleteFile(name);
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
  auto check = drives.ReadFile(path);
  if (!check || *check != bytes) fail(pc::DosError::kWriteFault);
}

void RecoverFile(console::Console& console, const std::string& path) {
  auto& drives = console.machine().drives;
  if (drives.Attributes(path)) return;
  const std::string standby = ScratchName(path, '~');
  if (drives.Attributes(standby)) drives.Rename(standby, path);
}

}  // namespace skykit::logbook
