// The airport record form of SKRUNWAY's main screen, the view-or-draw prompt after a selection, and
// browsing the data base by airport number.
#include <array>
#include <string>

#include "airportdb/record_form.h"
#include "runway/browse_rules.h"
#include "runway/screen_help.h"
#include "runway/skrunway_program.h"

namespace skykit::runway {
namespace {

using console::Console;
using enum console::Colour;
namespace ascii = console::ascii;

constexpr const char* kViewPrompt = "Press <V> to VIEW Runway Graphics";
constexpr const char* kDrawPrompt = "Press <D> to DRAW Runway Graphics";

}  // namespace

void SkRunway::DrawRecordForm() {
  // Zero stands for no airport chosen. NoAirportYet tests for it, and ViewRunways and DrawRunways
  // then show a message and return.
  current_number_ = 0;
  airportdb::DrawRecordForm(c_, user_fg_, user_bg_);
}

void SkRunway::ShowRecord() { airportdb::ShowRecord(c_, current_, current_number_, user_fg_, user_bg_); }

void SkRunway::ViewOrDraw() {
  const console::HelpScope help(c_, help::kViewOrDraw);
  c_.MouseReset();
  console::PrintCentered(c_, 21, kViewPrompt, Console::MakeAttr(kCyan, kBlack));
  console::PrintCentered(c_, 22, kDrawPrompt, Console::MakeAttr(kCyan, kBlack));
  for (;;) {
    console::KeyOrClick in;
    while (!(in = c_.PollKeyOrClick(mouse_)).Any()) {}
    // Going back is tested first, so a right press reported together with a left one does not
    // start a drawing.
    if (in.right_presses > 0 || in.ascii == ascii::kEsc) return;
    if (in.left_presses > 0 || in.ascii == 'D' || in.ascii == 'd') {
      // DrawRunways clears the text screen and may switch to graphics, so the form has to be saved
      // before the call to be there again afterwards.
      screen_.SaveScreen(c_);
      DrawRunways();
      screen_.RestoreScreen(c_);
      return;
    }
    if (in.ascii == 'V' || in.ascii == 'v') {
      screen_.SaveScreen(c_);
      ViewRunways();
      screen_.RestoreScreen(c_);
      return;
    }
    c_.ErrorTone();
  }
}

void SkRunway::BrowseRecords() {
  const console::HelpScope help(c_, help::kBrowse);
  c_.PaintRect(3, 2, 8, 78, red_on_grey_);
  c_.PaintRect(9, 2, 15, 78, red_on_grey_);
  // The wrap test sees p before it is raised, so the bound is one below the count. With 5 airports
  // last is 4: p = 4 becomes 5, the final record, while p = 5 drops to 0 and shows record 1. A
  // step that takes p below zero lands on record 1 too.
  int last = files_->AirportCount() - 1;
  int p = 0;
  UserColors();
  const std::string hint = std::string("To BROWSE use  ") + '\x18' + " " + '\x19' + ",  PgUp/PgDn or ESC to QUIT";
  for (;;) {
    if (p <= 0 || p > last) p = 0;
    ++p;
    // ShowRecord, ViewRunways and DrawRunways take the airport number from this member, so it must
    // follow p before they run.
    current_number_ = p;
    if (!files_->LoadAirport(p, current_, airportdb::NamePeriods::kRemove)) return;
    ShowRecord();
    c_.MouseReset();
    console::PrintCentered(c_, 20, hint, Console::MakeAttr(kLightRed, kBlack));
    console::PrintCentered(c_, 21, kViewPrompt, white_on_black_);
    console::PrintCentered(c_, 22, kDrawPrompt, white_on_black_);
    console::KeyOrClick in;
    while (!(in = c_.PollKeyOrClick(mouse_)).Any()) {}
    c_.PrintAt("    ", 1, 73, white_on_black_);
    // p goes up by one at the top of the loop; the step skips what the key adds beyond that.
    const BrowseStep step = BrowseKey(in);
    p += step.skip;
    if (step.then == BrowseStep::Then::kQuit) return;
    if (step.then == BrowseStep::Then::kView || step.then == BrowseStep::Then::kDraw) {
      screen_.SaveScreen(c_);
      if (step.then == BrowseStep::Then::kView) {
        ViewRunways();
      } else {
        DrawRunways();
      }
      screen_.RestoreScreen(c_);
    }
  }
}

}  // namespace skykit::runway
