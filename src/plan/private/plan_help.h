#pragma once
// SKPLAN's help texts, one for each screen (F1); a dialog's help takes the dialog's title.
#include <string_view>

#include "console/program_frame.h"

namespace skykit::plan::help {

inline constexpr console::ScreenHelp kForm{
    "Flight plan",
    "The plan: where from, where through, where to, and how.\n"
    "\n"
    "Departure, Waypoint 1-8, Destination: an airport of the data base by\n"
    "  its number, the beginning of its name or its identifier (KMDW,\n"
    "  MDW), or a navaid by its identifier (OBK). When an airport has the\n"
    "  navaid's identifier too, add the navaid's kind: ORD VOR, DPA NDB.\n"
    "  Several matches open a list to choose from. Blank waypoints are\n"
    "  skipped. The column on the right: the wind of the leg that starts\n"
    "  at that point (DDD/SS); blank, the Wind below counts for it.\n"
    "Aircraft: a name of the aircraft data base (its first letters do).\n"
    "  Its cruise TAS (knots), burn (US gal/h) and usable fuel (US gal)\n"
    "  count where TAS, Burn and Fuel are left blank.\n"
    "Altitude: the cruise altitude in feet (for the log and the routes).\n"
    "Wind: from 0-360 degrees true / 0-250 knots, as forecast aloft.\n"
    "Reserve: 30 or 45 minutes flown at cruise burn.\n"
    "\n"
    "Enter or Down   the next field       Up or Shift-Tab   the one before\n"
    "F2              the navigation log   Esc or F10        the menu bar\n"
    "\n"
    "The log: true course (WGS84), variation (east +, west -), magnetic\n"
    "course = true - variation, wind correction angle, magnetic heading,\n"
    "distance (NM), ground speed, leg time (minutes) and fuel, solved as\n"
    "the E6B solves the wind triangle, then the fuel with the reserve\n"
    "against the usable fuel. Plans: New, Open, Save, Save As, Delete\n"
    "(NAME.PLN in the adventure folder). Flight: the log, Print, Fly\n"
    "(LAUNCH.MOD at the departure, NAV 1 on the first VOR) and Log Book\n"
    "Entry (From, To, Via and the time into the logbook's day log).\n"};

inline constexpr console::ScreenHelp kLog{
    "Navigation log",
    "The navigation log of the plan, as it prints.\n"
    "\n"
    "Up, Down, PgUp, PgDn, Home, End   scroll\n"
    "P                                 print it on the configured printer\n"
    "Esc                               back to the plan\n"
    "\n"
    "Courses and headings are whole degrees (001-360), times minutes. A\n"
    "variation marked * is not known at either end of its leg: 0 is used.\n"
    "A leg whose wind no heading can hold is named; it has no time.\n"};

inline constexpr std::string_view kPlans =
    "The plans of the adventure folder (NAME.PLN).\n"
    "\n"
    "Up, Down, PgUp, PgDn, Home, End   choose\n"
    "Enter                             take it\n"
    "Esc                               give up\n";

inline constexpr std::string_view kName =
    "Type the plan's name: 1 to 8 letters, digits or _ - $ ! # % & ( ) @,\n"
    "without an extension (.PLN is added). Enter takes it, Esc gives up.\n"
    "A name another plan has is asked about before that plan is replaced.\n"
    "\n";

inline constexpr std::string_view kDate =
    "The day whose logbook page gets the plan, as YYYY-MM-DD (1901-2099).\n"
    "From, To, Via and the planned time go into that day's log; the rest\n"
    "of the day stays as it is. A day that holds a flight is asked about\n"
    "first. The totals are the logbook's: add the flight there once flown.\n"
    "Enter takes the date, Esc gives up.\n";

inline constexpr std::string_view kChoice =
    "The text you typed means more than one point.\n"
    "\n"
    "Up, Down, PgUp, PgDn   choose     Enter   take it\n"
    "Esc                    give up and type it again\n";
static_assert(console::FitsHelpWindow({kForm.text, kLog.text, kPlans, kName, kDate, kChoice}));

}  // namespace skykit::plan::help
