#include <gtest/gtest.h>

#include "runway/diagram/diagram.h"

namespace skykit::runway::diagram {
namespace {

// Rows 3 to 13 of each digit as the glyph table gives them.
const char* const kRows[10][11] = {
    {"..xxxx..", ".x....x.", ".x....x.", ".x...xx.", ".x..x.x.", ".x.x..x.", ".xx...x.", ".x....x.", ".x....x.", ".x....x.", "..xxxx.."},
    {"....x...", "...xx...", "..x.x...", "....x...", "....x...", "....x...", "....x...", "....x...", "....x...", "....x...", "..xxxxx."},
    {"..xxx...", ".x...x..", "......x.", "......x.", "......x.", ".....x..", "....x...", "...x....", "..x.....", ".x....x.", ".xxxxxx."},
    {"..xxx...", ".x...x..", "......x.", "......x.", "......x.", "...xxx..", "......x.", "......x.", "......x.", ".x...x..", "..xxx..."},
    {".....x..", "....xx..", "...x.x..", "..x..x..", ".x...x..", ".xxxxxx.", ".....x..", ".....x..", ".....x..", ".....x..", "....xxx."},
    {".xxxxxx.", ".x......", ".x......", ".x......", ".x......", ".xxxxx..", "......x.", "......x.", "......x.", ".x...x..", "..xxx..."},
    {"....x...", "...x....", "..x.....", ".x......", ".x......", ".xxxxx..", ".x....x.", ".x....x.", ".x....x.", ".x...x..", "..xxx..."},
    {".xxxxxx.", ".x....x.", "......x.", ".....x..", "....x...", "...x....", "..x.....", "..x.....", "..x.....", "..x.....", "..x....."},
    {"..xxxx..", ".x....x.", ".x....x.", ".x....x.", ".x....x.", "..xxxx..", ".x....x.", ".x....x.", ".x....x.", ".x....x.", "..xxxx.."},
    {"...xxx..", "..x...x.", ".x....x.", ".x....x.", ".x....x.", "..xxxxx.", "......x.", "......x.", ".....x..", "....x...", "..xx...."},
};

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
      std::string expected = (r >= 3 && r <= 13) ? kRows[digit][r - 3] : "........";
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

}  // namespace
}  // namespace skykit::runway::diagram
