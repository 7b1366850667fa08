// SKFIND's two ways to an airport: the scan of every letter index for a state, and the shared name or
// number search with SKFIND's own windows around it.
#include <algorithm>
#include <functional>

#include "airportdb/name_index.h"
#include "airportdb/search.h"
#include "console/basic/numbers.h"
#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/private/state_store.h"
#include "locator/screen_help.h"
#include "pc/ascii.h"

namespace skykit::locator {

using console::Console;

using enum console::Colour;
namespace ascii = console::ascii;
namespace chars = console::chars;

namespace {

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
    const std::string line = console::StrNumber(m.number) + "   " + std::string(pc::text::TrimRight(m.name)) + "  " +
                             std::string(pc::text::TrimRight(m.state)) + "  ";
    c_.PrintAt(line, row, col, Console::MakeAttr(kWhite, kLightBlue));
  }

  Console& c_;
  std::function<void(int, int)> open_;
  int row_ = 5;
  int col_ = 6;
};

}  // namespace

bool Locator::InRange(int number) {
  if (number >= 1 && number <= 9998) return true;
  c_.ErrorTone();
  return false;
}

bool Locator::LoadAirport(int number) {
  return InRange(number) && files_->LoadAirport(number, airport_, airportdb::NamePeriods::kKeep);
}

bool Locator::StateSearch() {
  const console::HelpScope help(c_, help::kStateSearch);
  const std::optional<std::string> wanted = AskState();
  if (!wanted) return false;
  StateStore store;
  const bool complete = ScanState(*wanted, store);
  if (store.count() == 0) {
    c_.ErrorTone();
    return false;
  }
  if (!complete) ShowStoreFull(store.count(), "airports");
  return PickFromState(store);
}

std::optional<std::string> Locator::AskState() {
  const int text = Attr(kWhite, kLightBlue);
  Window(kNoticeLook.At(16, 10, 16, 70));
  c_.PrintAt("Enter 2 character STATE identifier...", 16, 12, text);
  c_.SetEditOptions("_", false, true, true, false);
  c_.Locate(16, 50);
  std::string entry(5, ' ');
  int length = 0;
  const int exit_code = c_.EditField(entry, length, chars::kLetters, false, text);
  if (exit_code != ascii::kEnter || length == 0) {
    RestoreScreen();
    return std::nullopt;
  }
  return WantedState(std::string_view(entry).substr(0, static_cast<std::size_t>(length)));
}

bool Locator::ScanState(std::string_view state, StateStore& store) {
  const int message = Attr(settings_.text_color, settings_.background_color);
  console::PrintCentered(c_, 20, " Press SPACEBAR to PAUSE, ESCape to QUIT ", message);
  console::PrintCentered(c_, 21, " Loading STATE array. Please, be patient.", message);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    airportdb::LetterScan index(*files_, letter, airportdb::NamePeriods::kKeep, airport_);
    for (int k = 2; k <= index.Last(); ++k) {
      if (!InRange(index.Number(k)) || !index.Found(k)) continue;
      if (airportdb::ScanStopped(c_)) return true;
      if (!InState(index.State(k), state)) continue;
      index.Load(k);
      if (!store.Add(airport_.name(), airport_.number)) return false;  // the block is full
      ShowRecordWindow("", false);
    }
  }
  return true;
}

bool Locator::PickFromState(const StateStore& store) {
  const std::vector<std::string> names = store.Names();
  const std::vector<std::string> numbers = store.Numbers();
  const PickListParams list{.title = "Airport", .mouse = mouse_};
  for (;;) {
    RestoreScreen();
    if (mouse_) c_.MouseSetCell(10, 4);
    PickResult picked = PickList(c_, names, list);
    if (picked.cancelled) {
      c_.ErrorTone();
      return false;
    }
    const int number = airportdb::AirportNumberOf(numbers[static_cast<std::size_t>(picked.number - 1)]);
    RestoreScreen();
    if (!LoadAirport(number)) {
      c_.ErrorTone();
      continue;
    }
    if (UsableCoordinates(airport_.field(airportdb::kNorth), airport_.field(airportdb::kEast))) return true;
    ShowBadCoordinates();
  }
}

void Locator::ShowBadCoordinates() {
  for (int i = 0; i < 4; ++i) {
    for (double hz : {1600.0, 1000.0, 1600.0, 1000.0}) c_.Sound(hz, 0.6);
  }
  Window(kNoticeLook.At(12, 20, 12, 60));
  console::PrintCentered(c_, 12, "Coordinates are BAD! Check Data Base.", Attr(kWhite, kLightBlue));
  c_.WaitSeconds(1);
}

void Locator::ShowStoreFull(int entries, std::string_view what) {
  // The stores are fixed blocks: what does not fit is left out, and the pilot is told so.
  c_.Sound(100, 2);
  Window(kRefusalLook.At(12, 15, 13, 65));
  const int text = Attr(kWhite, kLightRed);
  const std::string count = std::to_string(entries);
  console::PrintCentered(c_, 12, "More than " + count + " " + std::string(what) + " found.", text);
  console::PrintCentered(c_, 13, "Only the first " + count + " are listed.", text);
  c_.WaitSeconds(2);
}

bool Locator::NameSearch() {
  const console::HelpScope help(c_, help::kNameSearch);
  const auto& k = airportdb::kFindSearch;
  const int text = Attr(kWhite, kLightBlue);
  for (;;) {
    Window(kNoticeLook.At(21, 5, 21, 75));
    c_.PrintAt(std::string(14, ' '), 21, 39, text);
    c_.PrintAt(k.prompt, k.prompt_row, k.prompt_col, text);
    c_.SetEditOptions("_", false, true, true, false);
    c_.Locate(k.field_row, k.field_col);
    std::string entry(static_cast<std::size_t>(k.field_width), ' ');
    int length = 0;
    const int exit_code = c_.EditField(entry, length, chars::kAny, false, text);
    entry.resize(static_cast<std::size_t>(length));
    Console::TrimControl(entry, 3);
    if (exit_code != ascii::kEnter || length <= 0) {
      RestoreScreen();
      return false;
    }
    RestoreScreen();
    if (entry.empty()) {  // only blanks typed: the tone and a new prompt
      c_.ErrorTone();
      continue;
    }

    // The search takes the first four characters of a name or number; the whole entry counts when it
    // falls back on the identifiers.
    airportdb::SearchState state;
    MatchWindows windows(c_, [this](int left, int right) { Window(kNoticeLook.At(4, left, 14, right)); });
    airportdb::SearchAirports(*files_, k, entry, state, airport_, &windows);
    if (state.cancelled) {
      console::PrintCentered(c_, 22, " NO MATCHES ", Attr(kBlue, kWhite));
      c_.WaitTicks(9);
      return false;
    }
    if (state.match_count > 1) continue;  // the lists stay up while the pilot types the number
    if (state.Chosen()) return true;
    c_.ErrorTone();
    console::PrintCentered(c_, 21, k.not_found_message, Attr(kBlue, kWhite));
    c_.WaitTicks(5);
    RestoreScreen();
  }
}

}  // namespace skykit::locator
