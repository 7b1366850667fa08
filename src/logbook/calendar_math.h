#pragma once
// The logbook's date arithmetic: the weekday by its day-number formula, month lengths with the leap
// rule, and the texts made from a date. Years are full years, 1901 to 2099: in that range every fourth
// year is a leap year (2000 is one), which is all the formula knows.
#include <array>
#include <string>
#include <string_view>

namespace skykit::logbook {

// Weekday numbers: 1 Monday ... 7 Sunday, 8 an invalid date.
constexpr int kSunday = 7;
constexpr int kInvalidDay = 8;

// The years the logbook's calendar covers.
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;

std::string_view MonthNameOf(int month);      // "JANUARY" ... "DECEMBER"; "" outside 1-12
std::string_view WeekdayNameOf(int weekday);  // "MONDAY" ... "SUNDAY", "ERROR"

// "JULY 4, 1992".
std::string DateText(int month, int day, int year);
// "JULY - 1992".
std::string SheetTitle(int month, int year);

// N = INT(y x 365.25) + INT(month x 30.56) + K + day with y the years since 1900, the constants in
// single precision. K and the leap value come from the month and year; `leap` keeps its value for
// months 3 to 12.
double DayNumber(int month, int day, int year, int& leap);
// ((N + 2) mod 7) + 1, written as the formula N - 7 x INT((N + 2) / 7) + 3.
int WeekdayOfDayNumber(double n);

struct DateCheck {
  int weekday = kInvalidDay;
  bool error = true;
  std::string date_text;  // empty for an invalid date
};

// The days-per-month table and the leap value that carries from one check to the next.
class DateChecker {
 public:
  DateCheck Check(int month, int day, int year);
  // Days of a month as the table stands (February as the last January or February check left it).
  int MonthLength(int month) const;

 private:
  std::array<int, 12> days_ = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int leap_ = 0;
};

}  // namespace skykit::logbook
