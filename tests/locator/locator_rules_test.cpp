// The locator's decision rules without a screen: the pick list's view, the state store, the scenery
// rules, the start-up file item and the pilot's greeting.
#include <gtest/gtest.h>

#include <string>

#include "locator/picklist.h"
#include "locator/private/locator_program.h"
#include "locator/private/state_store.h"
#include "locator/scenery_rules.h"
#include "locator/startup_file.h"

namespace skykit::locator {
namespace {

// --- pick list ---------------------------------------------------------------------------------------

// One letter a key: u Up/Ctrl-E, d Down/Ctrl-X, P PgUp/Ctrl-R, N PgDn/Ctrl-C, H Home, E End,
// ^ a click on the up arrow, v a click on the down arrow.
void Press(PickListView& view, char key) {
  // A key with no case fails the test at once. FAIL() returns from Press alone, so it needs a void
  // function, and the caller's loop still goes on to the next key.
  switch (key) {
    case 'u': view.Up(); break;
    case 'd': view.Down(); break;
    case 'P': view.PageUp(); break;
    case 'N': view.PageDown(); break;
    case 'H': view.Home(); break;
    case 'E': view.End(); break;
    case '^': view.ScrollUp(); break;
    case 'v': view.ScrollDown(); break;
    default: FAIL() << "no key " << key;
  }
}

// One key sequence and the state it must leave. selected and first are item numbers counted from
// 1, read after the last key.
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

// Every case starts on a new view, so no state carries over. In "NNP" with 40 items, the first N
// moves the view's first item from 1 to 18. The second would reach 35 but stops at 24, since 40 -
// 17 + 1 = 24. P goes back 17 to 7, and the selection, 24, is pulled up to 23, the last row of 7
// to 23.
TEST(PickListView, KeysAndScrollArrows) {
  for (const auto& c : kPickCases) {
    PickListView view(c.count, 17);
    for (const char* k = c.keys; *k; ++k) Press(view, *k);
    EXPECT_EQ(view.selected(), c.selected) << c.why << " (" << c.count << " items, keys " << c.keys << ")";
    EXPECT_EQ(view.first(), c.first) << c.why << " (" << c.count << " items, keys " << c.keys << ")";
  }
}

// Select takes a window row counted from 0 and returns an item number counted from 1, that is
// first + row capped at the count. Row 2 gives 1 + 2 = 3, and row 10 would give 11 but is held at
// 5. After End the view starts at 24, so row 0 gives 24.
TEST(PickListView, ClickOnARowSelectsItsItemCappedAtTheCount) {
  PickListView view(5, 17);
  EXPECT_EQ(view.Select(2), 3);
  EXPECT_EQ(view.Select(10), 5);  // a blank row below the last item
  PickListView scrolled(40, 17);
  scrolled.End();
  EXPECT_EQ(scrolled.Select(0), 24);
}

TEST(PickListView, ThumbTravelsTheTrackWithTheSelection) {
  // Rows top + 1 + INT(14 x selected / count) for a 17-row window whose interior starts on row 4.
  struct {
    int count, downs, row;
  } cases[] = {{40, 0, 5}, {40, 19, 12}, {40, 39, 19}, {17, 16, 19}, {3, 1, 14}};
  // The selected item is downs + 1. For 40 items and 19 downs it is 20, so 4 + 1 + INT(14 x 20 /
  // 40) = 12. For 3 items and 1 down, 14 x 2 / 3 is cut from 9.33 to 9, giving row 14.
  for (const auto& c : cases) {
    PickListView view(c.count, 17);
    for (int i = 0; i < c.downs; ++i) view.Down();
    EXPECT_EQ(view.ThumbRow(4), c.row) << c.count << " items, item " << view.selected();
  }
}

// --- state store -------------------------------------------------------------------------------------

TEST(StateStore, EntryIsNameDashNumberIn26Characters) {
  // The name fills 20 characters, then come a dash, a blank and the number left-aligned in four
  // columns: 20 + 2 + 4 = 26. A four-digit number therefore leaves no padding.
  EXPECT_EQ(StateStore::Entry("CHICAGO MIDWAY INTL ", 6), "CHICAGO MIDWAY INTL - 6   ");
  EXPECT_EQ(StateStore::Entry("CHICAGO MIDWAY INTL ", 6).size(), 26u);
  EXPECT_EQ(StateStore::Entry("QUAD CITY INTL      ", 1234), "QUAD CITY INTL      - 1234");
}

TEST(StateStore, SplitsAtTheSeparatorEvenWhenTheNameHoldsADash) {
  StateStore store;
  ASSERT_TRUE(store.Add("MINNEAPOLIS-ST PAUL ", 24));
  ASSERT_TRUE(store.Add("SAINT CLOUD RGNL    ", 28));
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"MINNEAPOLIS-ST PAUL ", "SAINT CLOUD RGNL    "}));
  // The numbers keep what follows the separating dash, five characters made of the blank and the
  // padded number. Splitting at the first dash instead would cut MINNEAPOLIS-ST PAUL in two.
  EXPECT_EQ(store.Numbers(), (std::vector<std::string>{" 24  ", " 28  "}));
}

TEST(StateStore, Holds1153EntriesAndRefusesTheNextWithoutOverrunningItsBlock) {
  StateStore store;
  // 1153 entries of 26 characters come to 29978. The assertion stops at the first refused entry
  // and prints its number.
  for (int i = 1; i <= 1153; ++i) ASSERT_TRUE(store.Add("TEXAS AIRPORT       ", i)) << i;
  EXPECT_FALSE(store.Add("ONE TOO MANY        ", 1154));
  EXPECT_EQ(store.count(), 1153);
  EXPECT_EQ(store.Numbers().back(), " 1153");  // the last entry is whole, not cut by the block's end
}

// --- scenery rules -----------------------------------------------------------------------------------

TEST(SceneryRules, MatchWindowIsOneTo750UnitsOnBothAxes) {
  // Both axes must pass, and the distance counts in either direction. In the last case north is
  // 300 off and fits, but east is 0.5 off and rejects the scenery by itself.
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
    EXPECT_EQ(SceneryMatches(17000, 16500, c.north, c.east), c.matches) << c.why;
  }
}

// Sizes are two bytes, low byte first: 0x30 + 0x75 x 256 = 30000. 50000 has its top bit set and
// must not turn negative. 65536 is written as two zero bytes, which read back as 65536.
TEST(SceneryRules, SizesReadWithTheUnsignedRuleAndWriteTheirLow16Bits) {
  EXPECT_EQ(ReadSize(0x30, 0x75), 30000);
  EXPECT_EQ(ReadSize(0, 0), 65536);  // a dynamic field of 0 shows as 65536
  EXPECT_EQ(ReadSize(0x50, 0xC3), 50000);
  EXPECT_EQ(WriteSize(40400), std::string("\xD0\x9D", 2));
  // The length is given because a string built from the bare literal would end at its first zero
  // byte and be empty.
  EXPECT_EQ(WriteSize(65536), std::string("\0\0", 2));
  EXPECT_EQ(WriteSize(1000), std::string("\xE8\x03", 2));
}

// The margin is one percent: 40000 x 1.01 = 40400 and 900 x 1.01 = 909.
TEST(SceneryRules, RequiredSizesCarryTheMargin) {
  EXPECT_EQ(RequiredSize(40000), 40400);
  EXPECT_EQ(RequiredSize(900), 909);
  EXPECT_EQ(RequiredSize(69500), 70195);
  // A scenery of 69500 is under the limit's reach only without its margin; with it, the size is at
  // or over kStaticLimit.
  EXPECT_GE(RequiredSize(69500), kStaticLimit);
  EXPECT_EQ(RequiredSize(2000), 2020);
}

// Padding fills the part before the point to eight characters, twelve in all with the extension.
// SceneryBase drops that padding again, and an eight-letter name has none to drop.
TEST(SceneryRules, PaddedNamesAndTheirBase) {
  EXPECT_EQ(PaddedSceneryName("CHICAGO.SC1"), "CHICAGO .SC1");
  EXPECT_EQ(PaddedSceneryName("A.SC1"), "A       .SC1");
  EXPECT_EQ(SceneryBase("CHICAGO .SC1"), "CHICAGO");
  EXPECT_EQ(SceneryBase("SEATTLE1.SC1"), "SEATTLE1");
}

// --- start-up file and greeting ------------------------------------------------------------------------

TEST(StartUpFile, FirstItemAsInputReadsIt) {
  // The item ends at a comma or at the line's end. Leading blanks and the quotes go, but the
  // blanks inside the padded name stay.
  EXPECT_EQ(FirstStartUpItem("LAUNCH  .\r\n"), "LAUNCH  .");
  EXPECT_EQ(FirstStartUpItem("MYMODE  .,X\r\n"), "MYMODE  .");
  EXPECT_EQ(FirstStartUpItem("  \"QUOTED  .\",1\r\n"), "QUOTED  .");
  EXPECT_EQ(FirstStartUpItem(""), std::nullopt);
  // A blank line followed by the 0x1A end-of-file mark holds no item, so the answer is nullopt and
  // not an empty name.
  EXPECT_EQ(FirstStartUpItem("\r\n\x1a"), std::nullopt);
}

// The first word ends at the first blank; a name without one is used whole.
TEST(Farewell, GreetsThePilotByTheFirstWord) {
  EXPECT_EQ(PilotGreeting("Baron VonFlightSim"), "Baron, have a nice flight...");
  EXPECT_EQ(PilotGreeting("Baron"), "Baron, have a nice flight...");
}

}  // namespace
}  // namespace skykit::locator
