#include "school/skschool.h"

#include <array>
#include <optional>

#include "pc/cp437.h"
#include "school/ground_school.h"
#include "school/knowledge_test.h"
#include "school/question_test.h"
#include "school/screen_help.h"

namespace skykit::school {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr int kTitleAttr = MakeAttr(kBlack, kLightGrey);
constexpr int kStatusRowAttr = MakeAttr(kRed, kBlack);
constexpr int kChalkAttr = MakeAttr(kWhite, kLightGrey);
constexpr int kBoardFrameAttr = MakeAttr(kWhite, kDarkGrey);
constexpr int kBoardAttr = MakeAttr(kWhite, kBlack);
// The menu bar's own colours (its pull-downs' items are white on the same dark grey).
constexpr int kBarAttr = MakeAttr(kYellow, kDarkGrey);

// The chalkboard, eight rows of 39 characters centred on rows 10 to 17.
constexpr std::array<std::string_view, 8> kChalkboard = {
    "┌─────────────────────────────────────┐", "│aero 101      4±XC=(z*Ω)/XZ     test │",
    "│  Σ=1π                 2        thur │", "│      Σ=MC ┬─┐       X 2             │",
    "│           ┴─┘       ───      3Ω-1Ω  │", "│                       4             │",
    "├─────────────────────────────────────┤", "└─────────────────────────────────────┘",
};

// Seven item slots: the Navaids heading also offers the Koch lessons and the navaid ident drill;
// Testing offers the numbered questions and the knowledge test.
constexpr int kItemSlots = 7;

struct MenuHeading {
  const char* title;
  std::array<const char*, kItemSlots> items;
};

constexpr std::array<MenuHeading, 4> kMenu = {{
    {"Textbook",
     {"NAVIGATION PRINCIPLES", "VFR RULES/REGULATIONS", "IFR RULES/REGULATIONS", "LOADING/FUEL MANAGEMENT",
      "COMMON ABBREVIATIONS", "GLOSSARY", ""}},
    {"Testing", {"QUESTIONS BY NUMBER", "KNOWLEDGE TEST", "", "", "", "", ""}},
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
  c_.Color(kWhite, kBlack);
  c_.Cls();
  if (!CheckSettings()) return;
  DrawTitleScreen();
  MenuLoop();
  c_.Color(kLightGrey, kBlack);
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
  c_.Color(kBlack, kLightGrey);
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
    // The menu's help while it is up; what it starts has its own, or keeps F1 (the Morse trainer).
    std::optional<console::HelpScope> help(std::in_place, c_, help::kTitleMenu);
    BuildMenu();
    c_.PrintAt(std::string(80, ' '), 1, 1, kBarAttr);
    mouse_ = c_.MouseReset() != 0;
    using console::kBlink;
    const auto [heading, item] =
        console::ChooseFromMenuBar(c_,
                                   {.use_mouse = mouse_,
                                    .item_slots = kItemSlots,
                                    .prefix = " GROUND SCHOOL: ",
                                    .width = 0,
                                    .bar_attr = kBarAttr,
                                    .bar_highlight_attr = MakeAttr(kDarkGrey + kBlink, kYellow),
                                    .bar_hot_attr = MakeAttr(kWhite + kBlink, kDarkGrey),
                                    .item_attr = MakeAttr(kWhite, kDarkGrey),
                                    .item_highlight_attr = MakeAttr(kDarkGrey + kBlink, kWhite),
                                    .item_hot_attr = MakeAttr(kWhite + kBlink, kDarkGrey),
                                    .frame_attr = kBarAttr},
                                   static_cast<int>(kMenu.size()), menu_);
    help.reset();
    c_.Color(kWhite, kBlack);
    if (!Dispatch(heading, item)) return;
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
  if (heading == 2) {
    // The title screen and the menu bar, without the pull-down, under the test's windows.
    const console::CellBuffer bar = c_.SaveRect(1, 1, 1, 80);
    screen_.RestoreScreen(c_);
    c_.RestoreRect(bar, 1, 1, 1, 80);
    if (item == 1) {
      RunTest();
    } else {
      KnowledgeTest test(c_, settings_.home_dir, settings_.adventure_dir, screen_);
      test.Run();
    }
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
    morse_.RunIdentDrill(settings_.airport_dir, settings_.simulator_dir);
    screen_.RestoreScreen(c_);
  } else if (heading == 4 && item == 1) {
    LeaveToMainMenu();
  } else if (heading == 4 && item == 2) {
    c_.Color(kWhite, kBlack);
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
