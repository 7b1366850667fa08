// SKRUNWAY's frame: start-up, the main screen with its menu bar, the dispatch, the help panels, the
// hand-overs to the other programs of the suite and the catch-all error screen.
#include <exception>

#include "console/menubar.h"
#include "pc/graphics.h"
#include "runway/diagram/diagram.h"
#include "runway/screen_help.h"
#include "runway/skrunway.h"
#include "runway/skrunway_program.h"

namespace skykit::runway {
namespace {

using console::Console;
using enum console::Colour;

// Rebuilt before every call of the menu bar, as the bar may leave its marks in the table.
console::MenuTable MainMenu() {
  return {
      {""},
      {"View Runways", "Select Airport", "Browse Records"},
      {"Help"},
      {"Quit", "SKYKIT Main Menu", "Airport Records", "Flight Planner", "DOS"},
  };
}

constexpr const char* kHelpLines[] = {
    "The SKYKIT airport directory contains the information to ",
    "position the runways by NUMBER (direction) and by NUMBER ",
    "of actual runways for each airport. You can select an    ",
    "airport and then ADD or move the runways into a visual   ",
    "graphic similar to a pilot's AIRPORT/FBO directory.      ",
};

}  // namespace

SkRunway::SkRunway(Console& console)
    : c_(console),
      black_on_grey_(Console::MakeAttr(kBlack, kLightGrey)),
      red_on_grey_(Console::MakeAttr(kRed, kLightGrey)),
      yellow_on_grey_(Console::MakeAttr(kYellow, kLightGrey)),
      white_on_black_(Console::MakeAttr(kWhite, kBlack)),
      message_attr_(black_on_grey_) {}

void SkRunway::Main() {
  // Unexpected run-time errors end here. Chaining and the machine's own halts are not std::exceptions
  // and pass through.
  try {
    auto start = console::ReadSettings(c_, console::SettingsReader::kRunway, black_on_grey_);
    if (!start) return;
    settings_ = start->settings;
    mouse_ = start->mouse;
    user_fg_ = settings_.text_color;
    user_bg_ = settings_.background_color;
    files_.emplace(c_, settings_.airport_dir);
    RunMainLoop();
    c_.Color(7, 0);
    c_.Cls();
  } catch (const console::RunTimeError&) {
    ShowErrorScreen();
  } catch (const std::exception&) {
    ShowErrorScreen();
  }
}

void SkRunway::ClearMessageRows() {
  for (int row = 18; row <= 23; ++row) c_.PrintAt(std::string(80, ' '), row, 1, white_on_black_);
}

void SkRunway::RunMainLoop() {
  using enum console::Colour;
  const int bar_colours = Console::MakeAttr(kBlack, kWhite);
  const int highlight = Console::MakeAttr(kWhite, kBlack);
  const console::HelpScope help(c_, help::kMainMenu);
  for (;;) {  // outer pass: the main screen from scratch
    c_.Color(kWhite, kBlack);
    c_.Cls();
    mouse_ = c_.MouseReset() != 0;
    c_.SetBlink(true);
    DrawRecordForm();
    message_attr_ = red_on_grey_;
    screen_.SaveScreen(c_);
    bool redraw = false;
    while (!redraw) {  // inner pass: the saved screen stays
      c_.SetBlink(false);
      ClearMessageRows();
      message_attr_ = Console::MakeAttr(kWhite, kLightGrey);
      console::MenuTable menu = MainMenu();
      c_.PrintAt(std::string(80, ' '), 1, 1, bar_colours);
      c_.MouseReset();
      const auto [title, item] = console::ChooseFromMenuBar(c_,
                                                            {.use_mouse = mouse_,
                                                             .item_slots = 4,
                                                             .prefix = " RUNWAY DATA:     ",
                                                             .bar_attr = bar_colours,
                                                             .bar_highlight_attr = highlight,
                                                             .bar_hot_attr = bar_colours,
                                                             .item_attr = bar_colours,
                                                             .item_highlight_attr = highlight,
                                                             .item_hot_attr = bar_colours,
                                                             .frame_attr = bar_colours},
                                                            menu);
      if (title == 1 && item == 1) {
        ClearMessageRows();
        screen_.RestoreScreen(c_);
        if (SelectAirport()) ViewOrDraw();
        c_.MouseHide();
      } else if (title == 1 && item == 2) {
        ClearMessageRows();
        screen_.RestoreScreen(c_);
        BrowseRecords();
      } else if (title == 2) {
        ShowHelpPanels();
        redraw = true;
      } else if (title == 3 && item >= 1 && item <= 3) {
        static constexpr const char* kPrograms[] = {"SKMENU.EXE", "SKAIRDB.EXE", "SKPLAN.EXE"};
        console::StartProgram(c_, settings_, kPrograms[item - 1]);
        redraw = true;  // the program file is missing: the main screen again
      } else if (title == 3 && item == 4) {
        return;
      }
    }
  }
}

void SkRunway::ShowHelpPanels() {
  // The two panels stand in one place in one frame over the dim shadow, each in its own colours.
  const console::WindowParams panel =
      console::WindowParams{.style = console::kDoubleFrame, .shadow = console::kDimShadowLeft}.At(8, 8, 13, 72);
  console::OpenWindow(c_, panel.In(kWhite, kLightRed, kYellow).Titled(settings_.first_name + ", please note..."));
  int row = 9;
  for (const char* line : kHelpLines) console::PrintCentered(c_, row++, line, Console::MakeAttr(kWhite, kLightRed));
  console::PrintCentered(c_, 24, "Press any key", white_on_black_);
  console::WaitAnyKey(c_);

  console::OpenWindow(c_, panel.In(kWhite, kLightBlue, kWhite).Titled(" And, " + settings_.first_name + " ..."));
  const int blue = Console::MakeAttr(kWhite, kLightBlue);
  console::PrintCentered(c_, 9, "...if a MOUSE is active you can use it to move your ", blue);
  console::PrintCentered(c_, 10, "    runways into position instead of keystrokes.   ", blue);
  console::PrintCentered(c_, 12, "SKYKIT", blue);
  console::PrintCentered(c_, 24, " Press any key ", white_on_black_);
  console::WaitAnyKey(c_);
}

void SkRunway::ShowErrorScreen() {
  // Over whatever is on the text screen, which may tell the pilot what went wrong; from a diagram the
  // text screen comes back first, or the three lines would never be seen. The text screen's scrolling
  // stops above row 25 already.
  if (c_.machine().graphics.mode() != pc::VideoMode::kText80x25) diagram::LeaveGraphics(c_);
  c_.Color(kWhite, kBlack);
  console::PrintCentered(c_, 10, "An Undetected error occurred.", white_on_black_);
  console::PrintCentered(c_, 11, "Run SKRUNWAY again and try to duplicate the error.", white_on_black_);
  console::PrintCentered(c_, 12, "Then, contact Bittern to help resolve the problem.", white_on_black_);
}

std::unique_ptr<console::Program> MakeRunway(console::Console& console, const std::string&) {
  return std::make_unique<SkRunway>(console);
}

}  // namespace skykit::runway
