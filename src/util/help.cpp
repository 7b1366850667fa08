#include "util/help.h"

#include "pc/ascii.h"

namespace skykit::util {
namespace {

constexpr std::string_view kMenuHelp =
    R"(SKUTIL is where you change your settings after installing SKYKIT,
and where a damaged data base is mended.

Settings     your name and colours, the Flight Simulator version and
             folder, the video card, the printer and its port.
Data Bases   Check lists what is wrong with the airport or aircraft
             data base; Rebuild writes its indexes anew from the
             records, and the check is clean after it.
Simulator    Restore Start-up Mode makes the mode SKFIND replaced the
             simulator's start-up mode again (from CF.BAK).
             Printer Test prints one page in your printer's codes.
Quit         back to the SKYKIT main menu, or to DOS.

Choose with the arrow keys and Enter, or the mouse; Esc closes a
menu. F1 shows help on every screen of SKUTIL.
Esc closes this window.
)";

constexpr std::string_view kSettingsHelp =
    R"(Type a value and press Enter for the next field; Up and Down move
between the fields. Each value is checked before the cursor leaves
it: a value SKYKIT cannot use sounds the error tone, and the bottom
row says what is allowed.

Your name         up to 20 characters; programs greet your first name
Colours           text 0-15 on background 0-7, the colours of the
                  programs' messages. PgUp and PgDn step through them;
                  the sample line shows the pair as you choose it.
Version           3, 4 or 5: the Flight Simulator you fly
Simulator folder  where the start-up modes go, as C:\FS4
Video card        CGA, EGA or VGA (VGA is kept as EGA)
Printer           IBM ProPrinter, EPS Epson or HPL HP LaserJet
Printer port      LPT1:, LPT2: or LPT3:
The four folders of the tree are shown and not changed here.
F10, or Enter on the printer port, saves PARM.OVL; Esc leaves it as
it was.
Esc closes this window.
)";

constexpr std::string_view kNewSettingsHelp =
    R"(Every SKYKIT program reads its settings from PARM.OVL in the home
folder, and this tree has none.

Y writes one with the settings the installer starts with: its
folders, the name Baron VonFlightSim, white on blue, version 4, EGA
and an Epson printer on LPT1:. The Settings form then opens, so you
can make them yours. N leaves without writing anything.

Esc closes this window.
)";

constexpr std::string_view kDamagedSettingsHelp =
    R"(PARM.OVL is there, but the SKYKIT programs cannot read it: the
window says what is wrong with it.

Y keeps the damaged file under another name (PARM.BAD, or PARM.BA1
and on when that is taken), so nothing is lost, and writes a new
PARM.OVL with the installer's settings. The Settings form then
opens. N leaves both as they are.


Esc closes this window.
)";

constexpr std::string_view kDataBasesHelp =
    R"(A data base is a file of records with indexes beside it: RECORD.IDX
finds a record by its number, A.IDX to Z.IDX list the numbers by the
first letter of their names, and for the airports IDENT.IDX finds
them by identifier and runway.dat keeps their runway diagrams.

Rebuild writes each damaged index whole, from the records: numbers
that point past the records, records a program added but could not
number, names missing from their letter or filed under another,
counts that disagree and identifiers of missing airports. The
records themselves are never changed.

Y rebuilds now; N leaves the files as they are.

Esc closes this window.
)";

constexpr std::string_view kStartUpModeHelp =
    R"(When SKFIND sends you flying it makes LAUNCH.MOD the simulator's
start-up mode: CF.FS4 names it, and CF.BAK keeps the mode CF.FS4
named before.

Y puts the mode of CF.BAK back into CF.FS4, so the simulator starts
with it again. N leaves CF.FS4 as it is. CF.BAK is not changed.


Esc closes this window.
)";

std::string_view TopicText(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::kMenu: return kMenuHelp;
    case HelpTopic::kSettings: return kSettingsHelp;
    case HelpTopic::kNewSettings: return kNewSettingsHelp;
    case HelpTopic::kDamagedSettings: return kDamagedSettingsHelp;
    case HelpTopic::kDataBases: return kDataBasesHelp;
    case HelpTopic::kStartUpMode: return kStartUpModeHelp;
  }
  return {};
}

}  // namespace

std::vector<std::string_view> HelpLines(HelpTopic topic) { return pc::text::SplitLines(TopicText(topic)); }

Answer AnswerFor(const console::KeyOrClick& input) {
  switch (input.ascii) {
    case 'Y':
    case 'y': return Answer::kYes;
    case 'N':
    case 'n':
    case console::ascii::kEsc: return Answer::kNo;
    case 0: return input.scan == console::scan::F(1) ? Answer::kHelp : Answer::kNone;
    default: return Answer::kNone;
  }
}

}  // namespace skykit::util
