#include "suite/skmenu.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/menubar.h"
#include "console/program_frame.h"
#include "console/settings.h"
#include "console/windows.h"
#include "pc/cp437.h"
#include "suite/skmenu_help.h"

namespace skykit::suite {
namespace {

using console::Console;

struct MenuEntry {
  const char* item;
  const char* file;
  const char* what;
};

constexpr std::array<MenuEntry, 6> kPrograms = {{
    {"Runway Diagrams", "SKRUNWAY.EXE", "Airport records, runway diagrams and printouts"},
    {"Facility Locator", "SKFIND.EXE", "Start the simulator at an airport of your choice"},
    {"Pilot's Log Book", "SKLOGBK.EXE", "Your flights, totals, calendar and flight pages"},
    {"Ground School", "SKSCHOOL.EXE", "Textbook chapters, tests and the Morse trainer"},
    {"Flight Planner", "SKPLAN.EXE", "Routes, navigation log, flight and logbook entry"},
    {"Pilot Calculator", "SKCALC.EXE", "Wind triangle, airspeed, time, fuel, conversions"},
}};
// The Files title: what the installer's last screen and the version warning point the pilot to.
// Setup & Utilities is the installer itself (install again, or SK-PREP an old tree); the settings
// module SKUTIL has its own entry.
constexpr std::array<MenuEntry, 6> kFiles = {{
    {"Setup & Utilities", "SKSETUP.EXE", "Install again, or remove an old tree (SK-PREP)"},
    {"SKUTIL Utilities", "SKUTIL.EXE", ""},
    {"Airport Records", "SKAIRDB.EXE", ""},
    {"Aircraft Records", "SKACFTDB.EXE", ""},
    {"Mode Management", "SKMODES.EXE", ""},
    {"Memory Manager", "SKMEMMGR.EXE", ""},
}};
enum Title { kProgramsTitle = 1, kFilesTitle = 2, kQuitTitle = 3 };

class SkMenu : public console::FrameProgram {
 public:
  explicit SkMenu(Console& c) : FrameProgram(c) {}

  void Main() override {
    if (!StartUp(console::SettingsReader::kRunway)) return;
    console::MenuTable menu = {{""}, {"Programs"}, {"Files"}, {"Quit", "DOS"}};
    for (const auto& p : kPrograms) menu[kProgramsTitle].push_back(p.item);
    for (const auto& f : kFiles) menu[kFilesTitle].push_back(f.item);
    // The bar, its items and frame in the bar's own black on light grey; the choice white on blue.
    using enum console::Colour;
    const int chosen = Console::MakeAttr(kWhite, kBlue);
    const int hot = Console::MakeAttr(kRed, kLightGrey);
    const console::HelpScope help(c_, help::kSkMenu);
    for (;;) {
      DrawScreen();
      const auto [title, item] =
          console::ChooseFromMenuBar(c_,
                                     {.use_mouse = mouse_,
                                      .item_slots = static_cast<int>(std::max(kPrograms.size(), kFiles.size())),
                                      .prefix = " SKYKIT: ",
                                      .bar_highlight_attr = chosen,
                                      .bar_hot_attr = hot,
                                      .item_highlight_attr = chosen,
                                      .item_hot_attr = hot},
                                     menu);
      if ((title == kProgramsTitle || title == kFilesTitle) && item >= 1) {
        const auto entry = static_cast<std::size_t>(item - 1);
        console::StartProgram(c_, settings_, title == kProgramsTitle ? kPrograms[entry].file : kFiles[entry].file);
        c_.ErrorTone();  // the program file is missing: stay in the menu
      } else if (title == kQuitTitle && item == 1) {
        c_.Color(kLightGrey, kBlack);
        c_.Cls();
        c_.ShowCursor(true);
        return;
      }
    }
  }

 private:
  void DrawScreen() {
    console::ClearFrameScreen(c_, settings_);
    using enum console::Colour;
    int user = Console::MakeAttr(settings_.text_color, settings_.background_color);
    constexpr int w_left = 31, w_right = 77;
    // Right of the Programs pull-down, so an open menu leaves the title readable.
    OpenWindow(c_, console::NameWindowLook(settings_).At(4, w_left, 7, w_right));
    int title = Console::MakeAttr(kYellow, settings_.background_color);
    auto centred = [&](int row, const std::string& text, int attr) {
      int width = w_right - w_left + 1;
      c_.PrintAt(text, row, w_left + std::max(0, (width - static_cast<int>(text.size())) / 2), attr);
    };
    centred(5, "S K Y K I T", title);
    centred(6, "Companion programs for flight simulator pilots", user);
    if (!settings_.first_name.empty()) centred(7, "Welcome aboard, " + settings_.first_name + "!", user);
    // Rows 10 to 22, every other one: the programs, then the installer.
    int row = 10;
    for (const MenuEntry& p :
         {kPrograms[0], kPrograms[1], kPrograms[2], kPrograms[3], kPrograms[4], kPrograms[5], kFiles[0]}) {
      c_.PrintAt(p.item, row, 12, Console::MakeAttr(kWhite, settings_.background_color));
      c_.PrintAt(p.what, row, 31, user);
      row += 2;
    }
    std::string hint = pc::Cp("Choose with \u2190 \u2192 \u2191 \u2193 and Enter, or the mouse.  Esc closes a menu.");
    console::PrintCentered(c_, 24, hint, Console::MakeAttr(kBlack, kLightGrey));
  }
};

}  // namespace

std::unique_ptr<console::Program> MakeSkMenu(Console& console, const std::string&) {
  return std::make_unique<SkMenu>(console);
}

}  // namespace skykit::suite
