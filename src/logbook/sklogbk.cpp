// SKLOGBK's shell: start-up, day loading, the main screen with its light-bar menu, Help, Quit and the
// catch-all error screen.
#include "logbook/sklogbk.h"

#include "console/basic/numbers.h"
#include "console/files.h"
#include "logbook/file_swap.h"
#include "logbook/light_bar.h"
#include "logbook/logbook.h"
#include "logbook/screen_help.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using console::Console;
using pc::Cp;
using enum console::Colour;

// The form of the main screen, rows 3 to 20, centred (columns 7 to 72).
const std::array<std::string, 18> kForm = {
    Cp("╔════════════════════════════════════════════════════════════════╗"),
    Cp("║ Log Date:                     PILOT:                           ║"),
    Cp("╠════════════════════════════════════════════════════════════════╣"),
    Cp("║ From:                              Day/Nite           :        ║"),
    Cp("║ To  :                              FLIGHT TIME TOTAL  :        ║"),
    Cp("║ Via :                              Number Landings    :        ║"),
    Cp("║ Dual/Solo:                         Number ILS Approach:        ║"),
    Cp("║ X-Country:                         Aircraft ID:                ║"),
    Cp("╠════════════════════════════════════════════════════════════════╣"),
    Cp("║                                                                ║"),
    Cp("╠══════════════════════╦═════════════════════════════════════════╣"),
    Cp("║ DAY       :          ║ CESSNA 180     :                        ║"),
    Cp("║ NIGHT     :          ║ GATES LEAR JET :                        ║"),
    Cp("║ X-COUNTRY :          ║ SAILPLANE      :                        ║"),
    Cp("║ DUAL      :          ║ SOPWITH        :                        ║"),
    Cp("║ SOLO      :          ║ EXPERIMENTAL   :                        ║"),
    Cp("║ Total Time:          ║ OTHER          :                        ║"),
    Cp("╚══════════════════════╩═════════════════════════════════════════╝"),
};

// The landings box is 14 cells wide: "Landings" and the count with a blank for its sign, as long as
// that fits; a longer count gives up the blanks between them first, then the end of the label.
std::string BoxLine(std::string label, std::int32_t count) {
  constexpr std::size_t kWidth = 14;
  const std::string number = console::StrNumber(count);
  std::string digits = number.front() == ' ' ? number.substr(1) : number;
  std::string line = label + number;
  if (line.size() <= kWidth) return line;
  label.resize(pc::text::TrimRight(label).size());
  if (label.size() + digits.size() < kWidth) return label + ' ' + digits;
  if (digits.size() >= kWidth) return digits.substr(0, kWidth);
  return label.substr(0, kWidth - digits.size()) + digits;
}

// What an empty field shows, and is saved as with the next save.
struct FieldDefault {
  Field field;
  const char* text;
};
constexpr FieldDefault kDefaults[] = {
    {kDualSolo, "SOLO"}, {kCrossCountry, "NO "}, {kDayNight, "DAY"}, {kAircraftId, "CESSNA"}};

const std::vector<std::string> kMainMenu = {"Edit", "Text", "Help", "Print", "Wipe", "Calendar", "Quit"};
const std::vector<std::string> kQuitMenu = {"CONTINUE", "SKYKIT", "DOS"};

}  // namespace

void Logbook::Main() {
  while (true) {
    try {
      if (!StartUp()) return;
      while (true) {
        MainScreen();
        if (!MenuLoop()) break;
      }
      Exit();
      return;
    } catch (const ReadFailed& error) {
      // One damaged file must not lock the pilot out: set aside, the logbook starts again without it.
      // (A file that went missing is no damaged file; nothing is there to set aside.)
      if (!FileIsThere(c_, error.path())) {
        CatchAll(error);
        return;
      }
      if (!DamagedFile(error)) return;
    } catch (const console::RunTimeError& error) {
      CatchAll(error);
      return;
    } catch (const std::exception& error) {
      CatchAll(error);
      return;
    }
  }
}

void Logbook::ShowMissingSettings() {
  c_.Color(kWhite, kBlue);
  c_.Cls();
  console::PrintCenteredLine(c_, 12, "The SKYKIT Pilot's Log Book can only be used ");
  console::PrintCenteredLine(c_, 14, "with Series 16/17. There is no PARM.OVL file.");
  // The exit clears the screen at once; the message stays until a key is pressed, so it can be read.
  c_.ShowCursor(false);
  console::WaitAnyKey(c_);
  c_.Color(kLightGrey, kBlack);
  Exit();
}

bool Logbook::StartUp() {
  if (!c_.FileExists("PARM.OVL")) {
    ShowMissingSettings();
    return false;
  }
  auto start = console::ReadSettings(c_, console::SettingsReader::kLogbook);
  if (!start) return false;
  settings_ = start->settings;
  mouse_ = start->mouse;
  // An import of `skykit logbook` cut short is finished (or undone) before any file of it is read.
  DrivesFolder adventure(c_.machine().drives, settings_.adventure_dir);
  if (auto failed = FinishSwap(adventure)) {
    throw console::RunTimeError(console::error_code::kDeviceFault, *failed);
  }
  if (settings_.version >= 3 && settings_.version <= 5) {
    RecoverFile(c_, TotalsPath());
    if (!FileIsThere(c_, TotalsPath())) ReplaceFile(c_, TotalsPath(), FormatTotals(LogTotals{}));
  }
  c_.Color(kBlack, kLightGrey);
  c_.DissolveClear(Console::MakeAttr(kLightGrey, kBlack));
  c_.SetBlink(false);

  pc::DateTime now = c_.Now();
  month_ = now.date.month;
  day_ = now.date.day;
  year_ = now.date.year;
  date_text_ = dates_.Check(month_, day_, year_).date_text;
  today_text_ = date_text_;
  log_.fields = {};
  DayLoading();
  return true;
}

void Logbook::DayLoading() {
  // When the day is not loaded, the form goes on showing the day it showed, and the day files stay
  // that day's: a later save, page or printout must not put one day's entry under another day's name.
  const std::string shown_base = base_name_;
  auto keep_shown_day = [&] {
    if (log_present_) base_name_ = shown_base;
  };
  base_name_ = DayLogBaseName(month_, day_, year_, [&](const std::string& base) -> std::optional<std::string> {
    const std::string path = settings_.adventure_dir + base + ".LOG";
    RecoverFile(c_, path);
    if (!FileIsThere(c_, path)) return std::nullopt;
    try {
      return ReadDayLogFile(c_, path).date_text;
    } catch (const console::RunTimeError&) {
      return std::string();  // read again below, where a damaged file is named
    }
  });
  // Days share a base name (21 January and 1 December, 1926 and 2026): a file whose date text names
  // another day is not this day's log, and this day has no entry yet.
  bool other_day_there = false;
  if (FileIsThere(c_, DayLogPath())) {
    DayLog read;
    try {
      read = ReadDayLogFile(c_, DayLogPath());
    } catch (const console::RunTimeError& error) {
      if (error.code() != console::error_code::kFileNotFound) throw;
      c_.Sound(100, 2);
      keep_shown_day();
      return;
    }
    if (HoldsDay(read, date_text_)) {
      log_ = read;
      if (Trimmed(log_.date_text).empty()) log_.date_text = date_text_;
      ReadTotals();
      log_present_ = true;
      return;
    }
    other_day_there = true;
  }
  const console::HelpScope help(c_, help::kDayLoading);
  Box(kBoxLook.At(19, 26, 22, 52));
  console::PrintCentered(c_, 19, "No entry in log book", kYellowOnGrey);
  console::PrintCentered(c_, 20, date_text_, kYellowOnGrey);
  console::PrintCentered(c_, 22, "Create now? Y-N", kYellowOnGrey);
  if (c_.WaitKeyIn("YNQ") != "Y") {
    keep_shown_day();
    return;
  }
  log_.fields = {};
  log_.date_text = date_text_;
  // The other day's flight stays in its file until a save of this day asks before replacing it.
  if (!other_day_there) WriteDayLog();
  log_present_ = true;
}

void Logbook::ReadTotals() {
  RecoverFile(c_, TotalsPath());
  totals_ = ReadTotalsFile(c_, TotalsPath());
}

void Logbook::WriteTotals() { ReplaceFile(c_, TotalsPath(), FormatTotals(totals_)); }

void Logbook::WriteDayLog() { ReplaceFile(c_, DayLogPath(), FormatDayLog(log_)); }

void Logbook::MainScreen() {
  const std::string date_text = ShownDateText();
  c_.DissolveClear(Console::MakeAttr(kDarkGrey, kWhite));
  console::PrintCenteredLine(c_, 2, std::string(64, '\xD8'));
  c_.PaintRect(1, 1, 2, 80, Console::MakeAttr(kBlack, kWhite));
  c_.Color(kBlack, kLightGrey);
  for (int i = 0; i < static_cast<int>(kForm.size()); ++i)
    console::PrintCenteredLine(c_, 3 + i, kForm[static_cast<std::size_t>(i)]);
  Box(MessageBar(kWhite));

  const int brown = Console::MakeAttr(kBrown, kLightGrey);
  c_.PrintAt(std::string(18, ' '), 4, 18, brown);
  c_.PrintAt(date_text, 4, 19, brown);
  c_.PrintAt(std::string(26, ' '), 4, 45, brown);
  c_.PrintAt(settings_.user_name.substr(0, 24), 4, 46, brown);

  ReadTotals();
  for (const auto& d : kDefaults) {
    if (log_.fields[d.field].empty()) log_.fields[d.field] = d.text;
  }
  for (int f = 0; f < kFieldCount; ++f) {
    const FormField& spot = kFormFields[static_cast<std::size_t>(f)];
    c_.PrintAt(log_.fields[static_cast<std::size_t>(f)].substr(0, static_cast<std::size_t>(spot.width)), spot.row,
               spot.col, kBase);
  }
  const double left[] = {totals_.day, totals_.night, totals_.cross_country, totals_.dual, totals_.solo, totals_.total};
  for (int i = 0; i < 6; ++i) {
    c_.PrintAt(ShownTotal(left[i]).substr(0, 9), 14 + i, 21, kBase);  // up to the panel's frame
    c_.PrintAt(ShownTotal(totals_.classes[static_cast<std::size_t>(i)]), 14 + i, 48, kBase);
  }

  c_.ShowCursor(false);
  c_.PaintRect(14, 8, 19, 29, kMenuItem);
  c_.PaintRect(14, 31, 19, 53, kMenuItem);
  Box(kBoxLook.At(16, 56, 17, 69));
  c_.PrintAt(BoxLine("Landings ", totals_.landings), 16, 56, kYellowOnGrey);
  c_.PrintAt(BoxLine("ILS Aprch", totals_.ils_approaches), 17, 56, kYellowOnGrey);
  c_.PaintRect(15, 55, 18, 70, kYellowOnGrey);
  console::PrintCentered(c_, 12, "Flight Time Cumulative Report", Console::MakeAttr(kYellow, kLightGrey));
  c_.Color(kBlack, kLightGrey);
}

bool Logbook::MenuLoop() {
  const console::HelpScope help(c_, help::kMainMenu);
  while (true) {
    int choice = LightBar(kMainMenu, 22, 15, -1, kMenuItem, kBase);
    switch (choice) {
      case 1: EntryForm(); return true;
      case 2:
      case 3:
      case 4:
        screen_.SaveScreen(c_);
        if (choice == 2) DocumentationEditor();
        if (choice == 3) HelpChoice();
        if (choice == 4) Print();
        screen_.RestoreScreen(c_);
        break;
      case 5: Wipe(); return true;
      case 6:
        screen_.SaveScreen(c_);
        if (Calendar()) DayLoading();
        return true;
      default: return QuitMenu();
    }
  }
}

int Logbook::LightBar(const std::vector<std::string>& items, int row, int col, int right_end, int item_attr,
                      int bar_attr) {
  if (row == 0) row = 1;
  if (col == 0) col = 1;
  mouse_ = c_.MouseReset() != 0;
  LightBarItems bar(items, col, right_end);
  c_.PrintAt(bar.text(), row, col, item_attr);
  auto paint = [&](int k, int attr) { c_.PaintRect(row, bar.Start(k), row, bar.End(k), attr); };
  auto show_move = [&](int from) {
    paint(from, item_attr);
    paint(bar.current(), bar_attr);
  };
  paint(bar.current(), bar_attr);
  console::CellPos pointer;
  if (mouse_) {
    c_.MouseLimitCell(row, bar.Start(0), row, bar.End(bar.count() - 1));
    c_.MouseSetCell(row, bar.Start(0));
    pointer = c_.MouseGetCell();
  }

  while (true) {
    const int from = bar.current();
    const console::KeyOrClick in = c_.PollKeyOrClick(mouse_);
    if (in.Any()) {
      const LightBarItems::Step step = bar.Apply(in);
      if (step == LightBarItems::Step::kChosen) break;
      if (step == LightBarItems::Step::kMoved) show_move(from);
      continue;
    }
    if (!mouse_) continue;
    const console::CellPos now = c_.MouseGetCell();
    if (now.row != row || now == pointer) continue;
    if (const int way = bar.PointerMove(now.col)) {
      show_move(from);
      // The pointer stays on the item the bar moved to, at the end it came in by.
      c_.MouseSetCell(row, way > 0 ? bar.Start(bar.current()) : bar.End(bar.current()));
    }
    pointer = c_.MouseGetCell();
  }
  if (mouse_) {
    c_.MouseLimitCell(1, 1, 25, 80);
    c_.MouseHide();
  }
  return bar.chosen();
}

void Logbook::HelpChoice() {
  const int blue = Console::MakeAttr(kWhite, kLightBlue);
  Box(kBoxLook.In(kWhite, kLightBlue).At(5, 4, 14, 76));
  help_lines_.Resize(32001);
  const std::string file = settings_.home_dir + "SKLOGBK.HLP";
  console::LoadResult loaded = console::LoadTextFile(c_, file, 70, true, help_lines_);
  if (loaded.failed) {
    help_lines_.Resize(33);
    console::PrintCenteredLine(c_, 22, std::string(65, ' '));
    console::PrintCenteredLine(c_, 22, "Couldn't find " + file + ". Please check parameters.");
    c_.WaitSeconds(2);
    return;
  }
  c_.PrintAt("Use arrow keys, PgUp, PgDn to scroll and ESCape to EXIT", 22, 12, kMenuItem);
  console::ViewText(c_, help_lines_, 70, loaded.line_count, 5, 4, 14, 76, 2, blue, blue, -1, "");
  help_lines_.Resize(33);
}

bool Logbook::QuitMenu() {
  Box(MessageBar(kWhite));
  c_.WaitTicks(6);
  int choice = LightBar(kQuitMenu, 22, 28, -1, kMenuItem, kBase);
  if (choice == 2) console::StartProgram(c_, settings_, "SKMENU.EXE");
  return choice != 3;
}

void Logbook::Exit() {
  c_.Color(kLightGrey, kBlack);
  c_.Cls();
  help_lines_.Resize(0);
}

void Logbook::CatchAll(const std::exception& error) {
  c_.Color(kWhite, kBlack);
  c_.Cls();
  console::PrintCenteredLine(c_, 13, "An undetected error occurred.");
  console::PrintCenteredLine(c_, 15, "You will have to re-start SKLOGBK.EXE. ");
  console::PrintCenteredLine(c_, 16, "Please notify Bittern of the problem. ");
  if (const auto* failed = dynamic_cast<const SaveFailed*>(&error)) {
    console::PrintCenteredLine(c_, 18,
                               "Nothing was written to " + failed->file_name() + "; what it held before is unchanged.");
  } else if (const auto* unread = dynamic_cast<const ReadFailed*>(&error)) {
    console::PrintCenteredLine(c_, 18, unread->file_name() + " could not be read; it is left as it is.");
  }
  c_.WaitSeconds(2);
  Exit();
}

bool Logbook::DamagedFile(const ReadFailed& error) {
  c_.Color(kWhite, kBlack);
  c_.Cls();
  console::PrintCenteredLine(c_, 13, "An undetected error occurred.");
  console::PrintCenteredLine(c_, 15, "You will have to re-start SKLOGBK.EXE. ");
  console::PrintCenteredLine(c_, 16, "Please notify Bittern of the problem. ");
  console::PrintCenteredLine(c_, 18, error.file_name() + " could not be read; it is left as it is.");
  const std::optional<std::string> aside_name = AsideName(c_, error.path());
  console::PrintCenteredLine(c_, 20,
                             "Press Y to set it aside as " + aside_name.value_or("?") + " (nothing is deleted)");
  console::PrintCenteredLine(c_, 21, "and go on, or any other key to leave it and end.");
  c_.ShowCursor(false);
  std::string answer;
  while (answer.empty()) answer = c_.Inkey();
  if (answer != "Y" && answer != "y") {
    Exit();
    return false;
  }
  const std::optional<std::string> aside = SetAside(c_, error.path());
  if (!aside) {
    console::PrintCenteredLine(c_, 20, std::string(70, ' '));
    console::PrintCenteredLine(c_, 21, std::string(70, ' '));
    console::PrintCenteredLine(c_, 20, error.file_name() + " could not be renamed; it is left as it is.");
    c_.WaitSeconds(2);
    Exit();
    return false;
  }
  console::PrintCenteredLine(c_, 20, std::string(70, ' '));
  console::PrintCenteredLine(c_, 21, std::string(70, ' '));
  console::PrintCenteredLine(c_, 20, error.file_name() + " is now " + *aside + ".");
  c_.WaitSeconds(1);
  log_ = DayLog{};
  log_present_ = false;
  base_name_.clear();
  return true;
}

std::unique_ptr<console::Program> MakeLogbook(console::Console& console, const std::string&) {
  return std::make_unique<Logbook>(console);
}

}  // namespace skykit::logbook
