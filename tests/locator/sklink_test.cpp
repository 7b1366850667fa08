// SKLINK after SKFIND's hand-over: what it shows, the command it builds, and the way back to SKMENU.
// No simulator is ever started: the host starter is replaced for every test.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "find_fixture.h"
#include "locator/host_process.h"

namespace skykit::testing {
namespace {

class SkLink : public ::testing::Test {
 protected:
  void SetUp() override {
    locator::SetHostStarter([this](const std::vector<std::string>& argv, const std::string& cwd) -> std::optional<int> {
      started_.push_back(argv);
      cwd_ = cwd;
      return result_;
    });
  }
  void TearDown() override { locator::SetHostStarter({}); }

  double Argument(const std::string& option) const {
    for (const auto& w : started_.at(0)) {
      if (w.rfind(option, 0) == 0) return std::stod(w.substr(option.size()));
    }
    ADD_FAILURE() << "no " << option;
    return 0;
  }

  std::vector<std::vector<std::string>> started_;
  std::string cwd_;
  std::optional<int> result_ = 0;
};

constexpr const char* kFlyFromMeigs = "n20{Enter}yyy";

TEST_F(SkLink, WithNothingConfiguredItShowsTheModeAndGoesBackToTheMenu) {
  Session s;
  InstallFind(s);
  s.Start("SKFIND", kFlyFromMeigs);
  const std::string screen = s.Screen();
  EXPECT_TRUE(Contains(screen, "Start-up mode : LAUNCH  .")) << screen;
  EXPECT_TRUE(Contains(screen, "LAUNCH.MOD    : SKYKIT LAUNCH MODE - Bittern")) << screen;
  EXPECT_TRUE(Contains(screen, "NORTH         : 17190.8300   EAST : 16672.4900")) << screen;
  EXPECT_TRUE(Contains(screen, "HEADING       : 180   ALTITUDE: 0")) << screen;
  EXPECT_TRUE(Contains(screen, "Aircraft      : Cessna")) << screen;
  EXPECT_TRUE(Contains(screen, "(none)")) << screen;
  EXPECT_TRUE(Contains(screen, "No simulator is set up. Name one in C:\\SKY\\SKLINK.CFG:")) << screen;
  s.Type("x");
  auto end = s.Finish();
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_TRUE(started_.empty());
}

TEST_F(SkLink, FlightGearStartsAtTheAirportWithItsHeading) {
  Session s;
  InstallFind(s);
  s.Write("SKY/SKLINK.CFG", "; the simulator\r\nFLIGHTGEAR\r\n");
  auto end = s.Run("SKFIND", std::string(kFlyFromMeigs) + "x");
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

TEST_F(SkLink, ConfiguredCommandGetsItsPlaceholdersEachInItsOwnArgument) {
  Session s;
  InstallFind(s);
  s.Write("SKY/SKLINK.CFG", "COMMAND=mysim \"--name={title}\" --at {north} {east};rm\r\n");
  s.Start("SKFIND", kFlyFromMeigs);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], (std::vector<std::string>{"mysim", "--name=SKYKIT LAUNCH MODE - Bittern", "--at",
                                                    "17190.8300", "16672.4900;rm"}));
  EXPECT_TRUE(Contains(s.Screen(), "The simulator has ended."));
  s.Finish();
}

TEST_F(SkLink, AProgramThatCannotBeStartedIsReported) {
  result_ = std::nullopt;
  Session s;
  InstallFind(s);
  s.Write("SKY/SKLINK.CFG", "COMMAND=no-such-simulator\r\n");
  s.Start("SKFIND", kFlyFromMeigs);
  EXPECT_TRUE(Contains(s.Screen(), "The simulator could not be started: no-such-simulator"));
  EXPECT_EQ(s.Tones().back().freq_hz, 1600);
  s.Finish();
}

TEST_F(SkLink, WithoutLaunchModNothingIsStarted) {
  Session s;
  InstallFind(s);
  s.Write("SKY/SKLINK.CFG", "FLIGHTGEAR\r\n");
  std::filesystem::remove(s.drive_c() / "FS4" / "LAUNCH.MOD");
  s.Start("SKLINK");
  EXPECT_TRUE(Contains(s.Screen(), "LAUNCH.MOD cannot be read"));
  EXPECT_TRUE(started_.empty());
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
