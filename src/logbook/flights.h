#pragma once
// The flights behind the day logs. A day log has room for one flight's worth of texts; the flights a
// pilot brings from other logbooks carry more (night hours beside the total, full-stop landings by day
// and night, approaches and holding, the aircraft's category, class and gear). The logbook keeps them,
// one row per flight, in a flights file of its own beside the day logs (FLIGHTS.CSV, see README.md),
// and the day log of their date is the merge of them.
//
// A day log edited on SKLOGBK's form no longer is the merge of its date's flights: from then on the
// day log alone stands for its day (as one flight made from its texts), for the totals, the currency
// and the export alike.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/log_files.h"
#include "pc/clock.h"

namespace skykit::logbook {

// The aircraft categories and classes of the peers' layouts, by the codes of ForeFlight's template.
// Read from the codes (ASEL, FT) or from the long forms exports write (airplane_single_engine_land,
// fixed_tricycle), case and blanks aside.
std::optional<std::string> CategoryCode(std::string_view text);  // "Airplane", "Glider", ...
std::optional<std::string> ClassCode(std::string_view text);     // "ASEL", "AMEL", "Glider", ...
std::optional<std::string> GearCode(std::string_view text);      // "FT", "FC", "AM", ...
// The category a class code belongs to ("ASEL" is an Airplane's); empty for an empty code.
std::string CategoryOfClass(std::string_view class_code);
bool IsTailwheel(std::string_view gear_code);  // FC and RC

struct Flight {
  pc::CivilDate date;
  // The aircraft: its registration (the day log's Aircraft ID for a flight of the form), type code,
  // maker and model as the other logbook wrote them, and the category, class and gear codes.
  std::string tail, type, make, model, category, aircraft_class, gear;
  std::string from, to, route;
  // Hours, to the hundredth.
  double total = 0, pic = 0, night = 0, solo = 0, cross_country = 0, dual_received = 0;
  double actual_instrument = 0, simulated_instrument = 0;
  // All landings (touch-and-goes too) and of them those to a full stop by day and by night.
  int landings = 0, day_full_stop = 0, night_full_stop = 0;
  // Instrument approaches, of them ILS approaches, and holding procedures.
  int approaches = 0, ils = 0, holds = 0;
  std::string remarks;
  // The ten texts of the day log the flight was made from (a day of the form, or of our own CSV):
  // a day of this one flight gets them back as they were.
  std::optional<std::array<std::string, kFieldCount>> day_log;

  bool operator==(const Flight&) const = default;
};

// The suite's aircraft class a flight's hours count under: a day log's by the form's first-letter
// rule; otherwise by maker, model and category (a glider is a SAILPLANE, a Cessna a CESSNA 180, a
// Learjet or Gates a LEAR JET, a Sopwith a SOPWITH, an experimental aircraft EXPERIMENTAL), and
// without those by the first-letter rule on the type code or, without one, on the registration.
AircraftClass SuiteClass(const Flight& flight);

// The one flight a day log stands for. The form has no finer fields: a NITE day's landings count as
// full-stop landings at night, any other day's as full-stop landings by day; its ILS approaches are
// its approaches; it has no holding.
Flight FlightOfDayLog(const pc::CivilDate& date, const DayLog& log);

// The day log of a date's flights, in their order: one flight made from a day log gives its texts
// back; otherwise times, landings and ILS approaches are summed, From is the first flight's and To
// the last's, the routes and the stops between the flights make Via, DUAL if any flight had dual
// received, NITE if any had night hours, YES if any was a cross-country, and the Aircraft ID names
// the first flight's aircraft in a text the form's class rule counts as its class. Texts are cut to
// the form's widths. `flights` is not empty.
DayLog MergeDay(const std::vector<Flight>& flights);

// The flights that stand for a day log: its date's stored flights when they merge into the day log,
// else the one flight of the day log itself.
std::vector<Flight> FlightsOfDay(const pc::CivilDate& date, const DayLog& log, std::vector<Flight> stored);

// Adds a flight to the totals: a flight of a day log as the form adds that day; another by its own
// hours (dual received as dual, the rest as solo; its night hours as night, the rest as day).
void AddFlightToTotals(LogTotals& totals, const Flight& flight);

// Hours and counts as the files and the layouts write them: "1.5", "0.75", "" for none.
std::string HoursText(double hours);
std::string CountText(int count);
// Hours as the files and the layouts hold them: decimal hours ("1.5", ".5") or hours and minutes
// ("1:30"), to the hundredth; an empty cell is none. Nothing for any other text (a sign, an exponent,
// a comma, a word).
std::optional<double> ParseHours(std::string_view text);
// A whole number of landings or approaches ("3"); an empty cell is none. Nothing for any other text.
std::optional<int> ParseCount(std::string_view text);

// A day log's ten texts as one cell (the quoted write format without its line end), and back.
std::string DayLogItems(const std::array<std::string, kFieldCount>& fields);
std::optional<std::array<std::string, kFieldCount>> DayLogOfItems(std::string_view text);

// The flights file: a header row, then one row per flight in date order, CR LF each, code page 437.
std::string FormatFlightsFile(const std::vector<Flight>& flights);
// Nothing when the bytes are not a flights file; `error` then names the line and what is wrong.
std::optional<std::vector<Flight>> ParseFlightsFile(std::string_view bytes, std::string* error);
inline constexpr std::string_view kFlightsFileName = "FLIGHTS.CSV";

}  // namespace skykit::logbook
