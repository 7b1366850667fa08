#pragma once
// The logbook's day logs as records for the host-side commands: every day log with its date, the CSV
// forms other logbooks import (and ours), the totals recomputed from the day logs, and currency. Pure
// functions over bytes; the files themselves are read and written by the caller.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

enum class CsvFormat { kOwn, kForeFlight, kMyFlightbook };
// "csv", "foreflight", "myflightbook".
std::optional<CsvFormat> CsvFormatNamed(std::string_view name);

// The day logs (in date order) as CSV in UTF-8: a header row, then one row per day, CR LF each.
// ForeFlight's and MyFlightbook's columns carry the flight as numbers; their remarks column carries the
// day log's own ten texts as well (`Day log: "KSFO","KOAK",...`), so that an import gives back the same
// day log byte for byte.
std::string ExportCsv(const std::vector<DatedLog>& logs, CsvFormat format);

// Reads CSV in any of the three forms (told apart by the header row) into day logs with their date
// texts made, upper-cased as the form saves them. On bad input: nothing, and `error` names the line
// and what is wrong.
std::optional<std::vector<DatedLog>> ImportCsv(std::string_view utf8, std::string* error);

// The totals of the day logs taken in date order, each added as the form adds a saved flight.
LogTotals RecomputeTotals(const std::vector<DatedLog>& logs);
// The totals file's values beside the recomputed ones, with the drift between them.
std::string TotalsTable(const LogTotals& file, const LogTotals& recomputed);

// Landings of the 90 days up to and including the date (by day and by night by the day log's
// Day/Nite), and ILS approaches since the first day of the sixth calendar month before the date's.
struct Currency {
  pc::CivilDate date;
  pc::CivilDate landings_since;
  pc::CivilDate approaches_since;
  long day_landings = 0;
  long night_landings = 0;
  long approaches = 0;
  static constexpr int kLandingsNeeded = 3;
  static constexpr int kNightLandingsNeeded = 3;
  static constexpr int kApproachesNeeded = 6;
  bool LandingsMet() const { return day_landings + night_landings >= kLandingsNeeded; }
  bool NightLandingsMet() const { return night_landings >= kNightLandingsNeeded; }
  bool ApproachesMet() const { return approaches >= kApproachesNeeded; }
};
Currency ComputeCurrency(const std::vector<DatedLog>& logs, const pc::CivilDate& date);
std::string CurrencyTable(const Currency& currency);
std::string CurrencyJson(const Currency& currency);

}  // namespace skykit::logbook
