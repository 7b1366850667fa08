// SKFIND's two ways to an airport: the scan of every letter index for a state, and the shared name or
// number search with SKFIND's own windows around it.
#include <algorithm>
#include <functional>

#include "airportdb/search.h"
#include "console/basic/numbers.h"
#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/private/state_store.h"

namespace skykit::locator {

using console::Console;

namespace {

constexpr int kLettersOnly = 0x01;
constexpr int kAnyCharacter = 0x3F;
constexpr int kEnter = 13;

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The match list of the name search: the first window (rows 4-14, column 6) takes the first eleven
// matches; later ones go to a second window (column 43, from row 5), redrawn whenever it fills.
class MatchWindows : public airportdb::SearchScreen {
 public:
  MatchWindows(Console& console, std::function<void(int left, int right)> open_window)
      : c_(console), open_(std::move(open_window)) {}

  void Matched(int count, const airportdb::SearchMatch& match, const airportdb::SearchMatch& first) override {
    if (count == 1) return;
    if (count == 2) {
      open_(5, 38);
      Write(first, 4, 6);
      row_ = 5;
      col_ = 6;
    } else if (row_ > 14) {
      open_(42, 75);
      row_ = 5;
      col_ = 43;
    }
    Write(match, row_, col_);
    ++row_;
  }

 private:
  void Write(const airportdb::SearchMatch& m, int row, int col) {
    const std::string line = console::StrNumber(m.number) + "   " + WithoutTrailingBlanks(m.name) + "  " +
                             WithoutTrailingBlanks(m.state) + "  ";
    c_.PrintAt(line, row, col, Console::MakeAttr(15, 57));
  }

  Console& c_;
  std::function<void(int, int)> open_;
  int row_ = 5;
  int col_ = 6;
};

}  // namespace

bool Locator::LoadAirport(int number) {
  if (number < 1 || number > 9998) {
    c_.ErrorTone();
    return false;
  }
  return files_->LoadAirport(number, airport_, airportdb::NamePeriods::kKeep);
}

bool Locator::ScanStopped() {
  if (c_.Inkey().empty()) return false;
  std::string key;
  while ((key = c_.Inkey()).empty()) {
  }
  return key == "\x1b";
}

bool Locator::StateSearch() {
  Window(16, 10, 16, 70, 15, 57);
  c_.PrintAt("Enter 2 character STATE identifier...", 16, 12, Attr(15, 57));
  c_.SetEditOptions("_", false, true, true, false);
  c_.Locate(16, 50);
  std::string entry(5, ' ');
  int length = 0;
  const int exit_code = c_.EditField(entry, length, kLettersOnly, false, Attr(15, 57));
  if (exit_code != kEnter || length == 0) {
    RestoreScreen();
    return false;
  }
  std::string wanted = entry.substr(0, std::min<std::size_t>(2, static_cast<std::size_t>(length)));
  Console::UpperCase(wanted);

  const int message = Attr(settings_.text_color, settings_.background_color);
  console::PrintCentered(c_, 20, " Press SPACEBAR to PAUSE, ESCape to QUIT ", message);
  console::PrintCentered(c_, 21, " Loading STATE array. Please, be patient.", message);

  StateStore store;
  bool stopped = false;
  bool overflow = false;
  for (char letter = 'A'; letter <= 'Z' && !stopped && !overflow; ++letter) {
    airportdb::LetterIndex index(*files_, letter);
    for (int k = 2; k <= index.Last(); ++k) {
      if (!LoadAirport(index.Number(k))) continue;
      if (ScanStopped()) {
        stopped = true;
        break;
      }
      std::string state = airport_.state().substr(0, 2);
      Console::UpperCase(state);
      if (state != wanted) continue;
      if (!store.Add(airport_.name(), airport_.number)) {
        overflow = true;  // the block is full: the rest could not be listed
        break;
      }
      ShowRecordWindow("", false);
    }
  }
  if (store.count() == 0) {
    c_.ErrorTone();
    return false;
  }
  if (overflow) ShowStoreFull(store.count(), "airports");

  const std::vector<std::string> names = store.Names();
  const std::vector<std::string> numbers = store.Numbers();
  PickListParams list;
  list.top = 4;
  list.left = 10;
  list.bottom = 20;
  list.right = 40;
  list.title = "Airport";
  list.frame_attr = Attr(15, 57);
  list.normal_attr = Attr(15, 57);
  list.highlight_attr = Attr(57, 15);
  list.mouse = mouse_;
  for (;;) {
    RestoreScreen();
    if (mouse_) c_.MouseSetCell(10, 4);
    PickResult picked = PickList(c_, names, list);
    if (picked.cancelled) {
      c_.ErrorTone();
      return false;
    }
    const int number = static_cast<int>(console::RoundHalfEven(console::Val(numbers[picked.number - 1])));
    RestoreScreen();
    if (!LoadAirport(number)) {
      c_.ErrorTone();
      continue;
    }
    if (console::Val(airport_.field(airportdb::kNorth)) > 100 && console::Val(airport_.field(airportdb::kEast)) > 100) {
      return true;
    }
    ShowBadCoordinates();
  }
}

void Locator::ShowBadCoordinates() {
  for (int i = 0; i < 4; ++i) {
    for (double hz : {1600.0, 1000.0, 1600.0, 1000.0}) c_.Sound(hz, 0.6);
  }
  Window(12, 20, 12, 60, 15, 57);
  console::PrintCentered(c_, 12, "Coordinates are BAD! Check Data Base.", Attr(15, 57));
  c_.WaitSeconds(1);
}

void Locator::ShowStoreFull(int entries, std::string_view what) {
  // The stores are fixed blocks: what does not fit is left out, and the pilot is told so.
  c_.Sound(100, 2);
  Window(12, 15, 13, 65, 15, 44);
  const std::string count = std::to_string(entries);
  console::PrintCentered(c_, 12, "More than " + count + " " + std::string(what) + " found.", Attr(15, 44));
  console::PrintCentered(c_, 13, "Only the first " + count + " are listed.", Attr(15, 44));
  c_.WaitSeconds(2);
}

bool Locator::NameSearch() {
  const auto& k = airportdb::kFindSearch;
  for (;;) {
    Window(21, 5, 21, 75, 15, 57);
    c_.PrintAt(std::string(14, ' '), 21, 39, Attr(15, 57));
    c_.PrintAt(k.prompt, k.prompt_row, k.prompt_col, Attr(15, 57));
    c_.SetEditOptions("_", false, true, true, false);
    c_.Locate(k.field_row, k.field_col);
    std::string entry(static_cast<std::size_t>(k.field_width), ' ');
    int length = 0;
    const int exit_code = c_.EditField(entry, length, kAnyCharacter, false, Attr(15, 57));
    entry.resize(static_cast<std::size_t>(length));
    Console::TrimControl(entry, 3);
    if (exit_code != kEnter || entry.empty()) {
      RestoreScreen();
      return false;
    }
    RestoreScreen();

    // The search takes the first four characters of a name or number; the whole entry counts when it
    // falls back on the identifiers.
    airportdb::SearchState state;
    MatchWindows windows(c_, [this](int left, int right) { Window(4, left, 14, right, 15, 57); });
    airportdb::SearchAirports(*files_, k, entry, state, airport_, &windows);
    if (state.cancelled) {
      console::PrintCentered(c_, 22, " NO MATCHES ", Attr(1, 15));
      c_.WaitTicks(9);
      return false;
    }
    if (state.match_count > 1) continue;  // the lists stay up while the pilot types the number
    if (state.Chosen()) return true;
    c_.ErrorTone();
    console::PrintCentered(c_, 21, k.not_found_message, Attr(1, 15));
    c_.WaitTicks(5);
    RestoreScreen();
  }
}

}  // namespace skykit::locator
