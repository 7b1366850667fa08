#include "logbook/calendar_math.h"

#include <gtest/gtest.h>

#include <chrono>

namespace skykit::logbook {
namespace {

TEST(DateCheck, WorkedExamples) {
  struct Case {
    int month, day, year;
    int weekday;
    const char* name;
    const char* text;
  } cases[] = {
      {1, 1, 1992, 3, "WEDNESDAY", "JANUARY 1, 1992"},  {3, 1, 1992, 7, "SUNDAY", "MARCH 1, 1992"},
      {2, 1, 1993, 1, "MONDAY", "FEBRUARY 1, 1993"},    {2, 1, 1992, 6, "SATURDAY", "FEBRUARY 1, 1992"},
      {7, 4, 1992, 6, "SATURDAY", "JULY 4, 1992"},      {2, 29, 1992, 6, "SATURDAY", "FEBRUARY 29, 1992"},
      {5, 5, 1901, 7, "SUNDAY", "MAY 5, 1901"},         {12, 22, 2026, 2, "TUESDAY", "DECEMBER 22, 2026"},
      {2, 29, 2000, 2, "TUESDAY", "FEBRUARY 29, 2000"},  // 2000 is a leap year
      {1, 1, 2000, 6, "SATURDAY", "JANUARY 1, 2000"},   {12, 31, 2099, 4, "THURSDAY", "DECEMBER 31, 2099"},
  };
  for (const auto& c : cases) {
    DateChecker checker;
    DateCheck d = checker.Check(c.month, c.day, c.year);
    EXPECT_FALSE(d.error) << c.text;
    EXPECT_EQ(d.weekday, c.weekday) << c.text;
    EXPECT_EQ(WeekdayNameOf(d.weekday), c.name) << c.text;
    EXPECT_EQ(d.date_text, c.text);
  }
}

TEST(DateCheck, DayNumbersOfTheExamples) {
  int leap = 0;
  EXPECT_EQ(DayNumber(1, 1, 1992, leap), 33635);
  EXPECT_EQ(leap, 1);
  EXPECT_EQ(DayNumber(3, 1, 1992, leap), 33695);
  EXPECT_EQ(leap, 1);  // months 3 to 12 keep the previous leap value
  EXPECT_EQ(DayNumber(1, 1, 1993, leap), 33635 + 366);
  EXPECT_EQ(leap, 0);
}

TEST(DateCheck, FebruaryFollowsTheLeapRule) {
  struct Case {
    int year, days;
  } cases[] = {{1992, 29}, {1993, 28}, {1996, 29}, {1901, 28}, {1904, 29}, {1999, 28},
               {2000, 29}, {2024, 29}, {2026, 28}, {2096, 29}, {2099, 28}};
  for (const auto& c : cases) {
    DateChecker checker;
    checker.Check(2, 1, c.year);
    EXPECT_EQ(checker.MonthLength(2), c.days) << c.year;
    EXPECT_EQ(checker.Check(2, 29, c.year).error, c.days == 28) << c.year;
  }
}

TEST(DateCheck, InvalidDatesGetWeekdayEightAndNoText) {
  struct Case {
    int month, day, year;
  } cases[] = {{1, 1, 1900},   {2, 30, 1992}, {4, 31, 1992}, {13, 1, 1992},
               {0, 1, 1992},   {2, 29, 1993}, {1, 1, 2100},  // beyond the years the leap rule holds for
               {12, 31, 1900}, {2, 29, 2100}};
  for (const auto& c : cases) {
    DateChecker checker;
    DateCheck d = checker.Check(c.month, c.day, c.year);
    EXPECT_TRUE(d.error) << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(d.weekday, kInvalidDay);
    EXPECT_EQ(WeekdayNameOf(d.weekday), "ERROR");
    EXPECT_EQ(d.date_text, "");
  }
}

// Every day from 1901 to 2099 against the standard library's calendar.
TEST(DateCheck, AgreesWithAnIndependentCalendarForEveryDayOf1901To2099) {
  using namespace std::chrono;
  DateChecker checker;
  int checked = 0;
  for (int y = 1901; y <= 2099; ++y) {
    for (int m = 1; m <= 12; ++m) {
      year_month_day first{year{y}, month{static_cast<unsigned>(m)}, day{1}};
      int length = static_cast<int>(
          static_cast<unsigned>(year_month_day_last{first.year(), month_day_last{first.month()}}.day()));
      for (int d = 1; d <= length; ++d) {
        year_month_day date{first.year(), first.month(), day{static_cast<unsigned>(d)}};
        unsigned iso = weekday{sys_days{date}}.iso_encoding();  // 1 Monday ... 7 Sunday
        DateCheck got = checker.Check(m, d, y);
        ASSERT_FALSE(got.error) << m << "/" << d << "/" << y;
        ASSERT_EQ(got.weekday, static_cast<int>(iso)) << m << "/" << d << "/" << y;
        ASSERT_EQ(checker.MonthLength(m), length) << m << "/" << y;
        ++checked;
      }
      EXPECT_TRUE(checker.Check(m, length + 1, y).error) << m << "/" << y;
    }
  }
  EXPECT_EQ(checked, 72684);  // the days of 1901-2099
}

TEST(SheetTitle, MonthNameAndFourDigitYear) {
  EXPECT_EQ(SheetTitle(7, 1992), "JULY - 1992");
  EXPECT_EQ(SheetTitle(1, 1993), "JANUARY - 1993");
  EXPECT_EQ(SheetTitle(12, 1905), "DECEMBER - 1905");
  EXPECT_EQ(DateText(3, 9, 1905), "MARCH 9, 1905");
  EXPECT_EQ(SheetTitle(12, 2026), "DECEMBER - 2026");
  EXPECT_EQ(DateText(1, 12, 2026), "JANUARY 12, 2026");
}

}  // namespace
}  // namespace skykit::logbook
