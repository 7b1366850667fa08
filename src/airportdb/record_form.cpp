#include "airportdb/record_form.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/basic/numbers.h"
#include "console/windows.h"
#include "pc/ascii.h"

namespace skykit::airportdb {
namespace {

using console::Console;
using enum console::Colour;

constexpr FormLabel kLabels[] = {
    {4, 3, "Airport:"},       {4, 45, "State:"},          {4, 60, "Altitude:"},     {5, 3, "Heading 0-360:"},
    {5, 31, "North:"},        {5, 54, "East:"},           {6, 3, "Main Scenery:"},  {6, 45, "A&SD Scenery:"},
    {7, 3, "Hazards:"},       {7, 45, "Fuel Available:"}, {10, 3, "ATIS :"},        {10, 45, "Tower:"},
    {11, 3, "VOR Name/ID :"}, {11, 45, "VOR Frequency:"}, {12, 3, "Beacon Name :"}, {12, 45, "Beacon Freq :"},
    {13, 3, "ILS Freq :"},    {13, 45, "NAV 2 Freq :"},   {14, 3, "Notes :"},       {15, 3, "Alternate Airport :"},
};

constexpr int kWhiteOnBlack = Console::MakeAttr(kWhite, kBlack);
constexpr int kListTop = 21;
constexpr int kListBottom = 25;
constexpr int kListCol = 8;

std::string ListLine(const SearchMatch& m) {
  return console::StrNumber(m.number) + "   " + std::string(pc::text::TrimRight(m.name)) + "  " +
         std::string(pc::text::TrimRight(m.state)) + "  ";
}

}  // namespace

void DrawLabelledForm(Console& c, int user_fg, int user_bg, std::span<const FormLabel> labels,
                      std::string_view divider) {
  c.Color(kWhite, kBlack);
  c.Cls();
  c.Color(user_fg, user_bg);
  console::OpenWindow(c, {.top = 3,
                          .left = 2,
                          .bottom = 15,
                          .right = 79,
                          .style = 2,
                          .fg = kWhite,
                          .bg = kLightGrey,
                          .title_color = user_fg});
  c.Color(kBlack, kLightGrey);
  c.PrintAt("   ", kFormNumberPos.row, kFormNumberPos.col, kWhiteOnBlack);
  c.PrintAt(std::string(77, '\xCD'), 9, 2, c.CurrentAttr());
  console::PrintCentered(c, 9, divider, Console::MakeAttr(kBlack, kLightGrey));
  for (const auto& l : labels) c.PrintAt(l.text, l.row, l.col, c.CurrentAttr());
  c.Color(user_fg, user_bg);
  c.SetBlink(false);
  c.PaintRect(3, 2, 15, 78, Console::MakeAttr(kBlue, kLightGrey));
}

void DrawRecordForm(Console& c, int user_fg, int user_bg) {
  DrawLabelledForm(c, user_fg, user_bg, kLabels, " NAVAIDS ");
}

void ShowRecord(Console& c, const AirportRecord& record, int number, int user_fg, int user_bg) {
  c.Color(kBlack, kLightGrey);
  for (int i = 0; i < kFieldCount; ++i) {
    const auto& pos = kFormFieldPos[static_cast<std::size_t>(i)];
    // A name without its periods is shown at its shortened length, not padded again: what stood in the
    // field's last cells before stays there.
    c.PrintAt(record.fields[static_cast<std::size_t>(i)], pos.row, pos.col, c.CurrentAttr());
  }
  c.PrintAt(" " + std::to_string(number), kFormNumberPos.row, kFormNumberPos.col, kWhiteOnBlack);
  c.Color(user_fg, user_bg);
}

std::optional<std::string> ReadSearchText(Console& c, const SearchConstants& k, int field_attr,
                                          const std::function<void()>& on_help) {
  std::string text(static_cast<std::size_t>(k.field_width), ' ');
  int length = 0;
  for (;;) {
    c.Color(kWhite, kBlack);
    c.PrintAt(std::string(14, ' '), k.prompt_row, k.field_col - 1, kWhiteOnBlack);
    c.PrintAt(k.prompt, k.prompt_row, k.prompt_col, kWhiteOnBlack);
    c.SetEditOptions("_", static_cast<bool>(on_help), false, true, true);
    c.Locate(k.field_row, k.field_col);
    const int exit_code = c.EditField(text, length, console::chars::kAny, false, field_attr);
    if (on_help && exit_code == console::ExitKey(console::scan::F(1))) {
      on_help();
      continue;
    }
    if (on_help && exit_code != console::ascii::kEsc && exit_code != console::ascii::kEnter) continue;
    std::string typed = text.substr(0, static_cast<std::size_t>(std::max(0, length)));
    Console::TrimControl(typed, 3);
    if (exit_code == console::ascii::kEsc || length <= 0) return std::nullopt;
    if (typed.empty()) {  // only blanks typed: the tone and a new prompt
      c.ErrorTone();
      text.assign(static_cast<std::size_t>(k.field_width), ' ');
      length = 0;
      continue;
    }
    return typed;
  }
}

MatchListScreen::MatchListScreen(Console& console, std::function<void()> show_record, std::string heading)
    : c_(console), show_record_(std::move(show_record)), heading_(std::move(heading)), next_row_(kListTop) {}

// Written for every index record, over the list's second line once the list is up. Cells that hold
// it already are not written again (nothing else writes during the scan but the list), though the
// scan is no less busy for it.
void MatchListScreen::Scanning() {
  c_.machine().NoteActivity();
  if (searching_shown_) return;
  console::PrintCentered(c_, 22, " Searching ", kWhiteOnBlack);
  searching_shown_ = true;
}

void MatchListScreen::Matched(int count, const SearchMatch& match, const SearchMatch& first) {
  if (count < 2) return;
  searching_shown_ = false;
  if (count == 2) {
    for (int row = kListTop; row <= kListBottom; ++row) c_.PrintAt(std::string(80, ' '), row, 1, kWhiteOnBlack);
    // The heading sits just above the list area so that the five list rows hold matches.
    c_.PrintAt(heading_, kListTop - 1, kListCol, kWhiteOnBlack);
    c_.PrintAt(console::StrNumber(first.number) + "   " + first.name + "  " + first.state + "   ", kListTop, kListCol,
               kWhiteOnBlack);
    c_.PrintAt(ListLine(match), kListTop + 1, kListCol, kWhiteOnBlack);
    next_row_ = kListTop + 2;
    return;
  }
  if (next_row_ > kListBottom) next_row_ = kListTop;
  // A wrapped line replaces what stood there, whatever its length.
  c_.PrintAt(std::string(80, ' '), next_row_, 1, kWhiteOnBlack);
  c_.PrintAt(ListLine(match), next_row_, kListCol, kWhiteOnBlack);
  ++next_row_;
}

void MatchListScreen::NoMatches() {
  console::PrintCentered(c_, 22, " NO MATCHES ", kWhiteOnBlack);
  c_.WaitTicks(9);
}

}  // namespace skykit::airportdb
