#include <gtest/gtest.h>

#include <cmath>

#include "rig.h"

namespace skykit::runway::diagram {
namespace {

// Two runways laid out side by side around the origin, as the entry leaves them.
RunwaySet TwoRunways() { return {Runway{36, 6000, -300, -3000, -300, 3000}, Runway{9, 3000, -1200, 0, 1800, 0}}; }
RunwaySet ThreeRunways() {
  RunwaySet set = TwoRunways();
  set.push_back(Runway{18, 2000, 900, 1000, 900, -1000});
  return set;
}

RunwaySet Place(const std::string& keys, RunwaySet set, const std::string& video = "EGA", bool mouse = true,
                pc::GraphicsAdapter* screen = nullptr) {
  Rig rig(keys);
  rig.console.MouseReset();
  PlaceRunways(rig.console, Settings(video), 7, mouse, set);
  if (screen) *screen = rig.machine.graphics;
  return set;
}

void ExpectShift(const Runway& moved, const Runway& before, float dx, float dy, float tolerance = 0.01f) {
  EXPECT_NEAR(moved.x1 - before.x1, dx, tolerance);
  EXPECT_NEAR(moved.x2 - before.x2, dx, tolerance);
  EXPECT_NEAR(moved.y1 - before.y1, dy, tolerance);
  EXPECT_NEAR(moved.y2 - before.y2, dy, tolerance);
}

TEST(PlaceRunways, KeysMoveTheCurrentRunwayBySmallAndLargeSteps) {
  struct Case {
    const char* keys;
    int runway;  // which runway moved (0-based)
    float dx, dy;
  };
  const Case cases[] = {
      {"uuuuuq", 0, 0, 50},
      {"Uq", 0, 0, 100},
      {"lrrq", 0, 10, 0},
      {"dDq", 0, 0, -110},
      {"LRLq", 0, -100, 0},
      {"nuq", 1, 0, 10},
      {"nnnuQ", 1, 0, 10},         // two runways: n twice is back at the first, then the second
      {"{Ins}{PgDn}", 0, 100, 0},  // scan codes 82 and 81 act as R and Q
      {"{F10}q", 0, 0, -100},      // scan code 68 is D
      {"{Up}{Left}{Right}{Down}q", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    RunwaySet before = TwoRunways();
    RunwaySet after = Place(c.keys, before);
    for (int i = 0; i < 2; ++i) {
      if (i == c.runway)
        ExpectShift(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], c.dx, c.dy);
      else
        ExpectShift(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)], 0, 0);
    }
  }
}

TEST(PlaceRunways, NCyclesThroughThreeRunways) {
  RunwaySet before = ThreeRunways();
  RunwaySet after = Place("nnnrq", before);
  ExpectShift(after[0], before[0], 10, 0);
  ExpectShift(after[1], before[1], 0, 0);
  ExpectShift(after[2], before[2], 0, 0);
}

TEST(PlaceRunways, DrawsTheCurrentRunwayInTheSelectedColourAndTheOthersInTheTitleColour) {
  pc::GraphicsAdapter g;
  RunwaySet set = Place("nq", TwoRunways(), "EGA", false, &g);
  PlaneScale scale = PlacementScale(EgaGeometry().draw, 6000);
  EXPECT_EQ(g.GetPixel(scale.Column(-300), scale.Row(-2000)), 15);  // runway 1
  EXPECT_EQ(g.GetPixel(scale.Column(1000), scale.Row(0)), 12);      // runway 2, current
  EXPECT_EQ(g.GetPixel(0, 19), 6);                                  // the window's frame
  EXPECT_EQ(g.GetPixel(300, 300), 2);
  EXPECT_EQ(GridText(g, 1, 1, 31), "APT #  7 Use Mouse or KEYS lrud");
  EXPECT_EQ(g.TextAt(0, 27).color, 14);
  EXPECT_EQ(GridText(g, 1, 32, 16), "LRUD & n, quit)?");
  EXPECT_EQ(g.TextAt(0, 41).color, 14);  // the "q" of quit in the digits colour, the rest not
  EXPECT_EQ(g.TextAt(0, 40).color, 15);
  EXPECT_EQ(g.TextAt(0, 42).color, 15);
}

TEST(PlaceRunways, TheScaleFitsTwiceTheLongestRunway) {
  PlaneScale ega = PlacementScale(EgaGeometry().draw, 5000);
  EXPECT_NEAR(ega.s, 328.0f / 10000, 1e-6);  // 637 x 328: the height decides
  EXPECT_EQ(ega.Row(-5000), 348);
  EXPECT_EQ(ega.Row(5000), 20);
  EXPECT_NEAR(ega.Column(0), 319.5, 0.5);
  PlaneScale cga = PlacementScale(CgaGeometry().draw, 5000);
  EXPECT_NEAR(cga.s, 178.0f / 10000, 1e-6);
}

TEST(PlaceRunways, AClickOnARunwayWithoutMovingLeavesItWhereItWas) {
  RunwaySet before = TwoRunways();
  PlaneScale scale = PlacementScale(EgaGeometry().draw, 6000);
  // A little beside runway 1's axis: the pointer jumps onto it.
  std::string at = "{mousepx " + std::to_string(scale.Column(-300) + 3) + "," + std::to_string(scale.Row(-2000)) + "}";
  for (const std::string& click : {std::string("{down L}{up L}"), std::string("{click L}")}) {
    SCOPED_TRACE(click);
    Rig rig(at + click + "q");
    rig.console.MouseReset();
    RunwaySet set = before;
    PlaceRunways(rig.console, Settings("EGA"), 7, true, set);
    ExpectShift(set[0], before[0], 0, 0, 0);
    ExpectShift(set[1], before[1], 0, 0, 0);
    EXPECT_EQ(rig.machine.mouse.x(), scale.Column(-300));
  }
}

TEST(PlaceRunways, DraggingMovesTheNearestRunwayByThePointersPath) {
  for (const char* video : {"EGA", "CGA"}) {
    SCOPED_TRACE(video);
    bool cga = std::string(video) == "CGA";
    Geometry geo = cga ? CgaGeometry() : EgaGeometry();
    PlaneScale scale = PlacementScale(geo.draw, 6000);
    int unit = cga ? 2 : 1;                            // driver columns per pixel
    int col = scale.Column(1000), row = scale.Row(0);  // on runway 2
    auto px = [&](int c, int r) { return "{mousepx " + std::to_string(c * unit) + "," + std::to_string(r) + "}"; };
    RunwaySet before = TwoRunways();
    Rig rig(px(col, row) + "{down L}" + px(col + 20, row - 10) + px(col + 30, row - 15) + "{up L}q");
    rig.console.MouseReset();
    RunwaySet set = before;
    PlaceRunways(rig.console, Settings(video), 7, true, set);
    ExpectShift(set[0], before[0], 0, 0, 0);
    ExpectShift(set[1], before[1], 30 / scale.s, 15 / scale.s, 1.01f / scale.s);
    int found = 0;
    for (int r = row - 16; r <= row - 14; ++r) found += rig.machine.graphics.GetPixel(col + 30, r) == geo.selected;
    EXPECT_EQ(found, 1);
  }
}

TEST(PlaceRunways, WithoutAMouseTheButtonsAreIgnored) {
  RunwaySet before = TwoRunways();
  PlaneScale scale = PlacementScale(EgaGeometry().draw, 6000);
  RunwaySet after = Place("{mousepx " + std::to_string(scale.Column(1000)) + ",174}{down L}{mousepx 600,300}{up L}q",
                          before, "EGA", false);
  ExpectShift(after[1], before[1], 0, 0, 0);
}

}  // namespace
}  // namespace skykit::runway::diagram
