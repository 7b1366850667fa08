// The day files' names: every date its own, the short name wherever it is the date's.
#include "logbook/day_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "logbook/calendar_math.h"

namespace skykit::logbook {
namespace {

namespace chr = std::chrono;

// Every date of a leap year and of a common year, in both centuries: no two share a name, each name
// reads back as its date, and only the second date of a pair that shares a short name gives it up.
TEST(DayNames, EveryDateOfAYearHasItsOwnNameThatMapsBackToIt) {
  for (int year : {1992, 2026, 2000, 1901, 2099}) {
    SCOPED_TRACE(year);
    std::map<std::string, std::string> date_of_name;
    int full_date_names = 0;
    for (chr::sys_days d = chr::sys_days{chr::year{year} / 1 / 1}; d < chr::sys_days{chr::year{year + 1} / 1 / 1};
         d += chr::days{1}) {
      const chr::year_month_day ymd{d};
      const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
      const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
      const std::string name = DayBaseName(month, day, year);
      const std::string text = DateText(month, day, year);
      const auto [it, fresh] = date_of_name.emplace(name, text);
      EXPECT_TRUE(fresh) << text << " and " << it->second << " are both " << name;
      EXPECT_EQ(DateOfBaseName(name, year), (pc::CivilDate{year, month, day})) << name;
      EXPECT_LE(name.size(), 8u);
      if (name != ShortBaseName(month, day, year)) {
        ++full_date_names;
        EXPECT_TRUE((month == 11 || month == 12) && day <= 9) << text;
      }
    }
    EXPECT_EQ(full_date_names, 18);
  }
}

TEST(DayNames, ShortNamesWhereTheyAreUnambiguousFullDatesForTheSecondOfAPair) {
  struct Case {
    int month, day, year;
    const char* name;
  } cases[] = {
      {5, 5, 1992, "5592"},      {1, 21, 1992, "12192"},    {12, 1, 1992, "12011992"},  // 21 January keeps 12192
      {1, 11, 2026, "11126"},    {11, 1, 2026, "11012026"}, {1, 12, 2026, "11226"},
      {11, 2, 2026, "11022026"}, {10, 10, 1999, "101099"},  {3, 4, 2005, "345"},
      {5, 5, 1926, "5526"},      {5, 5, 2026, "5526"},                             // one short name for both centuries
      {2, 29, 2000, "2290"},     {1, 15, 2005, "1155"},     {1, 1, 2055, "1155"},  // years 2000-2009 have one digit
  };
  for (const auto& c : cases) EXPECT_EQ(DayBaseName(c.month, c.day, c.year), c.name) << c.month << "/" << c.day;
}

TEST(DayNames, NamesThatAreNoDateOfTheYearMapToNothing) {
  for (const char* name : {"", "ABC", "1", "13226", "5592X", "02302026", "123456789", "0505192", "11126X"}) {
    EXPECT_FALSE(DateOfBaseName(name, 2026)) << name;
  }
  EXPECT_EQ(DateOfBaseName("5526", 1926), (pc::CivilDate{1926, 5, 5}));
  EXPECT_EQ(DateOfBaseName("5526", 2026), (pc::CivilDate{2026, 5, 5}));
}

// A folder's day logs decide between the short and the full-date name: a day log keeps the name it
// has, and a short name another day's log holds goes to that day.
TEST(DayNames, TheFolderDecidesWhoseTheShortNameIs) {
  struct Case {
    const char* what;
    int month, day, year;
    std::map<std::string, std::string> folder;  // base name -> the date text its log holds
    const char* name;
  } cases[] = {
      {"an empty folder", 5, 5, 2026, {}, "5526"},
      {"its own log", 5, 5, 2026, {{"5526", "MAY 5, 2026"}}, "5526"},
      {"a log that names no day", 5, 5, 2026, {{"5526", ""}}, "5526"},
      {"the other century's log", 5, 5, 2026, {{"5526", "MAY 5, 1926"}}, "05052026"},
      {"its full-date log", 5, 5, 2026, {{"5526", "MAY 5, 2026"}, {"05052026", "MAY 5, 2026"}}, "05052026"},
      {"the first of a pair", 1, 11, 2026, {{"11126", "JANUARY 11, 2026"}}, "11126"},
      {"the second of a pair", 11, 1, 2026, {{"11126", "JANUARY 11, 2026"}}, "11012026"},
      {"the second of a pair in an old log", 11, 1, 2026, {{"11126", "NOVEMBER 1, 2026"}}, "11126"},
      {"the first of a pair, the old log the second's", 1, 11, 2026, {{"11126", "NOVEMBER 1, 2026"}}, "01112026"},
      {"a date of another year of that short name", 1, 1, 2055, {{"1155", "JANUARY 15, 2005"}}, "01012055"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = DayLogBaseName(c.month, c.day, c.year, [&](const std::string& base) {
      auto it = c.folder.find(base);
      return it == c.folder.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(name, c.name);
  }
}

}  // namespace
}  // namespace skykit::logbook
