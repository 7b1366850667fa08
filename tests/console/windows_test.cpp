#include "console/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/keys.h"
#include "support/scripted_host.h"

namespace skykit::console {
namespace {

constexpr std::uint8_t kBackChar = 'x';
constexpr std::uint8_t kBackAttr = 0x47;  // what lies under every window in these tests

struct Box {
  int top, left, bottom, right;
  bool Contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() { FillBackground(); }

  void FillBackground() {
    for (int r = 0; r < pc::kRows; ++r) {
      for (int c = 0; c < pc::kColumns; ++c) machine.video.Set(0, r, c, {kBackChar, kBackAttr});
    }
  }
  static void FillBackground(ScreenImage& image) { image.cells.fill({kBackChar, kBackAttr}); }

  pc::Cell At(int row, int col) const { return console.CellAt(row, col); }
  std::string Text(int row, int col, int count) const {
    std::string s;
    for (int c = col; c < col + count; ++c) s += static_cast<char>(At(row, c).ch);
    return s;
  }
  std::vector<pc::Cell> Screen() const {
    std::vector<pc::Cell> cells;
    for (int r = 1; r <= pc::kRows; ++r) {
      for (int c = 1; c <= pc::kColumns; ++c) cells.push_back(At(r, c));
    }
    return cells;
  }

  static WindowParams Window(int top, int left, int bottom, int right, int style = 1) {
    return {.top = top, .left = left, .bottom = bottom, .right = right, .style = style, .fg = 14, .bg = 1};
  }

  pc::Machine machine;
  Console console{machine};
};

// Interior rows 8-12, columns 10-70: the frame is on rows 7 and 13 and columns 9 and 71.
TEST_F(WindowTest, FrameStylesDrawTheirCornersOneCellOutsideTheInterior) {
  struct Row {
    int style;
    std::uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
    int style_after;
  } rows[] = {
      {0, ' ', ' ', ' ', ' ', ' ', ' ', 0},
      {1, 218, 196, 191, 179, 192, 217, 1},
      {2, 201, 205, 187, 186, 200, 188, 2},
      {3, 214, 196, 183, 186, 211, 189, 3},
      {4, 213, 205, 184, 179, 212, 190, 4},
      {7, ' ', ' ', ' ', ' ', ' ', ' ', 0},  // invalid styles are drawn as 0 and written back as 0
      {-1, ' ', ' ', ' ', ' ', ' ', ' ', 0},
  };
  const int frame_attr = Console::MakeAttr(14, 1);
  for (const auto& row : rows) {
    SCOPED_TRACE("style " + std::to_string(row.style));
    FillBackground();
    WindowParams w = Window(8, 10, 12, 70, row.style);
    OpenWindow(console, w);
    EXPECT_EQ(w.style, row.style_after);
    struct Expect {
      int r, c;
      std::uint8_t ch;
    } cells[] = {
        {7, 9, row.top_left},
        {7, 10, row.horizontal},
        {7, 70, row.horizontal},
        {7, 71, row.top_right},
        {8, 9, row.vertical},
        {12, 71, row.vertical},
        {13, 9, row.bottom_left},
        {13, 40, row.horizontal},
        {13, 71, row.bottom_right},
        {8, 10, ' '},
        {10, 40, ' '},
        {12, 70, ' '},
    };
    for (const auto& e : cells) {
      EXPECT_EQ(At(e.r, e.c).ch, e.ch) << "at " << e.r << "," << e.c;
      EXPECT_EQ(At(e.r, e.c).attr, frame_attr) << "at " << e.r << "," << e.c;
    }
    for (auto [r, c] : {std::pair{6, 9}, {7, 8}, {7, 72}, {14, 71}, {13, 72}}) {
      EXPECT_EQ(At(r, c), (pc::Cell{kBackChar, kBackAttr})) << "outside at " << r << "," << c;
    }
  }
}

TEST_F(WindowTest, TitleIsShownOnlyUpToFiveLessThanTheFrameWidth) {
  const std::string h = "\xC4";
  auto line = [&](const std::string& middle, int horizontals) {
    std::string s = "\xDA" + middle;
    for (int i = 0; i < horizontals; ++i) s += h;
    return s + "\xBF";
  };
  struct Row {
    int left, right;  // frame width w = right - left + 3
    std::string title;
    std::string top_line;
  } rows[] = {
      {10, 29, "ABCDEFGHIJKLMNOPQ", line("[ABCDEFGHIJKLMNOPQ]", 1)},  // w 22, title 17 = w - 5
      {10, 29, "ABCDEFGHIJKLMNOPQR", line("", 20)},                   // w - 4: no title at all
      {10, 13, "A", line("[A]", 1)},                                  // w 6
      {10, 13, "AB", line("", 4)},
      {10, 29, "", line("", 20)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("title '" + row.title + "'");
    FillBackground();
    WindowParams w = Window(8, row.left, 12, row.right);
    w.title = row.title;
    OpenWindow(console, w);
    EXPECT_EQ(Text(7, row.left - 1, row.right - row.left + 3), row.top_line);
  }
}

TEST_F(WindowTest, TitleColourColoursTheTitleTextButNotItsBrackets) {
  struct Row {
    int title_color;
    int title_attr;
  } rows[] = {
      {-1, 0x1E},                // the frame colour
      {0, 0x10},                 // black on the window background
      {12, 0x1C},   {20, 0x94},  // 16-31 blink: bit 7
      {31, 0x9F},   {32, 0x20},  // 32 and above: the attribute byte itself
      {0x4E, 0x4E},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("title colour " + std::to_string(row.title_color));
    FillBackground();
    WindowParams w = Window(8, 10, 12, 70);  // yellow on blue: frame attribute 1Eh
    w.title_color = row.title_color;
    w.title = "Hello";
    OpenWindow(console, w);
    EXPECT_EQ(Text(7, 10, 7), "[Hello]");
    EXPECT_EQ(At(7, 10).attr, 0x1E);
    EXPECT_EQ(At(7, 16).attr, 0x1E);
    for (int c = 11; c <= 15; ++c) EXPECT_EQ(At(7, c).attr, row.title_attr) << "column " << c;
  }
}

TEST_F(WindowTest, ShadowKindsCoverTheirCellsAndNothingElse) {
  struct Row {
    const char* name;
    int shadow;
    Box interior;
    std::vector<Box> shadow_cells;
    bool shade_chars;  // shade characters replace the cells; otherwise only attributes change
    int attr;
  } rows[] = {
      {"none", 0, {5, 10, 10, 40}, {}, false, 0},
      {"black left", -1, {5, 10, 10, 40}, {{5, 7, 11, 8}, {12, 7, 12, 39}}, false, 0x00},
      {"dim left", -2, {5, 10, 10, 40}, {{5, 7, 11, 8}, {12, 7, 12, 39}}, false, 0x08},
      {"dim right", -3, {5, 10, 10, 40}, {{5, 42, 12, 43}, {12, 11, 12, 42}}, false, 0x08},
      {"dim right below -3", -7, {5, 10, 10, 40}, {{5, 42, 12, 43}, {12, 11, 12, 42}}, false, 0x08},
      // Right frame column 78: the shadow takes columns 79 and 80.
      {"dim right at the edge", -3, {5, 20, 10, 77}, {{5, 79, 12, 80}, {12, 21, 12, 79}}, false, 0x08},
      {"shade characters", 0x70, {5, 10, 10, 40}, {{5, 7, 11, 8}, {12, 7, 12, 39}}, true, 0x70},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FillBackground();
    WindowParams w = Window(row.interior.top, row.interior.left, row.interior.bottom, row.interior.right);
    w.shadow = row.shadow;
    OpenWindow(console, w);
    const Box frame{row.interior.top - 1, row.interior.left - 1, row.interior.bottom + 1, row.interior.right + 1};
    for (int r = 1; r <= pc::kRows; ++r) {
      for (int c = 1; c <= pc::kColumns; ++c) {
        if (frame.Contains(r, c)) {
          ASSERT_EQ(At(r, c).attr, Console::MakeAttr(14, 1)) << "frame at " << r << "," << c;
          continue;
        }
        bool shadowed = false;
        for (const auto& b : row.shadow_cells) shadowed = shadowed || b.Contains(r, c);
        pc::Cell expected{kBackChar, kBackAttr};
        if (shadowed) expected = {row.shade_chars ? std::uint8_t{176} : kBackChar, static_cast<std::uint8_t>(row.attr)};
        ASSERT_EQ(At(r, c), expected) << "at " << r << "," << c;
      }
    }
  }
}

TEST_F(WindowTest, OpenWindowResetsTheCallersVariablesAndHidesTheCursor) {
  console.ShowCursor(true);
  WindowParams w = Window(8, 10, 12, 70, 9);
  w.explode = 5;
  w.shadow = -3;
  w.title_color = 14;
  w.title = "Note";
  OpenWindow(console, w);
  EXPECT_EQ(w.explode, 0);
  EXPECT_EQ(w.shadow, 0);
  EXPECT_EQ(w.title, "");
  EXPECT_EQ(w.style, 0);
  EXPECT_EQ(w.title_color, 14);
  EXPECT_EQ(w.top, 8);
  EXPECT_EQ(w.right, 70);
  EXPECT_TRUE(machine.video.cursor_shape().Hidden());

  console.ShowCursor(true);
  ScreenImage image;
  WindowParams v = Window(8, 10, 12, 70, 5);
  v.explode = -1;
  v.shadow = 0x70;
  v.title = "Note";
  DrawImageWindow(console, image, v);
  EXPECT_EQ(v.explode, 0);
  EXPECT_EQ(v.shadow, 0);
  EXPECT_EQ(v.title, "");
  EXPECT_EQ(v.style, 0);
  EXPECT_TRUE(machine.video.cursor_shape().Hidden());
}

// A look names everything but the place and the title once; a copy placed (and coloured or titled) at
// the call draws what the window filled field by field draws.
TEST_F(WindowTest, APlacedLookDrawsAsTheWindowFilledFieldByField) {
  const WindowParams look{.style = 2, .fg = 14, .bg = 1, .explode = -1, .shadow = -3, .title_color = 15};
  struct Case {
    const char* reason;
    WindowParams placed;
    WindowParams filled;
  };
  const Case cases[] = {
      {"placed and titled in the look's colours",
       look.At(8, 10, 12, 70).Titled("Go"),
       {8, 10, 12, 70, 2, 14, 1, -1, -3, 15, "Go"}},
      {"other colours keep the look's title colour",
       look.In(4, 7).At(3, 5, 20, 74).Titled("Go"),
       {3, 5, 20, 74, 2, 4, 7, -1, -3, 15, "Go"}},
      {"other colours with a title colour of their own",
       look.In(4, 7, 0).At(3, 5, 20, 74).Titled("Go"),
       {3, 5, 20, 74, 2, 4, 7, -1, -3, 0, "Go"}},
      {"a title in a colour of its own",
       look.At(10, 40, 10, 60).Titled("Go", 12),
       {10, 40, 10, 60, 2, 14, 1, -1, -3, 12, "Go"}},
      {"untitled", look.At(10, 40, 10, 60), {10, 40, 10, 60, 2, 14, 1, -1, -3, 15, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    FillBackground();
    OpenWindow(console, WindowParams(c.placed));
    const std::vector<pc::Cell> placed = Screen();
    FillBackground();
    OpenWindow(console, WindowParams(c.filled));
    EXPECT_TRUE(placed == Screen());
  }
}

TEST_F(WindowTest, GrowingEndsOnTheSameScreenAsDrawingAtOnce) {
  const Box boxes[] = {
      {8, 10, 12, 70},  // odd sizes
      {3, 5, 20, 74},   // even sizes
      {10, 40, 10, 40},
      {4, 4, 21, 76},
  };
  for (const Box& b : boxes) {
    auto draw = [&](int explode) {
      FillBackground();
      WindowParams w = Window(b.top, b.left, b.bottom, b.right, 2);
      w.explode = explode;
      w.shadow = -2;
      w.title_color = 15;
      w.title = "Go";
      std::uint64_t before = machine.clock.now_ns();
      OpenWindow(console, w);
      return std::pair{Screen(), machine.clock.now_ns() - before};
    };
    SCOPED_TRACE("interior " + std::to_string(b.top) + "," + std::to_string(b.left) + "," + std::to_string(b.bottom) +
                 "," + std::to_string(b.right));
    auto [at_once, at_once_ns] = draw(0);
    auto [waiting, waiting_ns] = draw(5);
    auto [fast, fast_ns] = draw(-1);
    EXPECT_EQ(at_once_ns, 0u);
    EXPECT_GT(waiting_ns, 0u);
    EXPECT_EQ(fast_ns, 0u);
    EXPECT_TRUE(waiting == at_once);
    EXPECT_TRUE(fast == at_once);
  }
}

TEST_F(WindowTest, GrowingStartsAtTheCentreThreeColumnsAndOneRowPerStep) {
  // The screen at every wait, to see the window grow.
  int waits = 0;
  std::uint8_t first_outer_corner = 0;
  std::uint8_t first_step_corner = 0;
  testing::ScriptedHost recorder;
  recorder.set_on_time([&](pc::Machine& m, std::uint64_t) {
    if (++waits == 1) {
      first_outer_corner = m.video.At(0, 6, 8).ch;  // (7, 9)
      first_step_corner = m.video.At(0, 7, 35).ch;  // (8, 36)
    }
  });
  machine.set_host(&recorder);
  WindowParams w = Window(8, 10, 12, 70);
  w.explode = 5;
  OpenWindow(console, w);
  machine.set_host(nullptr);
  // From column 40 outwards 3 columns a step: 10 steps to reach columns 10-70.
  EXPECT_EQ(waits, 10);
  EXPECT_EQ(first_outer_corner, kBackChar);
  EXPECT_EQ(first_step_corner, 218);  // first step: interior rows 9-11, columns 37-43
}

TEST_F(WindowTest, ImageWindowMatchesTheScreenWindowGrowingOrAtOnce) {
  WindowParams on_screen = Window(6, 12, 15, 60, 3);
  on_screen.shadow = 0x19;
  on_screen.title = "Menu";
  on_screen.title_color = 0x4F;
  OpenWindow(console, on_screen);
  const auto expected = Screen();
  for (int draw_at_once : {-1, 1, 0}) {
    SCOPED_TRACE("draw at once " + std::to_string(draw_at_once));
    ScreenImage image;
    FillBackground(image);
    WindowParams w = Window(6, 12, 15, 60, 3);
    w.explode = draw_at_once;
    w.shadow = 0x19;
    w.title = "Menu";
    w.title_color = 0x4F;
    DrawImageWindow(image, w);
    EXPECT_TRUE(std::vector<pc::Cell>(image.cells.begin(), image.cells.end()) == expected);
  }
}

TEST_F(WindowTest, PrintCenteredStartsAtHalfTheRemainingWidth) {
  struct Row {
    int length, col;
  } rows[] = {
      {10, 35},                             // even lengths start one column left of true centre
      {11, 34}, {1, 39}, {78, 1}, {79, 1},  // the rule gives column 0; kept on the row
      {80, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("length " + std::to_string(row.length));
    FillBackground();
    std::string text(static_cast<std::size_t>(row.length), 'A');
    PrintCentered(console, 9, text, 0x1E);
    EXPECT_EQ(Text(9, row.col, row.length), text);
    EXPECT_EQ(At(9, row.col).attr, 0x1E);
    EXPECT_EQ(At(8, 80), (pc::Cell{kBackChar, kBackAttr}));
    if (row.col > 1) {
      EXPECT_EQ(At(9, row.col - 1).ch, kBackChar);
    }
  }
}

TEST_F(WindowTest, PrintCenteredLineUsesTheConsoleColoursAndNeverScrolls) {
  console.Color(14, 1);
  PrintCenteredLine(console, 25, "Press any key");  // 13 characters: column 33
  EXPECT_EQ(Text(25, 33, 13), "Press any key");
  EXPECT_EQ(At(25, 33).attr, Console::MakeAttr(14, 1));
  EXPECT_EQ(At(25, 32).ch, kBackChar);
  EXPECT_EQ(console.CsrLin(), 25);
  EXPECT_EQ(console.Pos(), 46);
  EXPECT_EQ(At(24, 1), (pc::Cell{kBackChar, kBackAttr}));
  EXPECT_EQ(At(1, 1), (pc::Cell{kBackChar, kBackAttr}));
}

TEST_F(WindowTest, WaitAnyKeyTakesOneKeyOfAnyKind) {
  machine.keyboard.Push(pc::keys::F(1));
  machine.keyboard.Push(pc::keys::ForChar('b'));
  WaitAnyKey(console);
  EXPECT_EQ(console.Inkey(), "b");
}

TEST_F(WindowTest, ScreenStoreKeepsOnlyTheLastSave) {
  ScreenStore store;
  const auto background = Screen();
  store.SaveScreen(console);
  WindowParams w = Window(8, 10, 12, 70);
  w.shadow = -1;
  OpenWindow(console, w);
  store.RestoreScreen(console);
  EXPECT_TRUE(Screen() == background);

  WindowParams first = Window(3, 3, 5, 20);
  OpenWindow(console, first);
  const auto with_first = Screen();
  store.SaveScreen(console);
  WindowParams second = Window(10, 30, 20, 70, 2);
  OpenWindow(console, second);
  store.RestoreScreen(console);
  EXPECT_TRUE(Screen() == with_first);
}

}  // namespace
}  // namespace skykit::console
