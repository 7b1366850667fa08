#pragma once
// The airport search shared by SKRUNWAY and SKFIND: a typed number is looked up directly, a typed name
// is compared with the names of its letter index. What differs between the two programs is data
// (SearchConstants); what each shows on the screen meanwhile is its own (SearchScreen).
#include <string>
#include <string_view>

#include "airportdb/airportdb.h"
#include "console/console.h"

namespace skykit::airportdb {

struct SearchConstants {
  // The prompt around the search, drawn by the program; a program that asks in a form of its own
  // leaves it out.
  int field_width = 0;
  std::string prompt;
  int prompt_row = 0;
  int prompt_col = 0;
  int field_row = 0;
  int field_col = 0;
  std::string not_found_message;
  // The search itself.
  int key_length;    // N: names match on their first N typed characters, upper-cased
  bool digits_only;  // a number must be digits throughout (else bad input)
  int min_number;    // numbers outside [min, max] are refused with the error tone
  int max_number;
  bool other_is_not_found = false;  // a first character neither digit nor letter: not found (else bad+cancelled)
  bool scan_range_tone = false;     // the name scan sounds the error tone for an index entry outside 1..max_number
  NamePeriods periods = NamePeriods::kKeep;
  // A key pressed during the name scan pauses it (Esc then stops it). A program whose search runs
  // between the fields of a form leaves the keys typed ahead to the form.
  bool key_pauses_scan = true;
};

// SKRUNWAY: 20-character field, six-letter key, digits only, no range test.
extern const SearchConstants kRunwaySearch;
// SKFIND: 10-character field, four-letter key, numbers 3-9998.
extern const SearchConstants kFindSearch;

struct SearchMatch {
  int number = 0;
  std::string name;  // as loaded (full width; periods removed for SKRUNWAY)
  std::string state;
};

// What a program shows while the search runs. Every hook has a do-nothing default.
class SearchScreen {
 public:
  virtual ~SearchScreen() = default;
  // Before each letter-index entry is looked up (after the pause test).
  virtual void Scanning() {}
  // A name match; `count` from 1. `first` is the remembered first match (equal to `match` at count 1).
  virtual void Matched(int /*count*/, const SearchMatch& /*match*/, const SearchMatch& /*first*/) {}
  // The scan ended without a match (after the error tone, before the cancelled flag is set).
  virtual void NoMatches() {}
  // An airport was loaded as the search's result (number search, or the one match loaded again).
  virtual void Loaded(const AirportRecord& /*record*/) {}
};

struct SearchState {
  int airport_number = 0;  // the current airport number, 0 = none
  int match_count = 0;
  SearchMatch first;
  bool not_found = false;
  bool bad_input = false;
  bool cancelled = false;

  // The search's outcome: one airport chosen.
  bool Chosen() const { return airport_number != 0 && !not_found && !bad_input && !cancelled; }
};

// The airport number a number text stands for, typed or listed (" 24  "): its value rounded as CINT
// rounds, halves to the even neighbour.
int AirportNumberOf(std::string_view text);

// The pause-and-quit test of the scans over the letter indexes: a key waiting pauses the scan until
// the next key comes; true when that one is Esc, and the scan stops.
bool ScanStopped(console::Console& console);

// Runs the search for `text` (already trimmed; a name uses its first key_length characters, a number its
// first four) and leaves the outcome in `state` and the airport in `current`. The whole text is also
// looked up among the identifiers of IDENT.IDX (ICAO, IATA, local):
// - a digit first: an identifier ("06C", "7N7") is that airport, chosen; otherwise a number: `current`
//   loaded (not_found when absent), airport_number = the number;
// - a letter first: the airport whose identifier the text is is the first match, then the airports
//   whose names begin with the key, in letter-index order;
//   - one match: that airport loaded again, airport_number = its number;
//   - several matches: airport_number = 0, match_count > 1;
//   - none (or the scan stopped with Esc before a match): the error tone, NoMatches, cancelled; the
//     airport_number keeps the last number read from the index (0 for an empty index);
// - other first character: see SearchConstants::other_is_not_found.
// While the index is scanned a key pauses the scan; the next key resumes it, Esc stops it.
void SearchAirports(const AirportFiles& files, const SearchConstants& constants, std::string_view text,
                    SearchState& state, AirportRecord& current, SearchScreen* screen = nullptr);

}  // namespace skykit::airportdb
