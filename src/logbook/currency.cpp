/*
 * Works out whether landings, night full stops and instrument approaches are recent enough on a
 * given date, and until when they stay so. Both ComputeCurrency overloads pass their flights to
 * CurrencyOf, which turns them into events grouped by class, and by category for the instrument
 * rule. NinetyDays and SixMonths then judge one group at a time, and Better picks the overall item
 * for a rule. CurrencyTable and CurrencyJson only format the finished result.
 */
#include "logbook/currency.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "logbook/records.h"

namespace skykit::logbook {
namespace {

namespace chr = std::chrono;

constexpr int kLandingsNeeded = 3;
constexpr int kApproachesNeeded = 6;
// Needed besides the approaches, though CurrencyItem::needed carries only the approaches: a count
// of 6 with no holds is still not met.
constexpr int kHoldsNeeded = 1;
constexpr int kWindowDays = 90;
constexpr int kWindowMonths = 6;

chr::sys_days ToDays(const pc::CivilDate& d) {
  return chr::sys_days{chr::year{d.year} / chr::month{static_cast<unsigned>(d.month)} /
                       chr::day{static_cast<unsigned>(d.day)}};
}

pc::CivilDate FromDays(chr::sys_days days) {
  const chr::year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

chr::year_month MonthOf(const pc::CivilDate& d) {
  return chr::year{d.year} / chr::month{static_cast<unsigned>(d.month)};
}

// What a flight gives one rule: its date, the count, and its holding procedures.
struct Event {
  pc::CivilDate date;
  long count = 0;
  long holds = 0;
};

// The 90-day rules: the count of the window, and the 90th day after the landing that completes three.
CurrencyItem NinetyDays(std::vector<Event> events, const pc::CivilDate& date) {
  // With no events the item keeps a count of 0 and no date, and is not met.
  CurrencyItem item{.needed = kLandingsNeeded};
  // Newest first, so that the running total below reaches three at the latest possible landing,
  // which gives the latest lapse date.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return Earlier(b.date, a.date); });
  const chr::sys_days window_start = ToDays(date) - chr::days{kWindowDays};
  long so_far = 0;
  for (const Event& e : events) {
    if (ToDays(e.date) >= window_start) item.count += e.count;
    // This total runs on past the window, so a lapsed currency still gets the date on which it
    // ended. For 30 June with single landings on 20 June, 10 June and 1 May, the third is reached
    // at 1 May, and 90 days later is 30 July.
    so_far += e.count;
    if (so_far >= kLandingsNeeded && !item.current_until && e.count > 0) {
      item.current_until = FromDays(ToDays(e.date) + chr::days{kWindowDays});
    }
  }
  item.met = item.current_until && ToDays(*item.current_until) >= ToDays(date);
  return item;
}

// The six-month rule: approaches and holding of the window from the first of the sixth month before,
// and the end of the sixth month after the month in which both were complete.
CurrencyItem SixMonths(std::vector<Event> events, const pc::CivilDate& date) {
  CurrencyItem item{.needed = kApproachesNeeded};
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return Earlier(b.date, a.date); });
  // The window opens on the first of a month: for any day in July it starts on 1 January.
  const chr::sys_days window_start = chr::sys_days{(MonthOf(date) - chr::months{kWindowMonths}) / chr::day{1}};
  long approaches = 0;
  long holds = 0;
  for (const Event& e : events) {
    if (ToDays(e.date) >= window_start) {
      item.count += e.count;
      item.holds += e.holds;
    }
    approaches += e.count;
    holds += e.holds;
    // Both totals must be reached, so the older of the two requirements sets the date: six
    // approaches in May and the latest hold in February give the end of August.
    if (approaches >= kApproachesNeeded && holds >= kHoldsNeeded && !item.current_until) {
      const chr::year_month last = MonthOf(e.date) + chr::months{kWindowMonths};
      // chr::last finds the month's length, leap years included.
      item.current_until = FromDays(chr::sys_days{last / chr::last});
    }
  }
  item.met = item.current_until && ToDays(*item.current_until) >= ToDays(date);
  return item;
}

// The item that stays current longest (then the one with the larger count).
bool Better(const CurrencyItem& a, const CurrencyItem& b) {
  const auto key = [](const CurrencyItem& i) {
    // An item without a date must rank below those with one; a million days before 1970 is some
    // 2,700 years earlier. Equal dates fall back to the count.
    return std::make_tuple(i.current_until ? ToDays(*i.current_until).time_since_epoch().count() : -1000000L, i.count);
  };
  // The strict comparison means that on a full tie the item already chosen stays.
  return key(a) > key(b);
}

std::string Date(const std::optional<pc::CivilDate>& d) { return d ? "\"" + IsoDate(*d) + "\"" : "null"; }

std::string ItemJson(const CurrencyItem& i, bool instrument) {
  return std::string("{\"met\":") + (i.met ? "true" : "false") + ",\"count\":" + std::to_string(i.count) +
         ",\"needed\":" + std::to_string(i.needed) + (instrument ? ",\"holds\":" + std::to_string(i.holds) : "") +
         ",\"current_until\":" + Date(i.current_until) + "}";
}

// The currency of the flights `for_each` hands to the callable it is given.
template <typename ForEachFlight>
Currency CurrencyOf(const ForEachFlight& for_each, const pc::CivilDate& date) {
  std::map<std::string, std::vector<Event>> day, night;
  std::map<std::string, std::vector<Event>> instrument;  // by category
  std::map<std::string, std::string> category_of;
  for_each([&](const Flight& f) {
    // Left out before grouping, so a class flown only after the date gets no entry at all.
    if (Earlier(date, f.date)) return;
    const std::string cls = f.aircraft_class.empty() ? "unknown" : f.aircraft_class;
    // Without a category the class stands in for it, which keeps such flights from being pooled
    // under one empty name.
    category_of[cls] = f.category.empty() ? cls : f.category;
    day[cls].push_back({.date = f.date, .count = f.landings});
    night[cls].push_back({.date = f.date, .count = f.night_full_stop});
    if (IsTailwheel(f.gear)) {
      const std::string tailwheel = cls + " tailwheel";
      category_of[tailwheel] = category_of[cls];
      // A tailwheel flight is entered under its plain class as well. With 5 landings, of which 1
      // was a day and 1 a night full stop, it adds 5 to the day count of ASEL and 2 to that of
      // ASEL tailwheel.
      day[tailwheel].push_back({.date = f.date, .count = f.day_full_stop + f.night_full_stop});
      night[tailwheel].push_back({.date = f.date, .count = f.night_full_stop});
    }
    // Outside the tailwheel branch, so that the approaches enter their category once per flight.
    instrument[category_of[cls]].push_back({.date = f.date, .count = f.approaches, .holds = f.holds});
  });
  Currency c{.date = date};
  // Judging an empty list gives a starting item with needed filled in, which is also the result
  // when there are no flights.
  c.day = NinetyDays({}, date);
  c.night = c.day;
  c.instrument = SixMonths({}, date);
  std::map<std::string, CurrencyItem> by_category;
  // The categories come first because the class loop below copies its instrument items from
  // by_category.
  for (const auto& [category, events] : instrument) {
    by_category[category] = SixMonths(events, date);
    if (Better(by_category[category], c.instrument)) c.instrument = by_category[category];
  }
  for (const auto& [cls, events] : day) {
    ClassCurrency& cc = c.by_class[cls];
    cc.day = NinetyDays(events, date);
    // day and night are filled under the same keys, so this lookup finds an existing list.
    cc.night = NinetyDays(night[cls], date);
    cc.instrument = by_category[category_of[cls]];
    if (Better(cc.day, c.day)) c.day = cc.day;
    if (Better(cc.night, c.night)) c.night = cc.night;
  }
  return c;
}

}  // namespace

Currency ComputeCurrency(const std::vector<Flight>& flights, const pc::CivilDate& date) {
  return CurrencyOf([&](const auto& take) { std::for_each(flights.begin(), flights.end(), take); }, date);
}

Currency ComputeCurrency(const std::vector<ExportDay>& days, const pc::CivilDate& date) {
  return CurrencyOf(
      [&](const auto& take) {
        // for_each copies the callable, but it holds references, so the flights of all days land
        // in the same maps.
        for (const ExportDay& d : days) std::for_each(d.flights.begin(), d.flights.end(), take);
      },
      date);
}

std::string CurrencyTable(const Currency& c) {
  auto row = [](const std::string& label, const CurrencyItem& i) {
    std::string line = Padded(label, 28, false) + Padded(std::to_string(i.count), 6, true) +
                       Padded(std::to_string(i.needed), 8, true) + "  " +
                       Padded(i.current_until ? IsoDate(*i.current_until) : "-", 15, false) + (i.met ? "yes" : "NO");
    return line + "\n";
  };
  std::string out = "Currency on " + IsoDate(c.date) + " (14 CFR 61.57)\n";
  // The widths 28, 6, 8 and 15 must match those in row above, or the headings no longer stand over
  // their columns.
  out += Padded("", 28, false) + Padded("count", 6, true) + Padded("needed", 8, true) + "  " +
         Padded("current until", 15, false) + "met\n";
  out += row("landings, 90 days", c.day);
  out += row("night full stops, 90 days", c.night);
  // Holds are not shown here, so this row can read 6 of 6 and still say NO.
  out += row("approaches, 6 months", c.instrument);
  for (const auto& [cls, cc] : c.by_class) {
    out += row("  " + cls + " landings", cc.day);
    out += row("  " + cls + " night full stops", cc.night);
  }
  return out;
}

std::string CurrencyJson(const Currency& c) {
  std::string out = "{\"date\":\"" + IsoDate(c.date) + "\",\"day\":" + ItemJson(c.day, false) +
                    ",\"night\":" + ItemJson(c.night, false) + ",\"instrument\":" + ItemJson(c.instrument, true) +
                    ",\"by_class\":{";
  bool first = true;
  for (const auto& [cls, cc] : c.by_class) {
    if (!first) out += ",";
    first = false;
    out += "\"" + cls + "\":{\"day\":" + ItemJson(cc.day, false) + ",\"night\":" + ItemJson(cc.night, false) +
           ",\"instrument\":" + ItemJson(cc.instrument, true) + "}";
  }
  return out + "}}\n";
}

}  // namespace skykit::logbook
