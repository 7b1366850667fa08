#pragma once
// The frame of the suite's later programs (SKCALC, SKMODES, SKMEMMGR ...): their colours and menu
// bar, F1 help from a help text kept as data beside each program, the status row, and the Quit menu.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/menubar.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/windows.h"
#include "pc/ascii.h"

namespace skykit::console {

// The frame's attributes: the menu bar and status row black on light grey, the highlight white on
// blue, hot letters red; windows black on light grey with their values in blue; fields white on blue;
// refusals white on red.
namespace frame {
inline constexpr int kBar = MakeAttr(Colour::kBlack, Colour::kLightGrey);
inline constexpr int kBarHighlight = MakeAttr(Colour::kWhite, Colour::kBlue);
inline constexpr int kBarHot = MakeAttr(Colour::kRed, Colour::kLightGrey);
inline constexpr int kWindow = MakeAttr(Colour::kBlack, Colour::kLightGrey);
inline constexpr int kValue = MakeAttr(Colour::kBlue, Colour::kLightGrey);
inline constexpr int kField = MakeAttr(Colour::kWhite, Colour::kBlue);
inline constexpr int kRefusal = MakeAttr(Colour::kWhite, Colour::kRed);

// The frame's windows: a double border and a dim shadow to the right and below; black on light grey
// with the title in blue, questions white on blue with the title in yellow, refusals white on red.
inline const WindowParams kWindowLook{.style = kDoubleFrame,
                                      .fg = Colour::kBlack,
                                      .bg = Colour::kLightGrey,
                                      .shadow = kDimShadowRight,
                                      .title_color = Colour::kBlue};
inline const WindowParams kQuestionLook = kWindowLook.In(Colour::kWhite, Colour::kBlue, Colour::kYellow);
inline const WindowParams kRefusalLook = kWindowLook.In(Colour::kWhite, Colour::kRed);
}  // namespace frame

// The window round a frame program's name on its first screen: the frame's look in yellow on the
// pilot's own background.
inline WindowParams NameWindowLook(const SuiteSettings& settings) {
  return frame::kWindowLook.In(Colour::kYellow, settings.background_color);
}

// A window of the frame, by default in its own look: interior top..bottom, left..right, the title
// with a blank added on either side; an empty title leaves the window untitled.
void OpenFrameWindow(Console& console, int top, int left, int bottom, int right, std::string_view title,
                     const WindowParams& look = frame::kWindowLook);

// The backdrop a frame program draws its screen on: blinking off, the page cleared in the pilot's
// own colours from PARM.OVL, the cursor hidden.
void ClearFrameScreen(Console& console, const SuiteSettings& settings);

// A menu bar in the frame's colours, single frame, with F1 asking for help.
MenuBarParams FrameMenuBar(std::string prefix, int item_slots, bool use_mouse);

// The items of every Quit pull-down.
inline constexpr int kQuitMainMenu = 1;  // "SKYKIT Main Menu"
inline constexpr int kQuitDos = 2;       // "DOS"
// Does what the Quit pull-down's item says: SKMENU is started (when it is missing the error tone
// sounds and the caller carries on), or the screen is cleared for DOS. True when the program is to
// end (DOS).
bool Quit(Console& console, const SuiteSettings& settings, int item);

// The start of a later program (and of SKMENU): the console it runs on, PARM.OVL's settings read as
// `reader` reads them (SKSCHOOL's way unless said), and whether a mouse was found.
class FrameProgram : public Program {
 protected:
  explicit FrameProgram(Console& console) : c_(console) {}
  // False when PARM.OVL is missing or damaged: the screen then says so and the program ends.
  bool StartUp(SettingsReader reader = SettingsReader::kSchool);

  Console& c_;
  SuiteSettings settings_;
  bool mouse_ = false;
};

// Polls until a key arrives (or, with the mouse, a button is pressed).
KeyOrClick WaitForKeyOrClick(Console& console, bool use_mouse = false);

// A help already cut into lines (UTF-8 source text, at most kHelpWidth characters a line).
struct HelpText {
  std::string_view title;  // shown in the frame, e.g. "Mode list"
  std::span<const std::string_view> lines;
};

inline constexpr int kHelpWidth = 72;  // the window with its frame then spans 76 columns
inline constexpr int kHelpRows = 18;

// For a static_assert beside a program's help texts: every line of each fits the window (bytes of
// UTF-8 counted, so a line with non-ASCII characters is held to less).
constexpr bool FitsHelpWindow(std::initializer_list<std::string_view> texts) {
  for (std::string_view text : texts) {
    while (!text.empty()) {
      if (pc::text::TakeLine(text).size() > static_cast<std::size_t>(kHelpWidth)) return false;
    }
  }
  return true;
}

// Shows the help over the current screen in the text viewer's scrolling window, titled
// " Help: TITLE (Esc returns) ", and returns on Esc with the screen put back exactly as it was. Lines
// longer than kHelpWidth are cut; more than kHelpRows scroll.
void ShowHelp(Console& console, const HelpText& help);
// The same for a help kept as one text (UTF-8 source), cut into its lines.
void ShowHelp(Console& console, const ScreenHelp& help);

// The frame's menu bar run until the pilot chooses or leaves it: F1 shows `help` over the screen and
// brings the bar back. Returns the bar's parameters with the choice in row_title and col_item.
MenuBarParams RunFrameMenuBar(Console& console, const MenuBarParams& bar, const MenuTable& menu,
                              const ScreenHelp& help);

inline constexpr int kStatusRow = 25;
// Row 25 across the screen: the text (UTF-8 source) after one blank, padded with blanks.
void ShowStatusRow(Console& console, std::string_view text, int attr);

}  // namespace skykit::console
