// Programs handing over to each other in one machine, through the suite's run loop: the facility
// locator's flight and the way back through the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "locator/find_fixture.h"
#include "locator/sklink_fixture.h"

namespace skykit::testing {
namespace {

TEST(SkFindFly, TwiceInARowLeavesLaunchInBoth) {
  FindSession s;
  s.InstallProgramFiles({"SKFIND.EXE"});
  s.Write("FS4/CF.FS4", "MYMODE  .\r\n");
  // SKLINK hands back to SKMENU, which starts SKFIND again.
  auto end = s.Run("SKFIND", std::string(kFlyFromMeigs) + "y" + "x" + "{Enter}{Down}{Enter}" + kFlyFromMeigs + "y");
  EXPECT_EQ(end.program, "SKLINK");
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
  EXPECT_EQ(s.Read("FS4/CF.BAK"), "LAUNCH  .\r\n");
}

TEST_F(SkLink, FlightGearStartsAtTheAirportWithItsHeading) {
  FindSession s;
  Configure("FLIGHTGEAR");
  auto end = s.Run("SKFIND", std::string(kFlyToSklink) + "x");
  EXPECT_EQ(end.program, "SKMENU");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0][0], "fgfs");
  // The fixture's Meigs Field, north 17190.83, east 16672.49: Chicago's lakefront.
  EXPECT_NEAR(Argument("--lat="), 41.859, 0.001);
  EXPECT_NEAR(Argument("--lon="), -87.608, 0.001);
  EXPECT_EQ(Argument("--heading="), 180);
  EXPECT_EQ(std::filesystem::path(cwd_), s.drive_c() / "FS4");
  EXPECT_TRUE(Contains(s.Screen(), "Runway Diagrams"));  // back in SKMENU
}

}  // namespace
}  // namespace skykit::testing
