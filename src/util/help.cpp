#include "util/help.h"

#include "pc/ascii.h"

namespace skykit::util {
namespace {

constexpr std::string_view kMenuHelp =
    "SKUTIL is where you change your settings after installing SKYKIT,\n"
    "and where a damaged data base is mended.\n"
    "\n"
    "Settings     your name and colours, the Flight Simulator version and\n"
    "             folder, the video card, the printer and its port.\n"
    "Data Bases   Check lists what is wrong with the airport or aircraft\n"
    "             data base; Rebuild writes its indexes anew from the\n"
    "             records, and the check is clean after it.\n"
    "Simulator    Restore Start-up Mode makes the mode SKFIND replaced the\n"
    "             simulator's start-up mode again (from CF.BAK).\n"
    "             Printer Test prints one page in your printer's codes.\n"
    "Quit         back to the SKYKIT main menu, or to DOS.\n"
    "\n"
    "Choose with the arrow keys and Enter, or the mouse; Esc closes a\n"
    "menu. F1 shows help on every screen of SKUTIL.\n"
    "Esc closes this window.\n";

constexpr std::string_view kSettingsHelp =
    "Type a value and press Enter for the next field; Up and Down move\n"
    "between the fields. Each value is checked before the cursor leaves\n"
    "it: a value SKYKIT cannot use sounds the error tone, and the bottom\n"
    "row says what is allowed.\n"
    "\n"
    "Your name         up to 20 characters; programs greet your first name\n"
    "Colours           text 0-15 on background 0-7, the colours of the\n"
    "                  programs' messages. PgUp and PgDn step through them;\n"
    "                  the sample line shows the pair as you choose it.\n"
    "Version           3, 4 or 5: the Flight Simulator you fly\n"
    "Simulator folder  where the start-up modes go, as C:\\FS4\n"
    "Video card        CGA, EGA or VGA (VGA is kept as EGA)\n"
    "Printer           IBM ProPrinter, EPS Epson or HPL HP LaserJet\n"
    "Printer port      LPT1:, LPT2: or LPT3:\n"
    "The four folders of the tree are shown and not changed here.\n"
    "F10, or Enter on the printer port, saves PARM.OVL; Esc leaves it as\n"
    "it was.\n"
    "Esc closes this window.\n";

constexpr std::string_view kNewSettingsHelp =
    "Every SKYKIT program reads its settings from PARM.OVL in the home\n"
    "folder, and this tree has none.\n"
    "\n"
    "Y writes one with the settings the installer starts with: its\n"
    "folders, the name Baron VonFlightSim, white on blue, version 4, EGA\n"
    "and an Epson printer on LPT1:. The Settings form then opens, so you\n"
    "can make them yours. N leaves without writing anything.\n"
    "\n"
    "Esc closes this window.\n";

constexpr std::string_view kDamagedSettingsHelp =
    "PARM.OVL is there, but the SKYKIT programs cannot read it: the\n"
    "window says what is wrong with it.\n"
    "\n"
    "Y keeps the damaged file under another name (PARM.BAD, or PARM.BA1\n"
    "and on when that is taken), so nothing is lost, and writes a new\n"
    "PARM.OVL with the installer's settings. The Settings form then\n"
    "opens. N leaves both as they are.\n"
    "\n"
    "\n"
    "Esc closes this window.\n";

constexpr std::string_view kDataBasesHelp =
    "A data base is a file of records with indexes beside it: RECORD.IDX\n"
    "finds a record by its number, A.IDX to Z.IDX list the numbers by the\n"
    "first letter of their names, and for the airports IDENT.IDX finds\n"
    "them by identifier and runway.dat keeps their runway diagrams.\n"
    "\n"
    "Rebuild writes each damaged index whole, from the records: numbers\n"
    "that point past the records, records a program added but could not\n"
    "number, names missing from their letter or filed under another,\n"
    "counts that disagree and identifiers of missing airports. The\n"
    "records themselves are never changed.\n"
    "\n"
    "Y rebuilds now; N leaves the files as they are.\n"
    "\n"
    "Esc closes this window.\n";

constexpr std::string_view kStartUpModeHelp =
    "When SKFIND sends you flying it makes LAUNCH.MOD the simulator's\n"
    "start-up mode: CF.FS4 names it, and CF.BAK keeps the mode CF.FS4\n"
    "named before.\n"
    "\n"
    "Y puts the mode of CF.BAK back into CF.FS4, so the simulator starts\n"
    "with it again. N leaves CF.FS4 as it is. CF.BAK is not changed.\n"
    "\n"
    "\n"
    "Esc closes this window.\n";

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

std::vector<std::string_view> HelpLines(HelpTopic topic) {
  return pc::text::SplitLines(TopicText(topic));
}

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
