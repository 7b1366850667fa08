#pragma once
// SKPLAN's help texts, one for each screen (F1); a dialog's help takes the dialog's title.
#include <string_view>

#include "console/program_frame.h"

namespace skykit::plan::help {

inline constexpr console::ScreenHelp kForm{"Flight plan",
                                           R"(The plan: where from, where through, where to, and how.

Departure, Waypoint 1-8, Destination: an airport of the data base by
  its number, the beginning of its name or its identifier (KMDW,
  MDW), or a navaid by its identifier (OBK). When an airport has the
  navaid's identifier too, add the navaid's kind: ORD VOR, DPA NDB.
  Several matches open a list to choose from. Blank waypoints are
  skipped. The column on the right: the wind of the leg that starts
  at that point (DDD/SS); blank, the Wind below counts for it.
Aircraft: a name of the aircraft data base (its first letters do).
  Its cruise TAS (knots), burn (US gal/h) and usable fuel (US gal)
  count where TAS, Burn and Fuel are left blank.
Altitude: the cruise altitude in feet (for the log and the routes).
Wind: from 0-360 degrees true / 0-250 knots, as forecast aloft.
Reserve: 30 or 45 minutes flown at cruise burn.

Enter or Down   the next field       Up or Shift-Tab   the one before
F2              the navigation log   Esc or F10        the menu bar

The log: true course (WGS84), variation (east +, west -), magnetic
course = true - variation, wind correction angle, magnetic heading,
distance (NM), ground speed, leg time (minutes) and fuel, solved as
the E6B solves the wind triangle, then the fuel with the reserve
against the usable fuel. Plans: New, Open, Save, Save As, Delete
(NAME.PLN in the adventure folder). Flight: the log, Print, Fly
(LAUNCH.MOD at the departure, NAV 1 on the first VOR) and Log Book
Entry (From, To, Via and the time into the logbook's day log).
)"};

inline constexpr console::ScreenHelp kLog{"Navigation log",
                                          R"(The navigation log of the plan, as it prints.

Up, Down, PgUp, PgDn, Home, End   scroll
P                                 print it on the configured printer
Esc                               back to the plan

Courses and headings are whole degrees (001-360), times minutes. A
variation marked * is not known at either end of its leg: 0 is used.
A leg whose wind no heading can hold is named; it has no time.
)"};

inline constexpr std::string_view kPlans =
    R"(The plans of the adventure folder (NAME.PLN).

Up, Down, PgUp, PgDn, Home, End   choose
Enter                             take it
Esc                               give up
)";

inline constexpr std::string_view kName =
    R"(Type the plan's name: 1 to 8 letters, digits or _ - $ ! # % & ( ) @,
without an extension (.PLN is added). Enter takes it, Esc gives up.
A name another plan has is asked about before that plan is replaced.

)";

inline constexpr std::string_view kDate =
    R"(The day whose logbook page gets the plan, as YYYY-MM-DD (1901-2099).
From, To, Via and the planned time go into that day's log; the rest
of the day stays as it is. A day that holds a flight is asked about
first. The totals are the logbook's: add the flight there once flown.
Enter takes the date, Esc gives up.
)";

inline constexpr std::string_view kChoice =
    R"(The text you typed means more than one point.

Up, Down, PgUp, PgDn   choose     Enter   take it
Esc                    give up and type it again
)";
static_assert(console::FitsHelpWindow({kForm.text, kLog.text, kPlans, kName, kDate, kChoice}));

}  // namespace skykit::plan::help
