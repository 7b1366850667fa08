#include "airportdb/search.h"

#include <limits>

#include "airportdb/name_index.h"
#include "console/basic/numbers.h"
#include "pc/ascii.h"

namespace skykit::airportdb {

const SearchConstants kRunwaySearch{
    .field_width = 20,
    .prompt = "Enter airport NAME or NUMBER...",
    .prompt_row = 19,
    .prompt_col = 8,
    .field_row = 19,
    .field_col = 40,
    .not_found_message = "  No such CLIENT number  ",
    .key_length = 6,
    .digits_only = true,
    .min_number = -32768,
    .max_number = 32767,
    .other_is_not_found = false,
    .scan_range_tone = false,
    .periods = NamePeriods::kRemove,
};

const SearchConstants kFindSearch{
    .field_width = 10,
    .prompt = "Enter AIRPORT NAME or NUMBER...",
    .prompt_row = 21,
    .prompt_col = 8,
    .field_row = 21,
    .field_col = 42,
    .not_found_message = "  No such AIRPORT number  ",
    .key_length = 4,
    .digits_only = false,
    .min_number = 3,
    .max_number = 9998,
    .other_is_not_found = true,
    .scan_range_tone = true,
    .periods = NamePeriods::kKeep,
};

int AirportNumberOf(std::string_view text) {
  const double number = console::RoundHalfEven(console::Val(text));
  // A value past int's range ("9E99") is no airport's number: the range check refuses it with the tone.
  if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(number);
}

bool ScanStopped(console::Console& console) {
  if (console.Inkey().empty()) return false;
  std::string key;
  while ((key = console.Inkey()).empty()) {}
  return key == std::string(1, static_cast<char>(console::ascii::kEsc));
}

namespace {

using pc::text::IsDigit;

// The airport whose identifier the whole text is, loaded into `current` as the search's first match.
bool IdentMatch(const AirportFiles& files, const SearchConstants& constants, std::string_view text, SearchState& state,
                AirportRecord& current) {
  const std::optional<int> number = LookUpIdent(files, text);
  if (!number || *number < 1 || *number > constants.max_number ||
      !files.LoadAirport(*number, current, constants.periods)) {
    return false;
  }
  state.match_count = 1;
  state.first = {*number, current.name(), current.state()};
  return true;
}

void NumberSearch(const AirportFiles& files, const SearchConstants& constants, std::string_view text,
                  SearchState& state, AirportRecord& current, SearchScreen* screen) {
  // An identifier that begins with a digit ("06C", "7N7") is that airport; digits alone are a number.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); }) &&
      IdentMatch(files, constants, text, state, current)) {
    state.airport_number = state.first.number;
    state.match_count = 0;  // found as a number is: no name matched
    if (screen) screen->Loaded(current);
    return;
  }
  if (constants.digits_only) {
    for (char c : text) {
      if (!IsDigit(c)) {
        state.bad_input = true;
        return;
      }
    }
  }
  const int number = AirportNumberOf(text.substr(0, 4));
  state.airport_number = number;
  if (number < constants.min_number || number > constants.max_number) {
    files.console().ErrorTone();
    state.bad_input = true;
    return;
  }
  // Airport 0 has no RECORD.IDX entry of its own (record 1 is the count): never looked up.
  if (number < 1) {
    state.not_found = true;
    return;
  }
  files.LoadAirport(number, current, constants.periods);
  state.not_found = current.not_found;
  if (!state.not_found && screen) screen->Loaded(current);
}

void NameSearch(const AirportFiles& files, const SearchConstants& constants, std::string_view text, SearchState& state,
                AirportRecord& current, SearchScreen* screen) {
  const std::string key = pc::text::Upper(text.substr(0, static_cast<std::size_t>(constants.key_length)));
  auto& console = files.console();
  // The airport whose identifier was typed comes first ("KIND": Indianapolis, then KINDER ...).
  const int ident_number = IdentMatch(files, constants, text, state, current) ? state.first.number : 0;
  if (ident_number != 0 && screen) screen->Matched(1, state.first, state.first);
  {
    LetterScan index(files, key[0], constants.periods, current);
    for (int k = 2; k <= index.Last(); ++k) {
      state.airport_number = index.Number(k);
      if (constants.key_pauses_scan && ScanStopped(console)) break;
      if (screen) screen->Scanning();
      if (constants.scan_range_tone && (state.airport_number < 1 || state.airport_number > constants.max_number)) {
        console.ErrorTone();
        continue;
      }
      if (state.airport_number == 0 || state.airport_number == ident_number) continue;
      if (!index.Found(k)) {
        state.not_found = true;
        continue;
      }
      state.not_found = false;
      if (index.Name(k).compare(0, key.size(), key) != 0) continue;
      ++state.match_count;
      SearchMatch match{state.airport_number, std::string(index.Name(k)), std::string(index.State(k))};
      if (state.match_count == 1) state.first = match;
      if (screen) screen->Matched(state.match_count, match, state.first);
    }
  }
  if (state.match_count == 1) {
    state.airport_number = state.first.number;
    files.LoadAirport(state.airport_number, current, constants.periods);
    state.not_found = current.not_found;
    if (!state.not_found && screen) screen->Loaded(current);
  } else if (state.match_count > 1) {
    state.airport_number = 0;
  } else {
    console.ErrorTone();
    if (screen) screen->NoMatches();
    state.cancelled = true;
  }
}

}  // namespace

void SearchAirports(const AirportFiles& files, const SearchConstants& constants, std::string_view text,
                    SearchState& state, AirportRecord& current, SearchScreen* screen) {
  state.bad_input = false;
  state.cancelled = false;
  state.not_found = false;
  state.match_count = 0;
  state.first = {};
  if (text.empty()) {
    state.bad_input = true;
    state.cancelled = true;
    return;
  }
  char c = text[0];
  if (IsDigit(c)) {
    NumberSearch(files, constants, text, state, current, screen);
  } else if (pc::text::IsLetter(c)) {
    NameSearch(files, constants, text, state, current, screen);
  } else if (constants.other_is_not_found) {
    state.not_found = true;
  } else {
    state.bad_input = true;
    state.cancelled = true;
  }
}

}  // namespace skykit::airportdb
