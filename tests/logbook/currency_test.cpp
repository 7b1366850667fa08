// Recent flight experience by 14 CFR 61.57 from the flights behind the days.
#include "logbook/currency.h"

#include <gtest/gtest.h>

#include "logbook/records.h"

namespace skykit::logbook {
namespace {

// A flight of an airplane single-engine land (tailwheel with gear "FC") on a date.
Flight Landings(pc::CivilDate date, int all, int day_full_stop, int night_full_stop, const char* gear = "FT") {
  return Flight{.date = date,
                .tail = "N1",
                .category = "Airplane",
                .aircraft_class = "ASEL",
                .gear = gear,
                .total = 1,
                .landings = all,
                .day_full_stop = day_full_stop,
                .night_full_stop = night_full_stop};
}

Flight Approaches(pc::CivilDate date, int approaches, int holds) {
  return Flight{.date = date,
                .tail = "N1",
                .category = "Airplane",
                .aircraft_class = "ASEL",
                .gear = "FT",
                .total = 1.5,
                .approaches = approaches,
                .holds = holds};
}

std::string Until(const CurrencyItem& item) { return item.current_until ? IsoDate(*item.current_until) : "none"; }

// Night currency asks for full stops at night: touch-and-goes do not count.
TEST(Currency, NightCurrencyCountsFullStopsAtNightOnly) {
  struct Case {
    const char* what;
    std::vector<Flight> flights;
    bool met;
    long count;
  } cases[] = {
      {"two full stops and touch-and-goes",
       {Landings({2026, 11, 2}, 6, 0, 2), Landings({2026, 11, 20}, 4, 0, 0)},
       false,
       2},
      {"three full stops", {Landings({2026, 11, 2}, 6, 0, 2), Landings({2026, 11, 20}, 4, 0, 1)}, true, 3},
      {"three, one of them 91 days before",
       {Landings({2026, 9, 22}, 1, 0, 1), Landings({2026, 11, 20}, 2, 0, 2)},
       false,
       2},
      {"three on the 90th day before", {Landings({2026, 9, 23}, 1, 0, 1), Landings({2026, 11, 20}, 2, 0, 2)}, true, 3},
      {"three after the date", {Landings({2026, 12, 23}, 3, 0, 3)}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Currency cur = ComputeCurrency(c.flights, {2026, 12, 22});
    EXPECT_EQ(cur.night.met, c.met);
    EXPECT_EQ(cur.night.count, c.count);
    EXPECT_EQ(cur.night.needed, 3);
    EXPECT_EQ(cur.by_class.contains("ASEL") && cur.by_class.at("ASEL").night.met, c.met);
  }
}

// The date each rule lapses on: 90 days after the landing that completed three, the end of the sixth
// month after the one in which six approaches and a hold were complete.
TEST(Currency, EachRuleLapsesOnItsOwnDate) {
  struct Case {
    const char* what;
    std::vector<Flight> flights;
    const char* day_until;
    const char* night_until;
    const char* instrument_until;
  } cases[] = {
      {"nothing flown", {}, "none", "none", "none"},
      {"three landings in one flight", {Landings({2026, 10, 1}, 3, 3, 0)}, "2026-12-30", "none", "none"},
      {"the third most recent landing sets the lapse",
       {Landings({2026, 9, 1}, 2, 2, 0), Landings({2026, 10, 15}, 1, 0, 1), Landings({2026, 11, 1}, 1, 1, 0)},
       "2026-11-30",
       "none",
       "none"},
      {"night full stops over two nights",
       {Landings({2026, 8, 1}, 2, 0, 2), Landings({2026, 9, 10}, 1, 0, 1)},
       "2026-10-30",
       "2026-10-30",
       "none"},
      {"four approaches in May, two and a hold in June",
       {Approaches({2026, 5, 20}, 4, 0), Approaches({2026, 6, 2}, 2, 1)},
       "none",
       "none",
       "2026-11-30"},
      {"six approaches in July, the hold in June",
       {Approaches({2026, 6, 2}, 0, 1), Approaches({2026, 7, 31}, 6, 0)},
       "none",
       "none",
       "2026-12-31"},
      {"six approaches without a hold", {Approaches({2026, 5, 20}, 6, 0)}, "none", "none", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Currency cur = ComputeCurrency(c.flights, {2026, 12, 22});
    EXPECT_EQ(Until(cur.day), c.day_until);
    EXPECT_EQ(Until(cur.night), c.night_until);
    EXPECT_EQ(Until(cur.instrument), c.instrument_until);
  }
}

// A tailwheel airplane counts only full stops by day as well; its landings still count for its class.
TEST(Currency, TailwheelCurrencyNeedsFullStops) {
  const Currency cur = ComputeCurrency({Landings({2026, 12, 1}, 5, 2, 0, "FC")}, {2026, 12, 22});
  EXPECT_TRUE(cur.by_class.at("ASEL").day.met);
  EXPECT_EQ(cur.by_class.at("ASEL tailwheel").day.count, 2);
  EXPECT_FALSE(cur.by_class.at("ASEL tailwheel").day.met);
}

TEST(Currency, EachCategoryAndClassOnItsOwn) {
  Flight glider = Landings({2026, 12, 1}, 2, 2, 0);
  glider.category = glider.aircraft_class = "Glider";
  Flight twin = Landings({2026, 12, 2}, 2, 2, 0);
  twin.aircraft_class = "AMEL";
  const Currency cur = ComputeCurrency({glider, twin, Landings({2026, 12, 3}, 1, 1, 0)}, {2026, 12, 22});
  EXPECT_FALSE(cur.day.met);  // 2 + 2 + 1 landings, but in three classes
  EXPECT_EQ(cur.by_class.size(), 3u);
  EXPECT_EQ(cur.by_class.at("AMEL").day.count, 2);
}

// The form's days: a NITE day's landings are full-stop landings at night.
TEST(Currency, ADayOfTheFormCountsItsNiteLandingsAsFullStops) {
  DayLog log;
  log.fields = {"KSFO", "KOAK", "", "SOLO", "NO", "NITE", "1", "3", "2", "CESSNA"};
  const Currency cur = ComputeCurrency({FlightOfDayLog({2026, 12, 20}, log)}, {2026, 12, 22});
  EXPECT_TRUE(cur.night.met);
  EXPECT_EQ(cur.by_class.at("ASEL").night.count, 3);
  EXPECT_EQ(cur.instrument.count, 2);
  EXPECT_FALSE(cur.instrument.met);  // the form keeps no holding
}

TEST(Currency, TheJsonHasDayNightInstrumentAndEachClass) {
  const Currency cur =
      ComputeCurrency({Landings({2026, 12, 1}, 3, 0, 3), Approaches({2026, 10, 5}, 6, 1)}, {2026, 12, 22});
  EXPECT_EQ(CurrencyJson(cur),
            "{\"date\":\"2026-12-22\","
            "\"day\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-01\"},"
            "\"night\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-01\"},"
            "\"instrument\":{\"met\":true,\"count\":6,\"needed\":6,\"holds\":1,\"current_until\":\"2027-04-30\"},"
            "\"by_class\":{\"ASEL\":{"
            "\"day\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-01\"},"
            "\"night\":{\"met\":true,\"count\":3,\"needed\":3,\"current_until\":\"2027-03-01\"},"
            "\"instrument\":{\"met\":true,\"count\":6,\"needed\":6,\"holds\":1,\"current_until\":\"2027-04-30\"}}}}\n");
}

}  // namespace
}  // namespace skykit::logbook
