#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "runway/diagram/diagram.h"

namespace skykit::runway::diagram {
namespace {

// Rows 3 to 13 of the ten digits side by side, 0 to 9, as the glyph table gives them.
const char* const kRows[11] = {
    "..xxxx.. ....x... ..xxx... ..xxx... .....x.. .xxxxxx. ....x... .xxxxxx. ..xxxx.. ...xxx..",
    ".x....x. ...xx... .x...x.. .x...x.. ....xx.. .x...... ...x.... .x....x. .x....x. ..x...x.",
    ".x....x. ..x.x... ......x. ......x. ...x.x.. .x...... ..x..... ......x. .x....x. .x....x.",
    ".x...xx. ....x... ......x. ......x. ..x..x.. .x...... .x...... .....x.. .x....x. .x....x.",
    ".x..x.x. ....x... ......x. ......x. .x...x.. .x...... .x...... ....x... .x....x. .x....x.",
    ".x.x..x. ....x... .....x.. ...xxx.. .xxxxxx. .xxxxx.. .xxxxx.. ...x.... ..xxxx.. ..xxxxx.",
    ".xx...x. ....x... ....x... ......x. .....x.. ......x. .x....x. ..x..... .x....x. ......x.",
    ".x....x. ....x... ...x.... ......x. .....x.. ......x. .x....x. ..x..... .x....x. ......x.",
    ".x....x. ....x... ..x..... ......x. .....x.. ......x. .x....x. ..x..... .x....x. .....x..",
    ".x....x. ....x... .x....x. .x...x.. .....x.. .x...x.. .x...x.. ..x..... .x....x. ....x...",
    "..xxxx.. ..xxxxx. .xxxxxx. ..xxx... ....xxx. ..xxx... ..xxx... ..x..... ..xxxx.. ..xx....",
};

// Row r (1 to 14) of a digit's glyph, 'x' a pixel and '.' none: rows 1, 2 and 14 are blank.
std::string GlyphRow(int digit, int r) {
  if (r < 3 || r > 13) return "........";
  return std::string(kRows[r - 3]).substr(static_cast<std::size_t>(digit) * 9, 8);
}

TEST(DrawDigit, SetsTheGlyphWithItsMiddleAtThePoint) {
  for (int digit = 0; digit < 10; ++digit) {
    SCOPED_TRACE(digit);
    pc::GraphicsAdapter g;
    g.SetMode(pc::VideoMode::kEga640x350);
    DrawDigit(g, digit, 100, 50, 14);
    // Pixel (x + c - 4, y + r - 7) for glyph row r and column c from 1: the box is x-3..x+4, y-6..y+7.
    for (int r = 1; r <= 14; ++r) {
      std::string row;
      for (int c = 1; c <= 8; ++c) row += g.GetPixel(100 + c - 4, 50 + r - 7) == 14 ? 'x' : '.';
      const std::string expected = GlyphRow(digit, r);
      EXPECT_EQ(row, expected) << "row " << r;
      std::string table = DigitGlyph(digit)[static_cast<std::size_t>(r - 1)];
      for (char& ch : table) ch = ch == 'x' ? 'x' : '.';
      EXPECT_EQ(table, expected) << "table row " << r;
    }
    int outside = 0;
    for (auto p : g.pixels()) outside += p != 0;
    int inside = 0;
    for (int y = 44; y <= 57; ++y)
      for (int x = 97; x <= 104; ++x) inside += g.GetPixel(x, y) != 0;
    EXPECT_EQ(outside, inside);
  }
}

TEST(DrawDigit, IsClippedToTheViewport) {
  pc::GraphicsAdapter g;
  g.SetMode(pc::VideoMode::kCga320x200);
  g.SetViewport({1, 20, 318, 179});
  DrawDigit(g, 8, 10, 20, 3);  // the top half lies above the window
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(g.GetPixel(x, y), 0);
  EXPECT_EQ(g.GetPixel(10 + 2 - 4, 20 + 9 - 7), 3);  // row 9 of an 8: ".x....x."
}

// The runway letters in the digits' style, and a label's characters 8 pixels apart about its middle.
TEST(DrawRunwayLabel, DigitsAndTheLettersLCR) {
  struct Case {
    char letter;
    const char* row3;
    const char* row8;
    const char* row13;
  } cases[] = {{'L', ".x......", ".x......", ".xxxxxx."},
               {'C', "..xxxx..", ".x......", "..xxxx.."},
               {'R', ".xxxxx..", ".x.x....", ".x....x."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const auto* glyph = LetterGlyph(c.letter);
    ASSERT_NE(glyph, nullptr);
    auto row = [&](int r) {
      std::string text = (*glyph)[static_cast<std::size_t>(r - 1)];
      for (char& ch : text) ch = ch == 'x' ? 'x' : '.';
      return text;
    };
    EXPECT_EQ(row(1), "........");
    EXPECT_EQ(row(3), c.row3);
    EXPECT_EQ(row(8), c.row8);
    EXPECT_EQ(row(13), c.row13);
    EXPECT_EQ(row(14), "........");
  }
  EXPECT_EQ(LetterGlyph('X'), nullptr);
  pc::GraphicsAdapter g;
  g.SetMode(pc::VideoMode::kEga640x350);
  DrawRunwayLabel(g, "10L", 100, 50, 14);
  EXPECT_EQ(g.GetPixel(92 + 3 - 4, 50 + 13 - 7), 14);  // the 1's foot at x - 8
  EXPECT_EQ(g.GetPixel(100 + 2 - 4, 50 + 3 - 7), 0);   // the 0's top row begins at column 3
  EXPECT_EQ(g.GetPixel(100 + 3 - 4, 50 + 3 - 7), 14);
  EXPECT_EQ(g.GetPixel(108 + 2 - 4, 50 + 13 - 7), 14);  // the L's foot at x + 8
  EXPECT_EQ(g.GetPixel(108 + 7 - 4, 50 + 13 - 7), 14);
}

}  // namespace
}  // namespace skykit::runway::diagram
