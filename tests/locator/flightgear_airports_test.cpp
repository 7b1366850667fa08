// FlightGear's airport data as SKLINK reads it, the runway it hands over, and where fgfs is found.
#include "locator/flightgear_airports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "locator/host_process.h"
#include "support/temp_dir.h"

namespace skykit::locator {
namespace {

// O'Hare with its 2013 runway 10 and 9R, Epps Airpark by its FAA identifier.
constexpr const char* kAptDat =
    "I\n"
    "1000 Version - data cycle 2013.10\n"
    "1      680 0 0 KORD Chicago O'Hare Intl\n"
    "100 45.72 1 0 0.25 1 2 1 10 41.96900177 -87.93150330 0.00 0.00 3 0 0 0 28 41.96910096 -87.88369751 0.00 0.00 3 0 "
    "0 0\n"
    "100 45.72 1 0 0.25 1 2 1 09R 41.98389816 -87.91835022 0.00 0.00 3 0 0 0 27L 41.98389816 -87.88905334 0.00 0.00 3 "
    "0 0 0\n"
    "110 2 0.25 0.00 Taxiway A\n"
    "1      820 0 0 00AL Epps Airpark\n"
    "100 15.00 3 0 0.25 0 0 0 01 34.8600 -86.7700 0.00 0.00 1 0 0 0 19 34.8700 -86.7700 0.00 0.00 1 0 0 0\r\n"
    "17     700 0 0 KHEL Rooftop Heliport\n"
    "100 15.00 3 0 0.25 0 0 0 18 40.0 -88.5 0 0 1 0 0 0 36 39.99 -88.5 0 0 1 0 0 0\n"
    "99\n";

// Feeds the sample to the reader line by line, as a file would be. The newline is cut off but a
// carriage return stays, so the reader has to cope with it. Text after the last newline would be
// skipped; the sample ends with one.
std::vector<FlightGearAirport> Read(const std::vector<std::string>& wanted) {
  AptDatReader reader(wanted);
  std::string text = kAptDat;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    reader.Line(std::string_view(text).substr(at, end - at));
  }
  return reader.Found();
}

TEST(AptDatReader, TheRunwayEndsOfTheWantedAirportsInTheirOrder) {
  // 00AL comes after KORD in the data but first in the request, and the result follows the
  // request. KXYZ is not in the data and is left out without an empty entry, hence two results for
  // three names.
  const std::vector<FlightGearAirport> found = Read({"00AL", "KORD", "KXYZ"});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].ident, "00AL");
  EXPECT_EQ(found[1].ident, "KORD");
  // Each runway row gives two ends, one per direction, so two rows make four.
  ASSERT_EQ(found[1].ends.size(), 4u);  // the taxiway row is no runway
  EXPECT_EQ(found[1].ends[0].ident, "10");
  EXPECT_NEAR(found[1].ends[0].at.lat, 41.96900177, 1e-9);
  // The heading comes from the coordinates of the two ends, not from the runway's number, which
  // would suggest 100. The far end lies almost due east and slightly north, so it is just under
  // 90, and the opposite end differs by 180.
  EXPECT_NEAR(found[1].ends[0].heading, 89.9, 0.1);
  EXPECT_EQ(found[1].ends[1].ident, "28");
  EXPECT_NEAR(found[1].ends[1].heading, 269.9, 0.1);
  ASSERT_EQ(found[0].ends.size(), 2u);
  EXPECT_EQ(found[0].ends[1].ident, "19");                                        // a line ending in CR LF
  // The size test must come first, since it keeps [0] from being read on an empty result.
  EXPECT_TRUE(Read({"KHEL"}).size() == 1 && Read({"KHEL"})[0].ends.size() == 2);  // heliports' runways too
}

// An end is chosen only if it is near the position and its heading is close to the one wanted. The
// cases bracket both limits: 330 ft is accepted and 550 ft refused, 19 degrees accepted and 22
// refused.
TEST(ChooseFlightGearRunway, TheEndAtThePositionPointingTheWay) {
  const std::vector<FlightGearAirport> ohare = Read({"KORD"});
  struct Case {
    GeoPosition at;
    double heading;
    const char* runway;  // empty: none
    const char* why;
  } cases[] = {
      {{41.96900177, -87.93150330}, 90, "10", "on its end"},
      {{41.9690, -87.9303}, 90, "10", "330 ft down the runway"},
      {{41.9690, -87.9295}, 90, "", "550 ft away: farther than a few hundred feet"},
      {{41.96900177, -87.93150330}, 112, "", "22 degrees off"},
      {{41.96900177, -87.93150330}, 71, "10", "19 degrees off"},
      {{41.96910096, -87.88369751}, 270, "28", "the other end"},
      {{41.98389816, -87.91835022}, 91, "09R", ""},
  };
  for (const Case& c : cases) {
    const auto chosen = ChooseFlightGearRunway(ohare, c.at, c.heading);
    // No choice is compared as an empty runway name, so one table covers both hits and misses.
    EXPECT_EQ(chosen ? chosen->runway : "", c.runway) << c.why;
    if (chosen) {
      EXPECT_EQ(chosen->airport, "KORD");
    }
  }
  // With no airports to search there is no runway, even at a position and heading that matched
  // above.
  EXPECT_FALSE(ChooseFlightGearRunway({}, {41.969, -87.9315}, 90));
}

TEST(ReadAptDat, GzipOrPlainAndNothingForAMissingFile) {
  const auto gz = ReadAptDat(testing::SourceDir() / "tests/locator/fixtures/flightgear/Airports/apt.dat.gz", {"KORD"});
  ASSERT_TRUE(gz);
  ASSERT_EQ(gz->size(), 1u);
  // The fixture holds three runways for KORD where the sample text has two, so the counts 6 and 4
  // tell the two sources apart.
  EXPECT_EQ((*gz)[0].ends.size(), 6u);
  testing::TempDir dir;
  const auto plain = ReadAptDat(dir.Write("apt.dat", kAptDat), {"KORD"});
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)[0].ends.size(), 4u);
  // A missing file gives no value at all, unlike a readable file.
  EXPECT_FALSE(ReadAptDat(dir.path() / "none.dat.gz", {"KORD"}));
}

TEST(FindHostProgram, OnThePathElseInTheMoreFolders) {
  testing::TempDir dir;
  // The mode is set after writing because the executable bit is what the search is tested on.
  auto program = [&](const std::string& relative, mode_t mode) {
    const auto file = dir.Write(relative, "#!/bin/sh\n");
    chmod(file.c_str(), mode);
  };
  program("bin/sim", 0755);
  program("games/fgfs", 0755);
  // A second sim, in the extra folder, shows that the one on PATH wins: the bare name comes back,
  // not this file's path.
  program("games/sim", 0755);
  program("games/notes", 0644);
  const std::string bin = (dir.path() / "bin").string(), games = (dir.path() / "games").string();
  // This folder is never created, so the first case also checks that a PATH entry that does not
  // exist is passed over.
  const std::string empty = (dir.path() / "empty").string();
  struct Case {
    const char* name;
    std::string path;
    std::string found;
    const char* why;
  } cases[] = {
      {"fgfs", empty + ":" + bin, games + "/fgfs", "not on PATH: the folder Debian puts games in"},
      {"sim", bin, "sim", "on PATH: left to the search of PATH"},
      {"notes", bin, "notes", "not executable"},
      {"mysim", bin, "mysim", "nowhere: as typed, so that the failure names it"},
      {"./fgfs", bin, "./fgfs", "a folder given"},
  };
  // The extra folders are tried only for bare names: "./fgfs" comes back unchanged although games
  // holds an fgfs.
  for (const Case& c : cases) EXPECT_EQ(FindHostProgram(c.name, c.path, {games}), c.found) << c.why;
}

}  // namespace
}  // namespace skykit::locator
