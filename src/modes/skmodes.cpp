/*
 * Runs the mode screen: a list of the .MOD files of both folders beside a decoded view of the
 * selected one, with commands to make a mode the start-up mode, copy, rename or delete it. Main
 * alternates DrawScreen with Do, and menu choices become the same commands as keys. Each action
 * passes Allowed first and reports through Say, whose message the next DrawScreen prints. The
 * entries, their cached airports, the start-up item and the list position belong together, so
 * Reload replaces all of them after files change.
 */
#include "modes/skmodes.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/basic/numbers.h"
#include "console/menubar.h"
#include "console/program_frame.h"
#include "console/settings.h"
#include "console/windows.h"
#include "locator/picklist.h"
#include "locator/startup_file.h"
#include "modes/mode_files.h"
#include "modes/nearest_airport.h"
#include "pc/cp437.h"

namespace skykit::modes {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr int kListAttr = MakeAttr(kBlack, kCyan);
constexpr int kListHighlight = MakeAttr(kWhite, kBlue);

// The list window's interior, the view window's, and the rows below them.
constexpr int kListTop = 4, kListLeft = 2, kListBottom = 20, kListRight = 28;
// The view has 15 rows, 4 to 18. A mode needs at most 14: the file, ten decoded fields, two for
// the nearest airport and one for the start-up note.
constexpr int kViewTop = 4, kViewLeft = 33, kViewBottom = 18, kViewRight = 77;
constexpr int kViewValueCol = kViewLeft + 12;
constexpr int kFoldersRow = 22;
constexpr int kMessageRow = 23;

constexpr std::string_view kKeys =
    "S Start-up mode  C Copy  R Rename  D Delete  \u2191\u2193 choose  F1 Help  Esc Menu";

constexpr console::ScreenHelp kListHelp{"Mode list",
                                        R"(The flight simulator's modes: the .MOD files of the simulator folder
(SIM) and of the adventure folder (ADV). The one CF.FS4 names is the
start-up mode, the simulator's first situation when it starts.

Up, Down, PgUp, PgDn, Home, End   choose a mode; the right shows it
S   make it the start-up mode (CF.FS4 names it, CF.BAK keeps the
    mode it named before); a mode of the adventure folder is copied
    into the simulator folder first
C   copy it under a new name (1-8 letters and digits)
R   rename it                 D   delete it
F1  this help                 Esc or F10   the menu bar (Quit)

A file marked "not a mode" is neither 518 nor 526 bytes or has no
text title: SKMODES shows it and never writes it. Neither the
start-up mode nor the simulator folder's LAUNCH.MOD (SKFIND flies
from it) can be renamed or deleted.
)"};

constexpr console::ScreenHelp kNameHelp{"New name",
                                        R"(Type the new name: 1 to 8 letters, digits or _ - $ ! # % & ( ) @,
without an extension (.MOD is added). Enter takes it, Esc gives up.
A name already in the folder is refused.
)"};
// Both help texts are checked while building, so one that is too long for the window does not
// compile.
static_assert(console::FitsHelpWindow({kListHelp.text, kNameHelp.text}));

// Compared with the menu bar's row_title, so the values must follow the order of the titles in
// Menu(), where index 0 is blank.
enum class MenuChoice { kModes = 1, kQuit = 2 };

std::string Nm(double nm) {
  char buffer[32];
  // One decimal is kept, so 12.34 becomes "12.3 nm"; snprintf cuts a longer result to the buffer.
  std::snprintf(buffer, sizeof buffer, "%.1f nm", nm);
  return buffer;
}

class ModesProgram : public console::FrameProgram {
 public:
  explicit ModesProgram(Console& console) : FrameProgram(console) {}

  void Main() override {
    if (!StartUp()) return;
    // The folders are read here once and afterwards only by actions that call Reload. Moving
    // through the list does not notice files changed from elsewhere.
    Reload("");
    for (;;) {
      DrawScreen();
      if (!Do(CommandFor(console::WaitForKeyOrClick(c_)))) return;
    }
  }

 private:
  // ---- The list and its files

  void Reload(std::string_view select_name) {
    // Everything below is indexed by position in entries_, so it is rebuilt in one go; a leftover
    // slot in nearest_ would show another mode's airport. Pointers from Selected() are invalid
    // after this line.
    entries_ = ListModes(c_, settings_);
    start_up_item_ = CurrentStartUpItem(c_, settings_.simulator_dir);
    nearest_.assign(entries_.size(), std::nullopt);
    list_ = locator::PickListView(static_cast<int>(entries_.size()), kListBottom - kListTop + 1);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].name != select_name) continue;
      // Moves down once for each entry before the match, so a name at index 3 takes three steps.
      // An empty or unknown name leaves the new list where it starts.
      for (std::size_t k = 0; k < i; ++k) list_.Down();
      break;
    }
  }

  ModeEntry* Selected() {
    // Callers have to handle the null of an empty list. Otherwise the pointer leads into entries_
    // and holds only until the next Reload.
    if (entries_.empty()) return nullptr;
    // The list view counts from 1, the vector from 0.
    return &entries_[static_cast<std::size_t>(list_.selected() - 1)];
  }

  // ---- The screen

  console::MenuTable Menu() const {
    // The four items under "Modes" must stay in the order of kItems in MenuBar, which turns an
    // item's position into a command.
    return {{""},
            {"Modes", "Make Start-up Mode   S", "Copy Mode            C", "Rename Mode          R",
             "Delete Mode          D"},
            {"Quit", "SKYKIT Main Menu", "DOS"}};
  }

  console::MenuBarParams Bar() const { return console::FrameMenuBar(" MODES: ", 4, mouse_); }

  int UserAttr() const { return MakeAttr(settings_.text_color, settings_.background_color); }

  void DrawScreen() {
    console::ClearFrameScreen(c_, settings_);
    console::DrawMenuBar(c_, Bar(), Menu());
    DrawList();
    DrawView();
    c_.PrintAt("SIM = " + settings_.simulator_dir + "   ADV = " + settings_.adventure_dir, kFoldersRow, 3, UserAttr());
    if (!message_.empty())
      c_.PrintAt(" " + message_ + " ", kMessageRow, 3, message_error_ ? console::frame::kRefusal : UserAttr());
    console::ShowStatusRow(c_, kKeys, console::frame::kBar);
  }

  void DrawList() {
    console::OpenFrameWindow(c_, kListTop, kListLeft, kListBottom, kListRight, "Modes",
                             console::frame::kWindowLook.In(kBlack, kCyan, kWhite));
    if (entries_.empty()) {
      c_.PrintAt("No .MOD files", kListTop, kListLeft + 1, kListAttr);
      return;
    }
    // Positions count from 1, and the minimum keeps a short list from running past its last entry.
    // With first() at 5, entry 7 lands on row 4 + 7 - 5 = 6.
    for (int k = list_.first(); k <= std::min(list_.last_visible(), list_.count()); ++k) {
      const ModeEntry& e = entries_[static_cast<std::size_t>(k - 1)];
      std::string line = ListLine(e, IsStartUpMode(e, start_up_item_));
      // Padded to the window's 27 columns so that the highlight covers the full row, not just the
      // text.
      line.resize(static_cast<std::size_t>(kListRight - kListLeft + 1), ' ');
      c_.PrintAt(line, kListTop + k - list_.first(), kListLeft, k == list_.selected() ? kListHighlight : kListAttr);
    }
  }

  void DrawView() {
    console::OpenFrameWindow(c_, kViewTop, kViewLeft, kViewBottom, kViewRight, "Mode");
    const ModeEntry* e = Selected();
    if (!e) {
      c_.PrintAt("No modes in the simulator or adventure folder.", kViewTop, kViewLeft + 1, console::frame::kWindow);
      return;
    }
    std::vector<ViewLine> lines = ViewLines(*e);
    // Only a mode has a decoded position, so the airport search is left out for other files.
    if (e->check == ModeCheck::kMode) {
      const auto& [airport, where] = Nearest(list_.selected() - 1);
      lines.push_back({"Nearest", airport});
      // The second text is empty when no airport was found, and then its row is left out.
      if (!where.empty()) lines.push_back({"", where});
    }
    if (IsStartUpMode(*e, start_up_item_)) lines.push_back({"Start-up", "CF.FS4 names this mode"});
    // Leaves 77 - 45 + 1 = 33 columns for a value; a longer one loses its end, not its middle.
    const auto width = static_cast<std::size_t>(kViewRight - kViewValueCol + 1);
    int row = kViewTop;
    for (const ViewLine& line : lines) {
      if (row > kViewBottom) break;
      c_.PrintAt(line.label, row, kViewLeft + 1, console::frame::kWindow);
      c_.PrintAt(line.value.substr(0, width), row, kViewValueCol, console::frame::kValue);
      ++row;
    }
  }

  // The data base's nearest airport as two view lines (name and state; number and distance),
  // worked out once per entry.
  const std::pair<std::string, std::string>& Nearest(int index) {
    auto& cached = nearest_[static_cast<std::size_t>(index)];
    // A search without a result is stored as well. Otherwise each redraw would read both data base
    // files again; only Reload empties the slots.
    if (!cached) {
      const locator::LaunchModeView& v = entries_[static_cast<std::size_t>(index)].view;
      // The view holds the position as text, so Val turns it into the numbers the search needs.
      const auto found = FindNearestAirport(c_, settings_.airport_dir, console::Val(v.north), console::Val(v.east));
      cached = found ? std::pair(found->name + ", " + found->state,
                                 "number " + std::to_string(found->number) + ", " + Nm(found->distance_nm) + " away")
                     : std::pair(std::string("no airport data base"), std::string());
    }
    return *cached;
  }

  void Say(std::string text, bool error) {
    message_ = std::move(text);
    message_error_ = error;
    // The tone sounds at once, while the text appears only with the next DrawScreen.
    if (error) c_.ErrorTone();
  }

  // ---- Keys

  // False when the program ends (DOS).
  bool Do(ListCommand command) {
    if (command != ListCommand::kNone) message_.clear();  // a stray key leaves the last word standing
    switch (command) {
      case ListCommand::kUp: list_.Up(); break;
      case ListCommand::kDown: list_.Down(); break;
      case ListCommand::kPageUp: list_.PageUp(); break;
      case ListCommand::kPageDown: list_.PageDown(); break;
      case ListCommand::kHome: list_.Home(); break;
      case ListCommand::kEnd: list_.End(); break;
      case ListCommand::kStartUp: MakeStartUp(); break;
      case ListCommand::kCopy: CopyOrRename(ModeAction::kCopy); break;
      case ListCommand::kRename: CopyOrRename(ModeAction::kRename); break;
      case ListCommand::kDelete: Delete(); break;
      case ListCommand::kHelp: console::ShowHelp(c_, kListHelp); break;
      case ListCommand::kMenu: return MenuBar();
      case ListCommand::kNone: break;
    }
    return true;
  }

  bool MenuBar() {
    const console::MenuBarParams bar = console::RunFrameMenuBar(c_, Bar(), Menu(), kListHelp);
    // An item of 0 or less is no choice from the menu; this test also keeps the index col_item - 1
    // from going below the start of kItems.
    if (bar.row_title == static_cast<int>(MenuChoice::kModes) && bar.col_item >= 1) {
      static constexpr ListCommand kItems[] = {ListCommand::kStartUp, ListCommand::kCopy, ListCommand::kRename,
                                               ListCommand::kDelete};
      // Clears away the open menu first, since the action draws its question over whatever is on
      // the screen.
      DrawScreen();
      return Do(kItems[bar.col_item - 1]);
    }
    // Quit returning true means the program is to end, which Do and Main expect as false.
    if (bar.row_title == static_cast<int>(MenuChoice::kQuit)) return !console::Quit(c_, settings_, bar.col_item);
    return true;  // Esc: back to the list
  }

  // The entry for an action, or nullptr with the refusal said.
  ModeEntry* Allowed(ModeAction action) {
    ModeEntry* e = Selected();
    if (!e) {
      Say("There is no mode to work on", true);
      return nullptr;
    }
    // The reason is spoken here, so callers only have to return on null and must not add a message
    // of their own.
    if (auto why = RefusalFor(action, *e, start_up_item_)) {
      Say(*why, true);
      return nullptr;
    }
    return e;
  }

  bool AskYesNo(const std::string& question) {
    console::OpenWindow(c_, console::frame::kRefusalLook.At(11, 8, 13, 72));
    console::PrintCentered(c_, 11, question, console::frame::kRefusal);
    console::PrintCentered(c_, 13, "<Y>es   <N>o", console::frame::kRefusal);
    // Esc is accepted as a key and, like N, counts as no.
    return c_.WaitKeyIn("YN\x1b") == "Y";
  }

  void MakeStartUp() {
    // The refusals, the question and the test that both CF.FS4 and its backup can be written come
    // before the first change to a file. An adventure mode is then copied before CF.FS4 is
    // altered, so that CF.FS4 is not pointed at a file that is not there yet.
    ModeEntry* e = Allowed(ModeAction::kMakeStartUp);
    if (!e) return;
    const std::string sim = settings_.simulator_dir;
    // A copy, because Reload replaces entries_ and the message after it still needs the name.
    const std::string name = e->name;
    const bool copy_first = !e->in_simulator_folder;
    // Applies only when a copy is needed: a file of that name in the simulator folder is a
    // separate one, and the copy must not take its place.
    if (copy_first && c_.FileExists(sim + name)) {
      Say(sim + name + " exists already: rename one of the two first", true);
      return;
    }
    if (!c_.FileExists(sim + locator::kStartUpFileName)) {
      Say(std::string("There is no ") + locator::kStartUpFileName + " in " + sim + ": nothing was changed", true);
      return;
    }
    const std::string question = copy_first ? "Copy " + name + " into " + sim + " and make it the start-up mode?"
                                            : "Make " + name + " the start-up mode?";
    if (!AskYesNo(question)) return;
    const pc::Drives& drives = c_.machine().drives;
    if (drives.CanCreate(sim + locator::kStartUpFileName) != pc::DosError::kNone ||
        drives.CanCreate(sim + locator::kStartUpBackupName) != pc::DosError::kNone) {
      Say(std::string(locator::kStartUpFileName) + " or " + locator::kStartUpBackupName +
              " cannot be written: nothing was changed",
          true);
      return;
    }
    if (copy_first && c_.CopyFile(e->path(), sim + name) != 0) {
      Say(name + " could not be copied into " + sim + ": nothing was changed", true);
      return;
    }
    // Saved before Reload reads the new item into start_up_item_; the messages below quote the old
    // one.
    const std::string previous = start_up_item_;
    switch (locator::PointStartUpFile(c_, sim, locator::StartUpItemFor(name))) {
      case locator::StartUpChange::kDone:
        Reload(name);
        Say(name + " is the start-up mode (CF.BAK keeps \"" + previous + "\")", false);
        return;
      case locator::StartUpChange::kNoStartUpFile:
      case locator::StartUpChange::kRefused:
        Say(std::string(locator::kStartUpFileName) + " could not be written: nothing was changed", true);
        break;
      case locator::StartUpChange::kBackupOnly:
        Say(std::string(locator::kStartUpFileName) + " could not be written: it still names \"" + previous + "\"",
            true);
        break;
    }
    Reload(name);
  }

  // The new base name typed in a small window; nullopt when the pilot gives up.
  std::optional<std::string> AskName(const std::string& prompt) {
    // Asks again until the name is valid or the pilot leaves the field. The name handed back
    // already has its extension.
    const console::WindowParams look = console::frame::kQuestionLook.At(11, 14, 13, 66).Titled(" New name ");
    bool first = true;
    const int attr = MakeAttr(kWhite, kBlue);
    std::string_view status = "Enter takes the name   F1 Help   Esc gives up";
    int status_attr = console::frame::kBar;
    for (;;) {
      // After a refused name or the help, the window is drawn again whole, title and shadow too, at once.
      console::WindowParams w = look;
      if (!first) w.explode = 0;
      first = false;
      console::OpenWindow(c_, w);
      console::PrintCentered(c_, 11, prompt, attr);
      const int col = 34;
      c_.PrintAt(".MOD", 12, col + 8, attr);
      console::ShowStatusRow(c_, status, status_attr);
      // Each pass starts with an empty field of 8 columns, so a refused name has to be typed anew.
      // The field covers columns 34 to 41, and ".MOD" stands right after it at 42.
      std::string text(8, ' ');
      int length = 0;
      c_.SetEditOptions("_", true, true, false, false);
      c_.Locate(12, col);
      c_.ShowCursor(true);
      const int code = c_.EditField(text, length, console::chars::kAlphanumeric | console::chars::kOther, false,
                                    console::frame::kField);
      c_.ShowCursor(false);
      if (code == console::ExitKey(console::scan::F(1))) {
        console::ShowHelp(c_, kNameHelp);
        continue;
      }
      // F1 was dealt with above, so whatever else ends the field without Enter counts as giving
      // up.
      if (code != console::ascii::kEnter) return std::nullopt;
      // Only the typed part is passed on: "ABC" goes in as three characters, without the blanks
      // that fill the field.
      if (auto name = ModeFileName(text.substr(0, static_cast<std::size_t>(length)))) return name;
      c_.ErrorTone();
      // This text and its colour are set outside the loop's scope, so they stay on the status row
      // for the following passes, even after the help.
      status = "1 to 8 letters or digits, no extension";
      status_attr = console::frame::kRefusal;
    }
  }

  void CopyOrRename(ModeAction action) {
    ModeEntry* e = Allowed(action);
    if (!e) return;
    const bool copy = action == ModeAction::kCopy;
    // A full copy, since the final message names the old entry after Reload has replaced the list.
    const ModeEntry entry = *e;
    const auto name = AskName((copy ? "Copy " : "Rename ") + entry.name + (copy ? " as:" : " to:"));
    if (!name) return;
    // Both actions stay in the entry's own folder. Typing the mode's present name is refused here
    // too, because that file exists.
    if (c_.FileExists(entry.dir + *name)) {
      Say(entry.dir + *name + " exists already: nothing was changed", true);
      return;
    }
    const int err =
        copy ? c_.CopyFile(entry.path(), entry.dir + *name) : c_.RenameFile(entry.path(), entry.dir + *name);
    if (err != 0) {
      Say(entry.name + (copy ? " could not be copied" : " could not be renamed") + ": nothing was changed", true);
      Reload(entry.name);
      return;
    }
    // Reads the folders again and selects the new name, so the view shows the result of the
    // action.
    Reload(*name);
    Say(entry.name + (copy ? " copied as " : " renamed ") + *name, false);
  }

  void Delete() {
    ModeEntry* e = Allowed(ModeAction::kDelete);
    if (!e) return;
    // Copied for the same reason as in CopyOrRename: the message below comes after Reload.
    const ModeEntry entry = *e;
    if (!AskYesNo("Delete " + entry.path() + "? It cannot be brought back.")) return;
    if (c_.DeleteFile(entry.path()) != 0) {
      Say(entry.name + " could not be deleted", true);
      return;
    }
    // The deleted name can no longer be selected, so the list starts afresh.
    Reload("");
    Say(entry.name + " deleted", false);
  }

  std::vector<ModeEntry> entries_;
  // One slot for each entry, at the same index. An empty slot means the airport has not been
  // looked up yet, which differs from a stored answer that none was found.
  std::vector<std::optional<std::pair<std::string, std::string>>> nearest_;
  std::string start_up_item_;
  // Stands for an empty list of 17 visible rows until Main calls Reload.
  locator::PickListView list_{0, kListBottom - kListTop + 1};
  std::string message_;
  bool message_error_ = false;
};

}  // namespace

std::unique_ptr<console::Program> MakeModes(Console& console, const std::string&) {
  return std::make_unique<ModesProgram>(console);
}

}  // namespace skykit::modes
