/*
 * Checks how a simulated PC's screen becomes a picture, and how that picture relates to the window
 * and the mouse. The drawing tests set the machine's video, mouse or graphics state, render it
 * with an explicit blink phase and compare pixels; text cells are worked out from the glyph
 * bitmaps, so no stored image is needed. The repaint test keeps one painter through a sequence of
 * changes, where a result depends on the steps before it. The other tests check calculations:
 * blink timing, cursor lines, mouse coordinates and the frame's place in the window.
 */
#include "hosts/sdl/sdl_frame.h"

#include <gtest/gtest.h>

#include <functional>

#include "hosts/headless/screen_png.h"
#include "pc/clock.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

// The tests hand these same glyphs to the renderer and use them for the expected pixels, so a
// result does not depend on which console font is installed.
const pc::Cp437Glyphs& Glyphs() { return pc::SystemGlyphs(16); }

// The index must be 0 to 15. Expectations built from this follow the palette and would not notice
// a wrong entry; the literal RGB values in some tests do.
std::uint32_t Cga(int index) { return PackRgb(pc::CgaPalette()[static_cast<std::size_t>(index)]); }

// Every pixel of a cell against the glyph in the given colours (-1: the cell holds the background only).
void ExpectCell(const Frame& f, int row, int col, std::uint8_t ch, std::uint32_t fg, std::uint32_t bg) {
  for (int y = 0; y < kCellHeightPx; ++y) {
    for (int x = 0; x < kVgaCellWidthPx; ++x) {
      // x runs from 0 to 8, so the ninth dot is compared too. On a VGA, line-drawing characters
      // such as C9h repeat their eighth dot there.
      std::uint32_t want = Glyphs().PixelSet9(ch, x, y) ? fg : bg;
      // A failed ASSERT leaves only this helper, so a bad cell gives one message and the calling
      // test goes on.
      ASSERT_EQ(f.At(col * 9 + x, row * 16 + y), want) << "row " << row << " col " << col << " x " << x << " y " << y;
    }
  }
}

class SdlFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test compares against missing
    // glyphs.
    if (!Glyphs().available()) GTEST_SKIP() << "no console fonts in " << pc::ConsoleFontDir();
    machine.video.set_cursor_shape({0x20, 0});  // hidden unless a test shows it
  }
  // The cast keeps codes above 7Fh, such as C9h, intact where char is signed; without it the
  // braces would refuse the narrowing.
  void Put(int row, int col, char ch, std::uint8_t attr) {
    machine.video.Set(0, row, col, {static_cast<std::uint8_t>(ch), attr});
  }
  pc::Machine machine;
};

TEST_F(SdlFrame, TextCellsInTheFontAndCgaColours) {
  Put(0, 0, 'A', 0x1E);      // yellow on blue
  Put(3, 79, '\xC9', 0x4F);  // box corner, white on red
  Put(24, 40, 'g', 0x06);    // brown, with its halved green
  Frame f = RenderFrame(machine, Glyphs(), {});
  ASSERT_EQ(f.width, 720);
  ASSERT_EQ(f.height, 400);
  ExpectCell(f, 0, 0, 'A', 0xFFFF55, 0x0000AA);
  ExpectCell(f, 3, 79, 0xC9, 0xFFFFFF, 0xAA0000);
  ExpectCell(f, 24, 40, 'g', 0xAA5500, 0x000000);
  ExpectCell(f, 10, 10, ' ', Cga(7), Cga(0));
}

// Without cursor, pointer or blinking the window and the headless screenshot show the same picture.
TEST_F(SdlFrame, SameAsTheHeadlessScreenshot) {
  for (int bright_background = 0; bright_background < 2; ++bright_background) {
    machine.video.set_blink(bright_background == 0);
    for (int r = 0; r < 25; ++r) {
      for (int c = 0; c < 80; ++c) {
        auto n = static_cast<std::uint8_t>(r * 80 + c);
        // n wraps through all 256 values over the 2000 cells. With blinking on, clearing bit 7
        // keeps every cell steady; with it off, XOR 5Ah gives each character its own attribute,
        // bright backgrounds included: 80h gets DAh.
        auto attr = static_cast<std::uint8_t>(bright_background ? n ^ 0x5A : n & 0x7F);
        machine.video.Set(0, r, c, {n, attr});
      }
    }
    Frame f = RenderFrame(machine, Glyphs(), {});
    RgbImage headless = RenderScreen(machine);
    ASSERT_EQ(f.width, headless.width);
    ASSERT_EQ(f.height, headless.height);
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) ASSERT_EQ(f.At(x, y), PackRgb(headless.At(x, y))) << x << "," << y;
    }
  }
}

TEST_F(SdlFrame, BlinkSwitchChoosesBlinkingTextOrBrightBackground) {
  Put(5, 5, 'B', 0x9F);  // bit 7 set: blinking white on blue, or white on light blue
  // The first phase flag is the cursor's, the second the text's. Only the second differs between
  // these two frames.
  Frame shown = RenderFrame(machine, Glyphs(), {true, true});
  Frame hidden = RenderFrame(machine, Glyphs(), {true, false});
  ExpectCell(shown, 5, 5, 'B', Cga(15), Cga(1));
  ExpectCell(hidden, 5, 5, ' ', Cga(15), Cga(1));
  machine.video.set_blink(false);
  // The text phase is still off, but now bit 7 belongs to the background: 9Fh is colour 15 on
  // colour 9, and the character stays visible.
  Frame bright = RenderFrame(machine, Glyphs(), {true, false});
  ExpectCell(bright, 5, 5, 'B', Cga(15), Cga(9));
}

TEST(SdlFrameBlink, FollowsTheVgaFieldCount) {
  // Turns a field count into nanoseconds. The cursor changes every 8 fields and the text every 16,
  // so at 24.1 both are off, and the pattern repeats after 32. Sampling 0.1 field away from a
  // change keeps rounding from deciding the result.
  auto at_fields = [](double fields) { return static_cast<std::uint64_t>(fields / kFieldsPerSecond * 1e9); };
  EXPECT_EQ(BlinkPhaseAt(0), (BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(at_fields(7.9)), (BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(at_fields(8.1)), (BlinkPhase{false, true}));
  EXPECT_EQ(BlinkPhaseAt(at_fields(16.1)), (BlinkPhase{true, false}));
  EXPECT_EQ(BlinkPhaseAt(at_fields(24.1)), (BlinkPhase{false, false}));
  EXPECT_EQ(BlinkPhaseAt(at_fields(32.1)), (BlinkPhase{true, true}));
}

TEST(SdlFrameCursor, ShapeScalesToTheSixteenLineCell) {
  struct Row {
    pc::CursorShape shape;
    bool mono;
    int first, last;
    bool split;
  };
  // Colour shapes count 8 lines, monochrome ones 14. Colour 6-7 becomes 6 * 16 / 8 = 12 to 8 * 16
  // / 8 - 1 = 15; monochrome 11-12 becomes 11 * 16 / 14 = 12 to 13 * 16 / 14 - 1 = 13, rounded
  // down.
  const Row rows[] = {
      {{6, 7}, false, 12, 15, false},                                 // the colour BIOS's underline
      {{0, 7}, false, 0, 15, false},                                  // block
      {{4, 7}, false, 8, 15, false},                                  // half block (insert mode)
      {{11, 12}, true, 12, 13, false},                                // the monochrome underline, in proportion
      {{0, 13}, true, 0, 15, false},   {{6, 1}, false, 12, 3, true},  // start after end: two parts
  };
  for (const auto& r : rows) {
    CursorLines got = CursorLinesFor(r.shape, r.mono);
    EXPECT_EQ(got.first, r.first) << int{r.shape.start} << "-" << int{r.shape.end};
    EXPECT_EQ(got.last, r.last) << int{r.shape.start} << "-" << int{r.shape.end};
    EXPECT_EQ(got.split, r.split) << int{r.shape.start} << "-" << int{r.shape.end};
  }
  CursorLines hidden = CursorLinesFor({0x20, 7}, false);
  // First after last leaves no lines to draw. That alone does not mean hidden: the 6-1 shape gives
  // 12 and 3, and is told apart by its split flag.
  EXPECT_GT(hidden.first, hidden.last);
}

TEST_F(SdlFrame, CursorInTheForegroundOfItsCell) {
  Put(2, 3, ' ', 0x2E);  // yellow on green
  machine.video.SetCursor(0, 2, 3);
  machine.video.set_cursor_shape({6, 7});
  Frame on = RenderFrame(machine, Glyphs(), {true, true});
  Frame off = RenderFrame(machine, Glyphs(), {false, true});
  for (int y = 0; y < 16; ++y) {
    std::uint32_t want = y >= 12 ? Cga(14) : Cga(2);
    // The cell holds a space, so yellow can come only from the cursor. Pixel column 31 is the
    // middle of the cell.
    EXPECT_EQ(on.At(3 * 9 + 4, 2 * 16 + y), want) << y;
    EXPECT_EQ(off.At(3 * 9 + 4, 2 * 16 + y), Cga(2)) << y;
  }
}

TEST_F(SdlFrame, TextPointerInvertsTheCellUnderIt) {
  Put(7, 12, 'M', 0x1F);
  machine.mouse.Reset();
  machine.mouse.Show();
  // The driver counts a text cell as 8 by 8 units, whatever its size in pixels: 99 / 8 is column
  // 12 and 61 / 8 is row 7.
  machine.mouse.MoveTo(12 * 8 + 3, 7 * 8 + 5);  // inside cell (7, 12)
  Frame f = RenderFrame(machine, Glyphs(), {});
  ExpectCell(f, 7, 12, 'M', Cga(8), Cga(6));  // 1Fh XOR 77h = 68h: dark grey on brown
  machine.mouse.Hide();
  // The old colours return without rewriting the cell, so the inversion must not be stored in
  // video memory.
  ExpectCell(RenderFrame(machine, Glyphs(), {}), 7, 12, 'M', Cga(15), Cga(1));
}

TEST_F(SdlFrame, ThePainterRedrawsOnlyWhatChangedAndABlinkIsOneCell) {
  machine.video.set_cursor_shape({6, 7});
  machine.video.SetCursor(0, 10, 20);
  FramePainter painter;
  const Rect cursor_cell{20 * 9, 10 * 16, 9, 16};
  struct Step {
    const char* what;
    std::function<void()> change;
    BlinkPhase phase;
    Rect redrawn;
  };
  // The steps share one painter and one screen, so their order matters: the second 'x' redraws
  // nothing only because the first was already painted. An empty Rect means nothing was redrawn.
  const Step steps[] = {
      {"the first picture is drawn whole", [] {}, {true, true}, {0, 0, 720, 400}},
      {"nothing changed", [] {}, {true, true}, {}},
      {"the cursor blinks off", [] {}, {false, true}, cursor_cell},
      {"and on again", [] {}, {true, true}, cursor_cell},
      {"text without the blink bit ignores the text phase", [] {}, {true, false}, {}},
      {"one character written", [&] { Put(3, 5, 'x', 0x07); }, {true, false}, {5 * 9, 3 * 16, 9, 16}},
      {"the same character again", [&] { Put(3, 5, 'x', 0x07); }, {true, false}, {}},
      {"a blinking character hides in the off phase",
       [&] { Put(24, 79, 'b', 0x87); },
       {true, false},
       {79 * 9, 24 * 16, 9, 16}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // A cell is reported when its contents change, even if its pixels do not: the hidden 'b' on
    // black looks like the blank before it.
    Rect got = painter.Update(machine, Glyphs(), step.phase);
    EXPECT_EQ(got, step.redrawn) << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
  // The painted frame is the picture drawn whole.
  Frame whole = RenderFrame(machine, Glyphs(), {true, false});
  // The phase of the whole picture must be that of the last step; with the text phase on, the 'b'
  // would show and the pixels differ.
  EXPECT_EQ(painter.frame().pixels, whole.pixels);
}

TEST_F(SdlFrame, GraphicsScreenAtItsOwnSizeWithTheArrow) {
  machine.graphics.SetMode(pc::VideoMode::kEga640x350);
  machine.graphics.SetPixel(100, 100, 4);
  machine.graphics.SetPixel(639, 349, 14);
  Frame f = RenderFrame(machine, Glyphs(), {});
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 350);
  EXPECT_EQ(f.At(100, 100), Cga(4));
  EXPECT_EQ(f.At(639, 349), Cga(14));
  EXPECT_EQ(f.At(101, 100), Cga(0));

  machine.mouse.Reset();
  machine.mouse.Show();
  machine.mouse.SetLimitsY(0, 349);
  machine.mouse.MoveTo(200, 300);
  Frame p = RenderFrame(machine, Glyphs(), {});
  EXPECT_EQ(p.At(200, 300), 0x000000u);  // the outline at the tip
  EXPECT_EQ(p.At(201, 302), 0xFFFFFFu);  // inside the arrow
  EXPECT_EQ(p.At(210, 300), Cga(0));     // beside it the picture shows
}

TEST_F(SdlFrame, CgaScreenWithItsFourColours) {
  machine.graphics.SetMode(pc::VideoMode::kCga320x200);
  // Four neighbouring pixels get the values 0 to 3, one for each colour.
  for (int c = 0; c < 4; ++c) machine.graphics.SetPixel(10 + c, 20, static_cast<std::uint8_t>(c));
  Frame f = RenderFrame(machine, Glyphs(), {});
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 200);
  // Palette 1, high intensity: black, light cyan, light magenta, white.
  EXPECT_EQ(f.At(10, 20), 0x000000u);
  EXPECT_EQ(f.At(11, 20), 0x55FFFFu);
  EXPECT_EQ(f.At(12, 20), 0xFF55FFu);
  EXPECT_EQ(f.At(13, 20), 0xFFFFFFu);
}

TEST(SdlFrameMouse, DriverCoordinatesOfEachMode) {
  pc::Machine m;
  struct Row {
    pc::VideoMode mode;
    Point frame, driver, back;
  };
  // In text mode the way back gives the cell's corner, not the starting point: 95 / 9 = 10 gives
  // driver x 80, which returns as 10 * 9 = 90. The 320-pixel mode doubles x only, so 100 becomes
  // 200.
  const Row rows[] = {
      {pc::VideoMode::kText80x25, {95, 37}, {80, 16}, {90, 32}},  // whole 9-dot cells: column 10, row 2
      {pc::VideoMode::kCga320x200, {100, 50}, {200, 50}, {100, 50}},
      {pc::VideoMode::kEga640x350, {600, 340}, {600, 340}, {600, 340}},
  };
  for (const auto& r : rows) {
    m.graphics.SetMode(r.mode);
    EXPECT_EQ(DriverForFrame(m, r.frame.x, r.frame.y), r.driver) << static_cast<int>(r.mode);
    EXPECT_EQ(FrameForDriver(m, r.driver.x, r.driver.y), r.back) << static_cast<int>(r.mode);
  }
}

TEST(SdlFramePlacement, WholeScalesCentredAndNeverBelowOne) {
  struct Row {
    int fw, fh, ww, wh;
    Placement want;
  };
  // The scale is the smaller whole quotient of the two axes, at least 1, and spare room is halved:
  // 1300 / 640 and 900 / 400 both give 2, leaving margins of 10 and 50. An axis that is too small
  // starts at 0, and an empty window gives an empty placement.
  const Row rows[] = {
      {640, 400, 1280, 800, {0, 0, 1280, 800}},      {640, 400, 1300, 900, {10, 50, 1280, 800}},
      {640, 400, 1919, 1080, {319, 140, 1280, 800}},  // not 1.5x: the scale stays whole
      {320, 200, 1280, 800, {0, 0, 1280, 800}},      {640, 350, 1280, 800, {0, 50, 1280, 700}},
      {640, 400, 320, 400, {0, 0, 640, 400}},    // too narrow: scale 1, cut off at the right
      {640, 400, 640, 200, {0, 0, 640, 400}},    // too low: cut off at the bottom
      {720, 400, 700, 900, {0, 250, 720, 400}},  // centred on the axis that fits
      {640, 350, 600, 300, {0, 0, 640, 350}},        {640, 400, 0, 0, {}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(PlaceFrame(r.fw, r.fh, r.ww, r.wh), r.want) << r.fw << "x" << r.fh << " in " << r.ww << "x" << r.wh;
  }
}

}  // namespace
}  // namespace skykit::hosts
