// Runway entry ("DRAW"): the count, each runway's number and length, the longest-first order, the
// initial layout and the stored record; and the viewer's way in ("VIEW"), up to the diagram screen.
#include <algorithm>
#include <string>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "runway/skrunway_program.h"

namespace skykit::runway {
namespace {

using console::Console;

// The count, direction and length fields all start in this column, on the same row as their
// prompt, so a longer prompt could run into the field.
constexpr int kFieldCol = 58;

// Works on the caller's string. Both callers pass a reference to the name inside current_, so the
// loaded record itself keeps the shortened name.
void TrimRightInPlace(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

// Returns true when the caller must stop, after showing the message for a second. Number 0 stands
// for no selection.
bool SkRunway::NoAirportYet() {
  if (current_number_ != 0) return false;
  ClearMessageRows();
  console::PrintCentered(c_, 20, "You must first select an airport...", message_attr_);
  c_.WaitSeconds(1);
  return true;
}

void SkRunway::OpenDrawWindow() {
  console::WindowParams w;
  w.top = 8;
  w.left = 10;
  w.bottom = 12;
  w.right = 70;
  w.style = 2;
  w.fg = 0;
  w.bg = 7;
  w.explode = 0;
  w.shadow = 0;
  w.title_color = 14;
  w.title = " Draw Graphics ";
  console::OpenWindow(c_, w);
}

// Returns nothing only for Esc; range checks are left to the caller, since each field has its own
// limits.
std::optional<int> SkRunway::AskNumber(int row, int width) {
  c_.Locate(row, kFieldCol);
  std::string text(static_cast<std::size_t>(width), ' ');
  int length = 0;
  if (c_.EditField(text, length, 0x02, false, black_on_grey_) == 27) return std::nullopt;
  // A negative length cast to size_t would turn into a huge count and take in the whole field, so
  // it is raised to 0 first.
  double value = console::Val(text.substr(0, static_cast<std::size_t>(std::max(0, length))));
  // The cap keeps a large value convertible to int, and 99999 is still above every upper limit
  // tested by the callers (7, 36 and 32767), so it is refused there.
  return static_cast<int>(std::min(value, 99999.0));
}

// Collects all runways in memory, arranges them and only then stores them, so Esc at any question
// leaves the airport's stored record as it was. With after_missing_view set, it first explains why
// the entry has opened in place of the view.
void SkRunway::DrawRunways(bool after_missing_view) {
  if (NoAirportYet()) return;
  c_.DissolveClear(white_on_black_);
  std::string& name = current_.field(airportdb::kName);
  if (after_missing_view) {
    TrimRightInPlace(name);
    int cyan = Console::MakeAttr(11, 0);
    console::PrintCentered(c_, 3, "Since we did not find the data for this file", cyan);
    console::PrintCentered(c_, 4, "You can enter the new runway data...        ", cyan);
    console::PrintCentered(c_, 5, name + ", " + current_.state(), cyan);
  }
  OpenDrawWindow();
  console::PrintCentered(c_, 1, "Airport Runway Description Entry For " + name + ", " + current_.state(),
                         Console::MakeAttr(12, 0));
  console::PrintCentered(c_, 9, "Enter # of Runways available (1-7)?", black_on_grey_);
  c_.SetEditOptions("_", false, true, false, false);
  auto count = AskNumber(9, 1);
  // An unusable count ends the entry, whereas a bad direction or length is asked for again. The
  // test for an empty result must come first, before the value is read.
  if (!count || *count < 1 || *count > kMaxRunways) {
    c_.ErrorTone();
    return;
  }
  const std::string path = RunwayFilePath();
  // Opening creates the file when it is missing; nothing is written before the entry is complete.
  console::RandomFile runway_file(c_, path, kRunwayRecordLength);
  OpenDrawWindow();

  RunwaySet set(static_cast<std::size_t>(*count));
  for (int i = 1; i <= *count; ++i) {
    Runway& r = set[static_cast<std::size_t>(i - 1)];
    console::PrintCentered(c_, 8, " Runway # " + console::StrNumber(i), black_on_grey_);
    for (;;) {
      console::PrintCentered(c_, 9, "Runway # (Direction 1-36) ", black_on_grey_);
      auto number = AskNumber(9, 2);
      if (!number) return;
      if (*number >= 1 && *number <= 36) {
        r.number = *number;
        break;
      }
      c_.ErrorTone();
    }
    for (;;) {
      console::PrintCentered(c_, 10, "What is the length of this runway? ", black_on_grey_);
      auto length = AskNumber(10, 5);
      if (!length) return;
      // The record keeps the length as a two-byte signed integer, which is where the upper limit
      // of 32767 comes from.
      if (*length >= 1 && *length <= kMaxRunwayLength) {
        r.length = *length;
        break;
      }
      c_.ErrorTone();
    }
    // Blanks both prompts, or the length question would still stand on row 10 while the next
    // runway's direction is being asked.
    console::PrintCentered(c_, 9, std::string(50, ' '), black_on_grey_);
    console::PrintCentered(c_, 10, std::string(50, ' '), black_on_grey_);
  }

  // Sorting comes first because the layout offsets and the slot numbers both follow the order of
  // the set; the longest runway ends up in slot 1.
  SortLongestFirst(set);
  InitialLayout(set);
  c_.MouseReset();
  // One runway needs no arranging; two or more are moved into place on the graphics screen, scaled so
  // that the longest fits the drawing window.
  if (set.size() > 1) diagram::PlaceRunways(c_, settings_, current_number_, mouse_, set);

  // Starts from the stored record and overwrites only the count and the used slots. If four
  // runways are replaced by two, slots 3 and 4 keep their old bytes, but RunwaysOf stops at the
  // new count and ignores them.
  RunwayRecord record = ReadRunways(c_, path, current_number_);
  record.SetCount(static_cast<int>(set.size()));
  for (std::size_t i = 0; i < set.size(); ++i) record.SetSlot(static_cast<int>(i + 1), set[i]);
  WriteRunways(c_, path, current_number_, record);
  diagram::LeaveGraphics(c_);
}

// Shows the stored diagram, or goes over to the entry when the record has no valid count. After
// that entry it returns without showing the new diagram.
void SkRunway::ViewRunways() {
  if (NoAirportYet()) return;
  c_.Cls();
  c_.Locate(1, 1);
  RunwayRecord record = ReadRunways(c_, RunwayFilePath(), current_number_);
  if (!record.HasDiagram()) {
    c_.Print(" No Runway DATA Available!  Go run the Entry Routine.", false);
    DrawRunways(true);
    return;
  }
  RunwaySet set = RunwaysOf(record);
  std::string& name = current_.field(airportdb::kName);
  // Trimmed before the facts are put together, so that the diagram screen gets the name without
  // its padding.
  TrimRightInPlace(name);
  diagram::AirportFacts facts{current_number_,
                              name,
                              current_.state(),
                              current_.field(airportdb::kAltitude),
                              current_.field(airportdb::kVorName),
                              current_.field(airportdb::kVorFrequency),
                              current_.field(airportdb::kAtis)};
  diagram::ViewRunways(c_, settings_, facts, set);
}

}  // namespace skykit::runway
