#include "logbook/calendar_math.h"

#include "console/basic/numbers.h"

namespace skykit::logbook {
namespace {
constexpr std::array<std::string_view, 12> kMonthNames = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                          "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                          "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 8> kWeekdayNames = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                           "FRIDAY", "SATURDAY", "SUNDAY",    "ERROR"};
}  // namespace

std::string_view MonthNameOf(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string_view WeekdayNameOf(int weekday) {
  if (weekday < 1 || weekday > 8) weekday = kInvalidDay;
  return kWeekdayNames[static_cast<std::size_t>(weekday - 1)];
}

std::string DateText(int month, int day, int year) {
  return std::string(MonthNameOf(month)) + " " + std::to_string(day) + ", " + std::to_string(year);
}

std::string SheetTitle(int month, int year) { return std::string(MonthNameOf(month)) + " - " + std::to_string(year); }

double DayNumber(int month, int day, int year, int& leap) {
  year -= 1900;
  int k = 0;
  if (month < 3) {
    k = 1;
    leap = 1;
    if (year % 4 != 0) {
      k = 2;
      leap = 0;
    }
  }
  float by_year = static_cast<float>(year) * 365.25f;
  float by_month = static_cast<float>(month) * 30.56f;
  return console::IntFloor(by_year) + console::IntFloor(by_month) + k + day;
}

int WeekdayOfDayNumber(double n) { return static_cast<int>(n - 7 * console::IntFloor((n + 2) / 7) + 3); }

DateCheck DateChecker::Check(int month, int day, int year) {
  const int weekday = WeekdayOfDayNumber(DayNumber(month, day, year, leap_));
  days_[1] = 28 + leap_;
  if (month >= 1 && month <= 12 && year >= kFirstYear && year <= kLastYear && day >= 1 && day <= MonthLength(month)) {
    return {.weekday = weekday, .error = false, .date_text = DateText(month, day, year)};
  }
  return {};
}

int DateChecker::MonthLength(int month) const {
  if (month < 1 || month > 12) return 0;
  return days_[static_cast<std::size_t>(month - 1)];
}

}  // namespace skykit::logbook
