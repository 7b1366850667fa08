#pragma once
// Recent flight experience by 14 CFR 61.57, from the flights that stand for the logbook's days:
//   (a) three takeoffs and landings within the preceding 90 days in the category and class, to a full
//       stop for a tailwheel airplane;
//   (b) three takeoffs and landings to a full stop at night within the preceding 90 days in the
//       category and class;
//   (c) six instrument approaches, holding procedures, and intercepting and tracking courses within
//       the 6 calendar months preceding the month, in the category.
// Each with the date it lapses: current until the 90th day after the landing that completes the three,
// or until the end of the sixth calendar month after the month of the approach that completes the six.
// The logbooks keep no takeoffs and no course tracking: a landing stands for its takeoff, and a flight
// with an approach for its tracking.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logbook/flights.h"
#include "logbook/layouts.h"
#include "pc/clock.h"

namespace skykit::logbook {

struct CurrencyItem {
  bool met = false;
  long count = 0;  // within the window ending on the date
  int needed = 0;
  std::optional<pc::CivilDate> current_until;  // nothing when the flights never made it
  long holds = 0;                              // instrument only
};

struct ClassCurrency {
  CurrencyItem day, night, instrument;
};

struct Currency {
  pc::CivilDate date;
  // The category and class that stays current longest, for each rule.
  CurrencyItem day, night, instrument;
  // By class code ("ASEL", "Glider"; "unknown" for flights of no known class), and for a tailwheel
  // airplane under its class code and " tailwheel" ("ASEL tailwheel"), whose day landings count only
  // to a full stop. The instrument rule is the class's category's.
  std::map<std::string, ClassCurrency> by_class;
};

// Flights after the date do not count.
Currency ComputeCurrency(const std::vector<Flight>& flights, const pc::CivilDate& date);
// The same of the flights that stand for the days.
Currency ComputeCurrency(const std::vector<ExportDay>& days, const pc::CivilDate& date);
std::string CurrencyTable(const Currency& currency);
// {"date":..., "day":{"met","count","needed","current_until"}, "night":{...}, "instrument":{...,
// "holds"}, "by_class":{"ASEL":{"day":{...},"night":{...},"instrument":{...}}, ...}}
std::string CurrencyJson(const Currency& currency);

}  // namespace skykit::logbook
