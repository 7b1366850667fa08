// The navaid ident drill. With the navaid file beside the data base: the VORs about the pilot's home
// airport, each ident keyed as the station keys it (1020 Hz, 7 words per minute, standard spacing,
// repeated after a pause); the student types it, then sees the station's name, type and frequency,
// and a wrong one comes back a few idents later. Without it (an older data base): the idents of the
// airport records, keyed twice.
#include <algorithm>
#include <numeric>

#include "airdb/position.h"
#include "airportdb/airportdb.h"
#include "airportdb/search.h"
#include "console/basic/numbers.h"
#include "console/files.h"
#include "locator/launch_file.h"
#include "locator/near_airport.h"
#include "locator/startup_file.h"
#include "pc/ascii.h"
#include "pc/keys.h"
#include "school/morse_trainer.h"
#include "school/navaid_idents.h"
#include "school/navaids.h"
#include "school/school_screen.h"

namespace skykit::school {
namespace {

// The side files hold a line or record of at most 84 bytes per airport or navaid, 32,768 at most.
constexpr std::size_t kSideFileLimit = 32768 * 84;

constexpr int kTextAttr = console::MakeAttr(console::kBlack, console::kLightGrey);
constexpr int kNavaidPitch = 1020;
constexpr int kNavaidWpm = 7;
constexpr int kAirportSendings = 2;
// A VOR keys its ident over and over with a pause between: three times here, or until the answer.
constexpr int kVorSendings = 3;
constexpr double kVorPauseSeconds = 2.5;
// Records tried for one question before the data base counts as holding no idents.
constexpr int kTriesPerQuestion = 64;
// The most matches of a typed name offered to choose from by their digit.
constexpr int kMostChoices = 6;

constexpr int kFirstRow = 10;
constexpr int kHomeRow = 10;
constexpr int kListenRow = 11;
constexpr int kAnswerRow = 12;
constexpr int kIdentRow = 14;
constexpr int kVerdictRow = 15;
constexpr int kScoreRow = 16;
constexpr int kNextRow = 17;
constexpr std::size_t kLongestIdent = 5;

// SKFIND's search, except that a key typed during the scan does not pause it: the look-up of the home
// airport shows nothing that would say it was paused, and a key typed on after the airport's Enter
// belongs to the drill (the first copy, F8 or Esc).
const airportdb::SearchConstants& HomeSearch() {
  static const airportdb::SearchConstants search = [] {
    airportdb::SearchConstants c = airportdb::kFindSearch;
    c.key_pauses_scan = false;
    return c;
  }();
  return search;
}

bool IsLeaveKey(std::uint16_t key) { return key == pc::keys::F(8) || pc::keys::Char(key) == console::ascii::kEsc; }

// The matches of a name search, as the search finds them.
class MatchList : public airportdb::SearchScreen {
 public:
  void Matched(int count, const airportdb::SearchMatch& match, const airportdb::SearchMatch& first) override {
    if (count == 2) matches.push_back(first);
    if (count >= 2) matches.push_back(match);
  }
  std::vector<airportdb::SearchMatch> matches;
};

std::string AirportLine(const airportdb::AirportRecord& record) {
  const std::string& notes = record.field(airportdb::kNotes);
  const std::string ident = notes.substr(0, notes.find(' '));
  std::string line = std::string(pc::text::TrimRight(record.name())) + ", " + record.state();
  return ident.empty() ? line : ident + " " + line;
}

}  // namespace

void MorseTrainer::RunIdentDrill(const std::string& airport_dir, const std::string& simulator_dir) {
  const SpeedChoice before = speed_;
  TrainerScreen(Mode::kIdent);
  speed_ = {.spacing = Spacing::kStandard, .wpm = kNavaidWpm, .overall_wpm = kNavaidWpm};
  pitch_ = kNavaidPitch;
  ComputeTiming();
  ShowSpeed();
  const airportdb::AirportFiles files(c_, airport_dir);
  if (c_.FileExists(files.Path(kNavaidFile))) {
    VorDrill(files, simulator_dir);
  } else {
    IdentLoop(files);
  }
  EndTrainer();
  speed_ = before;
}

// Padding to 69 characters wipes what a longer text left on the row, so an empty text clears it;
// anything longer is cut there.
void MorseTrainer::ShowDrillLine(int row, const std::string& text) {
  std::string line = text;
  line.resize(69, ' ');
  c_.PrintAt(line, row, 6, kTextAttr);
}

void MorseTrainer::ClearDrillRows(int from) {
  for (int row = from; row <= kNextRow; ++row) ShowDrillLine(row, "");
}

std::string MorseTrainer::CopyIdent(const std::string& ident, int sendings, float pause_ticks) {
  copy_.clear();
  copy_done_ = false;
  copying_ = true;
  copy_limit_ = kLongestIdent;
  ShowCopy();
  // Typed while the ident is keyed or after; Enter answers, and no more sendings follow it.
  for (int s = 0; s < sendings && !quit_request_ && !copy_done_; ++s) {
    if (s > 0) Rest(pause_ticks);
    for (char c : ident) {
      if (!quit_request_) SendCharacter(MorseIndexFor(c));
    }
  }
  if (!quit_request_ && !copy_done_) WaitForCopyEnd();
  copying_ = false;
  ShowCopy();
  std::string answer(pc::text::Trim(copy_));
  pc::text::UpperInPlace(answer);
  return answer;
}

void MorseTrainer::ShowIdentCopy() { ShowDrillLine(kAnswerRow, "IDENT? " + copy_ + (copying_ ? "_" : "")); }

std::optional<int> MorseTrainer::LastFlownAirport(const airportdb::AirportFiles& files,
                                                  const std::string& simulator_dir) {
  // SKFIND's flight: CF.FS4 names LAUNCH.MOD, and LAUNCH.MOD stands at an airport of the data base.
  const std::string start_up = simulator_dir + locator::kStartUpFileName;
  if (!c_.FileExists(start_up) || !c_.FileExists(simulator_dir + locator::kLaunchModeName)) return std::nullopt;
  if (locator::FirstStartUpItem(console::ReadBinaryFile(c_, start_up, locator::kStartUpFileLimit)) !=
      locator::kLaunchStartUpItem) {
    return std::nullopt;
  }
  locator::LaunchModeView mode;
  if (!locator::ReadLaunchMode(c_, simulator_dir, mode)) return std::nullopt;
  const auto near = locator::FindNearAirport(c_, files.dir(), console::Val(mode.north), console::Val(mode.east), 0);
  if (!near) return std::nullopt;
  return near->number;
}

std::optional<int> MorseTrainer::TypedAirport(const airportdb::AirportFiles& files) {
  for (;;) {
    ClearDrillRows(kFirstRow);
    ShowDrillLine(kHomeRow, "Your home airport: its name or identifier, then Enter.  Esc: leave");
    ShowDrillLine(kAnswerRow, "AIRPORT?");
    const Typed typed = TypeField(c_, kAnswerRow, 15, 10, console::chars::kPrintable, kTextAttr);
    if (typed.end == console::ascii::kEsc) return std::nullopt;
    const std::string text(pc::text::Trim(typed.text));
    if (text.empty()) continue;
    airportdb::SearchState state;
    airportdb::AirportRecord record;
    MatchList list;
    airportdb::SearchAirports(files, HomeSearch(), text, state, record, &list);
    if (state.Chosen()) return state.airport_number;
    if (list.matches.empty()) {
      ShowDrillLine(kListenRow, "No airport of the data base answers to " + text + ".");
      ShowDrillLine(kNextRow, "Press any key");
      c_.machine().WaitKey();
      continue;
    }
    ClearDrillRows(kFirstRow);
    ShowDrillLine(kHomeRow, "Several airports answer to " + text + ":");
    const int shown = std::min(static_cast<int>(list.matches.size()), kMostChoices);
    for (int i = 0; i < shown; ++i) {
      const auto& m = list.matches[static_cast<std::size_t>(i)];
      ShowDrillLine(kListenRow + i, std::to_string(i + 1) + "  " + std::string(pc::text::TrimRight(m.name)) + ", " +
                                        std::string(pc::text::TrimRight(m.state)));
    }
    ShowDrillLine(kNextRow, "Its number 1-" + std::to_string(shown) + ", or any other key to type again");
    const char choice = static_cast<char>(pc::keys::Char(c_.machine().WaitKey()));
    if (choice >= '1' && choice < '1' + shown) return list.matches[static_cast<std::size_t>(choice - '1')].number;
  }
}

void MorseTrainer::VorDrill(const airportdb::AirportFiles& files, const std::string& simulator_dir) {
  std::optional<int> home = LastFlownAirport(files, simulator_dir);
  if (!home) home = TypedAirport(files);
  if (!home) return;
  airportdb::AirportRecord record;
  files.LoadAirport(*home, record, airportdb::NamePeriods::kKeep);
  const std::string home_line = AirportLine(record);
  const auto position =
      c_.FileExists(files.Path(airdb::kAirposFile))
          ? AirportPosition(console::ReadBinaryFile(c_, files.Path(airdb::kAirposFile), kSideFileLimit), *home)
          : std::nullopt;
  ClearDrillRows(kFirstRow);
  if (!position) {
    ShowDrillLine(kHomeRow, "No position for " + home_line + " in " + std::string(airdb::kAirposFile));
    ShowDrillLine(kAnswerRow, "Press any key");
    c_.machine().WaitKey();
    return;
  }
  const std::vector<NearVor> vors =
      VorsNear(ParseNavaids(console::ReadBinaryFile(c_, files.Path(kNavaidFile), kSideFileLimit)), *position);
  if (vors.empty()) {
    ShowDrillLine(kHomeRow, "No VOR within " + std::to_string(static_cast<int>(kNearVorNm)) + " NM of " + home_line);
    ShowDrillLine(kAnswerRow, "Press any key");
    c_.machine().WaitKey();
    return;
  }
  const float pause = static_cast<float>(kVorPauseSeconds * pc::kTicksPerSecond);
  while (!quit_request_) {
    std::vector<int> order(vors.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random_);
    IdentRound round(order);
    while (!round.done()) {
      const NearVor& v = vors[static_cast<std::size_t>(round.current())];
      ClearDrillRows(kFirstRow);
      ShowDrillLine(kHomeRow, "HOME " + home_line);
      ShowDrillLine(kListenRow, "Listen: a VOR within " + std::to_string(static_cast<int>(kNearVorNm)) +
                                    " NM, its ident as the station keys it");
      const std::string answer = CopyIdent(v.vor.ident, kVorSendings, pause);
      if (quit_request_) return;
      const bool right = answer == v.vor.ident;
      round.Answer(right);
      ShowDrillLine(kIdentRow, v.vor.ident + "  " + v.vor.name);
      ShowDrillLine(kVerdictRow, v.vor.type + "  " + v.vor.frequency + " MHZ  " +
                                     std::to_string(static_cast<int>(v.distance_nm + 0.5)) + " NM FROM HOME");
      ShowDrillLine(kScoreRow,
                    (right ? std::string("RIGHT")
                           : "NOT " + (answer.empty() ? std::string("ANSWERED") : answer) + ": IT COMES BACK LATER") +
                        "   SCORE" + console::StrNumber(round.right()) + " OF" + console::StrNumber(round.asked()));
      ShowDrillLine(kNextRow, "Any key: next ident      Esc: quit");
      if (IsLeaveKey(c_.machine().WaitKey())) return;
    }
    ClearDrillRows(kListenRow);
    ShowDrillLine(kScoreRow, "EVERY VOR NAMED:" + console::StrNumber(round.right()) + " RIGHT OF" +
                                 console::StrNumber(round.asked()) + " ASKED");
    ShowDrillLine(kNextRow, "Any key: again      Esc: quit");
    if (IsLeaveKey(c_.machine().WaitKey())) return;
  }
}

void MorseTrainer::IdentLoop(const airportdb::AirportFiles& files) {
  // Looked for first: the data base's reader would create missing files empty.
  int count =
      c_.FileExists(files.Path("RECORD.IDX")) && c_.FileExists(files.Path("AIRPORT.DAT")) ? files.AirportCount() : 0;
  int asked = 0;
  int right = 0;
  while (!quit_request_) {
    airportdb::AirportRecord record;
    NavaidIdent ident;
    for (int t = 0; t < kTriesPerQuestion && ident.ident.empty() && count >= 2; ++t) {
      const int number = 2 + RandomBelow(count - 1);
      if (!files.LoadAirport(number, record, airportdb::NamePeriods::kKeep)) continue;
      auto idents = NavaidIdents(record);
      if (!idents.empty()) ident = idents[static_cast<std::size_t>(RandomBelow(static_cast<int>(idents.size())))];
    }
    if (ident.ident.empty()) {
      ShowDrillLine(kFirstRow, "No idents in the airport data base " + files.dir());
      ShowDrillLine(kAnswerRow, "Press any key");
      c_.machine().WaitKey();
      return;
    }
    ClearDrillRows(kFirstRow);
    ShowDrillLine(kFirstRow, ident.vor ? "Listen: a VOR ident" : "Listen: an airport ident");
    const std::string answer = CopyIdent(ident.ident, kAirportSendings, timing_.word_rest);
    if (quit_request_) break;
    ++asked;
    const bool correct = answer == ident.ident;
    right += correct ? 1 : 0;
    const std::string vor(pc::text::TrimRight(record.field(airportdb::kVorName)));
    const std::string what = ident.vor ? "VOR " + vor + " AT " : "";
    ShowDrillLine(kIdentRow,
                  ident.ident + "  " + what + std::string(pc::text::TrimRight(record.name())) + ", " + record.state());
    ShowDrillLine(kVerdictRow, correct ? "RIGHT" : "NOT " + (answer.empty() ? std::string("ANSWERED") : answer));
    ShowDrillLine(kScoreRow, "SCORE" + console::StrNumber(right) + " OF" + console::StrNumber(asked));
    ShowDrillLine(kNextRow, "Any key: next ident      Esc: quit");
    if (IsLeaveKey(c_.machine().WaitKey())) break;
  }
}

}  // namespace skykit::school
