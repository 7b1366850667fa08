#include "locator/link_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "locator/near_airport.h"
#include "support/temp_dir.h"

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
  return {.title = "SKYKIT LAUNCH MODE - Bittern  ",
          .altitude = "0",
          .north = "17190.83",
          .east = "16672.49",
          .heading = "179",
          .aircraft = "Cessna"};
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
  EXPECT_EQ(BuildLinkCommand(s, m), (Words{"sim", "--pos=17190.83/16672.49", "--hdg", "179", "--plane", "Lear Jet",
                                           "SKYKIT LAUNCH MODE - Bittern"}));
}

// The title comes from a file any program may write: the host command gets it as UTF-8 text in which
// no byte can act as a control.
TEST(LinkCommand, TheTitleReachesTheCommandAsPrintableText) {
  struct Case {
    const char* why;
    std::string title;  // code page 437, as LAUNCH.MOD holds it
    std::string passed;
  } cases[] = {
      {"a terminal escape", "MY \x1b]0;owned\x07 MODE", "MY \\x1b]0;owned\\x07 MODE"},
      {"a line break and a delete", "A\rB\nC\x7f", "A\\x0dB\\x0aC\\x7f"},
      {"code page 437 letters", "Z\x81RICH \x9b", "Z\xc3\xbcRICH \xc2\xa2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    LaunchModeView m = Lakefront();
    m.title = c.title;
    EXPECT_EQ(BuildLinkCommand(ParseLinkSettings("COMMAND=sim {title}"), m), (Words{"sim", c.passed}));
  }
}

TEST(LinkCommand, NearAPackAirportFlightGearStartsOnItsRunway) {
  LinkSettings fg;
  fg.kind = LinkSettings::Kind::kFlightGear;
  LinkStart start{.airport = "KORD", .runway = "10L", .altitude_ft = "680", .fg_aircraft = "c172p"};
  EXPECT_EQ(BuildLinkCommand(fg, Lakefront(), start),
            (Words{"fgfs", "--aircraft=c172p", "--airport=KORD", "--runway=10L"}));
  // An airport without runway ends: the position and heading as before.
  start.runway.clear();
  EXPECT_EQ(BuildLinkCommand(fg, Lakefront(), start)[2].substr(0, 6), "--lat=");
  // A configured command gets the field elevation and the exact heading.
  LaunchModeView m = Lakefront();
  m.heading = "23";
  m.heading_exact = "22";
  EXPECT_EQ(BuildLinkCommand(ParseLinkSettings("COMMAND=sim {altitude} {heading}"), m, start),
            (Words{"sim", "680", "22"}));
}

TEST(NearestRunway, TheEndWhoseTrueHeadingIsNearest) {
  const std::string ohare = std::string("10L090  28R270  04R042  22L222  ") + std::string(80, ' ');
  struct Case {
    int heading;
    const char* runway;
  } cases[] = {{90, "10L"}, {268, "28R"}, {45, "04R"}, {200, "22L"}, {359, "04R"}, {156, "10L"}, {157, "22L"}};
  for (const Case& c : cases) EXPECT_EQ(NearestRunway(ohare, c.heading), c.runway) << c.heading;
  EXPECT_EQ(NearestRunway(std::string(112, ' '), 90), "");
}

TEST(FlightGearAircraft, TheFirstInstalledStandInElseTheCessna) {
  testing::TempDir root;
  auto install = [&](const std::string& folder, const std::string& name) {
    root.Write("Aircraft/" + folder + "/" + name + "-set.xml", "<PropertyList/>");
  };
  install("c172p", "c172p");
  install("Citation-II", "Citation-II");
  install("ASK21", "ask21");
  const std::vector<std::filesystem::path> dirs{root.path() / "missing", root.path() / "Aircraft"};
  struct Case {
    const char* mode;
    const char* fg;
  } cases[] = {{"Cessna", "c172p"},  {"Lear Jet", "Citation-II"}, {"Sailplane", "ask21"},
               {"Sopwith", "c172p"}, {"Xpmental", "c172p"},       {"FS3 Mode", "c172p"}};
  for (const Case& c : cases) EXPECT_EQ(FlightGearAircraft(c.mode, dirs), c.fg) << c.mode;
  EXPECT_EQ(FlightGearAircraft("Lear Jet", {}), "c172p");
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
