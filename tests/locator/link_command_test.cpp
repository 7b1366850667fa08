#include "locator/link_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace skykit::locator {
namespace {

using Words = std::vector<std::string>;

TEST(LinkSettings, FirstMeaningfulLineDecides) {
  EXPECT_EQ(ParseLinkSettings("").kind, LinkSettings::Kind::kNone);
  EXPECT_EQ(ParseLinkSettings("; nothing yet\r\n\r\n").kind, LinkSettings::Kind::kNone);
  EXPECT_EQ(ParseLinkSettings("; FlightGear\r\nflightgear\r\n").kind, LinkSettings::Kind::kFlightGear);
  LinkSettings command = ParseLinkSettings("COMMAND= mysim --at {north},{east}\r\nFLIGHTGEAR\r\n");
  EXPECT_EQ(command.kind, LinkSettings::Kind::kCommand);
  EXPECT_EQ(command.command_line, "mysim --at {north},{east}");
  EXPECT_EQ(ParseLinkSettings("COMMAND=\r\n").kind, LinkSettings::Kind::kNone);
}

TEST(LinkCommand, SplitsWordsAndKeepsQuotedBlanksWithoutAnyShellMeaning) {
  struct {
    const char* line;
    Words words;
  } cases[] = {
      {"sim  -a\tb", {"sim", "-a", "b"}},
      {"\"/opt/my sim/run\" --title=\"A B\"", {"/opt/my sim/run", "--title=A B"}},
      {"sim \"\" x", {"sim", "", "x"}},
      {"sim; rm -rf / | cat > x", {"sim;", "rm", "-rf", "/", "|", "cat", ">", "x"}},
      {"sim $(HOME) `id`", {"sim", "$(HOME)", "`id`"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

LaunchModeView Lakefront() {
  LaunchModeView m;
  m.title = "SKYKIT LAUNCH MODE - Bittern  ";
  m.north = "17190.83";
  m.east = "16672.49";
  m.heading = "179";
  m.altitude = "0";
  m.aircraft = "Cessna";
  return m;
}

double Argument(const Words& words, const std::string& option) {
  for (const auto& w : words) {
    if (w.rfind(option, 0) == 0) return std::stod(w.substr(option.size()));
  }
  ADD_FAILURE() << "no " << option;
  return 0;
}

TEST(LinkCommand, FlightGearStartsOnTheGroundAtTheModesPosition) {
  LinkSettings fg;
  fg.kind = LinkSettings::Kind::kFlightGear;
  Words words = BuildLinkCommand(fg, Lakefront());
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0], "fgfs");
  // North 17190.83, east 16672.49 is Chicago's lakefront.
  EXPECT_NEAR(Argument(words, "--lat="), 41.859, 0.001);
  EXPECT_NEAR(Argument(words, "--lon="), -87.608, 0.001);
  EXPECT_EQ(Argument(words, "--heading="), 179);
  EXPECT_NE(std::find(words.begin(), words.end(), "--aircraft=c172p"), words.end());
}

TEST(LinkCommand, PlaceholdersAreFilledInsideTheirOwnWord) {
  LinkSettings s = ParseLinkSettings("COMMAND=sim --pos={north}/{east} --hdg {heading} --plane \"{aircraft}\" {title}");
  LaunchModeView m = Lakefront();
  m.aircraft = "Lear Jet";
  EXPECT_EQ(BuildLinkCommand(s, m),
            (Words{"sim", "--pos=17190.83/16672.49", "--hdg", "179", "--plane", "Lear Jet",
                   "SKYKIT LAUNCH MODE - Bittern"}));
}

TEST(LinkCommand, NothingConfiguredBuildsNothing) { EXPECT_TRUE(BuildLinkCommand({}, Lakefront()).empty()); }

TEST(GridToGeo, MeigsFieldComesBackWhereThePackPutIt) {
  // proj's forward conversion of 41.859 N, 87.608 W (Chicago's lakefront) with the pack's grid.
  auto meigs = GridToGeo(17191.002958, 16672.460776);
  ASSERT_TRUE(meigs);
  EXPECT_NEAR(meigs->lat, 41.859, 0.000001);
  EXPECT_NEAR(meigs->lon, -87.608, 0.000001);
}

TEST(GridToGeo, TheGridCentreAndTheWrappedUpperHalf) {
  auto centre = GridToGeo(16383, 16383);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->lat, 40.0, 1e-6);
  EXPECT_NEAR(centre->lon, -88.5, 1e-6);
  // A decoded east of 65000 is the grid's east -536: far to the west of the centre.
  auto west = GridToGeo(16384, 65000);
  ASSERT_TRUE(west);
  EXPECT_LT(west->lon, -88.5 - 10);
}

}  // namespace
}  // namespace skykit::locator
