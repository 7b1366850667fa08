#include "plan/day_entry.h"

#include <cstdio>

#include "logbook/calendar_math.h"
#include "logbook/day_names.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

std::string Field(std::string text, logbook::Field field) {
  const auto width = static_cast<std::size_t>(logbook::kFormFields[field].width);
  if (text.size() > width) text.resize(width);
  return pc::text::Upper(pc::text::TrimRight(text));
}

bool Blank(const std::string& text) { return pc::text::Trim(text).empty(); }

std::string Named(const RoutePoint& p) { return p.ident.empty() ? p.name : p.ident + " " + p.name; }

}  // namespace

bool DayEntry::HoldsFlight() const {
  if (!existing) return false;
  const auto& f = existing->fields;
  return !Blank(f[logbook::kFrom]) || !Blank(f[logbook::kTo]) || !Blank(f[logbook::kVia]) ||
         !Blank(f[logbook::kFlightTime]);
}

DayEntry FindDayEntry(console::Console& console, const std::string& adventure_dir, const pc::CivilDate& date) {
  const std::string base = logbook::DayLogBaseName(date.month, date.day, date.year,
                                                   [&](const std::string& name) -> std::optional<std::string> {
                                                     const std::string path = adventure_dir + name + ".LOG";
                                                     logbook::RecoverFile(console, path);
                                                     if (!logbook::FileIsThere(console, path)) return std::nullopt;
                                                     return logbook::ReadDayLogFile(console, path).date_text;
                                                   });
  DayEntry entry{.path = adventure_dir + base + ".LOG",
                 .file_name = base + ".LOG",
                 .date_text = logbook::DateText(date.month, date.day, date.year),
                 .existing = std::nullopt};
  if (logbook::FileIsThere(console, entry.path)) {
    logbook::DayLog held = logbook::ReadDayLogFile(console, entry.path);
    if (logbook::HoldsDay(held, entry.date_text)) entry.existing = std::move(held);
  }
  return entry;
}

std::string PlannedHours(int minutes) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.2f", minutes / 60.0);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

logbook::DayLog PlanDayLog(const ResolvedPlan& plan, const DayEntry& entry) {
  logbook::DayLog log = entry.existing.value_or(logbook::DayLog{});
  log.date_text = entry.date_text;
  const RoutePoint& from = plan.points.front();
  const RoutePoint& to = plan.points.back();
  log.fields[logbook::kFrom] = Field(Named(from), logbook::kFrom);
  log.fields[logbook::kTo] = Field(Named(to), logbook::kTo);
  std::string via;
  for (std::size_t k = 1; k + 1 < plan.points.size(); ++k) via += (via.empty() ? "" : " ") + plan.points[k].Label();
  log.fields[logbook::kVia] = Field(via, logbook::kVia);
  log.fields[logbook::kFlightTime] = plan.log.Flyable() ? PlannedHours(plan.log.minutes) : "";
  return log;
}

void WriteDayEntry(console::Console& console, const DayEntry& entry, const logbook::DayLog& log) {
  logbook::ReplaceFile(console, entry.path, logbook::FormatDayLog(log));
}

}  // namespace skykit::plan
