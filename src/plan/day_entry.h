#pragma once
// A plan written into the logbook's day log of a date: From, To, Via and the planned time, in the day
// log the logbook itself keeps for that date (its naming rule, its format, its safe replacement). The
// day's other fields stay as the pilot left them; the totals are the logbook's to add when the flight
// has been flown.
#include <optional>
#include <string>

#include "console/console.h"
#include "logbook/log_files.h"
#include "pc/clock.h"
#include "plan/route.h"

namespace skykit::plan {

struct DayEntry {
  std::string path;                         // "C:\SKY\ADV\61593.LOG"
  std::string file_name;                    // "61593.LOG"
  std::string date_text;                    // "JUNE 15, 1993"
  std::optional<logbook::DayLog> existing;  // the date's log when it has one
  // The date's log has a flight in it (From, To, Via or a flight time): replacing it needs a yes.
  bool HoldsFlight() const;
};

// The day log of a date in the adventure folder, read when it is there. A log that cannot be read is
// a logbook::ReadFailed.
DayEntry FindDayEntry(console::Console& console, const std::string& adventure_dir, const pc::CivilDate& date);

// The planned time in the logbook's decimal hours, to the hundredth: 35 minutes "0.58", 90 "1.5".
std::string PlannedHours(int minutes);

// The day log with the plan's From (the departure), To (the destination), Via (the points between) and
// planned time, each cut to its field; the rest as the date's log holds it.
logbook::DayLog PlanDayLog(const ResolvedPlan& plan, const DayEntry& entry);

// Writes it through the logbook's safe replacement; logbook::SaveFailed when the disk refuses.
void WriteDayEntry(console::Console& console, const DayEntry& entry, const logbook::DayLog& log);

}  // namespace skykit::plan
