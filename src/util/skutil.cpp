// SKUTIL's start-up (a missing or damaged PARM.OVL is mended here, where every other program sends the
// pilot), its main screen and menu bar, and the way out.
#include "util/skutil.h"

#include <array>

#include "console/menubar.h"
#include "console/program_frame.h"
#include "pc/cp437.h"
#include "util/parm_file.h"
#include "util/private/looks.h"
#include "util/private/skutil_program.h"

namespace skykit::util {
namespace {

using console::Console;

enum Title { kSettingsTitle = 1, kDataBasesTitle, kSimulatorTitle, kQuitTitle };

constexpr int kItemSlots = 4;

const console::MenuTable& Menu() {
  static const console::MenuTable menu = {
      {""},
      {"Settings", "Pilot and Colours", "Simulator", "Video and Printer"},
      {"Data Bases", "Check Airport Data Base", "Rebuild Airport Indexes", "Check Aircraft Data Base",
       "Rebuild Aircraft Indexes"},
      {"Simulator", "Restore Start-up Mode", "Printer Test"},
      {"Quit", "SKYKIT Main Menu", "DOS"},
  };
  return menu;
}

// What the main screen says of each title.
struct TitleLine {
  const char* title;
  const char* what;
};
constexpr std::array<TitleLine, 4> kTitleLines = {{
    {"Settings", "Your name and colours, the simulator, video card and printer"},
    {"Data Bases", "Check and rebuild the airport and aircraft data bases"},
    {"Simulator", "Restore the start-up mode SKFIND replaced; test the printer"},
    {"Quit", "Back to the SKYKIT main menu, or to DOS"},
}};

// The three Settings items open the form at the first field of their part.
constexpr std::array<SettingKey, 3> kSettingsParts = {SettingKey::kPilot, SettingKey::kSimulator, SettingKey::kVideo};

// Where the program ends with a line of its own: the settings could not be made.
void EndWith(Console& c, std::string_view text, bool error) {
  c.Color(15, 0);
  c.Cls();
  console::PrintCentered(c, 12, text, Console::MakeAttr(15, 0));
  if (error) c.Sound(100, 2);
  c.ShowCursor(true);
}

}  // namespace

void Util::Main() {
  if (!StartUp()) return;
  MenuLoop();
}

bool Util::StartUp() {
  c_.Color(15, 1);
  c_.Cls();
  c_.ShowCursor(false);
  mouse_ = c_.MouseReset() != 0;
  c_.SetLockKeys(false, false, false, false);
  const ParmRead read = ReadParm(c_);
  switch (read.state) {
    case ParmRead::State::kReadable: settings_ = read.settings; return true;
    case ParmRead::State::kMissing:
      if (!OfferNewSettings()) return false;
      break;
    case ParmRead::State::kDamaged:
      if (!OfferSetAside(read.damage)) return false;
      break;
  }
  DrawMainScreen();
  SettingsForm(SettingKey::kPilot);
  return true;
}

bool Util::OfferNewSettings() {
  const std::string home = RunningFolder(c_);
  const bool yes = Ask(" PARM.OVL ",
                       {"There is no PARM.OVL in " + home + ", and every program", "of SKYKIT needs it.", "",
                        "Write one for this tree with the installer's settings?"},
                       HelpTopic::kNewSettings);
  if (!yes) {
    EndWith(c_, "No PARM.OVL was written.", false);
    return false;
  }
  const console::SuiteSettings fresh = NewTreeSettings(home);
  if (!WriteParm(c_, fresh)) {
    EndWith(c_, "PARM.OVL could not be written in " + home + ": is the disk full or protected?", true);
    return false;
  }
  settings_ = fresh;
  status_ = "PARM.OVL has the installer's settings now: make them yours, F10 saves.";
  return true;
}

bool Util::OfferSetAside(const std::string& damage) {
  const std::string aside = SetAsideTarget(c_);
  const bool yes = Ask(" PARM.OVL ",
                       {"PARM.OVL cannot be read: " + damage + ".", "",
                        "Keep it as " + (aside.empty() ? std::string("PARM.BAD") : aside) + " and write a new one",
                        "with the installer's settings?"},
                       HelpTopic::kDamagedSettings);
  if (!yes) {
    EndWith(c_, "PARM.OVL is as it was.", false);
    return false;
  }
  std::string error;
  const std::string kept = SetAsideParm(c_, &error);
  if (kept.empty()) {
    EndWith(c_, error + " PARM.OVL is as it was.", true);
    return false;
  }
  const console::SuiteSettings fresh = NewTreeSettings(RunningFolder(c_));
  if (!WriteParm(c_, fresh)) {
    EndWith(c_, "A new PARM.OVL could not be written; the old one is kept as " + kept + ".", true);
    return false;
  }
  settings_ = fresh;
  status_ = "The damaged file is kept as " + kept + "; PARM.OVL is new: make it yours, F10 saves.";
  return true;
}

void Util::DrawMainScreen() {
  const int user = UserAttr();
  console::ClearFrameScreen(c_, settings_);
  // The bar as the menu draws it, so that it stays while a screen of the menu is open.
  std::string bar = " SKUTIL: ";
  for (std::size_t m = 1; m < Menu().size(); ++m) bar += " " + Menu()[m][0] + " ";
  bar.resize(pc::kColumns, ' ');
  c_.PrintAt(bar, 1, 1, console::frame::kBar);
  constexpr int kTitleLeft = 31;
  constexpr int kTitleRight = 77;
  console::OpenWindow(c_, console::NameWindowLook(settings_).At(4, kTitleLeft, 6, kTitleRight));
  auto centred = [&](int row, std::string_view text, int attr) {
    c_.PrintAt(text, row, kTitleLeft + (kTitleRight - kTitleLeft + 1 - static_cast<int>(text.size())) / 2, attr);
  };
  centred(4, "S K U T I L", Console::MakeAttr(looks::kYellow, settings_.background_color));
  centred(5, "Setup & Utilities", user);
  if (!settings_.first_name.empty()) centred(6, "Good to see you, " + settings_.first_name + ".", user);
  int row = 11;
  for (const TitleLine& t : kTitleLines) {
    c_.PrintAt(t.title, row, 6, Console::MakeAttr(looks::kWhite, settings_.background_color));
    c_.PrintAt(t.what, row, 19, user);
    row += 2;
  }
  console::PrintCentered(
      c_, 24, pc::Cp("F1 Help.  Choose with \u2190 \u2192 \u2191 \u2193 and Enter, or the mouse.  Esc closes a menu."),
      looks::kHint);
  Status(status_, status_error_);
}

void Util::MenuLoop() {
  for (;;) {
    DrawMainScreen();
    // SKUTIL's bar is the program frame's: its colours are the frame's own.
    console::MenuBarParams bar = console::FrameMenuBar(" SKUTIL: ", kItemSlots, mouse_);
    console::MenuBar(c_, bar, Menu());
    if (!Dispatch(bar.row_title, bar.col_item)) return;
  }
}

bool Util::Dispatch(int title, int item) {
  if (title == console::kMenuHelpRequested) {
    ShowHelp(HelpTopic::kMenu);
    return true;
  }
  if (title == 0) {
    c_.Sound(50, 2);  // Esc: SKUTIL is left through Quit
    return true;
  }
  if (item < 1) return true;
  status_.clear();
  DrawMainScreen();  // without the pull-down
  switch (title) {
    case kSettingsTitle: SettingsForm(kSettingsParts[static_cast<std::size_t>(item - 1)]); break;
    case kDataBasesTitle: {
      const bool airports = item <= 2;
      const BaseLayout& layout = airports ? kAirportBase : kAircraftBase;
      const std::string& dir = airports ? settings_.airport_dir : settings_.aircraft_dir;
      const char* title_text = airports ? " Airport Data Base " : " Aircraft Data Base ";
      if (item % 2 == 1) {
        CheckBase(layout, dir, title_text);
      } else {
        RebuildBase(layout, dir, title_text);
      }
      break;
    }
    case kSimulatorTitle:
      if (item == 1) {
        RestoreStartUpMode();
      } else {
        PrinterTest();
      }
      break;
    case kQuitTitle:
      if (item == 1) {
        LeaveToMainMenu();
        break;
      }
      c_.Color(7, 0);
      c_.Cls();
      c_.ShowCursor(true);
      return false;
    default: break;
  }
  return true;
}

void Util::LeaveToMainMenu() {
  console::StartProgram(c_, settings_, "SKMENU.EXE");
  // Still here: the main menu's program file is missing from the home folder.
  c_.ErrorTone();
  Status("SKMENU.EXE is not in " + settings_.home_dir + ".", true);
}

std::unique_ptr<console::Program> MakeUtil(console::Console& console, const std::string&) {
  return std::make_unique<Util>(console);
}

}  // namespace skykit::util
