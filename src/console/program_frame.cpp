/*
 * Draws the screen parts the suite's programs share, such as help windows, the status row and
 * titled windows, and handles starting up and quitting. Help text is converted, cut and padded
 * into a LineStore, which ViewText shows in a centred window. RunFrameMenuBar joins the menu to
 * the help: it shows the menu again after each F1 until a choice or a cancel comes back.
 */
#include "console/program_frame.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "console/textview.h"
#include "console/windows.h"
#include "pc/cp437.h"

namespace skykit::console {

void ShowHelp(Console& console, const HelpText& help) {
  using enum Colour;
  std::vector<std::string> lines;
  int width = 1;
  for (std::string_view text : help.lines) {
    std::string line = pc::Cp(text);
    // The cut and the width are taken after the conversion by pc::Cp, so they count the characters
    // shown and not the source bytes.
    line.resize(std::min(line.size(), static_cast<std::size_t>(kHelpWidth)));
    width = std::max(width, static_cast<int>(line.size()));
    lines.push_back(std::move(line));
  }
  const int count = static_cast<int>(lines.size());
  // The store holds lines of one fixed width, so each is padded to it below. Empty help still gets
  // room for one line.
  LineStore store(std::max(count, 1) * width);
  for (int k = 1; k <= count; ++k) {
    std::string& line = lines[static_cast<std::size_t>(k - 1)];
    line.resize(static_cast<std::size_t>(width), ' ');
    store.PutLine(k, line);
  }
  const std::string title = " Help: " + std::string(help.title) + " (Esc returns) ";
  // The interior keeps a blank column each side of the text, and is wide enough for the frame to
  // hold the title in its brackets.
  const int inner = std::max(width + 2, static_cast<int>(title.size()) + 4);
  const int rows = std::clamp(count, 1, kHelpRows);
  const int top = (pc::kRows - rows) / 2 + 1;
  // Centres the window: on 80 columns, an inner width of 60 gives columns 11 to 70.
  const int left = (pc::kColumns - inner) / 2 + 1;
  // No shadow: the viewer puts back the rectangle under the window and its frame, which is then all
  // the help ever drew.
  ViewText(console, store, width, count, top, left, top + rows - 1, left + inner - 1, 2, MakeAttr(kWhite, kCyan),
           MakeAttr(kBlack, kCyan), kYellow, title, 0);
}

void ShowHelp(Console& console, const ScreenHelp& help) {
  const std::vector<std::string_view> lines = pc::text::SplitLines(help.text);
  ShowHelp(console, HelpText{.title = help.title, .lines = lines});
}

void ShowStatusRow(Console& console, std::string_view text, int attr) {
  std::string line = " " + pc::Cp(text);
  // Filling the whole row wipes whatever a longer text left there; text beyond the last column is
  // cut.
  line.resize(pc::kColumns, ' ');
  console.PrintAt(line, kStatusRow, 1, attr);
}

void OpenFrameWindow(Console& console, int top, int left, int bottom, int right, std::string_view title,
                     const WindowParams& look) {
  WindowParams placed = look.At(top, left, bottom, right);
  // An empty title skips Titled, which would otherwise be given two blanks to show.
  OpenWindow(console, title.empty() ? std::move(placed) : placed.Titled(" " + std::string(title) + " "));
}

void ClearFrameScreen(Console& console, const SuiteSettings& settings) {
  console.SetBlink(false);
  console.Color(settings.text_color, settings.background_color);
  console.Cls();
  console.ShowCursor(false);
}

// F1 is switched on here, so a menu run with these settings can return kMenuHelpRequested;
// RunFrameMenuBar deals with that.
MenuBarParams FrameMenuBar(std::string prefix, int item_slots, bool use_mouse) {
  return {.use_mouse = use_mouse,
          .item_slots = item_slots,
          .prefix = std::move(prefix),
          .bar_attr = frame::kBar,
          .bar_highlight_attr = frame::kBarHighlight,
          .bar_hot_attr = frame::kBarHot,
          .item_attr = frame::kBar,
          .item_highlight_attr = frame::kBarHighlight,
          .item_hot_attr = frame::kBarHot,
          .frame_attr = frame::kBar,
          .help_on_f1 = true};
}

bool Quit(Console& console, const SuiteSettings& settings, int item) {
  if (item == kQuitMainMenu) {
    StartProgram(console, settings, "SKMENU.EXE");
    console.ErrorTone();  // still here: SKMENU.EXE is missing
    return false;
  }
  // True is returned only for the quit to DOS, once the screen is cleared and the cursor is back.
  // Any other item changes nothing.
  if (item != kQuitDos) return false;
  console.Color(Colour::kLightGrey, Colour::kBlack);
  console.Cls();
  console.ShowCursor(true);
  return true;
}

bool FrameProgram::StartUp(SettingsReader reader) {
  auto start = ReadSettingsOrNameDamage(c_, reader);
  // On failure settings_ and mouse_ keep their former values.
  if (!start) return false;
  settings_ = start->settings;
  mouse_ = start->mouse;
  return true;
}

KeyOrClick WaitForKeyOrClick(Console& console, bool use_mouse) {
  for (;;) {
    const KeyOrClick input = console.PollKeyOrClick(use_mouse);
    if (input.Any()) return input;
  }
}

MenuBarParams RunFrameMenuBar(Console& console, const MenuBarParams& bar, const MenuTable& menu,
                              const ScreenHelp& help) {
  for (;;) {
    // Each round needs a fresh copy, because MenuBar writes its result over the bar's position:
    // after F1, row_title is -1 and col_item a title number, which would misplace the next bar.
    MenuBarParams shown = bar;
    MenuBar(console, shown, menu);
    if (shown.row_title != kMenuHelpRequested) return shown;
    ShowHelp(console, help);
  }
}

}  // namespace skykit::console
