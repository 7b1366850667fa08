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
      {1, 1, 92, 3, "WEDNESDAY", "JANUARY 1, 1992"},
      {3, 1, 92, 7, "SUNDAY", "MARCH 1, 1992"},
      {2, 1, 93, 1, "MONDAY", "FEBRUARY 1, 1993"},
      {2, 1, 92, 6, "SATURDAY", "FEBRUARY 1, 1992"},
      {7, 4, 92, 6, "SATURDAY", "JULY 4, 1992"},
      {2, 29, 92, 6, "SATURDAY", "FEBRUARY 29, 1992"},
      {5, 5, 1, 7, "SUNDAY", "MAY 5, 1901"},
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
  EXPECT_EQ(DayNumber(1, 1, 92, leap), 33635);
  EXPECT_EQ(leap, 1);
  EXPECT_EQ(DayNumber(3, 1, 92, leap), 33695);
  EXPECT_EQ(leap, 1);  // months 3 to 12 keep the previous leap value
  EXPECT_EQ(DayNumber(1, 1, 93, leap), 33635 + 366);
  EXPECT_EQ(leap, 0);
}

TEST(DateCheck, FebruaryFollowsTheLeapRule) {
  struct Case {
    int year, days;
  } cases[] = {{92, 29}, {93, 28}, {96, 29}, {1, 28}, {4, 29}, {99, 28}};
  for (const auto& c : cases) {
    DateChecker checker;
    checker.Check(2, 1, c.year);
    EXPECT_EQ(checker.MonthLength(2), c.days) << "19" << c.year;
    EXPECT_EQ(checker.Check(2, 29, c.year).error, c.days == 28) << "19" << c.year;
  }
}

TEST(DateCheck, InvalidDatesGetWeekdayEightAndNoText) {
  struct Case {
    int month, day, year;
  } cases[] = {{1, 1, 0}, {2, 30, 92}, {4, 31, 92}, {13, 1, 92}, {0, 1, 92}, {2, 29, 93}};
  for (const auto& c : cases) {
    DateChecker checker;
    DateCheck d = checker.Check(c.month, c.day, c.year);
    EXPECT_TRUE(d.error) << c.month << "/" << c.day << "/" << c.year;
    EXPECT_EQ(d.weekday, kInvalidDay);
    EXPECT_EQ(WeekdayNameOf(d.weekday), "ERROR");
    EXPECT_EQ(d.date_text, "");
  }
}

// Every day from 1901 to 1999 against the standard library's calendar.
TEST(DateCheck, AgreesWithAnIndependentCalendarForEveryDayOf1901To1999) {
  using namespace std::chrono;
  DateChecker checker;
  int checked = 0;
  for (int y = 1; y <= 99; ++y) {
    for (int m = 1; m <= 12; ++m) {
      year_month_day first{year{1900 + y}, month{static_cast<unsigned>(m)}, day{1}};
      int length = static_cast<int>(static_cast<unsigned>(year_month_day_last{first.year(), month_day_last{first.month()}}.day()));
      for (int d = 1; d <= length; ++d) {
        year_month_day date{first.year(), first.month(), day{static_cast<unsigned>(d)}};
        unsigned iso = weekday{sys_days{date}}.iso_encoding();  // 1 Monday ... 7 Sunday
        DateCheck got = checker.Check(m, d, y);
        ASSERT_FALSE(got.error) << m << "/" << d << "/19" << y;
        ASSERT_EQ(got.weekday, static_cast<int>(iso)) << m << "/" << d << "/19" << y;
        ASSERT_EQ(checker.MonthLength(m), length) << m << "/19" << y;
        ++checked;
      }
      EXPECT_TRUE(checker.Check(m, length + 1, y).error) << m << "/19" << y;
    }
  }
  EXPECT_EQ(checked, 36159);  // the days of 1901-1999
}

TEST(SheetTitle, MonthNameAndFourDigitYear) {
  EXPECT_EQ(SheetTitle(7, 92), "JULY - 1992");
  EXPECT_EQ(SheetTitle(1, 93), "JANUARY - 1993");
  EXPECT_EQ(SheetTitle(12, 5), "DECEMBER - 1905");
  EXPECT_EQ(DateText(3, 9, 5), "MARCH 9, 1905");
}

}  // namespace
}  // namespace skykit::logbook
