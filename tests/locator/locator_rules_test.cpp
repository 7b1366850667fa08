// The locator's decision rules without a screen: the pick list's view, the two-choice prompt, the state
// search and its store, the scenery rules and the memory dialogue, the start-up file item and the
// pilot's greeting.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locator/launch_file.h"
#include "locator/modefile.h"
#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/private/state_store.h"
#include "locator/scenery_rules.h"
#include "locator/startup_file.h"
#include "locator/two_choice.h"

namespace skykit::locator {
namespace {

// --- pick list ---------------------------------------------------------------------------------------

// One letter a key: u Up/Ctrl-E, d Down/Ctrl-X, P PgUp/Ctrl-R, N PgDn/Ctrl-C, H Home, E End,
// ^ a click on the up arrow, v a click on the down arrow.
void Press(PickListView& view, char key) {
  // Up and Down move the selection and pull the view along when it leaves the window; the scroll
  // arrows move the view and pull the selection along. The case strings below mix both kinds.
  switch (key) {
    case 'u': view.Up(); break;
    case 'd': view.Down(); break;
    case 'P': view.PageUp(); break;
    case 'N': view.PageDown(); break;
    case 'H': view.Home(); break;
    case 'E': view.End(); break;
    case '^': view.ScrollUp(); break;
    case 'v': view.ScrollDown(); break;
    // FAIL returns from Press alone, so the caller goes on with the next key of the string.
    default: FAIL() << "no key " << key;
  }
}

// Items are numbered from 1. selected and first are the state expected after the last key, first
// being the item on the window's top row.
struct PickCase {
  int count;
  const char* keys;
  int selected;
  int first;
  const char* why;
};

// A 17-row window, as both of SKFIND's lists have.
const PickCase kPickCases[] = {
    {17, "N", 1, 1, "a list that fits: PgDn changes nothing"},
    {17, "EP", 17, 1, "End selects the last with the first still 1; PgUp changes nothing"},
    {40, "E", 40, 24, "End shows 24 to 40"},
    {40, "EH", 1, 1, "Home goes back to 1 to 17"},
    {40, "u", 1, 1, "Up on the first item"},
    {40, "dddddddddddddddd", 17, 1, "Down to the last visible row"},
    {40, "ddddddddddddddddd", 18, 2, "one more Down scrolls one row"},
    {40, "Edu", 39, 24, "Down on the last item stays, Up moves inside the view"},
    {40, "N", 18, 18, "PgDn: the selection follows the view's first"},
    {40, "NN", 24, 24, "PgDn stops at the last page"},
    {40, "NNP", 23, 7, "PgUp: the selection moves up to the view's last row"},
    {40, "NPP", 17, 1, "PgUp stops at the first item"},
    {40, "v", 2, 2, "down arrow: the selected item fell above and follows"},
    {40, "Ev", 40, 24, "down arrow at the end of the list"},
    {40, "E^", 39, 23, "up arrow keeps the selection inside the view"},
    {40, "^", 1, 1, "up arrow at the top"},
    {5, "vNE", 5, 1, "a short list never scrolls"},
};

TEST(PickListView, KeysAndScrollArrows) {
  for (const auto& c : kPickCases) {
    // Each case gets a new view, which starts with item 1 selected on the top row. For 40 items
    // the last page begins at 40 - 17 + 1 = 24. Keys NNP therefore go to 18, then to 24 rather
    // than 35, then back to a view of 7 to 23, which pulls the selection from 24 to 23.
    PickListView view(c.count, 17);
    for (const char* k = c.keys; *k; ++k) Press(view, *k);
    EXPECT_EQ(view.selected(), c.selected) << c.why << " (" << c.count << " items, keys " << c.keys << ")";
    EXPECT_EQ(view.first(), c.first) << c.why << " (" << c.count << " items, keys " << c.keys << ")";
  }
}

TEST(PickListView, ClickOnARowSelectsItsItemCappedAtTheCount) {
  PickListView view(5, 17);
  // Select takes the row counted from 0 at the top of the window and returns the item: first 1
  // plus row 2 gives item 3.
  EXPECT_EQ(view.Select(2), 3);
  EXPECT_EQ(view.Select(10), 5);  // a blank row below the last item
  PickListView scrolled(40, 17);
  scrolled.End();
  // Row 0 now means item 24, because End has moved the view; the row is added to the view's first
  // item.
  EXPECT_EQ(scrolled.Select(0), 24);
}

TEST(PickListView, ThumbTravelsTheTrackWithTheSelection) {
  // Rows top + 1 + INT(14 x selected / count) for a 17-row window whose interior starts on row 4.
  struct {
    int count, downs, row;
  } cases[] = {{40, 0, 5}, {40, 19, 12}, {40, 39, 19}, {17, 16, 19}, {3, 1, 14}};
  for (const auto& c : cases) {
    PickListView view(c.count, 17);
    for (int i = 0; i < c.downs; ++i) view.Down();
    // With 40 items, item 20 gives 4 + 1 + INT(14 x 20 / 40) = 12. Item 2 of 3 gives 9.33, cut to
    // 9, so row 14. The last item always reaches row 19, whether the list scrolls or not.
    EXPECT_EQ(view.ThumbRow(4), c.row) << c.count << " items, item " << view.selected();
  }
}

// --- two-choice prompt -------------------------------------------------------------------------------

TEST(TwoChoice, KeysAnswerOrLeaveTheAnswerAsItCame) {
  // answer_before is the value the answer holds when the key arrives. It matters because a key
  // without a meaning hands it back unchanged, so the caller can tell that nothing was chosen.
  struct Case {
    int ch;
    int answer_before;
    int answer;
    const char* why;
  };
  const Case cases[] = {
      {console::ascii::kEsc, 0, kCancelChoice, "Esc cancels"},
      {console::ascii::kEnter, kAskStateOrName, kCancelChoice, "so does Enter"},
      {'N', 0, kRightChoice, "N: NAME or NO"},
      {'n', 0, kRightChoice, "in either case"},
      {'S', kAskStateOrName, kLeftChoice, "S: STATE"},
      {'s', kAskStateOrName, kLeftChoice, "s too"},
      {'Y', 0, kLeftChoice, "Y: YES"},
      {'y', 0, kLeftChoice, "y too"},
      {'x', kAskStateOrName, kAskStateOrName, "another letter answers nothing"},
      {0, 0, 0, "an extended key answers nothing"},
  };
  // One key serves two prompts: N means NAME or NO and gives the right choice, S and Y both give
  // the left one. Esc and Enter replace whatever answer was there, even kAskStateOrName.
  for (const Case& c : cases) EXPECT_EQ(TwoChoiceKey(c.ch, c.answer_before), c.answer) << c.why;
}

TEST(TwoChoice, AClickAnswersOnlyOnABox) {
  // An empty answer means the click hit nothing, which differs from cancelling. The left area
  // starts at column 35 and ends at 38, the right one runs from 41 to 44.
  struct Case {
    int row, col;
    std::optional<int> answer;
    const char* why;
  };
  // The labels on row 9, the boxes on rows 10 and 11.
  const Case cases[] = {
      {9, 35, kLeftChoice, "the labels' row counts"},
      {11, 38, kLeftChoice, "the left box's last column"},
      {10, 41, kRightChoice, "the right box's first column"},
      {11, 44, kRightChoice, "the right box's last column"},
      {8, 36, std::nullopt, "above the labels"},
      {12, 36, std::nullopt, "below the boxes"},
      {10, 39, std::nullopt, "between the boxes"},
      {10, 34, std::nullopt, "left of the boxes"},
      {10, 45, std::nullopt, "right of the boxes"},
  };
  for (const Case& c : cases) {
    // The 9 is the labels' row; the two box rows are found from it, so rows 8 and 12 fall outside.
    EXPECT_EQ(TwoChoiceClick({.row = c.row, .col = c.col}, 9), c.answer) << c.why;
  }
}

// --- state search ------------------------------------------------------------------------------------

// The rows of a rule over two fields: the fields, whether the rule holds, and why.
struct FieldsCase {
  // What the two fields mean depends on the rule under test, and their order is that of the rule's
  // own parameters.
  const char* first;
  const char* second;
  bool holds;
  const char* why;
};
// Takes the rule as a plain function pointer, so one loop serves InState and UsableCoordinates. A
// failed row is reported with its reason and the others still run.
void ExpectRule(bool (*rule)(std::string_view, std::string_view), std::initializer_list<FieldsCase> cases) {
  for (const FieldsCase& c : cases) EXPECT_EQ(rule(c.first, c.second), c.holds) << c.why;
}

TEST(StateSearch, TheTypedStateAndTheRecordsInIt) {
  // The typed text is upper-cased and cut to two characters, but one letter is not padded. InState
  // relies on this: "I" stays shorter than the record's "I " and cannot match it.
  EXPECT_EQ(WantedState("il"), "IL");
  EXPECT_EQ(WantedState("Ill"), "IL");  // two characters count
  EXPECT_EQ(WantedState("i"), "I");
  // The record's state field, the typed state.
  ExpectRule(InState, {
                          {"IL", "IL", true, "the same state"},
                          {"il", "IL", true, "a record's state in lower case"},
                          {"ILLINOIS", "IL", true, "the first two characters of a longer field"},
                          {"IA", "IL", false, "another state"},
                          {"I ", "I", false, "one typed letter never matches a two-character field"},
                      });
}

// The comparison is strict and both fields must pass. A blank or empty field fails as well, so a
// record without a position is not offered as a start.
TEST(StateSearch, OnlyCoordinatesAbove100OnBothAxesAreFlownFrom) {
  // The north field, the east field.
  ExpectRule(UsableCoordinates, {
                                    {"17000.5", "16500", true, "a position"},
                                    {"100", "16500", false, "100 is not above 100"},
                                    {"17000", "       ", false, "an empty east field"},
                                    {"", "16500", false, "an empty north field"},
                                });
}

// --- state store -------------------------------------------------------------------------------------

TEST(StateStore, EntryIsNameDashNumberIn26Characters) {
  // The 20-character name is followed by a dash, a blank and the number, left-aligned in four
  // columns. The widths are fixed, so a four-digit number such as 1234 fills the entry exactly.
  EXPECT_EQ(StateStore::Entry("CHICAGO MIDWAY INTL ", 6), "CHICAGO MIDWAY INTL - 6   ");
  EXPECT_EQ(StateStore::Entry("CHICAGO MIDWAY INTL ", 6).size(), 26u);
  EXPECT_EQ(StateStore::Entry("QUAD CITY INTL      ", 1234), "QUAD CITY INTL      - 1234");
}

TEST(StateStore, SplitsAtTheSeparatorEvenWhenTheNameHoldsADash) {
  StateStore store;
  ASSERT_TRUE(store.Add("MINNEAPOLIS-ST PAUL ", 24));
  ASSERT_TRUE(store.Add("SAINT CLOUD RGNL    ", 28));
  // MINNEAPOLIS-ST PAUL has a dash of its own, and cutting at the first dash would leave only
  // MINNEAPOLIS. The names come back with their padding, in the order added.
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"MINNEAPOLIS-ST PAUL ", "SAINT CLOUD RGNL    "}));
  // The number comes back as the five characters behind the dash, blanks included; whoever needs a
  // value has to convert it.
  EXPECT_EQ(store.Numbers(), (std::vector<std::string>{" 24  ", " 28  "}));
}

TEST(StateStore, Holds1153EntriesAndRefusesTheNextWithoutOverrunningItsBlock) {
  StateStore store;
  // At 26 characters an entry, 1153 of them take 29978 characters. ASSERT stops at the first
  // refusal and names the entry that was not taken.
  for (int i = 1; i <= 1153; ++i) ASSERT_TRUE(store.Add("TEXAS AIRPORT       ", i)) << i;
  EXPECT_FALSE(store.Add("ONE TOO MANY        ", 1154));
  // A refused entry must not be counted, and the entries already stored stay as they were.
  EXPECT_EQ(store.count(), 1153);
  EXPECT_EQ(store.Numbers().back(), " 1153");  // the last entry is whole, not cut by the block's end
}

// --- scenery rules -----------------------------------------------------------------------------------

TEST(SceneryRules, MatchWindowIsOneTo750UnitsOnBothAxes) {
  // Both limits are inclusive and apply to the size of the difference, in either direction. Each
  // axis must pass alone, so an equal north rules the scenery out however well the east fits.
  struct {
    double north, east;
    bool matches;
    const char* why;
  } cases[] = {
      {17750, 16000, true, "750 and 500 off"},
      {17751, 16000, false, "751 north"},
      {17000, 16000, false, "the airport's own north: less than 1 off"},
      {16999, 15750, true, "1 and 750 off, the other way"},
      {17300, 16500.5, false, "half a unit east"},
  };
  for (const auto& c : cases) {
    // The airport stands at north 17000, east 16500, so a north of 17750 is exactly 750 off and
    // 17751 is one too many.
    EXPECT_EQ(SceneryMatches(17000, 16500, c.north, c.east), c.matches) << c.why;
  }
}

TEST(SceneryRules, SizesReadWithTheUnsignedRuleAndWriteTheirLow16Bits) {
  // The low byte comes first: 0x30 + 256 x 0x75 = 48 + 29952 = 30000.
  EXPECT_EQ(ReadSize(0x30, 0x75), 30000);
  EXPECT_EQ(ReadSize(0, 0), 65536);  // a dynamic field of 0 shows as 65536
  // 50000 does not fit a signed 16-bit number and would come out as -15536, hence the unsigned
  // reading.
  EXPECT_EQ(ReadSize(0x50, 0xC3), 50000);
  // 40400 is 0x9DD0, written low byte first as D0 9D.
  EXPECT_EQ(WriteSize(40400), std::string("\xD0\x9D", 2));
  // 65536 has no bits in its low 16, so it is stored as 0 and ReadSize turns that back into 65536.
  // The explicit length 2 is needed, since a literal of zero bytes would otherwise make an empty
  // string.
  EXPECT_EQ(WriteSize(65536), std::string("\0\0", 2));
  EXPECT_EQ(WriteSize(1000), std::string("\xE8\x03", 2));
}

// The margin is one percent: 40000 + 400 = 40400 and 900 + 9 = 909.
TEST(SceneryRules, RequiredSizesCarryTheMargin) {
  EXPECT_EQ(RequiredSize(40000), 40400);
  EXPECT_EQ(RequiredSize(900), 909);
  EXPECT_EQ(RequiredSize(69500), 70195);
  // The margin counts towards the limit: AssessMemory compares the raised figure, not the bare
  // file size.
  EXPECT_GE(RequiredSize(69500), kStaticLimit);
  EXPECT_EQ(RequiredSize(2000), 2020);
}

// The part before the dot is padded to eight characters, so a padded name is 12 long. SceneryBase
// undoes it by dropping the extension and the blanks; a name that already has eight characters
// passes unchanged.
TEST(SceneryRules, PaddedNamesAndTheirBase) {
  EXPECT_EQ(PaddedSceneryName("CHICAGO.SC1"), "CHICAGO .SC1");
  EXPECT_EQ(PaddedSceneryName("A.SC1"), "A       .SC1");
  EXPECT_EQ(SceneryBase("CHICAGO .SC1"), "CHICAGO");
  EXPECT_EQ(SceneryBase("SEATTLE1.SC1"), "SEATTLE1");
}

// The reference point as name.SC1 holds it: a coordinate's 4 bytes, low byte first.
std::string CoordinateBytes(std::string_view text) {
  // Converted to unsigned first, so that the shifts below take the bits apart without carrying a
  // sign along.
  const auto v = static_cast<std::uint32_t>(EncodeCoordinate(text));
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
          static_cast<char>(v >> 24 & 0xFF)};
}

TEST(SceneryRules, TheReferencePointIsReadFromItsBytes) {
  struct Case {
    std::string east, north;
    bool matches;
    const char* why;
  };
  const Case cases[] = {
      {CoordinateBytes("16200"), CoordinateBytes("17500"), true, "300 and 500 off"},
      {CoordinateBytes("16200"), CoordinateBytes("17800"), false, "800 north"},
      {CoordinateBytes("17200"), CoordinateBytes("16200"), false, "east first: the other way round they would match"},
      {CoordinateBytes("16200").substr(0, 3), CoordinateBytes("17500"), false, "a file too short for the east"},
      {CoordinateBytes("16200"), "", false, "nor the north"},
  };
  // The file holds the east before the north, while the airport's arguments are north 17000, then
  // east 16500. In the third case the east is 700 off and the north 800, so it fails; swapped,
  // they would be 300 and 200 off and match. Fewer than four bytes for either coordinate also
  // means no match.
  for (const Case& c : cases) EXPECT_EQ(ReferenceMatches(17000, 16500, c.east, c.north), c.matches) << c.why;
}

TEST(SceneryRules, TheMatchListHolds833NamesInTheOrderFound) {
  SceneryMatchList list;
  ASSERT_TRUE(list.Add("CHICAGO .SC1"));
  ASSERT_TRUE(list.Add("MEIGS   .SC1"));
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"CHICAGO .SC1", "MEIGS   .SC1"}));
  // Starts at 3 because two names are already in, which brings the list to 833. Equal names are
  // accepted, so the list does not remove duplicates.
  for (int i = 3; i <= 833; ++i) ASSERT_TRUE(list.Add("SCENERY .SC1")) << i;
  EXPECT_FALSE(list.Add("ONE MORE.SC1"));
  EXPECT_EQ(list.count(), 833);
  EXPECT_EQ(list.Names().back(), "SCENERY .SC1");  // the last entry is whole, not cut by the block's end
}

// In the second case the literal is split after \x01 because the C of CHICAGO is a hexadecimal
// digit and would be read as part of the escape. The blank inside the name has to survive the
// clean-up, as the padded form needs it.
TEST(SceneryRules, APickedNameLosesItsControlCharactersAndIsUpperCased) {
  struct Case {
    const char* picked;
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {"seattle1.sc1", "SEATTLE1.SC1", "upper-cased"},
      {"\x01"
       "CHICAGO .SC1\r\n",
       "CHICAGO .SC1", "control characters off both ends"},
      {"CHICAGO .SC1XYZ", "CHICAGO .SC1", "cut to the entry width"},
  };
  for (const Case& c : cases) EXPECT_EQ(PickedSceneryName(c.picked), c.name) << c.why;
}

TEST(SceneryMemory, TheRequirementFromTheFileSizes) {
  struct Case {
    // The requirement left from an earlier assessment. It goes in because a missing file leaves
    // its size as it was, subject to the dynamic minimum.
    SceneryMemory before;
    // Empty when the file does not exist, which is not the same as a file of size 0.
    std::optional<std::int64_t> sc1, dy1;
    double current_static, current_dynamic;
    SceneryMemory expected;
    const char* why;
  };
  const SceneryMemory none;
  const Case cases[] = {
      {none, 40000, 2000, 30000, 50000, {40400, 2020, true, false, false}, "the static area is short"},
      {none,
       20000,
       900,
       30000,
       500,
       {20200, 1000, false, true, false},
       "a small dynamic need is raised to 1000, judged short on its own size"},
      {{20200, 5000},
       20000,
       std::nullopt,
       30000,
       4000,
       {20200, 5000, false, false, false},
       "no .DY1: the last dynamic need stays and is not judged"},
      {none, std::nullopt, std::nullopt, 0, 0, {0, 1000, false, false, false}, "neither file: only the minimum"},
      {none,
       69500,
       std::nullopt,
       30000,
       50000,
       {70195, 0, true, false, true},
       "beyond the static limit: nothing raised"},
      {none, 1000, 63400, 30000, 50000, {1010, 64034, false, true, true}, "beyond the dynamic limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A 900-byte .DY1 needs 909, which is raised to the minimum of 1000. Once a limit is passed
    // the minimum is no longer applied: with 70195 static, the dynamic figure stays 0.
    const SceneryMemory m = AssessMemory(c.before, c.sc1, c.dy1, c.current_static, c.current_dynamic);
    EXPECT_EQ(m.required_static, c.expected.required_static);
    EXPECT_EQ(m.required_dynamic, c.expected.required_dynamic);
    EXPECT_EQ(m.static_short, c.expected.static_short);
    // A missing .DY1 is never flagged, even where the kept requirement of 5000 exceeds the current
    // 4000.
    EXPECT_EQ(m.dynamic_short, c.expected.dynamic_short);
    EXPECT_EQ(m.over_limit, c.expected.over_limit);
  }
}

TEST(SceneryMemory, TheAnswerDecidesWhatCONFIGAD1Gets) {
  struct Case {
    // The first three values are the answers TwoChoiceKey can give; 0 stands for a key that
    // answered nothing.
    int answer;
    bool short_of_memory;
    MemoryStep step;
    const char* why;
  };
  const Case cases[] = {
      {kLeftChoice, false, MemoryStep::kSetRequired, "YES sets the requirement"},
      {kLeftChoice, true, MemoryStep::kSetRequired, "also when short"},
      {kRightChoice, false, MemoryStep::kKeepSizes, "NO with memory enough keeps the sizes"},
      {kRightChoice, true, MemoryStep::kShortage, "NO while short: the notice and the question again"},
      {kCancelChoice, true, MemoryStep::kCancel, "Esc, Enter or the right button: no flight"},
      {0, true, MemoryStep::kFlyAsSet, "another key: fly with CONFIG.AD1 untouched"},
  };
  // Being short of memory changes the outcome just for NO, in the pairs tried here: with enough
  // memory it keeps the sizes, otherwise it leads to the shortage step.
  for (const Case& c : cases) EXPECT_EQ(MemoryStepFor(c.answer, c.short_of_memory), c.step) << c.why;
}

// --- the flight's files ---------------------------------------------------------------------------------

TEST(RecordNumbers, AFieldIsOneNumberOnlyWhenEveryReadingAgrees) {
  const struct {
    const char* field;
    bool one_number;
    const char* why;
  } cases[] = {
      {"17190.83", true, "plain decimals"},
      {"  17190.83  ", true, "blanks around it, as a fixed-width field has"},
      {"-5", true, "a sign"},
      {"", true, "nothing is 0 to both"},
      {"17 000", false, "VAL reads through the blank (17000), the encoder stops at it (17)"},
      {"1.7E4", false, "VAL reads the exponent (17000), the encoder stops at the E (1.7)"},
      {"1.7D4", false, "the double-precision exponent too"},
      {"&H4268", false, "VAL reads hexadecimal, the encoder reads 0"},
  };
  // The question is whether the readings agree, not whether the field is a usable position. An
  // empty field passes here, while UsableCoordinates turns it down.
  for (const auto& c : cases) EXPECT_EQ(ReadsAsOneNumber(c.field), c.one_number) << c.why << ": " << c.field;
}

TEST(FlightRefusal, ARefusalInWordsBeforeAnythingIsWritten) {
  // The defaults describe a writable file. creatable matters for a file that is not present yet,
  // such as a backup still to be made.
  auto file = [](const char* name, bool present, bool read_only = false, bool creatable = true) {
    return FlightFile{.name = name, .present = present, .read_only = read_only, .creatable = creatable};
  };
  LaunchAirport plain;
  plain.north = "17190.83";
  plain.east = "16672.49";
  LaunchAirport spaced = plain;
  // A blank inside the number is enough: this is the kind of field ReadsAsOneNumber rejects.
  spaced.east = "16 672.49";
  const struct {
    std::vector<FlightFile> files;
    LaunchAirport airport;
    std::optional<std::string> refusal;
    const char* why;
  } cases[] = {
      {{file("LAUNCH.MOD", true), file("CF.BAK", false)}, plain, std::nullopt, "writable files, a backup to make"},
      {{file("LAUNCH.MOD", true), file("CF.FS4", true, true)},
       plain,
       "CF.FS4 is read-only: nothing was changed for this flight.",
       "a read-only file, whichever"},
      {{file("LAUNCH.MOD", true, true), file("CONFIG.AD1", true, true)},
       plain,
       "LAUNCH.MOD is read-only: nothing was changed for this flight.",
       "the first read-only one is named"},
      {{file("CF.BAK", false, false, false)},
       plain,
       "CF.BAK cannot be made: nothing was changed for this flight.",
       "a backup the folder would not take"},
      {{file("LAUNCH.MOD", true)},
       spaced,
       "The airport's EAST \"16 672.49\" is not one plain number.",
       "a coordinate read two ways"},
  };
  // An empty result lets the flight go ahead. Files are judged in list order and the first
  // obstacle gives the message, so LAUNCH.MOD is named and the equally read-only CONFIG.AD1 is
  // not.
  for (const auto& c : cases) EXPECT_EQ(FlightRefusal(c.files, c.airport), c.refusal) << c.why;
}

// --- start-up file and greeting ------------------------------------------------------------------------

TEST(StartUpFile, FirstItemAsInputReadsIt) {
  // Blanks inside the item are kept, since they pad the mode's name to eight characters. A comma
  // ends the item, and leading blanks and surrounding quotes are dropped.
  EXPECT_EQ(FirstStartUpItem("LAUNCH  .\r\n"), "LAUNCH  .");
  EXPECT_EQ(FirstStartUpItem("MYMODE  .,X\r\n"), "MYMODE  .");
  EXPECT_EQ(FirstStartUpItem("  \"QUOTED  .\",1\r\n"), "QUOTED  .");
  EXPECT_EQ(FirstStartUpItem(""), std::nullopt);
  // A blank line followed by 0x1a, the DOS end-of-file mark, holds no item; the result is empty
  // rather than an empty name.
  EXPECT_EQ(FirstStartUpItem("\r\n\x1a"), std::nullopt);
}

TEST(Farewell, GreetsThePilotByTheFirstWord) {
  EXPECT_EQ(PilotGreeting("Baron VonFlightSim"), "Baron, have a nice flight...");
  // Without a blank in the name, the whole name is the first word.
  EXPECT_EQ(PilotGreeting("Baron"), "Baron, have a nice flight...");
}

}  // namespace
}  // namespace skykit::locator
