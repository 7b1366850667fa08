// SKLINK after SKFIND's hand-over: what it shows, the command it builds, and the way back to SKMENU.
// No simulator is ever started: the host starter is replaced for every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "locator/sklink_fixture.h"
#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

TEST_F(SkLink, WithNothingConfiguredItShowsTheModeAndGoesBackToTheMenu) {
  FindSession s;
  s.Start("SKFIND", kFlyToSklink);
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

TEST_F(SkLink, ConfiguredCommandGetsItsPlaceholdersEachInItsOwnArgument) {
  FindSession s;
  Configure("COMMAND=mysim \"--name={title}\" --at {north} {east};rm");
  s.Start("SKFIND", kFlyToSklink);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0], (std::vector<std::string>{"mysim", "--name=SKYKIT LAUNCH MODE - Bittern", "--at", "17190.8300",
                                                   "16672.4900;rm"}));
  EXPECT_TRUE(Contains(s.Screen(), "The simulator has ended."));
  s.Finish();
}

TEST_F(SkLink, AProgramThatCannotBeStartedIsReported) {
  result_ = std::nullopt;
  FindSession s;
  Configure("COMMAND=no-such-simulator");
  s.Start("SKFIND", kFlyToSklink);
  EXPECT_TRUE(Contains(s.Screen(), "The simulator could not be started: no-such-simulator"));
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  s.Finish();
}

TEST_F(SkLink, AFileOnThePcsDrivesNeverNamesTheHostProgram) {
  FindSession s;
  // What a pack or a program of the PC could leave beside SKLINK.EXE.
  s.Write("SKY/SKLINK.CFG", "COMMAND=touch /tmp/owned\r\n");
  s.Start("SKFIND", kFlyToSklink);
  EXPECT_TRUE(Contains(s.Screen(), "No simulator is set up.")) << s.Screen();
  s.Finish();
  EXPECT_TRUE(started_.empty());
}

TEST_F(SkLink, WithoutLaunchModNothingIsStarted) {
  FindSession s;
  Configure("FLIGHTGEAR");
  std::filesystem::remove(s.drive_c() / "FS4" / "LAUNCH.MOD");
  s.Start("SKLINK");
  EXPECT_TRUE(Contains(s.Screen(), "LAUNCH.MOD cannot be read"));
  EXPECT_TRUE(started_.empty());
  s.Finish();
}

// SKFIND flies from O'Hare found by its identifier in the generated sample pack (North/East: the
// threshold of 10L, heading 90). SKLINK names the runway FlightGear's own data has there: runway 10 in
// its 2013 data, not the pack's 10L, which would stop FlightGear at a "runway not found" dialogue.
TEST_F(SkLink, FlightGearIsHandedTheRunwayItsOwnDataHasAtThePosition) {
  FindSession s;
  s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
  Configure("FLIGHTGEAR");
  UseFlightGearFixture();
  s.Start("SKFIND", "nKORD{Enter}yyy");
  ASSERT_EQ(started_.size(), 1u) << s.Screen();
  EXPECT_EQ(started_[0], (std::vector<std::string>{"fgfs", "--aircraft=c172p", "--airport=KORD", "--runway=10"}));
  const std::string screen = s.Screen();
  EXPECT_TRUE(Contains(screen, "HEADING       : 90   ALTITUDE: 680")) << screen;
  EXPECT_TRUE(Contains(screen, "Airport       : KORD  runway 10L  (0.0 NM)")) << screen;
  s.Finish();
}

// Where FlightGear's data cannot confirm a runway, it starts on the ground at the threshold's
// position and heading.
TEST_F(SkLink, WithoutFlightGearsAirportDataItStartsAtThePositionAndHeading) {
  FindSession s;
  s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
  Configure("FLIGHTGEAR");
  s.Start("SKFIND", "nKORD{Enter}yyy");
  ASSERT_EQ(started_.size(), 1u) << s.Screen();
  EXPECT_EQ(started_[0][0], "fgfs");
  EXPECT_EQ(std::find(started_[0].begin(), started_[0].end(), "--airport=KORD"), started_[0].end());
  EXPECT_NEAR(Argument("--lat="), 41.969002, 1e-5);  // 10L's threshold
  EXPECT_NEAR(Argument("--lon="), -87.931503, 1e-5);
  EXPECT_EQ(Argument("--heading="), 90);
  s.Finish();
}

// The simulator runs on while SKLINK shows so: waited for, its end is reported and a key goes back to
// SKMENU; left with Esc, SKMENU comes at once with the simulator still running.
TEST_F(SkLink, ARunningSimulatorIsWaitedForOrLeftRunning) {
  struct Case {
    const char* why;
    std::optional<int> looks;  // before it ends; none: it never does
    const char* keys;
    const char* then_shown;  // when SKLINK waits for the key back to the menu; null: it does not wait
  } cases[] = {
      {"waited for", 40, "", "The simulator has ended."},
      {"left with Esc", std::nullopt, "{Esc}", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FindSession s;
    Configure("COMMAND=mysim");
    std::string while_running;
    locator::SetHostStarter([&](const std::vector<std::string>&, const std::string&) {
      return std::make_unique<Running>(c.looks, [&] { while_running = s.Screen(); });
    });
    s.Start("SKFIND", std::string(kFlyToSklink) + c.keys);
    EXPECT_TRUE(Contains(while_running, "The simulator is running (0 min). SKYKIT waits until it ends;"))
        << while_running;
    EXPECT_TRUE(Contains(while_running, "Esc leaves it running and goes back to the SKYKIT main menu."))
        << while_running;
    EXPECT_EQ(s.ended(), c.then_shown == nullptr);
    if (c.then_shown) {
      EXPECT_TRUE(Contains(s.Screen(), c.then_shown)) << s.Screen();
      s.Type("x");
    }
    EXPECT_EQ(s.Finish().program, "SKMENU");
  }
}

// A simulator of the host that fails: its status and the last lines of its error output (kept in the
// error log, controls made visible) are on the screen, with the error beep.
TEST_F(SkLink, ASimulatorThatFailsIsReportedWithItsLastErrorLines) {
  locator::SetHostStarter({});  // the real one: a shell that fails at once stands in for the simulator
  TempDir state;
  locator::SetHostErrorLog(state.path() / "simulator.log");
  FindSession s;
  Configure(
      "COMMAND=sh -c \"echo starting >&2; echo no scenery >&2; printf 'bad \\033]0;x\\007 title\\n' >&2; exit 3\"");
  s.Start("SKFIND", kFlyToSklink);
  const std::string screen = s.Screen();
  EXPECT_TRUE(Contains(screen, "The simulator ended with error status 3.")) << screen;
  EXPECT_TRUE(Contains(s.Row(17), "  no scenery  ")) << screen;
  EXPECT_TRUE(Contains(s.Row(18), "  bad \\x1b]0;x\\x07 title  ")) << screen;
  EXPECT_TRUE(Contains(screen, "All it said is in simulator.log.")) << screen;
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_EQ(state.Read("simulator.log"), "starting\nno scenery\nbad \033]0;x\007 title\n");
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
