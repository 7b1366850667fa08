#include "runway/diagram/diagram.h"
#include "runway/diagram/private/angles.h"

namespace skykit::runway::diagram {
namespace {

// Rows 3-13 of the ten digits, 'x' a pixel and '.' none; rows 1, 2 and 14 are blank for every digit.
// clang-format off: one row of every digit a line, so the glyphs read as they look.
constexpr const char* kDigitRows[11][10] = {
    {"..xxxx..", "....x...", "..xxx...", "..xxx...", ".....x..", ".xxxxxx.", "....x...", ".xxxxxx.", "..xxxx..",
     "...xxx.."},
    {".x....x.", "...xx...", ".x...x..", ".x...x..", "....xx..", ".x......", "...x....", ".x....x.", ".x....x.",
     "..x...x."},
    {".x....x.", "..x.x...", "......x.", "......x.", "...x.x..", ".x......", "..x.....", "......x.", ".x....x.",
     ".x....x."},
    {".x...xx.", "....x...", "......x.", "......x.", "..x..x..", ".x......", ".x......", ".....x..", ".x....x.",
     ".x....x."},
    {".x..x.x.", "....x...", "......x.", "......x.", ".x...x..", ".x......", ".x......", "....x...", ".x....x.",
     ".x....x."},
    {".x.x..x.", "....x...", ".....x..", "...xxx..", ".xxxxxx.", ".xxxxx..", ".xxxxx..", "...x....", "..xxxx..",
     "..xxxxx."},
    {".xx...x.", "....x...", "....x...", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.",
     "......x."},
    {".x....x.", "....x...", "...x....", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.",
     "......x."},
    {".x....x.", "....x...", "..x.....", "......x.", ".....x..", "......x.", ".x....x.", "..x.....", ".x....x.",
     ".....x.."},
    {".x....x.", "....x...", ".x....x.", ".x...x..", ".....x..", ".x...x..", ".x...x..", "..x.....", ".x....x.",
     "....x..."},
    {"..xxxx..", "..xxxxx.", ".xxxxxx.", "..xxx...", "....xxx.", "..xxx...", "..xxx...", "..x.....", "..xxxx..",
     "..xx...."},
};

// Rows 3-13 of the runway letters, drawn like the digits.
constexpr const char* kLetterRows[11][3] = {
    {".x......", "..xxxx..", ".xxxxx.."}, {".x......", ".x....x.", ".x....x."}, {".x......", ".x......", ".x....x."},
    {".x......", ".x......", ".x....x."}, {".x......", ".x......", ".xxxxx.."}, {".x......", ".x......", ".x.x...."},
    {".x......", ".x......", ".x..x..."}, {".x......", ".x......", ".x...x.."}, {".x......", ".x......", ".x....x."},
    {".x......", ".x....x.", ".x....x."}, {".xxxxxx.", "..xxxx..", ".x....x."},
};
// clang-format on
constexpr char kLetters[] = {'L', 'C', 'R'};

template <std::size_t N>
std::array<std::array<std::string, 14>, N> GlyphTable(const char* const (&rows)[11][N]) {
  std::array<std::array<std::string, 14>, N> t;
  for (std::size_t d = 0; d < N; ++d) {
    for (std::size_t r = 0; r < 14; ++r) {
      std::string row(8, ' ');
      if (r >= 2 && r <= 12) {
        for (std::size_t c = 0; c < 8; ++c)
          if (rows[r - 2][d][c] == 'x') row[c] = 'x';
      }
      t[d][r] = row;
    }
  }
  return t;
}

void DrawGlyph(pc::GraphicsAdapter& graphics, const std::array<std::string, 14>& glyph, int x, int y,
               std::uint8_t color) {
  for (int r = 1; r <= 14; ++r)
    for (int c = 1; c <= 8; ++c)
      if (glyph[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] == 'x')
        graphics.PSet(x + c - 4, y + r - 7, color);
}

// The table as the program holds it: 14 text rows of 8 characters per digit, filled once.
const std::array<std::array<std::string, 14>, 10>& Glyphs() {
  static const auto table = GlyphTable(kDigitRows);
  return table;
}

}  // namespace

const std::array<std::string, 14>& DigitGlyph(int digit) {
  return Glyphs()[static_cast<std::size_t>(digit < 0 || digit > 9 ? 0 : digit)];
}

void DrawDigit(pc::GraphicsAdapter& graphics, int digit, int x, int y, std::uint8_t color) {
  if (digit < 0 || digit > 9) return;
  DrawGlyph(graphics, DigitGlyph(digit), x, y, color);
}

const std::array<std::string, 14>* LetterGlyph(char letter) {
  static const auto table = GlyphTable(kLetterRows);
  for (std::size_t i = 0; i < std::size(kLetters); ++i) {
    if (kLetters[i] == letter) return &table[i];
  }
  return nullptr;
}

void DrawRunwayLabel(pc::GraphicsAdapter& graphics, std::string_view label, float x, float y, std::uint8_t color) {
  const int n = static_cast<int>(label.size());
  for (int i = 0; i < n; ++i) {
    const int cx = Round(x + 4.0f * static_cast<float>(2 * i - (n - 1))), cy = Round(y);
    const char ch = label[static_cast<std::size_t>(i)];
    if (ch >= '0' && ch <= '9') {
      DrawDigit(graphics, ch - '0', cx, cy, color);
    } else if (const auto* glyph = LetterGlyph(ch)) {
      DrawGlyph(graphics, *glyph, cx, cy, color);
    }
  }
  // The same label for the hosts that show the graphics screen as text.
  graphics.AddLabel({.x = Round(x), .y = Round(y), .text = std::string(label), .color = color});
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
