#pragma once
// The airport record form: the framed window of rows 3-15 with its labels, each field of a record
// printed where it belongs at its stored width, the airport number at the top right, and the list
// of matches a name search shows below the form. SKRUNWAY's main screen and SKAIRDB's both use it.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "airportdb/airportdb.h"
#include "airportdb/search.h"
#include "console/console.h"

namespace skykit::airportdb {

struct FormPos {
  int row;
  int col;
};

// Where each field's value is printed, in field order.
inline constexpr std::array<FormPos, kFieldCount> kFormFieldPos{{
    {4, 13}, {4, 52},  {4, 71},  {5, 19},  {5, 38},  {5, 60},  {6, 17},  {6, 59},  {7, 13},  {7, 62},
    {10, 9}, {10, 52}, {11, 16}, {11, 60}, {12, 16}, {12, 59}, {13, 14}, {13, 57}, {14, 11}, {15, 23},
}};
inline constexpr FormPos kFormNumberPos{1, 73};

struct FormLabel {
  int row;
  int col;
  const char* text;
};

// An empty form of this kind over a cleared screen: the window of rows 3-15 white on light grey (its
// title colour the pilot's text colour), the labels blue on light grey, a double line across row 9
// with `divider` in its middle, three blanks where the number goes. Leaves the pilot's colours
// current and blinking off.
void DrawLabelledForm(console::Console& console, int user_fg, int user_bg, std::span<const FormLabel> labels,
                      std::string_view divider);
// The airport record form: its labels and " NAVAIDS ".
void DrawRecordForm(console::Console& console, int user_fg, int user_bg);

// Every field of `record` black on light grey (a name shortened by its periods is not padded again),
// then a blank and `number` in white on black at the top right; the pilot's colours current after.
void ShowRecord(console::Console& console, const AirportRecord& record, int number, int user_fg, int user_bg);

// The prompt of the search on its row and the text typed into its field (fill "_", the field in
// `field_attr`); trimmed of blanks and control characters, nullopt after Esc or for an empty field.
// Blanks alone get the error tone and the prompt again.
// With `on_help`, F1 calls it and the field is edited again with what was typed; without, F1 is
// one of the keys the field ignores.
std::optional<std::string> ReadSearchText(console::Console& console, const SearchConstants& constants, int field_attr,
                                          const std::function<void()>& on_help = {});

// What the pilot sees while the search runs: " Searching ", the match list on rows 21-25 from the
// second match on (its heading just above), " NO MATCHES ", and `show_record` for the airport chosen.
class MatchListScreen : public SearchScreen {
 public:
  // `heading` stands above the list (the aircraft records list registrations where airports have states).
  MatchListScreen(console::Console& console, std::function<void()> show_record,
                  std::string heading = "AIRPORT#          STATE");

  void Scanning() override;
  void Matched(int count, const SearchMatch& match, const SearchMatch& first) override;
  void NoMatches() override;
  void Loaded(const AirportRecord&) override { show_record_(); }

 private:
  console::Console& c_;
  std::function<void()> show_record_;
  std::string heading_;
  int next_row_;
  bool searching_shown_ = false;  // " Searching " stands on its row, written over by nothing since
};

}  // namespace skykit::airportdb
