// Runway entry ("DRAW"): the count, each runway's number and length, the longest-first order, the
// initial layout and the stored record; and the viewer's way in ("VIEW"), up to the diagram screen.
#include <algorithm>
#include <string>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "pc/ascii.h"
#include "runway/screen_help.h"
#include "runway/skrunway_program.h"

namespace skykit::runway {
namespace {

using console::Console;
using enum console::Colour;

// The count, direction and length fields all start in this column, on the same row as their
// prompt, so a longer prompt could run into the field.
constexpr int kFieldCol = 58;

void TrimRightInPlace(std::string& text) { text.resize(pc::text::TrimRight(text).size()); }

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
  const console::WindowParams look{
      .style = console::kDoubleFrame, .fg = kBlack, .bg = kLightGrey, .title_color = kYellow};
  console::OpenWindow(c_, look.At(8, 10, 12, 70).Titled(" Draw Graphics "));
}

std::optional<int> SkRunway::AskNumber(int row, int width) {
  c_.Locate(row, kFieldCol);
  std::string text(static_cast<std::size_t>(width), ' ');
  int length = 0;
  if (c_.EditField(text, length, console::chars::kDigits, false, black_on_grey_) == console::ascii::kEsc) {
    return std::nullopt;
  }
  double value = console::Val(text.substr(0, static_cast<std::size_t>(std::max(0, length))));
  return static_cast<int>(std::min(value, 99999.0));
}

std::optional<int> SkRunway::AskInRange(int row, int width, const char* prompt, int low, int high) {
  for (;;) {
    console::PrintCentered(c_, row, prompt, black_on_grey_);
    const auto value = AskNumber(row, width);
    if (!value || (*value >= low && *value <= high)) return value;
    c_.ErrorTone();
  }
}

void SkRunway::DrawRunways(bool after_missing_view) {
  if (NoAirportYet()) return;
  const console::HelpScope help(c_, help::kRunwayEntry);
  c_.DissolveClear(white_on_black_);
  std::string& name = current_.field(airportdb::kName);
  if (after_missing_view) {
    TrimRightInPlace(name);
    const int cyan = Console::MakeAttr(kLightCyan, kBlack);
    console::PrintCentered(c_, 3, "Since we did not find the data for this file", cyan);
    console::PrintCentered(c_, 4, "You can enter the new runway data...        ", cyan);
    console::PrintCentered(c_, 5, name + ", " + current_.state(), cyan);
  }
  OpenDrawWindow();
  console::PrintCentered(c_, 1, "Airport Runway Description Entry For " + name + ", " + current_.state(),
                         Console::MakeAttr(kLightRed, kBlack));
  console::PrintCentered(c_, 9, "Enter # of Runways available (1-7)?", black_on_grey_);
  c_.SetEditOptions("_", false, true, false, false);
  auto count = AskNumber(9, 1);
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
    const auto number = AskInRange(9, 2, "Runway # (Direction 1-36) ", 1, 36);
    if (!number) return;
    r.number = *number;
    const auto length = AskInRange(10, 5, "What is the length of this runway? ", 1, kMaxRunwayLength);
    if (!length) return;
    r.length = *length;
    console::PrintCentered(c_, 9, std::string(50, ' '), black_on_grey_);
    console::PrintCentered(c_, 10, std::string(50, ' '), black_on_grey_);
  }

  SortLongestFirst(set);
  // A runway typed in as the pack describes it (the same number and length) is laid out on its true
  // line; any other on its number's heading.
  RunwayRecord record = ReadRunways(c_, path, current_number_);
  if (auto headings = ReadTrueHeadings(record)) ApplyTrueHeadings(set, *headings);
  InitialLayout(set);
  c_.MouseReset();
  // One runway needs no arranging; two or more are moved into place on the graphics screen, scaled so
  // that the longest fits the drawing window.
  if (set.size() > 1) diagram::PlaceRunways(c_, settings_, current_number_, mouse_, set);

  record.SetCount(static_cast<int>(set.size()));
  for (std::size_t i = 0; i < set.size(); ++i) record.SetSlot(static_cast<int>(i + 1), set[i]);
  WriteRunways(c_, path, current_number_, record);
  diagram::LeaveGraphics(c_);
}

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
  TrimRightInPlace(name);
  diagram::AirportFacts facts{.number = current_number_,
                              .name = name,
                              .state = current_.state(),
                              .altitude = current_.field(airportdb::kAltitude),
                              .vor = current_.field(airportdb::kVorName),
                              .vor_freq = current_.field(airportdb::kVorFrequency),
                              .atis = current_.field(airportdb::kAtis)};
  diagram::ViewRunways(c_, settings_, facts, set);
}

}  // namespace skykit::runway
