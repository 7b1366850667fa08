#include "pc/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/psf_font.h"
#include "pc/video_mode.h"

namespace skykit::pc {
namespace {

int CountColor(const GraphicsAdapter& g, std::uint8_t color) {
  int n = 0;
  for (auto p : g.pixels()) n += p == color;
  return n;
}

struct LineCase {
  int x1, y1, x2, y2;
  int pixels;  // one per step along the longer axis, both ends included
};

TEST(GraphicsLine, SetsBothEndsAndOnePixelPerStepOfTheLongerAxis) {
  const LineCase cases[] = {
      {10, 10, 10, 10, 1},     // a point
      {0, 0, 319, 0, 320},     // the top row
      {5, 199, 5, 0, 200},     // upwards
      {0, 0, 100, 37, 101},    // shallow
      {50, 10, 20, 150, 141},  // steep, right to left
      {300, 5, 0, 190, 301},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " - " + std::to_string(c.x2) + "," +
                 std::to_string(c.y2));
    GraphicsAdapter g;
    g.SetMode(VideoMode::kCga320x200);
    g.Line(c.x1, c.y1, c.x2, c.y2, 3);
    EXPECT_EQ(g.GetPixel(c.x1, c.y1), 3);
    EXPECT_EQ(g.GetPixel(c.x2, c.y2), 3);
    EXPECT_EQ(CountColor(g, 3), c.pixels);
  }
}

TEST(GraphicsViewport, FillsFramesAndClipsDrawingAndReads) {
  GraphicsAdapter g;
  g.SetMode(VideoMode::kEga640x350);
  g.SetViewport({1, 20, 638, 319}, std::uint8_t{2}, std::uint8_t{6});
  EXPECT_EQ(g.GetPixel(1, 20), 2);
  EXPECT_EQ(g.GetPixel(638, 319), 2);
  EXPECT_EQ(g.GetPixel(0, 19), 6);  // frame corner, one pixel outside
  EXPECT_EQ(g.GetPixel(639, 320), 6);
  EXPECT_EQ(g.GetPixel(100, 321), 0);  // below the frame
  EXPECT_EQ(CountColor(g, 2), 638 * 300);

  g.Line(-50, 200, 700, 200, 12);
  EXPECT_EQ(g.GetPixel(0, 200), 6);  // the frame is outside the viewport: not drawn over
  EXPECT_EQ(g.GetPixel(1, 200), 12);
  EXPECT_EQ(g.GetPixel(638, 200), 12);
  EXPECT_EQ(CountColor(g, 12), 638);

  g.PSet(5, 5, 15);
  EXPECT_EQ(g.GetPixel(5, 5), 0);
  EXPECT_EQ(g.Point(5, 5), -1);
  EXPECT_EQ(g.Point(1, 200), 12);
  g.ResetViewport();
  EXPECT_EQ(g.Point(0, 19), 6);
  g.PSet(5, 5, 15);
  EXPECT_EQ(g.Point(5, 5), 15);
}

TEST(GraphicsModes, CgaHasFourColoursAndAModeSetClears) {
  GraphicsAdapter g;
  g.SetMode(VideoMode::kCga320x200);
  EXPECT_EQ(g.width(), 320);
  EXPECT_EQ(g.text_columns(), 40);
  EXPECT_EQ(g.glyph_height(), 8);
  ASSERT_EQ(g.palette().size(), 4u);
  EXPECT_EQ(g.palette()[1], (Rgb{0x55, 0xFF, 0xFF}));
  g.PSet(3, 3, 7);  // colours wrap to the four of the mode
  EXPECT_EQ(g.Point(3, 3), 3);
  g.SetMode(VideoMode::kEga640x350);
  EXPECT_EQ(g.glyph_height(), 14);
  EXPECT_EQ(g.Point(3, 3), 0);
  g.SetMode(VideoMode::kText80x25);
  EXPECT_EQ(g.Point(3, 3), -1);
}

TEST(GraphicsText, DrawsGlyphsOnColourZeroAndRecordsTheGrid) {
  GraphicsAdapter g;
  g.SetMode(VideoMode::kEga640x350);
  g.SetViewport({0, 0, 639, 349}, std::uint8_t{2});
  g.DrawChar(1, 2, 219, 14);  // full block
  g.DrawChar(1, 3, ' ', 14);
  EXPECT_EQ(g.TextAt(1, 2).ch, 219);
  EXPECT_EQ(g.TextAt(1, 2).color, 14);
  if (!SystemGlyphs(14).available()) GTEST_SKIP() << "no console fonts installed";
  for (int y = 14; y < 28; ++y) {
    EXPECT_EQ(g.GetPixel(16, y), 14) << y;
    EXPECT_EQ(g.GetPixel(24, y), 0) << y;  // a blank is the background colour, over the fill
  }
  EXPECT_EQ(g.GetPixel(16, 28), 2);
}

TEST(GraphicsText, WithoutFontsOnlyTheGridChanges) {
  Cp437Glyphs none;
  GraphicsAdapter g;
  g.UseGlyphs(&none);
  g.SetMode(VideoMode::kCga320x200);
  g.DrawChar(0, 0, 'A', 3);
  EXPECT_EQ(g.TextAt(0, 0).ch, 'A');
  EXPECT_EQ(CountColor(g, 0), 320 * 200);
}

std::string Psf1(bool with_table) {
  std::string f = {0x36, 0x04, static_cast<char>(with_table ? 0x02 : 0x00), 2};
  for (int glyph = 0; glyph < 256; ++glyph) f += {static_cast<char>(glyph), static_cast<char>(0x80)};
  if (with_table) {
    for (int glyph = 0; glyph < 256; ++glyph) {
      // Glyph 65 stands for U+2592 as well as 'A'; a sequence after FFFE is not a single code point.
      if (glyph == 65)
        f += {0x41, 0x00, static_cast<char>(0x92), 0x25, static_cast<char>(0xFE), static_cast<char>(0xFF), 0x42, 0x00};
      f += {static_cast<char>(0xFF), static_cast<char>(0xFF)};
    }
  }
  return f;
}

TEST(PsfFont, ReadsPsf1GlyphsAndItsUnicodeTable) {
  auto font = PsfFont::Parse(Psf1(true));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->height(), 2);
  EXPECT_EQ(font->glyph_count(), 256);
  EXPECT_EQ(font->GlyphFor(0x2592), std::optional<int>(65));
  EXPECT_EQ(font->GlyphFor('A'), std::optional<int>(65));
  EXPECT_EQ(font->GlyphFor('B'), std::nullopt);
  EXPECT_TRUE(font->PixelSet(65, 1, 0));  // 65 = 01000001
  EXPECT_FALSE(font->PixelSet(65, 0, 0));
  EXPECT_TRUE(font->PixelSet(65, 0, 1));
  EXPECT_FALSE(PsfFont::Parse("not a font"));
}

TEST(PsfFont, ReadsPsf2WithAUtf8Table) {
  std::string f = {0x72, static_cast<char>(0xB5),
                   0x4A, static_cast<char>(0x86),
                   0,    0,
                   0,    0,
                   32,   0,
                   0,    0,
                   1,    0,
                   0,    0,
                   2,    0,
                   0,    0,
                   1,    0,
                   0,    0,
                   1,    0,
                   0,    0,
                   8,    0,
                   0,    0};
  f += {static_cast<char>(0xF0), 0x0F};  // two glyphs of one row
  f += "\xE2\x96\x88\xFF";               // glyph 0: U+2588
  f += "x\xFF";                          // glyph 1: 'x'
  auto font = PsfFont::Parse(f);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->GlyphFor(0x2588), std::optional<int>(0));
  EXPECT_EQ(font->GlyphFor('x'), std::optional<int>(1));
  EXPECT_TRUE(font->PixelSet(0, 0, 0));
  EXPECT_FALSE(font->PixelSet(1, 0, 0));
}

TEST(PsfFont, CodePageGlyphsComeThroughTheTableThenTheFallbackByCode) {
  // A table entry for U+2592 alone: glyph 200 draws code 177.
  std::string own = Psf1(false);
  own[2] = 0x02;
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 200) own += {static_cast<char>(0x92), 0x25};
    own += {static_cast<char>(0xFF), static_cast<char>(0xFF)};
  }
  auto primary = PsfFont::Parse(own);
  auto fallback = PsfFont::Parse(Psf1(false));
  ASSERT_TRUE(primary && fallback);
  Cp437Glyphs glyphs(2, &*primary, &*fallback);
  EXPECT_EQ(glyphs.Row(177, 0), 200);  // code 177 is U+2592, found in the table at glyph 200
  EXPECT_EQ(glyphs.Row('B', 0), 'B');  // not in the table: the fallback's glyph of that code
  EXPECT_EQ(glyphs.Row('B', 1), 0x80);
}

TEST(PsfFont, ATableGlyphGivenToTwoCharactersDrawsNeither) {
  // Psf1(true) gives glyph 65 to 'A' and to U+2592 (code 177), as Uni2-VGA16 gives its single-line
  // glyphs to the double lines: both come from the next source instead.
  auto merged = PsfFont::Parse(Psf1(true));
  std::string other = Psf1(false);
  for (std::size_t i = 4; i < other.size(); i += 2) other[i] = static_cast<char>(~other[i]);
  auto fallback = PsfFont::Parse(other);
  ASSERT_TRUE(merged && fallback);
  Cp437Glyphs glyphs(2, &*merged, &*fallback);
  EXPECT_EQ(glyphs.Row(177, 0), static_cast<std::uint8_t>(~177));
  EXPECT_EQ(glyphs.Row('A', 0), static_cast<std::uint8_t>(~'A'));
}

TEST(PsfFont, HostileHeadersAreRefusedWithoutReadingOutside) {
  auto psf2 = [](std::uint32_t header, std::uint32_t count, std::uint32_t bytes_per_glyph, std::uint32_t height,
                 std::uint32_t width) {
    std::string f = {0x72, static_cast<char>(0xB5), 0x4A, static_cast<char>(0x86), 0, 0, 0, 0};
    for (std::uint32_t v : {header, 0u, count, bytes_per_glyph, height, width}) {
      for (int k = 0; k < 4; ++k) f += static_cast<char>(v >> (8 * k));
    }
    f.resize(64, '\x55');
    return f;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      // count x bytes per glyph wraps round to a small number in 32 or 64 bits
      {"count times size wraps in 32 bits", psf2(32, 0x10000, 0x10000, 1, 8)},
      {"glyph size wraps the 64-bit end", psf2(32, 2, 0x80000000u, 1, 8)},
      {"width near 2^31 wraps the row size negative", psf2(32, 1, 1, 16, 0x7FFFFFF9u)},
      {"width near 2^32", psf2(32, 1, 1, 1, 0xFFFFFFF9u)},
      {"height times row size wraps", psf2(32, 1, 1, 0x80000001u, 16)},
      {"header beyond the file", psf2(0xFFFFFFF0u, 1, 1, 1, 8)},
      {"glyphs beyond the file", psf2(32, 40, 1, 1, 8)},
      {"no glyphs", psf2(32, 0, 1, 1, 8)},
      {"PSF1 cut short", std::string("\x36\x04\x00\x10", 4) + std::string(100, 'x')},
      {"PSF1 of no height", std::string("\x36\x04\x00\x00", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(PsfFont::Parse(c.bytes));
  }
  // A sound one of the same shape is read.
  auto ok = PsfFont::Parse(psf2(32, 32, 1, 1, 8));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->PixelSet(31, 1, 0));  // 55h = 01010101
}

TEST(PsfFont, SystemFontsCoverTheCodePage) {
  if (!SystemGlyphs(8).available()) GTEST_SKIP() << "no console fonts installed";
  for (int h : {8, 14, 16}) {
    const auto& g = SystemGlyphs(h);
    EXPECT_EQ(g.height(), h);
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(g.Row(219, y), 0xFF) << h;  // full block
      EXPECT_EQ(g.Row(' ', y), 0) << h;
    }
    int set = 0;
    for (int y = 0; y < h; ++y) set += g.Row('A', y) != 0;
    EXPECT_GT(set, h / 2) << h;
  }
}

// Strokes of a glyph that reach one edge of the 9-dot cell: runs of set pixels along that edge.
struct EdgeStrokes {
  int left, top, right, bottom;
  bool operator==(const EdgeStrokes&) const = default;
};

EdgeStrokes StrokesOf(const Cp437Glyphs& g, std::uint8_t ch) {
  auto runs = [](auto&& set, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i) count += set(i) && (i == 0 || !set(i - 1));
    return count;
  };
  int h = g.height();
  return {runs([&](int y) { return g.PixelSet9(ch, 0, y); }, h), runs([&](int x) { return g.PixelSet9(ch, x, 0); }, 9),
          runs([&](int y) { return g.PixelSet9(ch, 8, y); }, h),
          runs([&](int x) { return g.PixelSet9(ch, x, h - 1); }, 9)};
}

TEST(SystemGlyphs, EveryCodePageCharacterHasItsOwnGlyph) {
  if (!SystemGlyphs(8).available()) GTEST_SKIP() << "no console fonts installed (console-setup-linux, console-data)";
  for (int h : {8, 14, 16}) {
    const auto& g = SystemGlyphs(h);
    std::map<std::vector<std::uint8_t>, int> seen;
    for (int ch = 0; ch < 256; ++ch) {
      std::vector<std::uint8_t> rows;
      for (int y = 0; y < h; ++y) rows.push_back(g.Row(static_cast<std::uint8_t>(ch), y));
      bool blank = ch == 0x00 || ch == 0x20 || ch == 0xFF;  // the PC's three empty glyphs
      EXPECT_EQ(std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; }), blank)
          << "height " << h << ", code " << std::hex << ch;
      if (blank) continue;
      auto [it, fresh] = seen.emplace(rows, ch);
      EXPECT_TRUE(fresh) << "height " << h << ": code " << std::hex << ch << " draws as code " << it->second;
    }
  }
}

TEST(SystemGlyphs, DoubleLinesHaveTwoStrokesAndSingleLinesOneAndJoinsMeetTheCellEdges) {
  if (!SystemGlyphs(8).available()) GTEST_SKIP() << "no console fonts installed (console-setup-linux, console-data)";
  // Strokes reaching the left, top, right and bottom edges of the 9-dot cell, from the code page's
  // own pictures of the characters. B3h-BFh leave the ninth column blank; C0h-DFh repeat the eighth.
  struct Row {
    std::uint8_t ch;
    const char* picture;
    EdgeStrokes strokes;
  };
  const Row rows[] = {
      {0xB3, "│", {0, 1, 0, 1}}, {0xBA, "║", {0, 2, 0, 2}}, {0xC4, "─", {1, 0, 1, 0}}, {0xCD, "═", {2, 0, 2, 0}},
      {0xDA, "┌", {0, 0, 1, 1}}, {0xC9, "╔", {0, 0, 2, 2}}, {0xBF, "┐", {1, 0, 0, 1}}, {0xBB, "╗", {2, 0, 0, 2}},
      {0xC0, "└", {0, 1, 1, 0}}, {0xC8, "╚", {0, 2, 2, 0}}, {0xD9, "┘", {1, 1, 0, 0}}, {0xBC, "╝", {2, 2, 0, 0}},
      {0xC5, "┼", {1, 1, 1, 1}}, {0xCE, "╬", {2, 2, 2, 2}}, {0xD8, "╪", {2, 1, 2, 1}}, {0xD7, "╫", {1, 2, 1, 2}},
      {0xB4, "┤", {1, 1, 0, 1}}, {0xB9, "╣", {2, 2, 0, 2}}, {0xB5, "╡", {2, 1, 0, 1}}, {0xB6, "╢", {1, 2, 0, 2}},
      {0xC3, "├", {0, 1, 1, 1}}, {0xCC, "╠", {0, 2, 2, 2}}, {0xC2, "┬", {1, 0, 1, 1}}, {0xCB, "╦", {2, 0, 2, 2}},
      {0xD1, "╤", {2, 0, 2, 1}}, {0xD2, "╥", {1, 0, 1, 2}}, {0xD5, "╒", {0, 0, 2, 1}}, {0xD6, "╓", {0, 0, 1, 2}},
      {0xC1, "┴", {1, 1, 1, 0}}, {0xCA, "╩", {2, 2, 2, 0}}, {0xCF, "╧", {2, 1, 2, 0}}, {0xD0, "╨", {1, 2, 1, 0}},
  };
  for (int h : {8, 14, 16}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.picture) + " at height " + std::to_string(h));
      EdgeStrokes got = StrokesOf(SystemGlyphs(h), r.ch);
      EXPECT_EQ(got, r.strokes) << "left " << got.left << " top " << got.top << " right " << got.right << " bottom "
                                << got.bottom;
    }
  }
}

TEST(VideoMode, TheMouseTakesTheScreensCoordinateSpace) {
  Machine m;
  SetVideoMode(m, VideoMode::kEga640x350);
  m.mouse.Reset();
  EXPECT_EQ(m.mouse.y(), 175);
  m.mouse.MoveTo(700, 400);
  EXPECT_EQ(m.mouse.x(), 639);
  EXPECT_EQ(m.mouse.y(), 349);
  SetVideoMode(m, VideoMode::kCga320x200);
  EXPECT_EQ(m.mouse.y(), 199);  // clamped by the new limits
  m.video.Set(0, 3, 3, Cell{'x', 0x1F});
  SetVideoMode(m, VideoMode::kText80x25);
  EXPECT_EQ(m.video.At(0, 3, 3), Cell{});
}

}  // namespace
}  // namespace skykit::pc
