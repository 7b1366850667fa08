#include "hosts/terminal/terminal_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skykit::hosts {
namespace {

const std::vector<pc::Rgb> kBlackRedWhite = {{0, 0, 0}, {0xAA, 0, 0}, {0xFF, 0xFF, 0xFF}};

// 4 x 12 pixels, two sixel bands: a black column, two red ones, and a column white above black; below,
// white with one red pixel in the bottom-left corner.
std::vector<std::uint8_t> TwoBands() {
  std::vector<std::uint8_t> px(4 * 12, 2);
  for (int y = 0; y < 6; ++y) {
    px[y * 4 + 0] = 0;
    px[y * 4 + 1] = 1;
    px[y * 4 + 2] = 1;
    px[y * 4 + 3] = y < 3 ? 2 : 0;
  }
  px[11 * 4 + 0] = 1;
  return px;
}

TEST(SixelEncoder, BandsColoursAndRuns) {
  auto px = TwoBands();
  IndexedImage image{4, 12, &kBlackRedWhite, px.data()};
  EXPECT_EQ(EncodeSixel(image),
            "\x1bPq\"1;1;4;12#0;2;0;0;0#1;2;67;0;0#2;2;100;100;100"
            "#0~??w$#1?~~$#2???F-"
            "#1_$#2^~~~"
            "\x1b\\");

  // Scaled twice: every pixel two columns and two rows; runs of four or more are counted.
  const std::vector<pc::Rgb> bw = {{0, 0, 0}, {0xFF, 0xFF, 0xFF}};
  std::vector<std::uint8_t> row = {1, 1, 0};
  IndexedImage small{3, 1, &bw, row.data()};
  EXPECT_EQ(EncodeSixel(small, 2), "\x1bPq\"1;1;6;2#0;2;0;0;0#1;2;100;100;100#0!4?BB$#1!4B\x1b\\");
}

TEST(KittyEncoder, OneChunkReplacesTheImageInPlace) {
  std::vector<std::uint8_t> px = {0, 1};
  IndexedImage image{2, 1, &kBlackRedWhite, px.data()};
  // RGB 00 00 00 AA 00 00.
  EXPECT_EQ(EncodeKitty(image), "\x1b_Ga=T,f=24,s=2,v=1,i=1,C=1,q=2,m=0;AAAAqgAA\x1b\\");
  std::vector<std::uint8_t> one = {2};
  IndexedImage dot{1, 1, &kBlackRedWhite, one.data()};
  EXPECT_EQ(EncodeKitty(dot, 2), "\x1b_Ga=T,f=24,s=2,v=2,i=1,C=1,q=2,m=0;////////////////\x1b\\");
  EXPECT_EQ(KittyRemove(), "\x1b_Ga=d\x1b\\");
}

TEST(KittyEncoder, LongDataGoesInChunksOfAtMost4096) {
  // 1100 pixels: 3300 bytes, 4400 base64 digits.
  std::vector<std::uint8_t> px(1100, 2);
  IndexedImage image{1100, 1, &kBlackRedWhite, px.data()};
  std::string out = EncodeKitty(image);
  std::string first = "\x1b_Ga=T,f=24,s=1100,v=1,i=1,C=1,q=2,m=1;" + std::string(4096, '/') + "\x1b\\";
  std::string second = "\x1b_Gm=0;" + std::string(4400 - 4096, '/') + "\x1b\\";
  EXPECT_EQ(out, first + second);
}

struct ProbeCase {
  const char* name;
  std::vector<std::string> reads;
  std::string passed_on;
  bool answered, kitty, sixel;
  int cell_w = 0, cell_h = 0;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class PixelProbeTable : public testing::TestWithParam<ProbeCase> {};

TEST_P(PixelProbeTable, FindsTheAnswersAndPassesEverythingElseOn) {
  const ProbeCase& c = GetParam();
  PixelProbe probe;
  std::string passed;
  for (const auto& bytes : c.reads) passed += probe.Feed(bytes);
  passed += probe.Finish();
  EXPECT_EQ(passed, c.passed_on);
  EXPECT_EQ(probe.answered(), c.answered);
  EXPECT_EQ(probe.kitty(), c.kitty);
  EXPECT_EQ(probe.sixel(), c.sixel);
  EXPECT_EQ(probe.cell_width(), c.cell_w);
  EXPECT_EQ(probe.cell_height(), c.cell_h);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PixelProbeTable,
    testing::Values(
        ProbeCase{"KittyAndSixel", {"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4;22c"}, "", true, true, true, 10, 20},
        ProbeCase{"SixelOnly", {"\x1b[?62;1;4;6c"}, "", true, false, true},
        ProbeCase{"NeitherTmuxStyle", {"\x1b[?1;2c"}, "", true, false, false},
        ProbeCase{"FourAsTheClassIsNotSixel", {"\x1b[?4;6c"}, "", true, false, false},
        ProbeCase{"KittyErrorIsNotSupport", {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c"}, "", true, false, false},
        ProbeCase{"SplitAcrossReads", {"\x1b_Gi=3", "1;OK\x1b", "\\\x1b[?6", "2;4c"}, "", true, true, true},
        ProbeCase{"KeysAndGarbageKeptInOrder",
                  {"a\x1b_Gi=31;OK\x1b\\b\x1b[Ac\x1b[<0;5;7M", "\x1b[6~\x1b\x1b[?62;4c"},
                  "ab\x1b[Ac\x1b[<0;5;7M\x1b[6~\x1b",
                  true,
                  true,
                  true},
        ProbeCase{"KeysAfterTheAnswer", {"\x1b[?1;2cq\x1b"}, "q\x1b", true, false, false},
        ProbeCase{"TimeoutHandsBackTheUnfinished", {"x\x1b[?62;"}, "x\x1b[?62;", false, false, false},
        ProbeCase{"NoAnswerAtAll", {}, "", false, false, false}),
    [](const testing::TestParamInfo<ProbeCase>& p) { return std::string(p.param.name); });

TEST(PixelProbe, QueryEndsWithDeviceAttributes) {
  EXPECT_EQ(PixelProbeQuery(), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c");
  EXPECT_EQ(PixelProbeQuery(false), "\x1b[16t\x1b[c");
}

TEST(PixelProbe, NoKittyQueryInsideTmuxOrScreen) {
  // Regression: tmux showed the query ("Gi=31,s=1,v=1,a=q,t=d") as the pane title in its status bar.
  struct Case {
    const char *term, *tmux, *sty;
    bool asks;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, true},
      {"xterm-kitty", nullptr, nullptr, true},
      {"xterm-256color", "/tmp/tmux-0/default,123,0", nullptr, false},  // tmux keeps the outer TERM sometimes
      {"tmux-256color", nullptr, nullptr, false},
      {"screen-256color", nullptr, nullptr, false},
      {"xterm", nullptr, "1234.pts-0.host", false},  // GNU screen
      {"xterm", "", "", true},
      {nullptr, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "no TERM");
    EXPECT_EQ(AsksForKitty(c.term, c.tmux, c.sty), c.asks);
  }
}

TEST(PixelMethodChoice, EnvironmentOverridesWhatTheTerminalSaid) {
  struct Case {
    const char* env;
    bool kitty, sixel;
    PixelMethod want;
  };
  const Case cases[] = {
      {nullptr, true, true, PixelMethod::kKitty},    {nullptr, false, true, PixelMethod::kSixel},
      {nullptr, false, false, PixelMethod::kBlocks}, {"blocks", true, true, PixelMethod::kBlocks},
      {"sixel", true, false, PixelMethod::kSixel},   {"kitty", false, false, PixelMethod::kKitty},
      {"bogus", false, true, PixelMethod::kSixel},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChoosePixelMethod(c.env, c.kitty, c.sixel), c.want) << (c.env ? c.env : "(unset)") << c.kitty << c.sixel;
  }
}

TEST(PixelScale, LargestWholeScaleThatFitsThePage) {
  EXPECT_EQ(PixelScale(640, 350, 80, 25, 8, 16), 1);
  EXPECT_EQ(PixelScale(640, 350, 80, 25, 16, 32), 2);
  EXPECT_EQ(PixelScale(320, 200, 80, 25, 10, 20), 2);
  EXPECT_EQ(PixelScale(640, 350, 80, 25, 0, 0), 1);  // cell size unknown
  EXPECT_EQ(PixelScale(640, 350, 80, 25, 4, 8), 1);  // too small even at 1: never below 1
}

}  // namespace
}  // namespace skykit::hosts

namespace skykit::hosts {
namespace {

TEST(PixelForCell, CentreOfTheCellInFrameBufferPixels) {
  struct Case {
    PixelPlacement at;
    int col0, row0;
    bool inside;
    int x, y;
  };
  const Case cases[] = {
      {{0, 0, 1, 8, 16}, 0, 0, true, 4, 8},    {{0, 0, 1, 8, 16}, 3, 2, true, 28, 40},
      {{10, 2, 1, 8, 16}, 10, 2, true, 4, 8},   // a page centred in a larger terminal
      {{10, 2, 1, 8, 16}, 9, 2, false, 0, 0},   // left of the image
      {{0, 0, 2, 16, 32}, 1, 1, true, 12, 24},  // scaled twice
      {{0, 0, 1, 0, 0}, 1, 1, true, 12, 24},    // cell size unknown: 8 x 16 assumed
      {{0, 0, 1, 8, 16}, 80, 0, false, 0, 0},   // right of a 640-wide image
      {{0, 0, 1, 8, 16}, 0, 22, false, 0, 0},   // below a 350-high image
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    bool inside = PixelForCell(c.at, 640, 350, c.col0, c.row0, &x, &y);
    EXPECT_EQ(inside, c.inside) << c.col0 << "," << c.row0;
    if (inside && c.inside) {
      EXPECT_EQ(x, c.x) << c.col0 << "," << c.row0;
      EXPECT_EQ(y, c.y) << c.col0 << "," << c.row0;
    }
  }
}

TEST(PointerArrow, WhiteInsideABlackOutlineClippedAtTheEdges) {
  const std::vector<pc::Rgb> cga = {{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
  std::vector<std::uint8_t> px(20 * 20, 1);
  DrawPointerArrow(px, 20, 20, cga, 2, 3);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * 20 + x)]; };
  EXPECT_EQ(at(2, 3), 0);  // the tip
  EXPECT_EQ(at(3, 5), 3);  // inside
  EXPECT_EQ(at(2, 2), 1);  // above the tip: untouched
  std::vector<std::uint8_t> corner(4 * 4, 1);
  DrawPointerArrow(corner, 4, 4, cga, 2, 2);  // mostly off the image: no writes outside it
  EXPECT_EQ(corner[2 * 4 + 2], 0);
}

}  // namespace
}  // namespace skykit::hosts
