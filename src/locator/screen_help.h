#pragma once
// What F1 shows on each screen of SKFIND (console::ScreenHelp).
#include "console/console.h"

namespace skykit::locator::help {

inline constexpr console::ScreenHelp kStateOrName{" SKFIND ",
                                                  R"(SKFIND finds the airport you want to fly from and makes it the
simulator's start-up mode (LAUNCH.MOD), so the simulator starts on
its runway.

S    search the airports of a STATE (or province): you type its two
     letters and choose the airport from a list.
N    find an airport by its NAME, its NUMBER or its identifier.

The mouse: click the box under STATE or NAME.
Esc or Enter goes back to the SKYKIT main menu.
)"};

inline constexpr console::ScreenHelp kNameSearch{" Find an airport ",
                                                 R"(Type the airport and press Enter:

  a name or the start of one     CHICAGO
  its number                     1640
  its identifier                 KORD or ORD

One airport found is shown at once. Several fill the windows above
with their numbers: type the number of the one you want. Space
pauses a long list, Esc stops it.

Esc, or Enter on an empty field, goes back to the question.
)"};

inline constexpr console::ScreenHelp kStateSearch{" Airports of a state ",
                                                  R"(Type the two letters of the state or province (IL, CA, ON ...) and
press Enter; its airports are gathered into a list (Space pauses,
Esc stops).

In the list: Up and Down, PgUp and PgDn, Home and End move the bar,
Enter takes the airport under it, Esc goes back; the mouse clicks
one.

Esc, or Enter on an empty field, goes back to the question.
)"};

inline constexpr console::ScreenHelp kConfirmation{" Fly from this airport ",
                                                   R"(The airport you chose is shown at the top.

Is this where you want to go?    Y shows the simulator's start-up
                                 mode now beside what it becomes.
Do you want to go flying now?    Y writes the new LAUNCH.MOD and
                                 starts the simulator (SKLINK).

N or Esc at either question leaves everything as it was and goes
back to the first question. The mouse clicks YES or NO.
)"};

}  // namespace skykit::locator::help
