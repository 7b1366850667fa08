#pragma once
// The logbook as records for the host-side commands (`skykit logbook`, src/suite/logbook_cli.cpp): the
// day logs with their dates, the day logs that flights merge into, the flights that stand for each day,
// and the totals recomputed from them. Pure functions over values; the files themselves are read and
// written by the caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/flights.h"
#include "logbook/layouts.h"
#include "logbook/log_files.h"
#include "pc/clock.h"

namespace skykit::logbook {

// One day log with the day its date text names.
struct DatedLog {
  pc::CivilDate date;
  DayLog log;
};

// The day a date text names ("JANUARY 12, 2026", blanks and case aside), if it is a valid day of
// 1901-2099.
std::optional<pc::CivilDate> DateOfText(std::string_view date_text);
// "2026-01-12", and back (only that form, a valid day of 1901-2099).
std::string IsoDate(const pc::CivilDate& date);
std::optional<pc::CivilDate> ParseIsoDate(std::string_view text);
bool Earlier(const pc::CivilDate& a, const pc::CivilDate& b);

// One day log for each date of the flights, in date order: the flights of a date merged in their
// order (MergeDay), with the date's text.
std::vector<DatedLog> DayLogsOfFlights(const std::vector<Flight>& flights);

// The days in date order with the flights that stand for each (FlightsOfDay): `stored` is the flights
// file's flights, in any order. Day logs of one date keep their order.
std::vector<ExportDay> DaysOf(std::vector<DatedLog> logs, std::vector<Flight> stored);

// The totals of the days, each flight added once, to the hundredth.
LogTotals RecomputeTotals(const std::vector<ExportDay>& days);
// The totals of day logs that have no flights of their own.
LogTotals RecomputeTotals(const std::vector<DatedLog>& logs);
// A text padded with blanks to a column's width, before it when `right`: the tables' columns.
std::string Padded(std::string text, std::size_t width, bool right);

// The totals file's values beside the recomputed ones, with the drift between them, every figure exact.
std::string TotalsTable(const LogTotals& file, const LogTotals& recomputed);

// Day logs without flights of their own in a layout, and a file of any layout back as the day logs its
// flights merge into; `error` then holds one line per refusal.
std::string ExportCsv(const std::vector<DatedLog>& logs, Layout layout);
std::optional<std::vector<DatedLog>> ImportCsv(std::string_view utf8, std::string* error,
                                               DateOrder order = DateOrder::kFromFile);

}  // namespace skykit::logbook
