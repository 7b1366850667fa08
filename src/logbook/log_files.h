#pragma once
// The logbook's three files and the arithmetic on them: the day log (three quoted-format lines), the
// totals file LOGTOTAL. (two lines of unquoted numbers) and the documentation page (1278 raw bytes),
// the five-character form the totals are shown in, and adding one flight to the totals. Everything
// here is free of the screen so it can be checked on its own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "logbook/day_names.h"

namespace skykit::logbook {

// The ten fields of the entry form, in form order.
enum Field : int {
  kFrom = 0,
  kTo,
  kVia,
  kDualSolo,
  kCrossCountry,
  kDayNight,
  kFlightTime,
  kLandings,
  kIlsApproaches,
  kAircraftId,
  kFieldCount
};

// Where the main screen's form shows each field and how many cells it has: the field editor edits
// there, and a longer value from a hand-edited file is cut there, so it never runs over the frame.
struct FormField {
  int row, col, width;
};
inline constexpr std::array<FormField, kFieldCount> kFormFields = {{
    {6, 15, 25},
    {7, 15, 25},
    {8, 15, 25},
    {9, 20, 4},
    {10, 20, 5},
    {6, 65, 5},
    {7, 65, 5},
    {8, 65, 5},
    {9, 65, 5},
    {10, 57, 12},
}};

struct DayLog {
  std::array<std::string, kFieldCount> fields;
  std::string date_text;
};

// Aircraft classes in file and screen order.
enum AircraftClass : int { kCessna = 0, kLearJet, kSailplane, kSopwith, kExperimental, kOther, kClassCount };

// The totals as they are kept: every real total exactly, to the hundredth of an hour (a sum of flights
// never loses a digit), and the two counts as they are. The five-character form is for showing them.
struct LogTotals {
  double dual = 0;
  double solo = 0;
  double total = 0;
  double cross_country = 0;
  double night = 0;
  double day = 0;
  // Held in 32 bits: a busy pilot's landings outgrow a 16-bit counter long before the logbook is full.
  std::int32_t landings = 0;
  std::int32_t ils_approaches = 0;
  std::array<double, kClassCount> classes{};
};

// The day log's three lines, CR LF each: From, To, Via, Dual/Solo, X-Country; Day/Nite, flight time,
// landings, ILS approaches, aircraft; the date text. A double quote in a field is written as an
// apostrophe (the format cannot carry one).
std::string FormatDayLog(const DayLog& log);
// Reads eleven items; fewer is the "Input past end" run-time error.
DayLog ParseDayLog(std::string_view bytes);

// A date text as it is compared: blanks at either end dropped, a-z upper-cased.
std::string Trimmed(std::string_view text);
// True when a day log read from a day's file is that day's: its date text is the day's date text, or
// empty (a file that names no day). A file whose text names another day holds that day's log.
bool HoldsDay(const DayLog& log, std::string_view date_text);

std::string FormatTotals(const LogTotals& totals);
LogTotals ParseTotals(std::string_view bytes);

// The five-character text of a total: its shortest printed form (at 15 significant digits, so that the
// binary remainder of a sum does not show) with a blank before values of zero or more, cut to five
// characters (" 12.7" for 12.75, " 123." for 123.45, "-1.25", " 8.2" for 8.2). Values whose whole hours
// would not fit (10000 and more, -10000 and less) keep their whole hours instead of losing a digit.
std::string FiveCharacterText(double value);
// The value the five-character text reads back as: what the main screen and the report show.
double FiveCharacterForm(double value);
// A total as the main screen shows it: the five-character text of its five-character form (123.45 is
// " 123", as the form holds 123).
std::string ShownTotal(double value);
// Every real total put into its five-character form.
void ToFiveCharacterForm(LogTotals& totals);

// Hours to the hundredth, the precision totals are kept in: the double nearest the decimal, so that it
// is written back in its own digits (705.9, not 705.8999999999999).
double Hundredths(double hours);
// a + b to the hundredth, without the binary remainder of either.
double AddHours(double a, double b);

// The class a flight counts under, by the first letters of its (upper-case) aircraft ID.
AircraftClass ClassOfAircraft(std::string_view aircraft_id);

// The hours a FLIGHT TIME TOTAL text stands for: a decimal number of hours ("1.5", ".5"; text after the
// number is not read, text without a number is 0 hours) or hours and minutes ("1:30" is 1.5, "0:45" is
// .75). Nothing for a text the pilot cannot have meant as a flight time: a negative value, an exponent
// ("1E3"), a comma ("1,5"), or minutes that are not two digits below 60.
std::optional<double> FlightHours(std::string_view text);
// Why a FLIGHT TIME TOTAL text is not a flight time the logbook keeps, in one line for the status row
// ("a flight time is never negative"); nothing when it is one. Besides what FlightHours refuses, more
// than 24 hours in a day is refused.
std::optional<std::string> FlightTimeProblem(std::string_view text);

// Adds one saved day's flight (upper-case fields) to the totals, class rules included, to the
// hundredth. A flight time FlightHours refuses adds no hours.
void AddFlight(LogTotals& totals, const DayLog& log);

// The documentation page: 18 lines of 70 characters, then 18 bytes that are never shown.
constexpr int kPageLines = 18;
constexpr int kPageColumns = 70;
constexpr int kPageCells = kPageLines * kPageColumns;  // 1260
constexpr int kPageBytes = 1278;

// A failed write of one of the logbook's files. The previous copy of the file is still in place.
class SaveFailed : public console::RunTimeError {
 public:
  SaveFailed(const console::RunTimeError& cause, std::string file_name)
      : console::RunTimeError(cause.code(), cause.what()), file_name_(std::move(file_name)) {}
  const std::string& file_name() const { return file_name_; }

 private:
  std::string file_name_;
};

// One of the logbook's files that is there but cannot be read: the system refuses it, or it holds too
// few items for its format. The file is left as it is.
class ReadFailed : public console::RunTimeError {
 public:
  ReadFailed(const console::RunTimeError& cause, std::string path);
  // The DOS path the file was read by, and its name alone ("5592.LOG").
  const std::string& path() const { return path_; }
  const std::string& file_name() const { return file_name_; }

 private:
  std::string path_;
  std::string file_name_;
};

// The name beside a damaged file that it is set aside under: base name + ".BAD", or ".BA1" to ".BA9"
// when that is taken (nothing is ever deleted or overwritten). Nothing when all are taken.
std::optional<std::string> AsideName(console::Console& console, const std::string& path);
// Renames the file to AsideName, so the logbook can start without it. Returns the new name without its
// directory, or nothing when the file could not be renamed.
std::optional<std::string> SetAside(console::Console& console, const std::string& path);

// True when the file has a directory entry, even one the system will not open: such a file is the
// pilot's and must never be taken for a missing one (and created afresh over it).
bool FileIsThere(console::Console& console, const std::string& path);

// A day log, LOGTOTAL and a documentation page each hold well under 2 KB: a file many times that is none
// of them, and is refused unread rather than taken into memory.
inline constexpr std::size_t kLogFileLimit = 16 * 1024;

// The whole files, read and parsed; ReadFailed when a file cannot be read, is too short, or is longer
// than kLogFileLimit.
std::string ReadLogFile(console::Console& console, const std::string& path);
DayLog ReadDayLogFile(console::Console& console, const std::string& path);
LogTotals ReadTotalsFile(console::Console& console, const std::string& path);

// Deletes a file together with the scratch and standby copies ReplaceFile may have left beside it, so
// that RecoverFile never brings a deleted day back. A file that is not there is skipped. False when the
// file is still there because the system refused to delete it (a read-only file or drive).
bool DeleteLogFile(console::Console& console, const std::string& path);

// Replaces a file whole: the new bytes go to a scratch file beside it first, and only a complete
// scratch file takes the old file's place, so a full disk or a crash mid-write leaves the previous
// contents readable under the file's own name (or, for the instant of the swap, under the "~" name).
// A read-only file is not replaced, and nothing is started on a disk without room for the new bytes.
// Throws SaveFailed.
void ReplaceFile(console::Console& console, const std::string& path, std::string_view bytes);

// Puts back a file that a swap of ReplaceFile left under its standby name (a crash at that instant).
void RecoverFile(console::Console& console, const std::string& path);

// The scratch and the standby names ReplaceFile uses for a path ("5592.$LO", "5592.~LO", "LOGTOTAL.$").
std::string ScratchName(const std::string& path, char mark);

}  // namespace skykit::logbook
