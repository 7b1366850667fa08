#include "airportdb/search.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "airportdb/test_db.h"
#include "console/console.h"
#include "pc/ascii.h"
#include "pc/keys.h"
#include "support/console_fixture.h"
#include "support/temp_dir.h"
#include "support/tones.h"

namespace skykit::airportdb {
namespace {

// Records what the search showed, as a program's screen would.
class Recorder : public SearchScreen {
 public:
  void Scanning() override { ++scans; }
  void Matched(int count, const SearchMatch& match, const SearchMatch& first) override {
    matched.push_back(match.number);
    EXPECT_EQ(count, static_cast<int>(matched.size()));
    EXPECT_EQ(first.number, matched.front());
  }
  void NoMatches() override { ++no_matches; }
  void Loaded(const AirportRecord& record) override { loaded.push_back(record.number); }

  int scans = 0;
  int no_matches = 0;
  std::vector<int> matched;
  std::vector<int> loaded;
};

class SearchTest : public testing::ConsoleOnDriveC {
 protected:
  SearchTest() {
    db.Add(2, "ERIE INTL TOM RIDGE", "PA");
    db.Add(3, "ERIEAU", "ON");
    db.Add(4, "ERIE MUNI", "CO");
    db.Add(5, "ST. PETERSBURG", "FL");
    db.Add(6, "ZANESVILLE MUNI", "OH");
    db.Add(12, "BOSTON", "MA");
    db.Add(1234, "CHICAGO MIDWAY INTL", "IL");
    db.ListOnly('E', 7);  // listed, but RECORD.IDX holds 0 for it
    db.WriteTo([this](const std::string& name, const std::string& bytes) { dir.Write("AP/" + name, bytes); });
  }
  int ErrorTones() const { return testing::CountTones(machine.speaker.log(), 1600); }
  void Search(const SearchConstants& constants, std::string_view text) {
    SearchAirports(files, constants, text, state, current, &screen);
  }

  AirportFiles files{console, "C:\\AP"};
  testing::TestDb db;
  SearchState state;
  AirportRecord current;
  Recorder screen;
};

// Whose search constants a case uses.
enum Program { kRunway, kFind };
// What the search state says afterwards, as bits: no bit set says none of them.
enum Outcome : int { kNone = 0, kChosen = 1, kNotFound = 2, kBadInput = 4, kCancelled = 8 };

struct SearchCase {
  const char* text;
  Program program;
  int airport_number;        // afterwards
  std::vector<int> matched;  // name matches in index order
  int outcome;               // Outcome bits
  int tones;
};

// "12x" with SKFIND's constants; as a row's name "Find_12x", "Runway_Hash12", "Runway_Empty".
void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with " << (c.program == kRunway ? "SKRUNWAY's" : "SKFIND's") << " constants";
}
std::string SearchName(const ::testing::TestParamInfo<SearchCase>& info) {
  std::string name = info.param.program == kRunway ? "Runway_" : "Find_";
  std::string_view text = info.param.text;
  if (text.empty()) return name + "Empty";
  for (char ch : text) {
    if (pc::text::IsLetterOrDigit(ch)) {
      name += ch;
    } else {
      name += ch == '#' ? "Hash" : ch == '.' ? "Period" : "_";
    }
  }
  return name;
}

class SearchRules : public SearchTest, public ::testing::WithParamInterface<SearchCase> {
 protected:
  void ExpectOutcome();
};

TEST_P(SearchRules, Outcome) { ExpectOutcome(); }

void SearchRules::ExpectOutcome() {
  const auto& c = GetParam();
  Search(c.program == kRunway ? kRunwaySearch : kFindSearch, c.text);
  EXPECT_EQ(state.airport_number, c.airport_number);
  EXPECT_EQ(screen.matched, c.matched);
  EXPECT_EQ(state.match_count, static_cast<int>(c.matched.size()));
  const bool chosen = (c.outcome & kChosen) != 0;
  EXPECT_EQ(state.Chosen(), chosen);
  EXPECT_EQ(state.not_found, (c.outcome & kNotFound) != 0);
  EXPECT_EQ(state.bad_input, (c.outcome & kBadInput) != 0);
  EXPECT_EQ(state.cancelled, (c.outcome & kCancelled) != 0);
  EXPECT_EQ(ErrorTones(), c.tones);
  if (chosen) {
    EXPECT_EQ(current.number, c.airport_number);
    EXPECT_EQ(screen.loaded, std::vector<int>{c.airport_number});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchRules,
    ::testing::Values(
        // Three lower-case letters match every name beginning with them in upper case (the index ends
        // with a number that has no airport, so the last lookup of the scan found nothing).
        SearchCase{"eri", kRunway, 0, {2, 3, 4}, kNotFound, 0},
        // Seven letters are cut to six (the caller keeps six; the search itself cuts to its key length).
        SearchCase{"ERIEAUX", kRunway, 3, {3}, kChosen, 0},
        // SKFIND's key is four letters: ERIEX is ERIE.
        SearchCase{"ERIEX", kFind, 0, {2, 3, 4}, kNotFound, 0}, SearchCase{"z", kRunway, 6, {6}, kChosen, 0},
        SearchCase{"Z", kFind, 6, {6}, kChosen, 0},
        // "12x": refused by SKRUNWAY (no tone of its own; the caller sounds it), airport 12 for SKFIND.
        SearchCase{"12x", kRunway, 0, {}, kBadInput, 0}, SearchCase{"12x", kFind, 12, {}, kChosen, 0},
        // "2": refused by SKFIND with the error tone, looked up by SKRUNWAY.
        SearchCase{"2", kFind, 2, {}, kBadInput, 1}, SearchCase{"2", kRunway, 2, {}, kChosen, 0},
        SearchCase{"3", kFind, 3, {}, kChosen, 0},
        // Only the first four digits count.
        SearchCase{"12345", kRunway, 1234, {}, kChosen, 0}, SearchCase{"123456", kRunway, 1234, {}, kChosen, 0},
        SearchCase{"1234", kFind, 1234, {}, kChosen, 0}, SearchCase{"9999", kFind, 9999, {}, kBadInput, 1},
        // A number without an airport.
        SearchCase{"8", kRunway, 8, {}, kNotFound, 0},
        // Number 0 is not looked up.
        SearchCase{"0", kRunway, 0, {}, kNotFound, 0},
        // The period rule: SKRUNWAY searches names without periods, SKFIND as stored.
        SearchCase{"ST PET", kRunway, 5, {5}, kChosen, 0}, SearchCase{"ST.", kFind, 5, {5}, kChosen, 0},
        SearchCase{"ST.", kRunway, 5, {}, kCancelled, 1},
        // No match: the tone, cancelled; the number is the last one read from the index.
        SearchCase{"ERX", kRunway, 7, {}, kNotFound | kCancelled, 1},
        SearchCase{"QUINCY", kRunway, 0, {}, kCancelled, 1},
        // Neither digit nor letter.
        SearchCase{"#12", kRunway, 0, {}, kBadInput | kCancelled, 0}, SearchCase{"#12", kFind, 0, {}, kNotFound, 0},
        SearchCase{"", kRunway, 0, {}, kBadInput | kCancelled, 0}),
    SearchName);

// With IDENT.IDX beside the data base: the airport whose identifier the whole text is comes first,
// then the names that begin with the text; an identifier that begins with a digit is that airport.
class IdentSearchRules : public SearchRules {
 protected:
  IdentSearchRules() {
    dir.Write("AP/IDENT.IDX", EncodeIdentIndex({{"06C", 1234}, {"7N7", 12}, {"ERIE", 4}, {"KBOS", 12}, {"ZZV", 6}}));
  }
};

TEST_P(IdentSearchRules, Outcome) { ExpectOutcome(); }

INSTANTIATE_TEST_SUITE_P(
    Table, IdentSearchRules,
    ::testing::Values(
        // ERIE MUNI's identifier first, then the ERIE names in index order (ERIE MUNI once).
        SearchCase{"ERIE", kRunway, 0, {4, 2, 3}, kNotFound, 0}, SearchCase{"erie", kFind, 0, {4, 2, 3}, kNotFound, 0},
        // An identifier no name begins with: that airport alone, chosen.
        SearchCase{"KBOS", kRunway, 12, {12}, kChosen, 0}, SearchCase{"kbos", kFind, 12, {12}, kChosen, 0},
        // The identifier is also the only name match: one match.
        SearchCase{"ZZV", kRunway, 6, {6}, kChosen, 0},
        // Identifiers that begin with a digit, in both programs; digits alone stay a number.
        SearchCase{"06C", kRunway, 1234, {}, kChosen, 0}, SearchCase{"06c", kFind, 1234, {}, kChosen, 0},
        SearchCase{"7N7", kRunway, 12, {}, kChosen, 0}, SearchCase{"06", kRunway, 6, {}, kChosen, 0},
        // A digit first that is no identifier: as without IDENT.IDX.
        SearchCase{"12x", kRunway, 0, {}, kBadInput, 0}, SearchCase{"12x", kFind, 12, {}, kChosen, 0}),
    SearchName);

TEST_F(SearchTest, ListedNumberWithoutAirportIsNeitherListedNorCounted) {
  Search(kRunwaySearch, "E");
  EXPECT_EQ(screen.matched, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(state.match_count, 3);
  EXPECT_EQ(screen.scans, 4);  // every index entry is scanned
}

TEST_F(SearchTest, EscDuringTheScanStopsIt) {
  machine.keyboard.Push(pc::keys::Word(0x2D, 'x'));
  machine.keyboard.Push(pc::keys::kEsc);
  Search(kRunwaySearch, "ERI");
  EXPECT_TRUE(screen.matched.empty());
  EXPECT_EQ(screen.no_matches, 1);
  EXPECT_TRUE(state.cancelled);
  EXPECT_EQ(ErrorTones(), 1);
}

TEST_F(SearchTest, AnotherKeyResumesTheScan) {
  machine.keyboard.Push(pc::keys::Word(0x2D, 'x'));
  machine.keyboard.Push(pc::keys::Word(0x15, 'y'));
  Search(kRunwaySearch, "ERI");
  EXPECT_EQ(screen.matched, (std::vector<int>{2, 3, 4}));
}

TEST_F(SearchTest, AfterAFailedNameSearchANumberSelects) {
  Search(kRunwaySearch, "QQ");
  ASSERT_TRUE(state.cancelled);
  Search(kRunwaySearch, "12");
  EXPECT_TRUE(state.Chosen());
  EXPECT_EQ(current.name().substr(0, 6), "BOSTON");
}

TEST_F(SearchTest, FlagsAreJudgedPerSearch) {
  Search(kRunwaySearch, "#");
  ASSERT_TRUE(state.bad_input);
  Search(kRunwaySearch, "2");
  EXPECT_FALSE(state.bad_input);
  EXPECT_FALSE(state.cancelled);
  EXPECT_TRUE(state.Chosen());
}

// The one rounding both programs' searches turn a number text into an airport number with: the typed
// number's first four characters, and the numbers of SKFIND's state list (" 24  ").
TEST(AirportNumberOf, TheValueRoundedHalvesToEven) {
  // The text, the airport number, why.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"1234", 1234, "digits"},
      {" 24  ", 24, "a listed number with the blanks of its entry"},
      {"2.5", 2, "a half rounds to the even neighbour below"},
      {"3.5", 4, "and to the even neighbour above"},
      {"12x", 12, "what follows the number is not read"},
      {"", 0, "no number at all"},
  };
  for (const auto& [text, number, why] : cases) {
    EXPECT_EQ(AirportNumberOf(text), number) << why << ": \"" << text << '"';
  }
}

}  // namespace
}  // namespace skykit::airportdb
