#include "hosts/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/terminal/terminal_colors.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST(TerminalRenderer, SendsOnlyCellsThatChanged) {
  pc::Machine m;
  TerminalRenderer r(ColorDepth::kDirect);
  std::string first = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);

  EXPECT_EQ(r.Render(ComposeScreen(m, 80, 25)), "") << "an unchanged screen sends nothing";

  m.video.Set(0, 9, 19, {'Q', 0x4F});
  std::string one = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_EQ(Count(one, "Q"), 1);
  EXPECT_NE(one.find("\x1b[10;20H"), std::string::npos);
  EXPECT_NE(one.find("38;2;255;255;255;48;2;170;0;0"), std::string::npos) << one;
  EXPECT_EQ(one.find("\x1b[2J"), std::string::npos);
}

TEST(TerminalRenderer, ARunOfChangedCellsNeedsOneMoveAndOneColour) {
  pc::Machine m;
  TerminalRenderer r(ColorDepth::k256);
  r.Render(ComposeScreen(m, 80, 25));
  for (int c = 0; c < 5; ++c) m.video.Set(0, 0, c, {static_cast<std::uint8_t>('a' + c), 0x1E});
  std::string out = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_NE(out.find("abcde"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "38;5;"), 1);
}

TEST(TerminalRenderer, NewSizeRedrawsEverything) {
  pc::Machine m;
  m.video.Set(0, 0, 0, {'K', 0x07});
  TerminalRenderer r(ColorDepth::k16);
  r.Render(ComposeScreen(m, 80, 25));
  std::string out = r.Render(ComposeScreen(m, 100, 30));
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("\x1b[3;11H\x1b[0;37;40mK"), std::string::npos) << out;
}

TEST(TerminalRenderer, CursorShapeAndVisibility) {
  pc::Machine m;
  m.video.SetCursor(0, 2, 3);
  TerminalRenderer r(ColorDepth::kDirect);
  std::string out = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_NE(out.find("\x1b[3 q\x1b[3;4H\x1b[?25h"), std::string::npos);
  m.video.set_cursor_shape({0x26, 7});
  out = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_EQ(out, "\x1b[?25l");
  m.video.set_cursor_shape({0, 7});
  out = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_EQ(out, "\x1b[1 q\x1b[3;4H\x1b[?25h");
}

TEST(TerminalRenderer, BlinkingTextUsesTheBlinkAttribute) {
  pc::Machine m;
  m.video.Set(0, 0, 0, {'B', 0x8F});
  TerminalRenderer r(ColorDepth::k16);
  std::string out = r.Render(ComposeScreen(m, 80, 25));
  EXPECT_NE(out.find("\x1b[0;5;97;40mB"), std::string::npos) << out;
}

TEST(TerminalColors, PcColoursOnEachKindOfTerminal) {
  const auto& cga = pc::CgaPalette();
  struct Row {
    int cga;
    ColorDepth depth;
    const char* fg;
    const char* bg;
  };
  const Row rows[] = {
      {4, ColorDepth::kDirect, "38;2;170;0;0", "48;2;170;0;0"},
      {6, ColorDepth::kDirect, "38;2;170;85;0", "48;2;170;85;0"},  // brown with its halved green
      {1, ColorDepth::k16, "34", "44"},                            // CGA blue is ANSI 4
      {6, ColorDepth::k16, "33", "43"},                            // brown is ANSI yellow
      {12, ColorDepth::k16, "91", "101"},                          // light red
      {14, ColorDepth::k16, "93", "103"},
      {12, ColorDepth::k8, "1;31", "41"},             // bright by bold; no bright backgrounds
      {7, ColorDepth::k256, "38;5;248", "48;5;248"},  // light grey AAh: grey ramp 168
      {8, ColorDepth::k256, "38;5;240", "48;5;240"},  // dark grey 55h: grey ramp 88
      {6, ColorDepth::k256, "38;5;130", "48;5;130"},  // brown: cube 175,95,0
      {9, ColorDepth::k256, "38;5;63", "48;5;63"},    // light blue: cube 95,95,255
      {0, ColorDepth::k256, "38;5;16", "48;5;16"},
      {15, ColorDepth::k256, "38;5;231", "48;5;231"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ForegroundSgr(row.depth, cga[static_cast<std::size_t>(row.cga)]), row.fg) << row.cga;
    EXPECT_EQ(BackgroundSgr(row.depth, cga[static_cast<std::size_t>(row.cga)]), row.bg) << row.cga;
  }
}

TEST(TerminalColors, DepthFromTheEnvironmentAndTerminfo) {
  EXPECT_EQ(ChooseColorDepth("truecolor", 256, false, nullptr), ColorDepth::kDirect);
  EXPECT_EQ(ChooseColorDepth("24bit", 8, false, nullptr), ColorDepth::kDirect);
  EXPECT_EQ(ChooseColorDepth(nullptr, 256, true, nullptr), ColorDepth::kDirect);
  EXPECT_EQ(ChooseColorDepth(nullptr, 256, false, nullptr), ColorDepth::k256);
  EXPECT_EQ(ChooseColorDepth("", 16, false, nullptr), ColorDepth::k16);
  EXPECT_EQ(ChooseColorDepth(nullptr, 8, false, nullptr), ColorDepth::k8);
  EXPECT_EQ(ChooseColorDepth(nullptr, -1, false, nullptr), ColorDepth::k8);
  EXPECT_EQ(ChooseColorDepth("truecolor", 256, false, "16"), ColorDepth::k16);
}

TEST(TerminalColours, EightColourEntriesOfTerminalsWithTheBrightSetGetSixteen) {
  // Regression: with TERM=xterm (8 colours in terminfo) the bright backgrounds came out dim.
  struct Case {
    ColorDepth depth;
    const char* term;
    ColorDepth want;
  };
  const Case cases[] = {
      {ColorDepth::k8, "xterm", ColorDepth::k16},
      {ColorDepth::k8, "screen", ColorDepth::k16},
      {ColorDepth::k8, "rxvt-unicode", ColorDepth::k16},
      {ColorDepth::k8, "linux", ColorDepth::k8},  // the console: bold for bright, no bright backgrounds
      {ColorDepth::k8, "vt220", ColorDepth::k8},
      {ColorDepth::k8, nullptr, ColorDepth::k8},
      {ColorDepth::k256, "xterm", ColorDepth::k256},  // only 8 is raised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "no TERM");
    EXPECT_EQ(WithBrightColours(c.depth, c.term), c.want);
  }
  EXPECT_EQ(BackgroundSgr(WithBrightColours(ColorDepth::k8, "xterm"), pc::CgaPalette()[9]), "104");
  EXPECT_LE(EightColourHint().size(), 78u) << "the hint fits the bottom row of an 80-column terminal";
}

}  // namespace
}  // namespace skykit::hosts
