/*
 * Steps the simulated clock by hand: SetStart fixes the date and the seconds since midnight,
 * Advance adds nanoseconds, and ticks, date and weekday are read back, so a boundary can be tested
 * one nanosecond apart.
 */
#include "pc/clock.h"

#include <gtest/gtest.h>

namespace skykit::pc {
namespace {

TEST(Clock, TicksComeAtTheTimersRate) {
  Clock c;
  c.SetStart({1993, 1, 1}, 0);
  EXPECT_EQ(c.Ticks(), 0u);
  // The first tick ends 65536 / 1193182 s = 54925401.15 ns after midnight.
  c.Advance(54925401);
  EXPECT_EQ(c.Ticks(), 0u);
  c.Advance(1);
  EXPECT_EQ(c.Ticks(), 1u);
  c.Advance(1000000000ull * 3600 - 54925402);
  EXPECT_EQ(c.Ticks(), 65543u);  // 3600 x 1193182 / 65536 = 65543.4
}

TEST(Clock, WaitingForTickChangesEndsOnTheChange) {
  Clock c;
  c.SetStart({1993, 1, 1}, 0);
  // Half a tick in, the second change is one and a half ticks away, not two.
  c.Advance(TicksToNs(0.5));
  auto ns = c.NsUntilTickChanges(2);
  c.Advance(ns - 1);
  EXPECT_EQ(c.Ticks(), 1u);
  c.Advance(1);
  EXPECT_EQ(c.Ticks(), 2u);
}

TEST(Clock, DateAndWeekdayFollowTheCalendar) {
  struct Row {
    CivilDate date;
    int weekday;
  } rows[] = {
      {{1993, 6, 15}, 3},  // a Tuesday
      {{2000, 2, 29}, 3},
      {{1999, 12, 31}, 6},
      {{1980, 1, 1}, 3},
  };
  for (const auto& r : rows) {
    Clock c;
    c.SetStart(r.date, 12 * 3600);
    EXPECT_EQ(c.Now().date, r.date);
    EXPECT_EQ(c.Now().weekday, r.weekday) << r.date.year << "-" << r.date.month << "-" << r.date.day;
  }
  Clock c;
  c.SetStart({1999, 12, 31}, 86399);
  c.Advance(1000000000ull);
  EXPECT_EQ(c.Now().date, (CivilDate{2000, 1, 1}));
}

}  // namespace
}  // namespace skykit::pc
