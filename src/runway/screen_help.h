/*
 * Holds the help title and text for the screens of the runway program as compile-time constants. A
 * screen function names its text in a HelpScope at its start, and a screen opened from it, such as
 * the runway entry, sets its own. The texts are raw strings, so their line breaks and leading
 * spaces are part of the content. They repeat keys and limits that the code sets elsewhere, and
 * nothing ties the two together, so a change there needs one here.
 */
#pragma once
// What F1 shows on each screen of SKRUNWAY (console::ScreenHelp).
#include "console/console.h"

namespace skykit::runway::help {

// The entries described here are those of the table MainMenu builds in the shell.
inline constexpr console::ScreenHelp kMainMenu{" SKRUNWAY ",
                                               R"(SKRUNWAY keeps the airport records and draws their runway diagrams.

View Runways    Select Airport finds an airport by its name, its
                number or its identifier (KORD); Browse Records
                pages through all of them.
Help            a note on what the diagrams are for.
Quit            back to the SKYKIT main menu, to the airport records
                or the flight planner, or to DOS.

Choose with Left, Right, Up, Down and Enter, Alt and a title's first
letter, or the mouse; Esc closes a menu.
)"};

// SelectAirport keeps only the first six characters typed, so the long example searches as CHICAG.
inline constexpr console::ScreenHelp kSelectAirport{" Select an airport ",
                                                    R"(Type the airport you want and press Enter:

  a name or the start of one     CHICAGO, O'HARE
  its number in the directory    1640
  its identifier                 KORD or ORD

One airport found is shown at once. Several are listed below the
record with their numbers: type the number of the one you want. A
key pauses a long list; Esc then stops it, any other key goes on.

Esc, or Enter on an empty field, goes back to the menu.
)"};

inline constexpr console::ScreenHelp kViewOrDraw{" View or draw the runways ",
                                                 R"(The record of the airport you chose is on the screen.

V    shows its runway diagram on the graphics screen; there, Y
     prints it and N (or any other key) comes back here.
D    draws the diagram anew: the number of runways, the direction
     and length of each, then you move them into place.
Esc  back to the menu. With a mouse: left button draws, right
     button goes back.
)"};

// Up counts forward through the airport numbers; past the last record BrowseRecords starts again
// at the first.
inline constexpr console::ScreenHelp kBrowse{" Browse the records ",
                                             R"(Browsing shows the airport records one after the other.

Up            the next record (the left mouse button too)
Down          the one before (the right mouse button too)
PgUp, PgDn    ten records on, ten back (with Ctrl twenty)
V             the runway diagram of the record shown
D             draw its diagram anew
Esc, Enter    back to the menu
)"};

// Esc can promise the old diagram because DrawRunways writes the record only after all numbers and
// lengths are in. A single runway skips the placement screen and is stored as first laid out.
inline constexpr console::ScreenHelp kRunwayEntry{" Enter the runways ",
                                                  R"(Describe the airport's runways, then place them on the diagram.

First the number of runways (1 to 7). For each runway then its
number, the direction it points in tens of degrees (1 to 36: 9 is
east, 36 north), and its length in feet.

Type the number and press Enter; a number out of range sounds the
error tone and is asked again. Esc ends the entry, and the airport
keeps the diagram it had.

With two or more runways the graphics screen follows: the keys
shown there (or the mouse) move the chosen runway, n takes the
next one, q keeps the picture.
)"};

}  // namespace skykit::runway::help
