// SKLINK after SKFIND's hand-over: what it shows, the command it builds, and the way back to SKMENU.
// No simulator is ever started: the host starter is replaced for every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "find_fixture.h"
#include "locator/host_process.h"
#include "locator/link_command.h"

namespace skykit::testing {
namespace {

// Each test runs SKLINK against a recording starter: it notes the argument list and working
// directory of every start and answers with result_. The tests can then check the exact command
// without a process being launched.
class SkLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds a pointer to this fixture, so it must not stay installed once the test is
    // over. It reads result_ when it is called, so a test may change the answer any time before
    // the start.
    locator::SetHostStarter([this](const std::vector<std::string>& argv, const std::string& cwd) -> std::optional<int> {
      started_.push_back(argv);
      cwd_ = cwd;
      return result_;
    });
  }
  // Starter and settings are set through free functions and would outlast the test. Without this
  // reset, a simulator configured in one test would still be there for the tests that expect none.
  void TearDown() override {
    locator::SetHostStarter({});
    locator::SetLinkSettings({});
  }
  static void Configure(const char* simulator) { locator::SetLinkSettings(locator::ParseLinkSettings(simulator)); }

  // Takes the first word of the first start that begins with the option and reads the rest as a
  // number. The option is passed with its equals sign, so "--lat=" on "--lat=41.859" gives 41.859.
  // If nothing was started, at(0) throws, so callers assert the size first.
  double Argument(const std::string& option) const {
    for (const auto& w : started_.at(0)) {
      if (w.rfind(option, 0) == 0) return std::stod(w.substr(option.size()));
    }
    ADD_FAILURE() << "no " << option;
    return 0;
  }

  std::vector<std::vector<std::string>> started_;
  std::string cwd_;
  // The exit code handed back for a start; an empty value means the program could not be started.
  std::optional<int> result_ = 0;
};

// n opens the name or number entry, 20 is the record number of Meigs Field, and the y answers
// carry on through the confirmation to SKLINK.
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
  EXPECT_TRUE(Contains(screen, "No simulator is set up. Add to the skykit configuration file")) << screen;
  EXPECT_TRUE(Contains(screen, "--simulator FLIGHTGEAR, or --simulator COMMAND=program args")) << screen;
  s.Type("x");
  auto end = s.Finish();
  EXPECT_EQ(end.program, "SKMENU");
  EXPECT_TRUE(started_.empty());
}

TEST_F(SkLink, FlightGearStartsAtTheAirportWithItsHeading) {
  Session s;
  InstallFind(s);
  Configure("FLIGHTGEAR");
  // The closing x leaves SKLINK's last screen, so the run ends in SKMENU.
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
  // The quotes keep --name={title} together, and filled-in values are not split again, so a title
  // with spaces stays one argument. The ;rm has no special meaning: it is plain text at the end of
  // the {east} argument.
  Configure("COMMAND=mysim \"--name={title}\" --at {north} {east};rm");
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
  Configure("COMMAND=no-such-simulator");
  s.Start("SKFIND", kFlyFromMeigs);
  EXPECT_TRUE(Contains(s.Screen(), "The simulator could not be started: no-such-simulator"));
  EXPECT_EQ(s.Tones().back().freq_hz, 1600);
  s.Finish();
}

TEST_F(SkLink, AFileOnThePcsDrivesNeverNamesTheHostProgram) {
  Session s;
  InstallFind(s);
  // What a pack or a program of the PC could leave beside SKLINK.EXE.
  s.Write("SKY/SKLINK.CFG", "COMMAND=touch /tmp/owned\r\n");
  s.Start("SKFIND", kFlyFromMeigs);
  EXPECT_TRUE(Contains(s.Screen(), "No simulator is set up.")) << s.Screen();
  s.Finish();
  EXPECT_TRUE(started_.empty());
}

TEST_F(SkLink, WithoutLaunchModNothingIsStarted) {
  Session s;
  InstallFind(s);
  // A simulator is configured on purpose, so that the empty started_ below comes from the absent
  // LAUNCH.MOD and not from missing settings.
  Configure("FLIGHTGEAR");
  std::filesystem::remove(s.drive_c() / "FS4" / "LAUNCH.MOD");
  s.Start("SKLINK");
  EXPECT_TRUE(Contains(s.Screen(), "LAUNCH.MOD cannot be read"));
  EXPECT_TRUE(started_.empty());
  s.Finish();
}

// SKFIND flies from O'Hare found by its identifier in the generated sample pack; SKLINK finds the pack
// airport at the position and starts FlightGear on its runway nearest the heading (true 90: 10L, the
// longest of the six that point so).
TEST_F(SkLink, FromAnAirportFoundByIdentifierFlightGearStartsOnItsRunway) {
  Session s;
  InstallFind(s);
  s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
  Configure("FLIGHTGEAR");
  s.Start("SKFIND", "nKORD{Enter}yyy");
  ASSERT_EQ(started_.size(), 1u) << s.Screen();
  EXPECT_EQ(started_[0][0], "fgfs");
  // The whole word must match, but its place in the argument list is left open.
  EXPECT_NE(std::find(started_[0].begin(), started_[0].end(), "--airport=KORD"), started_[0].end());
  EXPECT_NE(std::find(started_[0].begin(), started_[0].end(), "--runway=10L"), started_[0].end());
  const std::string screen = s.Screen();
  EXPECT_TRUE(Contains(screen, "HEADING       : 90   ALTITUDE: 680")) << screen;
  EXPECT_TRUE(Contains(screen, "Airport       : KORD  runway 10L  (0.0 NM)")) << screen;
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
