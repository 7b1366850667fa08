/*
 * Holds the F1 texts of the logbook's screens, each a title and a raw string shown as it is typed,
 * line breaks included. A screen puts its text in force with a console::HelpScope, as MenuLoop,
 * Wipe and DayLoading do. Nothing ties the words to the code, so a change to a screen's keys or
 * effects has to be made here too.
 */
#pragma once
// What F1 shows on each screen of SKLOGBK (console::ScreenHelp).
#include "console/console.h"

namespace skykit::logbook::help {

// The entries follow the order of kMainMenu, the items of the light bar in sklogbk.cpp.
inline constexpr console::ScreenHelp kMainMenu{" SKLOGBK ",
                                               R"(The pilot's logbook: one day's log above, the totals of all flights
below. Choose on the bar with Left and Right and Enter (or the mouse):

Edit      fill in the day's log; at its end it is saved and, if you
          wish, added to the totals
Text      the day's flight documentation page, free text
Help      the logbook's own notes (SKLOGBK.HLP)
Print     the log, the totals and the page on your printer
Wipe      delete this day's log, or clear all totals
Calendar  choose another day
Quit      CONTINUE, the SKYKIT main menu, or DOS
)"};

inline constexpr console::ScreenHelp kEntryForm{" The day's log ",
                                                R"(Type each field of the day's log and press Enter for the next.

Up, Down         the field above, below
PgUp, PgDn       the first field, the last
Left, Right      within the field; Ctrl-Left, Ctrl-Right a word
Home, End, Del   the field's start, its end, delete a character
Esc              leave the form; nothing is saved

The flight time must be hours that can be counted (1.5, 0.8); after
the last field SKLOGBK asks whether to save the log (Y-N), whether
to overwrite a log of that day, and whether to add the flight to
the totals.
)"};

inline constexpr console::ScreenHelp kPageEditor{" The documentation page ",
                                                 R"(The day's flight documentation: a page of free text, saved with the
day's log when you leave it.

Type to write; the arrow keys, Home, End, PgUp and PgDn move the
cursor; Backspace and Del delete; Enter starts a new line.
Esc saves the page and goes back to the menu.
)"};

// MenuLoop calls DayLoading only when Calendar returns true; the question whether to start a log
// is asked there.
inline constexpr console::ScreenHelp kCalendar{" The calendar ",
                                               R"(Choose the day whose log you want.

Arrow keys    move the cursor from day to day
PgUp, PgDn    the next month, the month before
Space         takes the day under the cursor: its log is loaded, or
              you are asked whether to start one
Esc           back to the day you had
)"};

// Wipe waits for exactly these three keys. D deletes the log first and goes on to the page only if
// that worked; C rewrites the totals file alone.
inline constexpr console::ScreenHelp kWipe{" Wipe ",
                                           R"(D    deletes this day's log and its documentation page
C    clears ALL totals to zero (the day logs stay)
Q    leaves everything as it is
)"};

// DayLoading takes Y, N and Q here, and N and Q do the same. After Y the new log is written at
// once, unless the file of that name holds another day's flight.
inline constexpr console::ScreenHelp kDayLoading{" A new day ",
                                                 R"(There is no log for this day yet.

Y starts one: the form is empty and Edit fills it in.
N or Q leaves the logbook on the day it showed before.
)"};

}  // namespace skykit::logbook::help
