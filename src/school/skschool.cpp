#include "school/skschool.h"

#include <array>
#include <optional>

#include "pc/cp437.h"
#include "school/ground_school.h"
#include "school/question_test.h"

namespace skykit::school {
namespace {

using console::Console;

constexpr int kTitleAttr = 0x70;     // black on light grey
constexpr int kStatusRowAttr = 0x04; // red on black
constexpr int kChalkAttr = 0x7F;
constexpr int kBoardFrameAttr = 0x8F;
constexpr int kBoardAttr = 0x0F;

// The chalkboard, eight rows of 39 characters centred on rows 10 to 17.
constexpr std::array<std::string_view, 8> kChalkboard = {
    "┌─────────────────────────────────────┐",
    "│aero 101      4±XC=(z*Ω)/XZ     test │",
    "│  Σ=1π                 2        thur │",
    "│      Σ=MC ┬─┐       X 2             │",
    "│           ┴─┘       ───      3Ω-1Ω  │",
    "│                       4             │",
    "├─────────────────────────────────────┤",
    "└─────────────────────────────────────┘",
};

// Seven item slots: the Navaids heading also offers the Koch lessons and the navaid ident drill.
constexpr int kItemSlots = 7;

struct MenuHeading {
  const char* title;
  std::array<const char*, kItemSlots> items;
};

constexpr std::array<MenuHeading, 4> kMenu = {{
    {"Textbook",
     {"NAVIGATION PRINCIPLES", "VFR RULES/REGULATIONS", "IFR RULES/REGULATIONS", "LOADING/FUEL MANAGEMENT",
      "COMMON ABBREVIATIONS", "GLOSSARY", ""}},
    {"Testing", {"", "", "", "", "", "", ""}},
    {"Navaids",
     {"OMNI RANGING", "COMMUNICATIONS", "ATIS/NOTAMS", "MORSE CODE TXT", "MORSE CODE RND", "KOCH LESSONS",
      "NAVAID IDENTS"}},
    {"Quit", {"Main Menu", "QUIT to DOS", "", "", "", "", ""}},
}};

struct Chapter {
  int heading;
  int item;
  const char* file;
  const char* label;
};

constexpr std::array<Chapter, 9> kChapters = {{
    {1, 1, "SKTXT1.CHP", "1"},
    {1, 2, "SKTXT2.CHP", "2"},
    {1, 3, "SKTXT3.CHP", "3"},
    {1, 4, "SKTXT4.CHP", "4"},
    {1, 5, "SKTXT5.CHP", "5"},
    {1, 6, "SKTXTG.CHP", " Glossary "},
    {3, 1, "SKTXT6.CHP", "6"},
    {3, 2, "SKTXT7.CHP", "7"},
    {3, 3, "SKTXT8.CHP", "8"},
}};

}  // namespace

GroundSchool::GroundSchool(Console& console) : c_(console), line_store_(kIdleLineStore), morse_(console) {}

void GroundSchool::Main() {
  c_.Color(15, 0);
  c_.Cls();
  if (!CheckSettings()) return;
  DrawTitleScreen();
  MenuLoop();
  c_.Color(7, 0);
}

bool GroundSchool::CheckSettings() {
  auto start = console::ReadSettingsOrNameDamage(c_, console::SettingsReader::kSchool);
  if (!start) return false;
  settings_ = start->settings;
  mouse_ = start->mouse;
  return true;
}

void GroundSchool::DrawTitleScreen() {
  mouse_ = c_.MouseReset() != 0;
  c_.SetBlink(false);
  c_.DissolveClear(kTitleAttr);
  c_.Color(0, 7);
  c_.PrintAt(std::string(80, ' '), 25, 1, kStatusRowAttr);
  for (std::size_t i = 0; i < kChalkboard.size(); ++i) {
    console::PrintCentered(c_, 10 + static_cast<int>(i), pc::Cp(kChalkboard[i]), kChalkAttr);
  }
  c_.PaintRect(10, 20, 17, 58, kBoardFrameAttr);
  c_.PaintRect(11, 21, 15, 57, kBoardAttr);
  screen_.SaveScreen(c_);
  c_.ShowCursor(false);
}

void GroundSchool::BuildMenu() {
  menu_.assign(kMenu.size() + 1, {});
  for (std::size_t m = 0; m < kMenu.size(); ++m) {
    auto& column = menu_[m + 1];
    column.push_back(kMenu[m].title);
    for (const char* item : kMenu[m].items) column.push_back(item);
  }
}

void GroundSchool::MenuLoop() {
  for (;;) {
    BuildMenu();
    c_.PrintAt(std::string(80, ' '), 1, 1, Console::MakeAttr(14, 56));
    mouse_ = c_.MouseReset() != 0;
    console::MenuBarParams bar;
    bar.use_mouse = mouse_;
    bar.item_slots = kItemSlots;
    bar.prefix = " GROUND SCHOOL: ";
    bar.row_title = 1;
    bar.col_item = 1;
    bar.width = 0;
    bar.bar_attr = Console::MakeAttr(14, 56);
    bar.bar_highlight_attr = Console::MakeAttr(56, 14);
    bar.bar_hot_attr = Console::MakeAttr(31, 56);
    bar.item_attr = Console::MakeAttr(15, 56);
    bar.item_highlight_attr = Console::MakeAttr(56, 15);
    bar.item_hot_attr = Console::MakeAttr(31, 56);
    bar.frame_attr = Console::MakeAttr(14, 56);
    bar.frame_style = 1;
    bar.page = 0;
    bar.fast = 0;
    console::MenuBar(c_, bar, 4, menu_);
    c_.Color(15, 0);
    if (!Dispatch(bar.row_title, bar.col_item)) return;
  }
}

bool GroundSchool::Dispatch(int heading, int item) {
  for (const auto& chapter : kChapters) {
    if (chapter.heading == heading && chapter.item == item) {
      OpenChapter(chapter.file, chapter.label);
      screen_.RestoreScreen(c_);
      return true;
    }
  }
  if (heading == 2 && item == 0) {
    RunTest();
    DrawTitleScreen();
  } else if (heading == 3 && item == 4) {
    morse_.RunTextMode();
    screen_.RestoreScreen(c_);
  } else if (heading == 3 && item == 5) {
    morse_.RunRandomMode();
    screen_.RestoreScreen(c_);
  } else if (heading == 3 && item == 6) {
    morse_.RunKochMode(settings_.adventure_dir);
    screen_.RestoreScreen(c_);
  } else if (heading == 3 && item == 7) {
    morse_.RunIdentDrill(settings_.airport_dir);
    screen_.RestoreScreen(c_);
  } else if (heading == 4 && item == 1) {
    LeaveToMainMenu();
  } else if (heading == 4 && item == 2) {
    c_.Color(15, 0);
    c_.Cls();
    return false;
  } else if (heading == 0) {
    c_.Sound(50, 2);  // Esc: the program is left only through "Quit"
  }
  return true;
}

void GroundSchool::LeaveToMainMenu() {
  console::StartProgram(c_, settings_, "SKMENU.EXE");
  // Still here: the main menu program is missing from the home directory.
  c_.Sound(50, 2);
  DrawTitleScreen();
}

void GroundSchool::RunTest() {
  QuestionTest test(c_, settings_.home_dir, screen_);
  test.RunTest();
}

std::unique_ptr<console::Program> MakeSchool(console::Console& console, const std::string&) {
  return std::make_unique<GroundSchool>(console);
}

}  // namespace skykit::school
