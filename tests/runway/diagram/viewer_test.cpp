#include <gtest/gtest.h>

#include <cmath>

#include "rig.h"

namespace skykit::runway::diagram {
namespace {

AirportFacts Meigs() {
  return {.number = 12,
          .name = "MEIGS FIELD         ",
          .state = "IL",
          .altitude = "  593",
          .vor = "CHICAGO HEIGHTS",
          .vor_freq = "114.20",
          .atis = "121.15"};
}

Runway At(int number, int length, float x, float y) { return Runway{number, length, x, y, 0, 0}; }
// The runway as the viewer draws it, with its far end computed.
Runway Drawn(int number, int length, float x, float y) {
  Runway r = At(number, length, x, y);
  ComputeFarEnd(r);
  return r;
}

// Every pixel of a digit's glyph centred at (x, y) is in `color`.
::testing::AssertionResult DigitAt(const pc::GraphicsAdapter& g, int digit, int x, int y, std::uint8_t color) {
  const auto& glyph = DigitGlyph(digit);
  for (int r = 1; r <= 14; ++r)
    for (int c = 1; c <= 8; ++c)
      if (glyph[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] == 'x' &&
          g.GetPixel(x + c - 4, y + r - 7) != color)
        return ::testing::AssertionFailure()
               << "digit " << digit << " at " << x << "," << y << ": pixel row " << r << " column " << c;
  return ::testing::AssertionSuccess();
}

// Views a diagram, keeps the screen at the prompt, and answers N.
pc::GraphicsAdapter View(const std::string& video, const RunwaySet& runways, ViewResult* result = nullptr) {
  Rig rig("", "N");
  ViewResult r = ViewRunways(rig.console, Settings(video), Meigs(), runways);
  if (result) *result = r;
  EXPECT_FALSE(rig.machine.graphics.graphics());
  return rig.snapshot;
}

TEST(ViewRunways, ARunway36StandsUprightInTheMiddleWith36BelowAnd18Above) {
  ViewResult result;
  pc::GraphicsAdapter g = View("EGA", {At(36, 5000, 500, -2500)}, &result);
  EXPECT_FALSE(result.print_requested);
  ASSERT_EQ(g.mode(), pc::VideoMode::kEga640x350);

  // Scale from the y extent with a fifth more at each end: 299 pixels for 7000 feet; x is centred.
  Runway r = Drawn(36, 5000, 500, -2500);
  PlaneScale scale = ViewScale(EgaGeometry().view, {r});
  EXPECT_NEAR(scale.s, 299.0 / 7000, 1e-6);
  int x1 = scale.Column(r.x1), x2 = scale.Column(r.x2), bottom = scale.Row(r.y1), top = scale.Row(r.y2);
  EXPECT_NEAR(x1, 319.5, 1);
  EXPECT_NEAR(x2, 319.5, 1);
  EXPECT_EQ(bottom, 276);
  EXPECT_EQ(top, 63);

  for (int y : {bottom - 2, top + 2}) {
    int x = y > 170 ? x1 : x2;
    for (int dx : {-6, -3, 3, 6}) EXPECT_EQ(g.GetPixel(x + dx, y), 7) << dx;  // the bar, 13 wide
    for (int dx : {-8, 8}) EXPECT_EQ(g.GetPixel(x + dx, y), 2) << dx;         // the window's fill
  }
  EXPECT_EQ(g.GetPixel(x1, bottom + 1), 2);
  EXPECT_TRUE(DigitAt(g, 3, x1 - 4, bottom + 10, 14));
  EXPECT_TRUE(DigitAt(g, 6, x1 + 4, bottom + 10, 14));
  EXPECT_TRUE(DigitAt(g, 1, x2 - 4, top - 10, 14));
  EXPECT_TRUE(DigitAt(g, 8, x2 + 4, top - 10, 14));
}

// Every pixel of a runway number's digits centred near (x, y): one digit there, two 4 pixels either
// side; each digit may sit a pixel off, as the viewer rounds its centre.
::testing::AssertionResult NumberNear(const pc::GraphicsAdapter& g, int number, float x, float y, std::uint8_t color) {
  auto digit_near = [&](int digit, float cx) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (DigitAt(g, digit, static_cast<int>(std::lround(cx)) + dx, static_cast<int>(std::lround(y)) + dy, color))
          return true;
    return false;
  };
  const bool drawn =
      number < 10 ? digit_near(number, x) : digit_near(number / 10, x - 4) && digit_near(number % 10, x + 4);
  if (drawn) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << number << " is not drawn at " << x << "," << y;
}

// The far end's number as the viewer the program calls draws it, 10 pixels beyond the end.
TEST(ViewRunways, TheFarEndCarriesTheReciprocalNumber) {
  struct Case {
    int number;
    int far_end;
    const char* why;
  };
  const Case cases[] = {
      {18, 36, "the last number that adds 18: 36, not 0"},
      {19, 1, "the first number that takes 18 away, shown as one digit"},
      {1, 19, "one digit at the start, two at the far end"},
      {27, 9, "west: the far end points east"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const float a = HeadingRadians(c.number);
    const float x1 = -2500 * std::sin(a), y1 = -2500 * std::cos(a);
    pc::GraphicsAdapter g = View("EGA", {At(c.number, 5000, x1, y1)});
    ASSERT_EQ(g.mode(), pc::VideoMode::kEga640x350);
    const Runway r = Drawn(c.number, 5000, x1, y1);
    const PlaneScale scale = ViewScale(EgaGeometry().view, {r});
    const float x2 = static_cast<float>(scale.Column(r.x2)), y2 = static_cast<float>(scale.Row(r.y2));
    EXPECT_TRUE(NumberNear(g, c.far_end, x2 + 10 * std::sin(a), y2 - 10 * std::cos(a), 14));
  }
}

// Every pixel of a label's glyphs ("10L": 1, 0 and L, 8 pixels apart) centred within a pixel of (x, y).
::testing::AssertionResult LabelNear(const pc::GraphicsAdapter& g, const std::string& label, float x, float y,
                                     std::uint8_t color) {
  const int n = static_cast<int>(label.size());
  for (int i = 0; i < n; ++i) {
    const char ch = label[static_cast<std::size_t>(i)];
    const auto& glyph = ch >= '0' && ch <= '9' ? DigitGlyph(ch - '0') : *LetterGlyph(ch);
    const float cx = x + 4.0f * static_cast<float>(2 * i - (n - 1));
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy) {
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        found = true;
        for (int r = 1; r <= 14; ++r)
          for (int c = 1; c <= 8; ++c)
            if (glyph[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] == 'x' &&
                g.GetPixel(static_cast<int>(std::lround(cx)) + dx + c - 4,
                           static_cast<int>(std::lround(y)) + dy + r - 7) != color)
              found = false;
      }
    }
    if (!found)
      return ::testing::AssertionFailure() << "'" << ch << "' of " << label << " is not drawn near " << cx << "," << y;
  }
  return ::testing::AssertionSuccess();
}

// A runway the pack describes lies on its true heading (here 94 degrees in the diagram's plane, not
// runway 10's 100) and its ends carry its letters: 10L at the start, 28R at the far end.
TEST(ViewRunways, ARunwayOnItsTrueLineCarriesItsLetters) {
  Runway r{.number = 10,
           .length = 8000,
           .x1 = -4000 * std::sin(94 * 0.0174533f),
           .y1 = -4000 * std::cos(94 * 0.0174533f),
           .heading = 94.0f,
           .letter = 'L'};
  pc::GraphicsAdapter g = View("EGA", {r});
  ASSERT_EQ(g.mode(), pc::VideoMode::kEga640x350);
  ComputeFarEnd(r);
  EXPECT_NEAR(r.y2 - r.y1, 8000 * std::cos(94 * 0.0174533f), 0.1f);
  const PlaneScale scale = ViewScale(EgaGeometry().view, {r});
  const float a = 94 * 0.0174533f;
  const auto x1 = static_cast<float>(scale.Column(r.x1)), y1 = static_cast<float>(scale.Row(r.y1));
  const auto x2 = static_cast<float>(scale.Column(r.x2)), y2 = static_cast<float>(scale.Row(r.y2));
  EXPECT_TRUE(LabelNear(g, "10L", x1 - 10 * std::sin(a), y1 + 10 * std::cos(a), 14));
  EXPECT_TRUE(LabelNear(g, "28R", x2 + 10 * std::sin(a), y2 - 10 * std::cos(a), 14));
  // The bar follows the true line: its middle, and a point a quarter along, are runway.
  EXPECT_EQ(g.GetPixel(static_cast<int>(std::lround((x1 + x2) / 2)), static_cast<int>(std::lround((y1 + y2) / 2))), 7);
  EXPECT_EQ(
      g.GetPixel(static_cast<int>(std::lround(x1 + (x2 - x1) / 4)), static_cast<int>(std::lround(y1 + (y2 - y1) / 4))),
      7);
}

TEST(ViewRunways, ARunway9LiesAcrossWith9WestAnd27East) {
  pc::GraphicsAdapter g = View("CGA", {At(9, 3000, -1500, 0)});
  ASSERT_EQ(g.mode(), pc::VideoMode::kCga320x200);
  Runway r = Drawn(9, 3000, -1500, 0);
  PlaneScale scale = ViewScale(CgaGeometry().view, {r});
  int west = scale.Column(r.x1), east = scale.Column(r.x2), y1 = scale.Row(r.y1), y2 = scale.Row(r.y2);
  EXPECT_EQ(west, 46);  // 317 pixels for 4200 feet: 600 feet of margin
  EXPECT_EQ(east, 273);
  EXPECT_NEAR(y1, 99.5, 1);
  EXPECT_EQ(g.GetPixel(west + 2, y1 - 6), 1);
  EXPECT_EQ(g.GetPixel(west + 2, y1 + 6), 1);
  EXPECT_EQ(g.GetPixel(west + 2, y1 - 8), 0);
  EXPECT_TRUE(DigitAt(g, 9, west - 10, y1, 3));
  EXPECT_TRUE(DigitAt(g, 2, east + 10 - 4, y2, 3));
  EXPECT_TRUE(DigitAt(g, 7, east + 10 + 4, y2, 3));
}

TEST(ViewRunways, CentreLinesHaveDashesOfAbout200FromOneDashIn) {
  struct Case {
    int length;
    std::size_t dashes;
    Dash first, last;
  };
  const Case cases[] = {
      {5000, 12, {200, 400}, {4600, 4800}},
      {4000, 10, {190, 380}, {3610, 3800}},
      {201, 1, {0, 0}, {0, 0}},  // f = 1/400: one dash of half a foot
      {200, 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    auto dashes = CentreLineDashes(c.length);
    ASSERT_EQ(dashes.size(), c.dashes);
    if (c.dashes == 0) continue;
    EXPECT_EQ(dashes.front(), c.first);
    EXPECT_EQ(dashes.back(), c.last);
  }
}

TEST(ViewRunways, TheCentreLineIsDrawnInItsColourAlongTheBar) {
  pc::GraphicsAdapter g = View("EGA", {At(36, 5000, 500, -2500)});
  Runway r = Drawn(36, 5000, 500, -2500);
  PlaneScale scale = ViewScale(EgaGeometry().view, {r});
  // The axis lies within a pixel of the window's middle column either way.
  auto dash_at = [&](int y) {
    for (int x = scale.Column(r.x1) - 1; x <= scale.Column(r.x1) + 1; ++x)
      if (g.GetPixel(x, y) == 0) return true;
    return false;
  };
  int runs = 0;
  bool in_dash = false;
  for (int y = scale.Row(r.y1); y >= scale.Row(r.y2); --y) {
    bool dash = dash_at(y);
    if (dash && !in_dash) ++runs;
    in_dash = dash;
  }
  EXPECT_EQ(runs, 12);
  EXPECT_FALSE(dash_at(scale.Row(-2500 + 100)));  // the first 200 feet are bare
  EXPECT_TRUE(dash_at(scale.Row(-2500 + 300)));
  EXPECT_FALSE(dash_at(scale.Row(-2500 + 500)));
}

TEST(ViewRunways, RunwaysWithTheSameXTakeTheirScaleFromY) {
  RunwaySet same_x = {Runway{36, 5000, 100, -2500, 100, 2500}, Runway{36, 3000, 100, -1000, 100, 2000}};
  PlaneScale scale = ViewScale(EgaGeometry().view, same_x);
  EXPECT_NEAR(scale.s, 299.0 / 7000, 1e-6);
  EXPECT_NEAR(scale.y0, -3500, 1e-3);
}

TEST(ViewRunways, WritesTheTitleAndTheFourInformationLinesInTheTextGrid) {
  pc::GraphicsAdapter g = View("EGA", {At(36, 5000, 500, -2500), At(9, 3000, -1500, 0)});
  EXPECT_EQ(GridText(g, 1, 1, 35), "Airport # 12    MEIGS FIELD, IL    ");
  EXPECT_EQ(g.TextAt(0, 0).color, 15);
  EXPECT_EQ(g.TextAt(0, 9).color, 14);
  EXPECT_EQ(GridText(g, 5, 1, 16), "  ALT =   593   ");
  EXPECT_EQ(GridText(g, 6, 1, 25), "  VOR = CHICAGO HEIGHTS  ");
  EXPECT_EQ(GridText(g, 7, 1, 16), "  FREQ= 114.20  ");
  EXPECT_EQ(GridText(g, 8, 1, 16), "  ATIS= 121.15  ");
  EXPECT_EQ(g.TextAt(4, 1).color, 14);
  EXPECT_EQ(GridText(g, 24, 66, 12), "Print (Y-N) ");
}

TEST(ViewRunways, TheCgaPromptSitsAtColumn26) {
  pc::GraphicsAdapter g = View("CGA", {At(36, 5000, 500, -2500)});
  EXPECT_EQ(GridText(g, 24, 26, 11), "Print (Y-N)");
  EXPECT_EQ(GridText(g, 1, 1, 40), "Airport # 12    MEIGS FIELD, IL         ");
}

TEST(ViewRunways, YPrintsTheDiagram) {
  Rig rig("Y");
  rig.MapPrinter();
  ViewResult result = ViewRunways(rig.console, Settings("EGA", "HPL"), Meigs(), {At(36, 5000, 500, -2500)});
  EXPECT_TRUE(result.print_requested);
  EXPECT_TRUE(result.printed);
  std::string bytes = rig.Printed();
  EXPECT_EQ(bytes.substr(0, 7), "\x1b*p510X");
  EXPECT_EQ(bytes.substr(bytes.size() - 8),
            "\x1b*rB\x1b"
            "E\r\n");
  EXPECT_FALSE(rig.machine.graphics.graphics());
}

// Found by fuzzing runway.dat: coordinates no pixel can hold are the "Overflow" run-time error (the
// program's catch-all screen), not a conversion of NaN or infinity to a pixel.
TEST(ViewRunways, CoordinatesBeyondAPixelAreTheOverflowError) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const RunwaySet cases[] = {{At(36, 5000, nan, 0)},
                             {At(9, 3000, 0, inf)},
                             {At(18, 4000, 0, 0), At(9, 3000, -inf, 0)},
                             {At(36, 5000, 0, 0), At(9, 3000, 3e38f, 3e38f)}};
  for (const auto& runways : cases) {
    Rig rig("", "N");
    try {
      ViewRunways(rig.console, Settings("EGA"), Meigs(), runways);
      ADD_FAILURE() << "no error for x " << runways.back().x1 << " y " << runways.back().y1;
    } catch (const console::RunTimeError& e) {
      EXPECT_EQ(e.code(), console::error_code::kOverflow);
    }
  }
}

}  // namespace
}  // namespace skykit::runway::diagram
