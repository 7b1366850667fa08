#include "logbook/records.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include "console/basic/numbers.h"
#include "logbook/calendar_math.h"

namespace skykit::logbook {
namespace {

bool ValidDay(int year, int month, int day) { return !DateChecker{}.Check(month, day, year).error; }

std::tuple<int, int, int> KeyOf(const pc::CivilDate& d) { return {d.year, d.month, d.day}; }

// A figure as the table prints it: exact, to the hundredth for hours.
std::string Exact(double value) { return console::FormatShortest(Hundredths(value)); }

}  // namespace

std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  return right ? std::string(width - text.size(), ' ') + text : text + std::string(width - text.size(), ' ');
}

std::optional<pc::CivilDate> DateOfText(std::string_view date_text) {
  const std::string text = Trimmed(date_text);
  const std::size_t blank = text.find(' ');
  const std::size_t comma = text.find(", ");
  if (blank == std::string::npos || comma == std::string::npos || comma < blank) return std::nullopt;
  int month = 0;
  for (int m = 1; m <= 12; ++m) {
    if (MonthNameOf(m) == std::string_view(text).substr(0, blank)) month = m;
  }
  int day = 0;
  int year = 0;
  const std::string day_text = text.substr(blank + 1, comma - blank - 1);
  const std::string year_text = text.substr(comma + 2);
  auto whole = [](const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
  };
  if (month == 0 || !whole(day_text, day) || !whole(year_text, year) || year_text.size() != 4) return std::nullopt;
  if (!ValidDay(year, month, day)) return std::nullopt;
  return pc::CivilDate{year, month, day};
}

std::string IsoDate(const pc::CivilDate& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::optional<pc::CivilDate> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const std::string_view pieces[3] = {text.substr(0, 4), text.substr(5, 2), text.substr(8, 2)};
  for (int i = 0; i < 3; ++i) {
    auto [end, ec] = std::from_chars(pieces[i].data(), pieces[i].data() + pieces[i].size(), parts[i]);
    if (ec != std::errc{} || end != pieces[i].data() + pieces[i].size()) return std::nullopt;
  }
  if (!ValidDay(parts[0], parts[1], parts[2])) return std::nullopt;
  return pc::CivilDate{parts[0], parts[1], parts[2]};
}

bool Earlier(const pc::CivilDate& a, const pc::CivilDate& b) { return KeyOf(a) < KeyOf(b); }

std::vector<DatedLog> DayLogsOfFlights(const std::vector<Flight>& flights) {
  std::map<std::tuple<int, int, int>, std::vector<Flight>> by_date;
  for (const Flight& f : flights) by_date[KeyOf(f.date)].push_back(f);
  std::vector<DatedLog> out;
  out.reserve(by_date.size());
  for (const auto& [key, day] : by_date) {
    const pc::CivilDate& date = day.front().date;
    DayLog log = MergeDay(day);
    log.date_text = DateText(date.month, date.day, date.year);
    out.push_back({.date = date, .log = std::move(log)});
  }
  return out;
}

std::vector<ExportDay> DaysOf(const std::vector<DatedLog>& logs, std::vector<Flight> stored) {
  // The flights by date, moved to the last day log of their date (a date has one as a rule).
  struct OfDate {
    std::vector<Flight> flights;
    int logs = 0;
  };
  std::map<std::tuple<int, int, int>, OfDate> by_date;
  for (Flight& f : stored) by_date[KeyOf(f.date)].flights.push_back(std::move(f));
  for (const DatedLog& d : logs) ++by_date[KeyOf(d.date)].logs;
  std::vector<ExportDay> days;
  days.reserve(logs.size());
  for (const DatedLog& d : logs) {
    OfDate& of_date = by_date[KeyOf(d.date)];
    std::vector<Flight> flights = --of_date.logs == 0 ? std::move(of_date.flights) : of_date.flights;
    days.push_back({.date = d.date, .log = d.log, .flights = FlightsOfDay(d.date, d.log, std::move(flights))});
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const ExportDay& a, const ExportDay& b) { return Earlier(a.date, b.date); });
  return days;
}

LogTotals RecomputeTotals(const std::vector<ExportDay>& days) {
  LogTotals totals;
  for (const ExportDay& d : days) {
    for (const Flight& f : d.flights) AddFlightToTotals(totals, f);
  }
  return totals;
}

LogTotals RecomputeTotals(const std::vector<DatedLog>& logs) { return RecomputeTotals(DaysOf(logs, {})); }

std::string TotalsTable(const LogTotals& file, const LogTotals& recomputed) {
  struct Row {
    const char* label;
    double file, recomputed;
  };
  const Row rows[] = {
      {"DUAL TIME", file.dual, recomputed.dual},
      {"SOLO TIME", file.solo, recomputed.solo},
      {"TOTAL TIME", file.total, recomputed.total},
      {"X-COUNTRY", file.cross_country, recomputed.cross_country},
      {"NIGHT TIME", file.night, recomputed.night},
      {"DAY TIME", file.day, recomputed.day},
      {"TOTAL LANDING", static_cast<double>(file.landings), static_cast<double>(recomputed.landings)},
      {"ILS APPROACH", static_cast<double>(file.ils_approaches), static_cast<double>(recomputed.ils_approaches)},
      {"CESSNA 180", file.classes[kCessna], recomputed.classes[kCessna]},
      {"LEAR JET", file.classes[kLearJet], recomputed.classes[kLearJet]},
      {"SAILPLANE", file.classes[kSailplane], recomputed.classes[kSailplane]},
      {"SOPWITH", file.classes[kSopwith], recomputed.classes[kSopwith]},
      {"EXPERIMENTAL", file.classes[kExperimental], recomputed.classes[kExperimental]},
      {"OTHER", file.classes[kOther], recomputed.classes[kOther]},
  };
  std::string out = Padded("total", 16, false) + Padded("LOGTOTAL", 10, true) + Padded("day logs", 10, true) +
                    Padded("drift", 10, true) + "\n";
  for (const Row& r : rows) {
    const double drift = AddHours(r.recomputed, -r.file);
    out += Padded(r.label, 16, false) + Padded(Exact(r.file), 10, true) + Padded(Exact(r.recomputed), 10, true) +
           Padded(Exact(drift == 0 ? 0 : drift), 10, true) + "\n";
  }
  return out;
}

std::string ExportCsv(const std::vector<DatedLog>& logs, Layout layout) { return ExportDays(DaysOf(logs, {}), layout); }

std::optional<std::vector<DatedLog>> ImportCsv(std::string_view utf8, std::string* error, DateOrder order) {
  std::vector<std::string> errors;
  auto imported = ImportFlights(utf8, order, &errors);
  if (!imported) {
    error->clear();
    for (const auto& e : errors) *error += (error->empty() ? "" : "\n") + e;
    return std::nullopt;
  }
  std::vector<Flight> flights;
  for (auto& f : *imported) flights.push_back(std::move(f.flight));
  return DayLogsOfFlights(flights);
}

}  // namespace skykit::logbook
