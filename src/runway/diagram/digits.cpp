#include "runway/diagram/diagram.h"

namespace skykit::runway::diagram {
namespace {

// Rows 3-13 of the ten digits, 'x' a pixel and '.' none; rows 1, 2 and 14 are blank for every digit.
constexpr const char* kDigitRows[11][10] = {
    {"..xxxx..", "....x...", "..xxx...", "..xxx...", ".....x..", ".xxxxxx.", "....x...", ".xxxxxx.", "..xxxx..", "...xxx.."},
    {".x....x.", "...xx...", ".x...x..", ".x...x..", "....xx..", ".x......", "...x....", ".x....x.", ".x....x.", "..x...x."},
    {".x....x.", "..x.x...", "......x.", "......x.", "...x.x..", ".x......", "..x.....", "......x.", ".x....x.", ".x....x."},
    {".x...xx.", "....x...", "......x.", "......x.", "..x..x..", ".x......", ".x......", ".....x..", ".x....x.", ".x....x."},
    {".x..x.x.", "....x...", "......x.", "......x.", ".x...x..", ".x......", ".x......", "....x...", ".x....x.", ".x....x."},
    {".x.x..x.", "....x...", ".....x..", "...xxx..", ".xxxxxx.", ".xxxxx..", ".xxxxx..", "...x....", "..xxxx..", "..xxxxx."},
    {".xx...x.", "....x...", "....x...", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.", "......x."},
    {".x....x.", "....x...", "...x....", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.", "......x."},
    {".x....x.", "....x...", "..x.....", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.", ".....x.."},
    {".x....x.", "....x...", ".x....x.", ".x...x..", ".....x..", ".x...x..", ".x...x..", "..x.....", ".x....x.", "....x..."},
    {"..xxxx..", "..xxxxx.", ".xxxxxx.", "..xxx...", "....xxx.", "..xxx...", "..xxx...", "..x.....", "..xxxx..", "..xx...."},
};

// The table as the program holds it: 14 text rows of 8 characters per digit, filled once.
const std::array<std::array<std::string, 14>, 10>& Glyphs() {
  static const auto table = [] {
    std::array<std::array<std::string, 14>, 10> t;
    for (int d = 0; d < 10; ++d) {
      for (int r = 0; r < 14; ++r) {
        std::string row(8, ' ');
        if (r >= 2 && r <= 12) {
          for (int c = 0; c < 8; ++c)
            if (kDigitRows[r - 2][d][c] == 'x') row[static_cast<std::size_t>(c)] = 'x';
        }
        t[static_cast<std::size_t>(d)][static_cast<std::size_t>(r)] = row;
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::array<std::string, 14>& DigitGlyph(int digit) {
  return Glyphs()[static_cast<std::size_t>(digit < 0 || digit > 9 ? 0 : digit)];
}

void DrawDigit(pc::GraphicsAdapter& graphics, int digit, int x, int y, std::uint8_t color) {
  if (digit < 0 || digit > 9) return;
  const auto& glyph = DigitGlyph(digit);
  for (int r = 1; r <= 14; ++r)
    for (int c = 1; c <= 8; ++c)
      if (glyph[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] == 'x')
        graphics.PSet(x + c - 4, y + r - 7, color);
}

void GraphicsText::Print(std::string_view text, std::uint8_t color) {
  int cols = graphics_.text_columns();
  for (char ch : text) {
    if (col_ > cols) {
      col_ = 1;
      ++row_;
    }
    if (row_ > graphics_.text_rows()) row_ = graphics_.text_rows();
    graphics_.DrawChar(row_ - 1, col_ - 1, static_cast<std::uint8_t>(ch), color);
    ++col_;
  }
}

}  // namespace skykit::runway::diagram
