#include "logbook/records.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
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
  if (d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month <= 99 && d.day >= 0 && d.day <= 99) {
    std::string text = "0000-00-00";
    auto digits = [&](std::size_t end, int value) {
      for (std::size_t at = end; value > 0; value /= 10) text[--at] = static_cast<char>('0' + value % 10);
    };
    digits(4, d.year);
    digits(7, d.month);
    digits(10, d.day);
    return text;
  }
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

std::vector<ExportDay> DaysOf(std::vector<DatedLog> logs, std::vector<Flight> stored) {
  // The day logs and the flights in date order (each date's in their own order), walked together: a
  // date's flights go to each of its day logs, moved to the last.
  std::vector<std::size_t> order(logs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Earlier(logs[a].date, logs[b].date); });
  const auto earlier = [](const Flight& a, const Flight& b) { return Earlier(a.date, b.date); };
  if (!std::is_sorted(stored.begin(), stored.end(), earlier)) std::stable_sort(stored.begin(), stored.end(), earlier);
  std::vector<ExportDay> days;
  days.reserve(logs.size());
  std::size_t first = 0;  // the first flight not before the date
  for (std::size_t i = 0; i < order.size();) {
    const pc::CivilDate date = logs[order[i]].date;
    std::size_t end = i + 1;
    while (end < order.size() && !Earlier(date, logs[order[end]].date)) ++end;
    while (first < stored.size() && Earlier(stored[first].date, date)) ++first;
    std::size_t last = first;
    while (last < stored.size() && !Earlier(date, stored[last].date)) ++last;
    const auto from = stored.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = stored.begin() + static_cast<std::ptrdiff_t>(last);
    for (; i < end; ++i) {
      DatedLog& d = logs[order[i]];
      std::vector<Flight> flights =
          i + 1 == end ? std::vector<Flight>(std::make_move_iterator(from), std::make_move_iterator(to))
                       : std::vector<Flight>(from, to);
      std::vector<Flight> of_day = FlightsOfDay(d.date, d.log, std::move(flights));
      days.push_back({.date = d.date, .log = std::move(d.log), .flights = std::move(of_day)});
    }
    first = last;
  }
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
