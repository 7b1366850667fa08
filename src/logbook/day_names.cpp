/*
 * Converts between dates and the base names of day files, and chooses the name for a day log by
 * what a folder already holds. DayBaseName picks between the short and the full-date form;
 * DateOfBaseName goes the other way by trying dates and checking that they give the same name
 * again. DayLogBaseName asks its callback about existing logs before it falls back on DayBaseName.
 */
#include "logbook/day_names.h"

#include <charconv>
#include <cstdio>

#include "logbook/calendar_math.h"
#include "logbook/log_files.h"

namespace skykit::logbook {
namespace {

// 1 to 9 November and December: their short names are those of January days ("11" + "1" is "1" + "11").
bool SharesShortNameWithJanuary(int month, int day) { return (month == 11 || month == 12) && day <= 9; }

bool Valid(int year, int month, int day) { return !DateChecker{}.Check(month, day, year).error; }

// Nothing for empty text, a value too large for int, or characters left over after the number.
std::optional<int> Number(std::string_view digits) {
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string ShortBaseName(int month, int day, int year) {
  // The year loses its leading zero too: 5 May 2005 is 555.
  return std::to_string(month) + std::to_string(day) + std::to_string(year % 100);
}

std::string DayBaseName(int month, int day, int year) {
  return SharesShortNameWithJanuary(month, day) ? FullDateBaseName(month, day, year) : ShortBaseName(month, day, year);
}

std::string FullDateBaseName(int month, int day, int year) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d%02d%04d", month, day, year);
  return buffer;
}

std::optional<pc::CivilDate> DateOfBaseName(std::string_view base, int year) {
  for (char c : base) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  if (base.size() == 8) {
    // The dereferences rely on the digit check above and the fixed size. The year argument plays
    // no part for these names.
    const pc::CivilDate date{*Number(base.substr(4)), *Number(base.substr(0, 2)), *Number(base.substr(2, 2))};
    if (!Valid(date.year, date.month, date.day) || FullDateBaseName(date.month, date.day, date.year) != base) {
      return std::nullopt;
    }
    return date;
  }
  const std::string year_digits = std::to_string(year % 100);
  // At least two digits must remain, one for the month and one for the day.
  if (base.size() <= year_digits.size() + 1 || !base.ends_with(year_digits)) return std::nullopt;
  const std::string_view month_day = base.substr(0, base.size() - year_digits.size());
  // The month takes one or two digits; the rule never writes a leading zero, so at most one split is
  // the date's own.
  for (std::size_t month_digits = 1; month_digits <= 2 && month_digits < month_day.size(); ++month_digits) {
    const auto month = Number(month_day.substr(0, month_digits));
    const auto day = Number(month_day.substr(month_digits));
    if (!month || !day || !Valid(year, *month, *day)) continue;
    // Rebuilding the name rejects a wrong split. For 11126 in 2026, 1 and 11 give 11126 and match;
    // for 10126, 1 and 01 give 1126 and fail, then 10 and 1 match as 1 October.
    if (DayBaseName(*month, *day, year) == base) return pc::CivilDate{year, *month, *day};
  }
  return std::nullopt;
}

std::string DayLogBaseName(int month, int day, int year, const DateTextOfBase& held) {
  const std::string full = FullDateBaseName(month, day, year);
  // The full name is asked for first, so it wins even when a short-named log is there too.
  if (held(full)) return full;
  const std::string short_name = ShortBaseName(month, day, year);
  const std::optional<std::string> there = held(short_name);
  if (!there) return DayBaseName(month, day, year);
  const std::string text = Trimmed(*there);
  // For 5 May 2026, a log 5526 holding 5 May 1926 leads to 05052026.
  return text.empty() || text == DateText(month, day, year) ? short_name : full;
}

}  // namespace skykit::logbook
