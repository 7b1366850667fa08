#pragma once
// What F1 shows on the screens of SKSCHOOL (console::ScreenHelp). The Morse trainer's own screen keeps
// its F1, the summary of its keys.
#include "console/console.h"

namespace skykit::school::help {

inline constexpr console::ScreenHelp kTitleMenu{" SKSCHOOL ",
                                                R"(The ground school: textbook chapters, a test, radio navigation and
the Morse code.

Textbook   navigation, VFR and IFR rules, loading and fuel, the
           common abbreviations and a glossary, to read
Testing    questions on them, answered with a letter, and a score
Navaids    omni ranging, communications, ATIS and NOTAMs; the Morse
           trainer with a text file of yours (TXT) or random groups
           (RND), Koch lessons, and the idents of navaids to copy
Quit       back to the SKYKIT main menu, or to DOS

Choose with Left, Right, Up, Down and Enter, Alt and a title's first
letter, or the mouse; Esc closes a menu.
)"};

inline constexpr console::ScreenHelp kChapter{" Reading a chapter ",
                                              R"(A chapter of the textbook.

Up, Down      a line up, down (the mouse: right button, left one)
Left, Right   the long lines sideways
PgUp, PgDn    a window up, down
Home, End     the chapter's start, its end
Esc           back to the menu
)"};

inline constexpr console::ScreenHelp kTest{" Testing ",
                                           R"(The test asks the questions of the textbook one at a time.

First: Y turns the sound off, N keeps it.
A question: type the letter of your answer (A, B, C ...); a wrong
one shows the right one. Q ends the test.
After each: Y for another question, N to end; the score is shown
as you go.
)"};

inline constexpr console::ScreenHelp kCodeText{" Morse code from a text file ",
                                               R"(The Morse trainer keys a text file of yours.

Type the file's path and name (C:\SKY\NOTES.TXT, or a name in the
current folder) and press Enter; Esc or an empty name goes back.

While it sends, F1 sums up the trainer's keys: the pitch, the speed,
the timing, pause and quit.
)"};

}  // namespace skykit::school::help
