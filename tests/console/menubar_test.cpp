#include "console/menubar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/colour.h"
#include "pc/keys.h"
#include "support/scripted_host.h"

namespace skykit::console {
namespace {

// The menu empties the keyboard buffer when it starts, so input reaches it the way a person gives it:
// one scripted step (a key, a pointer move, a click, or a look at the screen) each time it finds no
// input waiting.
using Step = testing::ScriptedHost::Step;
using testing::Click;
using testing::Key;
using testing::MoveTo;

using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kLeft;
using pc::keys::kRight;
using pc::keys::kUp;
// Alt with a letter: the letter's scan code, character 00h.
constexpr std::uint16_t kAltH = pc::keys::Word(0x23, 0);
constexpr std::uint16_t kAltQ = pc::keys::Word(0x10, 0);
constexpr std::uint16_t kAltX = pc::keys::Word(0x2D, 0);

constexpr std::uint8_t kBackChar = 'x';
constexpr std::uint8_t kBackAttr = MakeAttr(kLightGrey, kRed);

// Colours chosen apart from each other so every rule shows in the attribute bytes.
constexpr int kBar = MakeAttr(kBlack, kLightGrey);
constexpr int kBarHighlight = MakeAttr(kWhite, kBlack);
constexpr int kBarHot = MakeAttr(kRed, kLightGrey);
constexpr int kItem = MakeAttr(kBlack, kCyan);
constexpr int kItemHighlight = MakeAttr(kWhite, kBlue);
constexpr int kItemHot = MakeAttr(kRed, kCyan);
constexpr int kFrame = MakeAttr(kLightCyan, kCyan);

const MenuTable kRunwayMenu = {
    {},
    {"View Runways", "Select Airport", "Browse Records", "", ""},
    {"Help", "", "", "", ""},
    {"Quit", "SKYKIT Main Menu", "Airport Records", "Flight Planner", "DOS"},
};
// Bar columns with the prefix " RUNWAY DATA:     " (18 characters).
constexpr int kViewStart = 19, kViewEnd = 32, kHelpStart = 33, kHelpEnd = 38, kQuitStart = 39, kQuitEnd = 44;

const MenuTable kFileMenu = {
    {},
    {"File", "Open", "", "Save", "", ""},
};

struct Choice {
  int title, item;
  bool operator==(const Choice&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Choice& c) { return os << "(" << c.title << "," << c.item << ")"; }

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() {
    machine.set_host(&host);
    for (int r = 1; r < pc::kRows; ++r) {
      for (int c = 0; c < pc::kColumns; ++c) machine.video.Set(0, r, c, {kBackChar, kBackAttr});
    }
  }

  void Script(const std::vector<Step>& steps) {
    for (const auto& step : steps) host.Add(step);
  }

  // Runs the menu with the scripted input; titles_m < 0 takes the table's size.
  Choice Run(const MenuTable& menu, int titles_m = -1) {
    params.row_title = 1;
    params.col_item = 1;
    try {
      if (titles_m < 0) {
        MenuBar(console, params, menu);
      } else {
        MenuBar(console, params, titles_m, menu);
      }
    } catch (const pc::MachineHalt&) {
      ADD_FAILURE() << "the menu was still waiting when the script ended";
      return {-1, -1};
    }
    EXPECT_TRUE(host.done()) << "the menu returned before the script ended";
    return {params.row_title, params.col_item};
  }

  // Each row's keys, one per wait, end the menu with the row's choice.
  struct KeysAndChoice {
    const char* name;
    std::vector<std::uint16_t> keys;
    Choice choice;
  };
  void ExpectChoices(const MenuTable& menu, std::initializer_list<KeysAndChoice> rows) {
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      for (auto key : row.keys) host.Add(Key(key));
      EXPECT_EQ(Run(menu), row.choice);
    }
  }

  pc::Cell At(int row, int col) const { return console.CellAt(row, col); }
  std::string Text(int row, int col, int count) const {
    std::string s;
    for (int c = col; c < col + count; ++c) s += static_cast<char>(At(row, c).ch);
    return s;
  }
  void ExpectAttrs(int row, int first, int last, int attr) const {
    for (int c = first; c <= last; ++c) EXPECT_EQ(At(row, c).attr, attr) << "at " << row << "," << c;
  }
  void ExpectBackground(int top, int left, int bottom, int right) const {
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c)
        EXPECT_EQ(At(r, c), (pc::Cell{kBackChar, kBackAttr})) << "at " << r << "," << c;
    }
  }
  // Checks that the pointer is at the cell when the menu gets to this point of the script.
  Step PointerAt(int row, int col) {
    return [this, row, col](pc::Machine&) {
      CellPos p = console.MouseGetCell();
      EXPECT_EQ(p.row, row);
      EXPECT_EQ(p.col, col);
    };
  }
  Step Look(std::function<void()> check) {
    return [check](pc::Machine&) { check(); };
  }

  pc::Machine machine;
  Console console{machine};
  testing::ScriptedHost host;
  MenuBarParams params{.item_slots = 4,
                       .prefix = " RUNWAY DATA:     ",
                       .bar_attr = kBar,
                       .bar_highlight_attr = kBarHighlight,
                       .bar_hot_attr = kBarHot,
                       .item_attr = kItem,
                       .item_highlight_attr = kItemHighlight,
                       .item_hot_attr = kItemHot,
                       .frame_attr = kFrame,
                       .frame_style = kSingleFrame};
};

TEST_F(MenuBarTest, KeysChooseTitlesAndItems) {
  ExpectChoices(
      kRunwayMenu,
      {
          {"Enter on a title without items", {kRight, kEnter}, {2, 0}},
          {"fourth item of the third title", {kRight, kRight, kEnter, kDown, kDown, kDown, kEnter}, {3, 4}},
          {"Esc at once", {kEsc}, {0, 0}},
          {"Left from the first title wraps to the last", {kLeft, kEnter, kEnter}, {3, 1}},
          {"Right from the last title wraps to the first", {kLeft, kRight, kEnter, kDown, kEnter}, {1, 2}},
          {"Down on the last item wraps to the first", {kLeft, kEnter, kDown, kDown, kDown, kDown, kEnter}, {3, 1}},
          {"Up on the first item wraps to the last", {kLeft, kEnter, kUp, kEnter}, {3, 4}},
          {"Left and Right do nothing in a pull-down", {kEnter, kLeft, kRight, kRight, kDown, kEnter}, {1, 2}},
          {"Esc closes the pull-down, a second Esc cancels", {kEnter, kEsc, kEsc}, {0, 0}},
          {"the bar keeps its title after closing", {kRight, kRight, kEnter, kEsc, kLeft, kEnter}, {2, 0}},
          {"reopening starts on item 1", {kEnter, kDown, kEsc, kEnter, kEnter}, {1, 1}},
          {"Up and Down do nothing on the bar", {kDown, kUp, kEnter, kEnter}, {1, 1}},
          {"letters do not choose", {pc::keys::ForChar('Q'), pc::keys::ForChar('h'), kEnter, kEnter}, {1, 1}},
          {"Alt and a title's hot letter opens it", {kAltQ, kDown, kEnter}, {3, 2}},
          {"Alt on a title without items chooses it", {kAltH}, {2, 0}},
          {"Alt from an open pull-down moves to that title", {kEnter, kDown, kAltQ, kEnter}, {3, 1}},
          {"Alt with a letter no title has does nothing", {kAltX, kEnter, kEnter}, {1, 1}},
      });
}

TEST_F(MenuBarTest, SeparatorsAreNeverHighlighted) {
  params.item_slots = 5;
  ExpectChoices(kFileMenu,
                {
                    {"Down skips the separator", {kEnter, kDown, kEnter}, {1, 3}},
                    {"Down from the last wraps past trailing empties", {kEnter, kDown, kDown, kEnter}, {1, 1}},
                    {"Up from the first wraps to the last", {kEnter, kUp, kEnter}, {1, 3}},
                    {"Up skips the separator", {kEnter, kUp, kUp, kEnter}, {1, 1}},
                });
}

TEST_F(MenuBarTest, BarShowsPrefixTitlesHotLettersAndHighlight) {
  Script({Key(kEsc)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{0, 0}));
  const std::string bar = " RUNWAY DATA:      View Runways  Help  Quit ";
  EXPECT_EQ(Text(1, 1, 80), bar + std::string(80 - bar.size(), ' '));
  ExpectAttrs(1, 1, kViewStart - 1, kBar);
  ExpectAttrs(1, kViewStart, kViewEnd, kBarHighlight);  // the highlight covers the hot letter too
  ExpectAttrs(1, kHelpStart, kHelpStart, kBar);
  EXPECT_EQ(At(1, kHelpStart + 1).attr, kBarHot);  // "H"
  ExpectAttrs(1, kHelpStart + 2, kQuitStart, kBar);
  EXPECT_EQ(At(1, kQuitStart + 1).attr, kBarHot);  // "Q"
  ExpectAttrs(1, kQuitStart + 2, 80, kBar);
  ExpectBackground(2, 1, 25, 80);
}

TEST_F(MenuBarTest, LeftFromTheFirstTitleHighlightsTheLast) {
  Script({Key(kLeft), Key(kEsc)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{0, 0}));
  ExpectAttrs(1, kQuitStart, kQuitEnd, kBarHighlight);
  ExpectAttrs(1, kViewStart + 2, kViewEnd, kBar);
  EXPECT_EQ(At(1, kViewStart + 1).attr, kBarHot);
}

TEST_F(MenuBarTest, ZeroHotAttributesMeanThePlainOnesAndAnEmptyPrefixIsOneSpace) {
  params.prefix = "";
  params.bar_hot_attr = 0;
  params.item_hot_attr = 0;
  params.width = 0;
  Script({Key(kRight), Key(kRight), Key(kEnter), Key(kEnter)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{3, 1}));
  const std::string bar = "  View Runways  Help  Quit ";
  EXPECT_EQ(Text(1, 1, 80), bar + std::string(80 - bar.size(), ' '));
  EXPECT_EQ(At(1, 3).attr, kBar);   // "V"
  EXPECT_EQ(At(1, 17).attr, kBar);  // "H"
  // Quit starts at column 22: its pull-down's frame starts there too, item 2 at column 24.
  EXPECT_EQ(At(2, 22).ch, 218);
  EXPECT_EQ(At(4, 24).ch, 'A');
  EXPECT_EQ(At(4, 24).attr, kItem);
}

TEST_F(MenuBarTest, PullDownFrameSpansTheLongestItemPlusFour) {
  // "Select Airport" has 14 characters; View Runways starts at column 19.
  Script({Key(kEnter), Key(kEnter)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{1, 1}));
  EXPECT_EQ(At(2, 19).ch, 218);
  EXPECT_EQ(At(2, 36).ch, 191);
  EXPECT_EQ(At(5, 19).ch, 192);
  EXPECT_EQ(At(5, 36).ch, 217);
  ExpectBackground(2, 37, 6, 40);
  ExpectBackground(6, 1, 6, 80);
}

TEST_F(MenuBarTest, PullDownShowsItemsHotLettersAndTheHighlightedItem) {
  Script({Key(kLeft), Key(kEnter), Key(kDown), Key(kEnter)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{3, 2}));
  // Longest item "SKYKIT Main Menu" (16): frame rows 2-7, columns 39-58.
  EXPECT_EQ(Text(2, 39, 20), "\xDA" + std::string(18, '\xC4') + "\xBF");
  EXPECT_EQ(Text(3, 39, 20), "\xB3 SKYKIT Main Menu \xB3");
  EXPECT_EQ(Text(4, 39, 20), "\xB3 Airport Records  \xB3");
  EXPECT_EQ(Text(6, 39, 20), "\xB3 DOS              \xB3");
  EXPECT_EQ(Text(7, 39, 20), "\xC0" + std::string(18, '\xC4') + "\xD9");
  ExpectAttrs(2, 39, 58, kFrame);
  EXPECT_EQ(At(3, 39).attr, kFrame);
  EXPECT_EQ(At(3, 40).attr, kFrame);
  EXPECT_EQ(At(3, 41).attr, kItemHot);
  ExpectAttrs(3, 42, 56, kItem);
  ExpectAttrs(3, 57, 58, kFrame);
  ExpectAttrs(6, 42, 43, kItem);
  ExpectAttrs(6, 44, 57, kFrame);  // the rest of a short item's row keeps the frame colour
  EXPECT_EQ(At(4, 39).attr, kFrame);
  ExpectAttrs(4, 40, 57, kItemHighlight);
  EXPECT_EQ(At(4, 58).attr, kFrame);
  ExpectAttrs(1, kQuitStart, kQuitEnd, kBarHighlight);
  ExpectBackground(8, 39, 8, 58);
  ExpectBackground(2, 59, 7, 60);
}

TEST_F(MenuBarTest, SeparatorLinesJoinTheFrame) {
  struct Row {
    int style;
    std::uint8_t left, right, side;
  } rows[] = {
      {0, ' ', ' ', ' '}, {1, 195, 180, 179}, {2, 199, 182, 186},
      {3, 199, 182, 186}, {4, 195, 180, 179}, {9, ' ', ' ', ' '},  // an invalid style is drawn as style 0
  };
  params.prefix = "";
  params.item_slots = 5;
  for (const auto& row : rows) {
    SCOPED_TRACE("style " + std::to_string(row.style));
    params.frame_style = row.style;
    Script({Key(kEnter), Key(kEnter)});
    EXPECT_EQ(Run(kFileMenu), (Choice{1, 1}));
    // File starts at column 2; longest item 4: frame columns 2-9, rows 2-6 (three shown items).
    EXPECT_EQ(Text(4, 2, 8), std::string(1, static_cast<char>(row.left)) + std::string(6, '\xC4') +
                                 std::string(1, static_cast<char>(row.right)));
    ExpectAttrs(4, 2, 9, kFrame);
    EXPECT_EQ(At(5, 2).ch, row.side);
    EXPECT_EQ(Text(5, 4, 4), "Save");
    ExpectBackground(7, 2, 7, 9);
  }
}

TEST_F(MenuBarTest, ClosingRestoresTheScreenUnderThePullDown) {
  Script({Key(kLeft), Key(kEnter), Key(kDown), Key(kEsc), Key(kEsc)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{0, 0}));
  ExpectBackground(2, 1, 25, 80);
  ExpectAttrs(1, kQuitStart, kQuitEnd, kBarHighlight);
  EXPECT_EQ(At(1, kHelpStart + 1).attr, kBarHot);
}

TEST_F(MenuBarTest, F1EndsTheMenuForHelpOnlyWhenAskedTo) {
  const std::uint16_t kF1 = pc::keys::F(1);
  struct Row {
    const char* name;
    bool help_on_f1;
    std::vector<std::uint16_t> keys;
    Choice choice;
  } rows[] = {
      {"on the bar: the highlighted title", true, {kRight, kF1}, {kMenuHelpRequested, 2}},
      {"in a pull-down: its title", true, {kLeft, kEnter, kDown, kF1}, {kMenuHelpRequested, 3}},
      {"ignored without the switch", false, {kF1, kEnter, kEnter}, {1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    params.help_on_f1 = row.help_on_f1;
    for (auto key : row.keys) host.Add(Key(key));
    EXPECT_EQ(Run(kRunwayMenu), row.choice);
    // The pull-down is closed before the help is shown over the screen.
    if (row.help_on_f1) ExpectBackground(2, 1, 25, 80);
  }
}

TEST_F(MenuBarTest, TheBarAloneIsDrawnAsTheMenuDrawsIt) {
  DrawMenuBar(console, params, kRunwayMenu);
  const std::string bar = " RUNWAY DATA:      View Runways  Help  Quit ";
  EXPECT_EQ(Text(1, 1, 80), bar + std::string(80 - bar.size(), ' '));
  EXPECT_EQ(At(1, kViewStart + 1).attr, kBarHot);  // no title highlighted
  ExpectAttrs(1, kViewStart + 2, kHelpStart, kBar);
  EXPECT_EQ(At(1, kQuitStart + 1).attr, kBarHot);
  ExpectBackground(2, 1, 25, 80);
}

TEST_F(MenuBarTest, EighteenParameterFormShowsTheGivenNumberOfTitles) {
  Script({Key(kLeft), Key(kEnter)});
  EXPECT_EQ(Run(kRunwayMenu, 2), (Choice{2, 0}));
  const std::string bar = " RUNWAY DATA:      View Runways  Help ";
  EXPECT_EQ(Text(1, 1, 80), bar + std::string(80 - bar.size(), ' '));
}

TEST_F(MenuBarTest, ABarDescribedAtTheCallReturnsTheChoiceAndWritesNothingBack) {
  struct Row {
    const char* name;
    std::vector<Step> script;
    int titles_m;  // 0: every title of the table
    Choice choice;
  } rows[] = {
      {"cancelled", {Key(kEsc)}, 0, {0, 0}},
      {"a title without items", {Key(kRight), Key(kEnter)}, 0, {2, 0}},
      {"the last of two titles shown", {Key(kLeft), Key(kEnter)}, 2, {2, 0}},
      {"an item", {Key(kLeft), Key(kEnter), Key(kDown), Key(kEnter)}, 0, {3, 2}},
  };
  params.row_title = 1;
  params.col_item = 1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Script(row.script);
    const MenuChoice choice = row.titles_m == 0 ? ChooseFromMenuBar(console, params, kRunwayMenu)
                                                : ChooseFromMenuBar(console, params, row.titles_m, kRunwayMenu);
    EXPECT_EQ((Choice{choice.title, choice.item}), row.choice);
    EXPECT_TRUE(host.done());
    EXPECT_EQ(params.row_title, 1) << "the bar position stays the caller's";
    EXPECT_EQ(params.col_item, 1);
  }
}

TEST_F(MenuBarTest, PageAndFastAreResetOnReturn) {
  params.fast = -1;
  Script({Key(kEsc)});
  Run(kRunwayMenu);
  EXPECT_EQ(params.page, 0);
  EXPECT_EQ(params.fast, 0);
}

class MenuBarMouseTest : public MenuBarTest {
 protected:
  MenuBarMouseTest() { params.use_mouse = true; }
};

TEST_F(MenuBarMouseTest, PointerOnTheBarHighlightsAndClickChooses) {
  Script({
      PointerAt(1, kViewStart),
      MoveTo(1, kHelpStart + 2),
      Look([this] { ExpectAttrs(1, kHelpStart, kHelpEnd, kBarHighlight); }),
      Click(),
  });
  EXPECT_EQ(Run(kRunwayMenu), (Choice{2, 0}));
}

TEST_F(MenuBarMouseTest, PointerIsConfinedToTheBarAndThenToThePullDown) {
  Script({
      MoveTo(10, 70),  // held on row 1 at the end of the last title
      PointerAt(1, kQuitEnd),
      Look([this] { ExpectAttrs(1, kQuitStart, kQuitEnd, kBarHighlight); }),
      Click(),
      PointerAt(3, kQuitStart),  // item 1's row, the pull-down's left frame column
      MoveTo(20, 75),            // held on the last item's row, the right frame column
      PointerAt(6, 58),
      Look([this] { ExpectAttrs(6, 40, 57, kItemHighlight); }),
      Click(),
  });
  EXPECT_EQ(Run(kRunwayMenu), (Choice{3, 4}));
}

TEST_F(MenuBarMouseTest, HighlightFollowsThePointerToTheItemUnderIt) {
  Script({
      MoveTo(1, kQuitStart + 1),
      Click(),
      MoveTo(5, 45),  // two rows down at once: "Flight Planner"
      Look([this] {
        ExpectAttrs(5, 40, 57, kItemHighlight);
        ExpectAttrs(4, 42, 55, kItem);
      }),
      MoveTo(4, 45),
      Click(),
  });
  EXPECT_EQ(Run(kRunwayMenu), (Choice{3, 2}));
}

TEST_F(MenuBarMouseTest, PointerOnASeparatorRowHighlightsTheNextItemInItsDirection) {
  params.item_slots = 5;
  params.prefix = "";
  Script({
      Click(),
      MoveTo(4, 5),  // the separator, below "Open": "Save"
      Look([this] { ExpectAttrs(5, 3, 8, kItemHighlight); }),
      MoveTo(5, 5),
      MoveTo(4, 6),  // the separator, above "Save": "Open"
      Look([this] { ExpectAttrs(3, 3, 8, kItemHighlight); }),
      MoveTo(5, 6),
      Click(),
  });
  EXPECT_EQ(Run(kFileMenu), (Choice{1, 3}));
}

TEST_F(MenuBarMouseTest, MovingAboveTheFirstItemOrTheRightButtonCloses) {
  Script({
      Click(),
      MoveTo(2, 25),  // the pull-down's top frame row
      Look([this] { ExpectBackground(2, 19, 5, 36); }),
      PointerAt(1, kViewStart),
      Click(),
      Look([this] { EXPECT_EQ(At(2, 19).ch, 218); }),
      Click(pc::MouseButton::kRight),
      Look([this] { ExpectBackground(2, 19, 5, 36); }),
      PointerAt(1, kViewStart),
      Click(pc::MouseButton::kRight),  // ignored on the bar
      Key(kEsc),
  });
  EXPECT_EQ(Run(kRunwayMenu), (Choice{0, 0}));
}

TEST_F(MenuBarMouseTest, KeysStillWorkWhileThePointerStaysPut) {
  Script({Key(kRight), Key(kRight), Key(kEnter), Key(kDown), Key(kEnter)});
  EXPECT_EQ(Run(kRunwayMenu), (Choice{3, 2}));
}

}  // namespace
}  // namespace skykit::console
