#pragma once
// What F1 shows on each screen of SKSETUP (console::ScreenHelp).
#include "console/console.h"

namespace skykit::setup::help {

inline constexpr console::ScreenHelp kOpening{" SKSETUP ",
                                              R"(SKSETUP installs SKYKIT from its three distribution disks onto a
hard disk, or removes an old installation (SK-PREP) first.

C    continues to the installation menu
A    leaves to DOS; nothing has been changed
)"};

inline constexpr console::ScreenHelp kMenu{" Installation menu ",
                                           R"(Install       INSTALL SKYKIT makes \SKY on the drive you name and
              copies the disks into it; RUN SK-PREP removes an old
              \SKY (your log book and lessons are kept beside it in
              \SKYLOG, and a new installation offers them back).
Help          the installation notes (INSTALL.HLP), to read or print
Quit          back to the SKYKIT main menu, or to DOS

Choose with the arrow keys and Enter, Alt and a title's first letter,
or the mouse; Esc closes a menu. INSTALL,T at the DOS prompt skips
the test for free space.
)"};

inline constexpr console::ScreenHelp kInstallDrive{" The drive to install on ",
                                                   R"(Type the letter of the hard disk to install on (C to H).

SKSETUP makes \SKY with its AIRPORT, AIRCRAFT and ADV folders there.
A drive that already has \SKY is not installed on: RUN SK-PREP from
the menu removes the old tree first.

Q goes back to the menu.
)"};

inline constexpr console::ScreenHelp kSourceDrive{" The source drive ",
                                                  R"(Type the floppy drive the distribution disks go in: A or B. Then,
with disk 1 in it, C continues.

Q goes back to the menu. Host keys change the disk: Alt-1 to Alt-3,
or Ctrl-] then 1, 2 or 3.
)"};

inline constexpr console::ScreenHelp kDisks{" The distribution disks ",
                                            R"(SKSETUP asks for each distribution disk in turn.

Put the disk it names in the floppy drive (Alt-1 to Alt-3, or
Ctrl-] then 1, 2 or 3) and press C; Q stops the installation.

When a file it needs is not on the disk, Y looks again (after you
put the right disk in) and N goes back to the menu.
)"};

inline constexpr console::ScreenHelp kSimulatorPath{
    " The simulator's folder ",
    R"(The demonstration modes go into your Flight Simulator's folder, so
the adventures can be flown. Type its whole path (C:\FS4) and
press Enter, then Y if it is right.

Enter alone, or a folder on another drive, copies the modes to
\SKY\ADV without unpacking them (C or O takes that, R types the
path again).
)"};

inline constexpr console::ScreenHelp kQuestions{" Graphics card and printer ",
                                                R"(Four questions set up the programs; each takes one key.

Video card      C for CGA, E for EGA, V for VGA
Printer         I for IBM ProPrinter, E for Epson, H for HP LaserJet
Printer port    1, 2 or 3 for LPT1 to LPT3
Simulator       3, 4 or 5 for the Flight Simulator version

SKUTIL (Files on the main menu) changes them later.
)"};

inline constexpr console::ScreenHelp kRecords{" Your log book ",
                                              R"(SK-PREP kept your log book (the day logs, totals and pages) and your
Morse lesson in a folder beside the old tree.

Y moves them back into the new installation, where SKLOGBK and
SKSCHOOL find them. A file the new tree has already is replaced
only if you say so.
N leaves them where they are.
)"};

inline constexpr console::ScreenHelp kPrep{" SK-PREP ",
                                           R"(SK-PREP removes an old SKYKIT tree (\SKY and its folders) so that
a new installation can go on the drive.

Type the drive's letter, then C to remove it or A to go back.

Your log book and Morse lesson are moved to \SKYLOG first and the
next installation offers them back; the simulator's folder and its
mode files are never deleted.
)"};

}  // namespace skykit::setup::help
