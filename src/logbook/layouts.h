#pragma once
// The logbook's days in the layouts pilots move their flights in, and back:
//
//   csv           our own: a header of the form's labels after the date, one row per day log with
//                 its ten texts as they are.
//   foreflight    ForeFlight's logbook template: a first row "ForeFlight Logbook Import", then an
//                 Aircraft Table and a Flights Table, each under a title row, a row of value formats
//                 and a row of field names. A flights table alone (a header of its field names) is
//                 read too.
//   myflightbook  MyFlightbook's CSV: columns by name in any order (Date, Tail Number, Total Flight
//                 Time, Route or From and To, ...), dates as the exporting pilot's locale writes them.
//   logten        LogTen Pro's tab-separated export, a header of its field keys (flight_flightDate,
//                 flight_totalTime, ...). Read only.
//
// A flight made from a day log (a day of the form) carries the day log's ten texts in the peers'
// remarks column ("Day log: ..."), so that such a day comes back as the same day log.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/flights.h"
#include "pc/clock.h"

namespace skykit::logbook {

enum class Layout { kOwn, kForeFlight, kMyFlightbook, kLogTen };
// "csv", "foreflight", "myflightbook", "logten".
std::optional<Layout> LayoutNamed(std::string_view name);

// How a date such as 3/4/2026 is read: month first (the US), day first, or from the file itself.
enum class DateOrder { kFromFile, kMonthFirst, kDayFirst };
// "mdy", "dmy".
std::optional<DateOrder> DateOrderNamed(std::string_view name);

// A day as it is exported: its date, its day log and the flights that stand for it.
struct ExportDay {
  pc::CivilDate date;
  DayLog log;
  std::vector<Flight> flights;
};
// The days (in date order) in a layout, as UTF-8 text with CR LF line ends. LogTen is read only:
// asked for, it gives our own layout.
std::string ExportDays(const std::vector<ExportDay>& days, Layout layout);

struct ImportedFlight {
  Flight flight;
  int line = 0;  // the row of the file it was read from
};
// The flights of a file in any layout, told apart by its first row, in the file's order. Every row is
// checked before any is taken: dates that exist in 1901-2099 (written YYYY-MM-DD, M/D/YYYY or
// D/M/YYYY; a file whose dates read both ways needs the order), hours from 0 to 24, landings and
// approaches from 0 to 99, the categories, classes and gear of ForeFlight's template, and for our own
// layout the form's widths. Nothing when a row is refused; `errors` then has one line for each
// refusal, naming its line and its column ("line 4, column 12 (TotalTime): ...").
std::optional<std::vector<ImportedFlight>> ImportFlights(std::string_view utf8, DateOrder order,
                                                         std::vector<std::string>* errors, Layout* layout = nullptr);

}  // namespace skykit::logbook
