#pragma once
// What F1 shows on SKMENU's screen (console::ScreenHelp).
#include "console/console.h"

namespace skykit::suite::help {

inline constexpr console::ScreenHelp kSkMenu{" SKMENU ",
                                             R"(SKMENU starts the programs of SKYKIT.

Programs   Runway Diagrams (SKRUNWAY): airport records and diagrams
           Facility Locator (SKFIND): start the simulator at an
           airport of your choice
           Pilot's Log Book (SKLOGBK): flights, totals, calendar
           Ground School (SKSCHOOL): textbook, tests, Morse trainer
Files      Setup & Utilities (SKSETUP): install again, or remove an
           old tree; SKUTIL Utilities: settings and data base repairs
Quit       DOS: leaves SKYKIT

Left and Right (or Alt and its first letter) choose the title, Up,
Down and Enter the program; the mouse clicks either. Esc closes a
menu.
F1 on any screen of SKYKIT shows its help; Ctrl-] lists the keys of
the terminal or window SKYKIT runs in.
)"};

}  // namespace skykit::suite::help
