#include "hosts/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pc/machine.h"

namespace skykit::hosts {
namespace {

// The CGA colours by number, as the adapter's palette ROM gives them.
constexpr pc::Rgb kBlue{0x00, 0x00, 0xAA};
constexpr pc::Rgb kLightBlue{0x55, 0x55, 0xFF};
constexpr pc::Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr pc::Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr pc::Rgb kBlack{0, 0, 0};

std::string RowText(const Screen& s, int row) {
  std::string out;
  for (int c = 0; c < s.cols; ++c) {
    char32_t ch = s.at(row, c).ch;
    out += ch < 128 ? static_cast<char>(ch) : '?';
  }
  return out;
}

// A graphics cell whose upper half holds a lit pixel row: the half block, drawn in the row's colour
// over the colour of the lower half.
void ExpectHalfBlock(const ScreenCell& cell, pc::Rgb upper, pc::Rgb lower, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(cell.ch, U'\u2580');
  EXPECT_EQ(cell.fg, upper);
  EXPECT_EQ(cell.bg, lower);
}

// A graphics cell of one colour: a blank on it.
void ExpectBlank(const ScreenCell& cell, pc::Rgb colour, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(cell.ch, U' ');
  EXPECT_EQ(cell.bg, colour);
}

TEST(TerminalScreen, PageIsCentredInALargerTerminal) {
  pc::Machine m;
  m.video.Set(0, 0, 0, {'A', 0x1F});
  m.video.Set(0, 24, 79, {'Z', 0x1F});
  Screen s = ComposeScreen(m, 100, 30);
  EXPECT_EQ(s.at(2, 10).ch, U'A');
  EXPECT_EQ(s.at(26, 89).ch, U'Z');
  EXPECT_TRUE(s.at(0, 0).plain);
  EXPECT_TRUE(s.at(2, 9).plain);
  EXPECT_FALSE(s.at(2, 10).plain);
}

TEST(TerminalScreen, ExactSizeFillsTheTerminal) {
  pc::Machine m;
  m.video.Set(0, 0, 0, {'A', 0x07});
  Screen s = ComposeScreen(m, 80, 25);
  EXPECT_EQ(s.at(0, 0).ch, U'A');
  EXPECT_FALSE(s.at(24, 79).plain);
}

TEST(TerminalScreen, SmallerTerminalShowsTheNoticeInstead) {
  for (auto [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{40, 10}, std::pair{0, 0}}) {
    pc::Machine m;
    m.video.Set(0, 0, 0, {'A', 0x1F});
    Screen s = ComposeScreen(m, cols, rows);
    std::string all;
    for (int r = 0; r < s.rows; ++r) all += RowText(s, r) + "\n";
    if (cols >= 60) {
      EXPECT_NE(all.find("at least 80 x 25"), std::string::npos) << all;
      EXPECT_NE(all.find(std::to_string(cols) + " x " + std::to_string(rows)), std::string::npos) << all;
    }
    EXPECT_EQ(all.find('A'), std::string::npos) << "page drawn in a " << cols << "x" << rows << " terminal";
  }
}

TEST(TerminalScreen, BlinkSwitchChoosesBlinkingTextOrBrightBackground) {
  pc::Machine m;
  m.video.Set(0, 3, 4, {'x', 0x9E});  // attribute bit 7, background 1, foreground 14
  m.video.set_blink(true);
  ScreenCell on = ComposeScreen(m, 80, 25).at(3, 4);
  EXPECT_EQ(on.fg, kYellow);
  EXPECT_EQ(on.bg, kBlue);
  EXPECT_TRUE(on.blink);
  m.video.set_blink(false);
  ScreenCell off = ComposeScreen(m, 80, 25).at(3, 4);
  EXPECT_EQ(off.fg, kYellow);
  EXPECT_EQ(off.bg, kLightBlue);
  EXPECT_FALSE(off.blink);
}

TEST(TerminalScreen, ControlCodesShowAsTheirPcSymbols) {
  // Bytes below 32 and 127 are glyphs on a PC screen, never terminal controls.
  struct Row {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Row rows[] = {{0x01, U'\u263A'}, {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x1E, U'\u25B2'},
                      {0x7F, U'\u2302'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0x00, U' '}};
  pc::Machine m;
  for (std::size_t i = 0; i < std::size(rows); ++i) m.video.Set(0, 0, static_cast<int>(i), {rows[i].byte, 0x07});
  Screen s = ComposeScreen(m, 80, 25);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(s.at(0, static_cast<int>(i)).ch, rows[i].glyph) << "byte " << int(rows[i].byte);
  }
}

TEST(TerminalScreen, ShowsTheActivePage) {
  pc::Machine m;
  m.video.Set(0, 0, 0, {'0', 0x07});
  m.video.Set(1, 0, 0, {'1', 0x07});
  m.video.set_active_page(1);
  EXPECT_EQ(ComposeScreen(m, 80, 25).at(0, 0).ch, U'1');
}

TEST(TerminalScreen, MousePointerInvertsItsCellWhileShown) {
  pc::Machine m;
  m.video.Set(0, 1, 2, {'M', 0x1E});
  m.mouse.Reset();
  m.mouse.MoveTo(16, 8);
  EXPECT_EQ(ComposeScreen(m, 80, 25).at(1, 2).bg, kBlue);
  m.mouse.Show();
  ScreenCell cell = ComposeScreen(m, 80, 25).at(1, 2);
  EXPECT_EQ(cell.ch, U'M');
  // 1Eh XOR 77h = 69h: light blue on brown.
  EXPECT_EQ(cell.fg, kLightBlue);
  EXPECT_EQ(cell.bg, (pc::Rgb{0xAA, 0x55, 0x00}));
  m.mouse.Hide();
  EXPECT_EQ(ComposeScreen(m, 80, 25).at(1, 2).bg, kBlue);
}

TEST(TerminalScreen, CursorFollowsPositionShapeAndHiding) {
  struct Row {
    pc::CursorShape shape;
    bool visible;
    CursorStyle style;
  };
  const Row rows[] = {
      {{6, 7}, true, CursorStyle::kUnderline},      // the BIOS default
      {{0, 7}, true, CursorStyle::kBlock},          // the field editor's insert cursor
      {{4, 7}, true, CursorStyle::kUnderline},      // its lower-half overtype cursor
      {{0x26, 7}, false, CursorStyle::kUnderline},  // start bit 5: hidden
  };
  for (const auto& row : rows) {
    pc::Machine m;
    m.video.SetCursor(0, 4, 9);
    m.video.set_cursor_shape(row.shape);
    Screen s = ComposeScreen(m, 100, 30);
    EXPECT_EQ(s.cursor.visible, row.visible) << int(row.shape.start);
    if (!row.visible) continue;
    EXPECT_EQ(s.cursor.style, row.style) << int(row.shape.start);
    EXPECT_EQ(s.cursor.row, 2 + 4);
    EXPECT_EQ(s.cursor.col, 10 + 9);
  }
}

TEST(TerminalScreen, GraphicsScaleFitsTheTerminal) {
  struct Row {
    int width, height, text_cols, term_cols, term_rows;
    int scale_x, scale_y, cols, rows;
  };
  const Row rows[] = {
      {320, 200, 40, 80, 25, 4, 4, 80, 25},
      {640, 350, 80, 80, 25, 8, 7, 80, 25},
      {320, 200, 40, 100, 30, 4, 4, 80, 25},
      {640, 350, 80, 100, 30, 8, 7, 80, 25},  // no whole factor fits: 80 x 25, centred
      {640, 350, 80, 200, 60, 8, 7, 80, 25},  // 8 and 7 have no common factor: 80 x 25 again
      {320, 200, 40, 160, 50, 2, 2, 160, 50},
      {320, 200, 40, 200, 60, 2, 2, 160, 50},  // twice, with a margin
      {320, 200, 40, 320, 100, 1, 1, 320, 100},
  };
  for (const auto& r : rows) {
    ScreenLayout lay = GraphicsLayout(r.width, r.height, r.text_cols, 25, r.term_cols, r.term_rows);
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " in " + std::to_string(r.term_cols) + "x" +
                 std::to_string(r.term_rows));
    ASSERT_TRUE(lay.fits);
    EXPECT_EQ(lay.scale_x, r.scale_x);
    EXPECT_EQ(lay.scale_y, r.scale_y);
    EXPECT_EQ(lay.cols, r.cols);
    EXPECT_EQ(lay.rows, r.rows);
    EXPECT_EQ(lay.left, (r.term_cols - r.cols) / 2);
    EXPECT_EQ(lay.top, (r.term_rows - r.rows) / 2);
  }
}

TEST(TerminalScreen, GraphicsTextKeepsEveryCharacterInAnyTerminal) {
  // Each character of the graphics screen's text grid must land in its own terminal cell, in the
  // right order, whatever the terminal's size.
  for (auto mode : {pc::VideoMode::kCga320x200, pc::VideoMode::kEga640x350}) {
    for (auto [cols, rows] : {std::pair{80, 25}, std::pair{100, 30}, std::pair{132, 43}, std::pair{200, 60},
                              std::pair{300, 30}, std::pair{81, 90}}) {
      pc::Machine m;
      m.graphics.SetMode(mode);
      int tcols = m.graphics.text_columns();
      for (int r = 0; r < 25; ++r)
        for (int c = 0; c < tcols; ++c)
          m.graphics.SetText(r, c, {static_cast<std::uint8_t>('!' + (r * tcols + c) % 90), 3});
      Screen s = ComposeScreen(m, cols, rows);
      std::string seen;
      for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c)
          if (s.at(r, c).ch != U' ' && s.at(r, c).ch != U'\u2580') seen += static_cast<char>(s.at(r, c).ch);
      std::string want;
      for (int i = 0; i < 25 * tcols; ++i) want += static_cast<char>('!' + i % 90);
      EXPECT_EQ(seen, want) << "mode " << int(mode) << " in " << cols << "x" << rows;
    }
  }
}

TEST(TerminalScreen, GraphicsTextStaysWholeInALargerTerminal) {
  // Regression: in 100 x 30 the 640 x 350 placement screen was shrunk by 7 across, so its text grid
  // of 8-pixel glyph boxes fell on 8/7 cells and the words split ("Air port #", "A LT = 67 2").
  const std::string words[] = {"Airport #  1234", "ALT = 672", "Print (Y-N)"};
  pc::Machine m;
  m.graphics.SetMode(pc::VideoMode::kEga640x350);
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < words[i].size(); ++k) {
      m.graphics.SetText(20 + i, 3 + static_cast<int>(k), {static_cast<std::uint8_t>(words[i][k]), 15});
    }
  }
  Screen s = ComposeScreen(m, 100, 30);
  for (int i = 0; i < 3; ++i) {
    std::string row;
    for (int c = 0; c < s.cols; ++c)
      row += static_cast<char>(s.at(2 + 20 + i, c).ch < 128 ? s.at(2 + 20 + i, c).ch : '#');
    EXPECT_EQ(row.substr(10 + 3, words[i].size()), words[i]) << "row: " << row;
  }
}

TEST(TerminalScreen, GraphicsShowsPixelsWithHalfBlocksAndThinLinesSurvive) {
  pc::Machine m;
  m.graphics.SetMode(pc::VideoMode::kEga640x350);                 // 8 x 7 pixels per half cell in 80 x 25
  for (int x = 0; x < 640; ++x) m.graphics.SetPixel(x, 3, 15);    // one pixel row, top half of row 0
  for (int y = 0; y < 350; ++y) m.graphics.SetPixel(100, y, 14);  // one pixel column
  Screen s = ComposeScreen(m, 80, 25);
  ExpectHalfBlock(s.at(0, 40), kWhite, kBlack, "the pixel row");
  ExpectBlank(s.at(10, 40), kBlack, "below it");
  ScreenCell column = s.at(10, 100 / 8);
  EXPECT_EQ(column.bg, kYellow);
}

TEST(TerminalScreen, ThinLinesSurviveOnAFilledFieldToo) {
  // The runway diagram fills the screen with green and draws its runway numbers in one-pixel strokes:
  // the field, not colour 0, is what a thin line must win against.
  constexpr pc::Rgb kGreen{0x00, 0xAA, 0x00};
  pc::Machine m;
  m.graphics.SetMode(pc::VideoMode::kEga640x350);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) m.graphics.SetPixel(x, y, 2);
  }
  for (int x = 0; x < 640; ++x) m.graphics.SetPixel(x, 3, 14);
  m.graphics.SetPixel(200, 100, 0);  // a single black dot, the field's own colour 0
  Screen s = ComposeScreen(m, 80, 25);
  ExpectHalfBlock(s.at(0, 40), kYellow, kGreen, "the pixel row");
  ExpectBlank(s.at(10, 40), kGreen, "the field below it");
  ScreenCell dot = s.at(100 / 14, 200 / 8);
  EXPECT_EQ(dot.ch, U'\u2580');
  EXPECT_EQ(dot.fg, kBlack);
}

TEST(TerminalScreen, GraphicsTextSitsAtItsRowAndColumn) {
  pc::Machine m;
  m.graphics.SetMode(pc::VideoMode::kCga320x200);
  m.graphics.SetText(12, 20, {'R', 3});  // text row 13, column 21 of 40
  Screen s = ComposeScreen(m, 80, 25);
  // 8 x 8 glyphs at 4 x 4 pixels a half cell: text column 20 covers terminal columns 40-41.
  EXPECT_EQ(s.at(12, 41).ch, U'R');
  EXPECT_EQ(s.at(12, 41).fg, m.graphics.palette()[3]);
  EXPECT_EQ(s.at(12, 40).ch, U' ');
}

TEST(TerminalScreen, MouseCellsBecomeDriverPixels) {
  pc::Machine m;
  // Text mode in a 100 x 30 terminal: the page starts at column 10, row 2.
  auto p = MouseForCell(m, 100, 30, 10 + 5, 2 + 3);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 40);
  EXPECT_EQ(p->y, 24);
  EXPECT_FALSE(MouseForCell(m, 100, 30, 9, 5));
  EXPECT_FALSE(MouseForCell(m, 100, 30, 20, 27));
  // CGA graphics: 4 pixels a column, and the driver counts 640 across.
  m.graphics.SetMode(pc::VideoMode::kCga320x200);
  p = MouseForCell(m, 80, 25, 40, 12);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 320);
  EXPECT_EQ(p->y, 96);
}

}  // namespace
}  // namespace skykit::hosts

namespace skykit::hosts {
namespace {

// A runway number drawn in the program's own glyphs reaches the terminal as characters centred where
// the glyphs are, on the field's colour, in any terminal; it goes with a new mode and under a fill.
TEST(TerminalScreen, LabelsAreCharactersWhereTheirGlyphsAre) {
  constexpr pc::Rgb kGreen{0x00, 0xAA, 0x00};
  constexpr pc::Rgb kYellowInk{0xFF, 0xFF, 0x55};
  struct Case {
    const char* name;
    int cols, rows;
    int x, y;      // the label's centre pixel
    int row, col;  // where its first character lands (0-based terminal cell)
  } cases[] = {
      {"80 x 25, two digits", 80, 25, 332, 101, 7, 40},     // 8 x 14 pixels per cell
      {"80 x 25, at the left edge", 80, 25, 2, 101, 7, 0},  // never off the screen
      {"160 x 50, centred", 160, 50, 332, 101, 19, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::Machine m;
    m.graphics.SetMode(pc::VideoMode::kEga640x350);
    m.graphics.SetViewport({0, 0, 639, 349}, std::uint8_t{2});
    m.graphics.AddLabel({.x = c.x, .y = c.y, .text = "27", .color = 14});
    Screen s = ComposeScreen(m, c.cols, c.rows);
    EXPECT_EQ(s.at(c.row, c.col).ch, U'2');
    EXPECT_EQ(s.at(c.row, c.col + 1).ch, U'7');
    EXPECT_EQ(s.at(c.row, c.col).fg, kYellowInk);
    EXPECT_EQ(s.at(c.row, c.col).bg, kGreen);
  }
  pc::Machine m;
  m.graphics.SetMode(pc::VideoMode::kEga640x350);
  m.graphics.AddLabel({.x = 332, .y = 101, .text = "9", .color = 14});
  m.graphics.AddLabel({.x = 100, .y = 300, .text = "18", .color = 14});
  m.graphics.SetViewport({300, 80, 400, 120}, std::uint8_t{2});
  ASSERT_EQ(m.graphics.labels().size(), 1u);  // the fill painted over the first
  EXPECT_EQ(m.graphics.labels()[0].text, "18");
  m.graphics.SetMode(pc::VideoMode::kEga640x350);
  EXPECT_TRUE(m.graphics.labels().empty());
}

}  // namespace
}  // namespace skykit::hosts
