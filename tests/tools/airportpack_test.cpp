// The airport pack generator on a small fixture of the source tables (tests/tools/fixtures/airportpack):
// which airports go in, their names, records, runway diagrams and the files the readers use.
#include "pack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "support/temp_dir.h"
#include "tools/ellipsoid_feet.h"

namespace skykit::airportpack {
namespace {

using testing::ReadHostFile;

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(SKYKIT_TEST_SOURCE_DIR) / "tests/tools/fixtures/airportpack";

class PackTest : public ::testing::Test {
 protected:
  const PackAirport& ByIdent(const std::vector<PackAirport>& pack, const std::string& ident) {
    for (const PackAirport& p : pack) {
      if (p.src->ident == ident) return p;
    }
    ADD_FAILURE() << ident << " is not in the pack";
    return pack.front();
  }
  Grid grid{ReadGridDefinition(fs::path(SKYKIT_TEST_SOURCE_DIR) / "tools/airportpack/grid.proj")};
  Source source = ReadSource(kFixture / "airports.csv", kFixture / "runways.csv");
};

std::set<std::string> Idents(const std::vector<const SourceAirport*>& chosen) {
  std::set<std::string> out;
  for (const SourceAirport* a : chosen) out.insert(a->ident);
  return out;
}

TEST_F(PackTest, OpenFieldsOfNorthAmericaAreChosen) {
  // Out: a strip under 2,000 ft, a field whose long runway is closed, a heliport, a balloon port, a
  // closed field, an airport in France.
  EXPECT_EQ(Idents(Select(source, grid)), (std::set<std::string>{"KORD", "PANC", "KNSE", "KNDZ", "CYYZ", "00AL", "01IL",
                                                                 "02IL", "03IL", "04IL", "MMMX", "TJSJ", "XGRD"}));
}

TEST_F(PackTest, WhereTheLimitCutsLargeAndMediumComeFirstThenEachStatesLikeliestSmallFields) {
  struct Case {
    std::size_t limit;
    std::vector<std::string> chosen;  // in the order chosen
    const char* why;
  } cases[] = {
      {3, {"KORD", "PANC", "MMMX"}, "large first: a weather report or tower, then the longer runway"},
      {9,
       {"KORD", "PANC", "MMMX", "CYYZ", "TJSJ", "XGRD", "KNSE", "KNDZ", "03IL"},
       "one small seat: to the state with more candidates, its field with a weather report"},
      {10,
       {"KORD", "PANC", "MMMX", "CYYZ", "TJSJ", "XGRD", "KNSE", "KNDZ", "03IL", "00AL"},
       "two seats: one for each state before any state gets a second"},
      {12,
       {"KORD", "PANC", "MMMX", "CYYZ", "TJSJ", "XGRD", "KNSE", "KNDZ", "03IL", "02IL", "04IL", "00AL"},
       "within Illinois: weather, then paved and lit, then the longer runway (Tolono's 3,000 ft last)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const SourceAirport* a : Select(source, grid, c.limit)) got.push_back(a->ident);
    EXPECT_EQ(got, c.chosen) << "limit " << c.limit << ": " << c.why;
  }
}

TEST(ShareOutSmallFields, InProportionToTheCandidatesWithAFloor) {
  using Counts = std::map<std::string, std::size_t>;
  struct Case {
    Counts candidates, room;
    std::size_t seats;
    Counts expected;
    const char* why;
  } cases[] = {
      {{{"TX", 1000}, {"RI", 4}},
       {{"TX", 1000}, {"RI", 4}},
       504,
       {{"TX", 500}, {"RI", 4}},
       "a small state keeps all it has"},
      {{{"TX", 1000}, {"CA", 300}, {"HI", 30}},
       {{"TX", 1000}, {"CA", 300}, {"HI", 30}},
       665,
       {{"TX", 500}, {"CA", 150}, {"HI", 15}},
       "half of every state's candidates"},
      {{{"TX", 1000}, {"HI", 12}},
       {{"TX", 1000}, {"HI", 12}},
       110,
       {{"TX", 100}, {"HI", 10}},
       "the floor before proportion"},
      {{{"TX", 1000}, {"CA", 300}},
       {{"TX", 40}, {"CA", 300}},
       200,
       {{"TX", 40}, {"CA", 160}},
       "room left by the large fields"},
      {{{"AL", 1}, {"IL", 4}, {"WI", 4}},
       {{"AL", 1}, {"IL", 4}, {"WI", 4}},
       2,
       {{"AL", 0}, {"IL", 1}, {"WI", 1}},
       "too few seats: the states with more candidates, then by code"},
      {{{"AL", 1}, {"IL", 4}}, {{"AL", 1}, {"IL", 4}}, 9, {{"AL", 1}, {"IL", 4}}, "more seats than candidates"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareOutSmallFields(c.candidates, c.room, c.seats), c.expected) << c.why;
}

TEST(PackName, TheNameAPilotSearchesFor) {
  struct Case {
    const char* name;
    const char* city;
    const char* stored;
    const char* why;
  } cases[] = {
      {"Chicago O'Hare International Airport", "Chicago", "CHICAGO O'HARE INTL", "starts with the city"},
      {"Ted Stevens Anchorage International Airport", "Anchorage", "ANCHORAGE INTL", "city first, the person dropped"},
      {"Gary Chicago International Airport", "Chicago", "CHICAGO GARY INTL", "city first, all of it fits"},
      {"Chicago Rockford International Airport", "Chicago", "CHICAGO ROCKFORD", "the kind gives way to the place"},
      {"John F. Kennedy International Airport", "New York", "NEW YORK KENNEDY", "initials and first names go"},
      {"William P. Hobby Airport", "Houston", "HOUSTON HOBBY", "initials and first names go"},
      {"Palo Alto Airport", "Palo Alto", "PALO ALTO", "AIRPORT dropped"},
      {"Naval Air Station Key West/Boca Chica Field", "", "KEY WEST NAS", "filed under its place"},
      {"Toronto Pearson International Airport", "Toronto", "TORONTO PEARSON INTL", "exactly 20"},
      {"San Carlos Airport", "", "SAN CARLOS", "no city"},
      {"South Cariboo Region / 108 Mile Airport", "108 Mile", "SOUTH CARIBOO REGION", "a city that is a number"},
  };
  for (const Case& c : cases) {
    SourceAirport a;
    a.name = c.name;
    a.city = c.city;
    EXPECT_EQ(PackName(a), c.stored) << c.name << " (" << c.why << ")";
  }
}

TEST_F(PackTest, NamesAreUniqueAndNumberedByNameFromThree) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  std::set<std::string> names;
  int number = kFirstNumber;
  for (std::size_t i = 0; i < pack.size(); ++i) {
    EXPECT_TRUE(names.insert(pack[i].name).second) << pack[i].name;
    EXPECT_LE(pack[i].name.size(), 20u);
    EXPECT_EQ(pack[i].number, number++);
    if (i > 0) {
      EXPECT_LT(pack[i - 1].name, pack[i].name);
    }
  }
  // The two Whiting Field stations both shorten to MILTON WHITING FLD: the one chosen later gets its
  // official name.
  EXPECT_EQ(ByIdent(pack, "KNSE").name, "MILTON WHITING FLD");
  EXPECT_EQ(ByIdent(pack, "KNDZ").name, "WHITING FLD NAS S");
  EXPECT_EQ(ByIdent(pack, "MMMX").state, "MX");
  EXPECT_EQ(ByIdent(pack, "TJSJ").state, "PR");
  EXPECT_EQ(ByIdent(pack, "CYYZ").state, "ON");
}

TEST(FrequencyField, SixCharactersOfAnAirbandFrequency) {
  struct Case {
    const char* mhz;
    const char* field;
  } cases[] = {{"135.4", "135.40"}, {"135.275", "135.27"}, {"118", "118.00"},    {"122.8", "122.80"}, {"", ""},
               {"abc", ""},         {"99.5", ""},          {"136.995", "136.99"}};
  for (const Case& c : cases) EXPECT_EQ(FrequencyField(c.mhz), c.field) << c.mhz;
}

using testing::Feet;
using testing::Offset;

constexpr double kRad = M_PI / 180;

// A point of the true-north plane in the diagram's plane, turned by `turn` degrees east.
Feet Turned(Feet p, double turn) {
  return {p.east * std::cos(turn * kRad) - p.north * std::sin(turn * kRad),
          p.east * std::sin(turn * kRad) + p.north * std::cos(turn * kRad)};
}

TEST_F(PackTest, RunwaysAreCentredOnTheirTrueMidpointsInThePlaneTurnedByTheVariation) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const PackAirport& field = ByIdent(pack, "XGRD");  // variation 3.0 W
  ASSERT_EQ(field.runways.size(), 2u);
  EXPECT_EQ(field.frame_turn, -3.0);
  struct Case {
    const char* what;
    const PackRunway& runway;
    int number, length_ft;
    double true_heading;
    Feet true_middle;
    const char *start_ident, *far_ident;
  } cases[] = {
      // 18/36, 9,000 ft, both ends known: its middle is halfway between them (the reference point).
      {"runway 18, both ends",
       field.runways[0],
       18,
       9000,
       180.0,
       {0, (Offset(40, -88.5, 40.0123457, -88.5).north + Offset(40, -88.5, 39.9876543, -88.5).north) / 2},
       "18",
       "36"},
      // 27, 4,000 ft, only its end 27 east of the field: the middle lies 2,000 ft west of it.
      {"runway 27, one end",
       field.runways[1],
       27,
       4000,
       270.0,
       {Offset(40, -88.5, 40.0, -88.4883).east - 2000, Offset(40, -88.5, 40.0, -88.4883).north},
       "27",
       "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.runway.number, c.number);
    EXPECT_EQ(c.runway.length_ft, c.length_ft);
    EXPECT_NEAR(c.runway.true_heading, c.true_heading, 0.01);
    // Half the length along the number's heading from the start point is the true middle.
    const Feet middle = Turned(c.true_middle, field.frame_turn);
    EXPECT_NEAR(c.runway.x_ft + c.length_ft / 2.0 * std::sin(c.number * 10 * kRad), middle.east, 1.0);
    EXPECT_NEAR(c.runway.y_ft + c.length_ft / 2.0 * std::cos(c.number * 10 * kRad), middle.north, 1.0);
    EXPECT_EQ(c.runway.start_ident, c.start_ident);
    EXPECT_EQ(c.runway.far_ident, c.far_ident);
  }
  // The heading field is the true heading of the longest runway's start.
  EXPECT_EQ(AirportRecordBytes(field).substr(27, 3), "180");
}

TEST_F(PackTest, SevenLongestOpenRunwaysLongestFirst) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const PackAirport& ohare = ByIdent(pack, "KORD");
  // Of ten: the closed 10,005 ft 14L/32R, 7,400 ft 4L/22R and 5,000 ft 14R/32L left out.
  ASSERT_EQ(ohare.runways.size(), 7u);
  const int lengths[] = {13000, 11260, 11245, 10800, 8075, 7967, 7500};
  const int numbers[] = {10, 9, 9, 10, 4, 10, 9};
  const char letters[] = {'L', 'R', 'C', 'C', 'R', 'R', 'L'};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ohare.runways[i].length_ft, lengths[i]);
    EXPECT_EQ(ohare.runways[i].number, numbers[i]);
    EXPECT_EQ(ohare.runways[i].letter, letters[i]);
  }
  const std::string rec = RunwayRecordBytes(ohare);
  ASSERT_EQ(rec.size(), 128u);
  EXPECT_EQ(rec[0], 7);
  EXPECT_EQ(rec[1], 10);
  EXPECT_EQ(static_cast<std::uint8_t>(rec[2]) | static_cast<std::uint8_t>(rec[3]) << 8, 13000);
  const std::string ends = RunwayEndsRecordBytes(ohare);
  EXPECT_EQ(ends.substr(0, 16), "10L090  28R270  ");
}

int Uint16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

TEST_F(PackTest, BytesSeventyEightOnHoldEachRunwaysTrueHeadingAndLetter) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const PackAirport& ohare = ByIdent(pack, "KORD");
  const std::string rec = RunwayRecordBytes(ohare);
  EXPECT_EQ(rec.substr(78, 2), "TH");
  EXPECT_EQ(static_cast<std::int16_t>(Uint16(rec, 80)), -40);  // the plane turned 4.0 degrees west
  struct Slot {
    std::size_t i;
    int number, length, tenths;
    char letter;
  } slots[] = {{0, 10, 13000, 899, 'L'}, {1, 9, 11260, 900, 'R'}, {4, 4, 8075, 414, 'R'}, {6, 9, 7500, 900, 'L'}};
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.i);
    const std::size_t at = 82 + 6 * s.i;
    EXPECT_EQ(rec[at], s.number);
    EXPECT_EQ(Uint16(rec, at + 1), s.length);
    EXPECT_NEAR(Uint16(rec, at + 3), s.tenths, 1);  // from the two thresholds' positions (4R: 41.4, not the data's 42)
    EXPECT_EQ(rec[at + 5], s.letter);
  }
  unsigned sum = 0;
  for (std::size_t i = 78; i < 124; ++i) sum += static_cast<std::uint8_t>(rec[i]);
  EXPECT_EQ(Uint16(rec, 124), static_cast<int>(sum & 0xffff));
  EXPECT_EQ(rec.substr(126), std::string(2, '\0'));
  // No diagram, no entries.
  EXPECT_EQ(RunwayRecordBytes(ByIdent(pack, "PANC")), std::string(128, '\0'));
}

TEST_F(PackTest, RecordFieldsFromTheData) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const std::string ohare = AirportRecordBytes(ByIdent(pack, "KORD"));
  ASSERT_EQ(ohare.size(), 274u);
  EXPECT_EQ(ohare.substr(0, 20), "CHICAGO O'HARE INTL ");
  EXPECT_EQ(ohare.substr(20, 2), "IL");
  EXPECT_EQ(ohare.substr(22, 5), "680  ");
  EXPECT_EQ(ohare.substr(27, 3), "90 ");
  EXPECT_EQ(ohare.substr(76, 25), "CLSD RWY                 ");
  EXPECT_EQ(ohare.substr(101, 15), "100LL A        ");
  EXPECT_EQ(ohare.substr(116, 6), "135.40");
  EXPECT_EQ(ohare.substr(122, 6), "120.75");
  EXPECT_EQ(ohare.substr(170, 6), "      ");  // ILS: no public-domain source
  EXPECT_EQ(ohare.substr(182, 50), "KORD Chicago O'Hare International Airport         ");
  EXPECT_EQ(ohare.substr(50, 26), std::string(26, ' '));  // no sceneries in the data
  // North and East name the start of the longest runway, 10L, not the reference point.
  const Grid::Point threshold = *grid.Place(41.9690017700195, -87.9315032958984);
  EXPECT_NEAR(std::stod(ohare.substr(30, 10)), threshold.north, 1e-4);
  EXPECT_NEAR(std::stod(ohare.substr(40, 10)), threshold.east, 1e-4);
  const std::string anchorage = AirportRecordBytes(ByIdent(pack, "PANC"));
  EXPECT_EQ(anchorage.substr(116, 12), "135.27      ");  // no tower frequency
  EXPECT_EQ(anchorage.substr(27, 3), "   ");             // no runway ends: no heading
  EXPECT_NEAR(std::stod(anchorage.substr(30, 10)), grid.Place(61.179004, -149.992561)->north, 1e-4);
  EXPECT_EQ(anchorage.substr(182, 50), "PANC Ted Stevens Anchorage International Airport  ");
  // A field without an ICAO code: its local identifier.
  EXPECT_EQ(AirportRecordBytes(ByIdent(pack, "00AL")).substr(182, 18), "00AL Epps Airpark ");
}

TEST(AirportRecordBytes, AWeatherReportStandsInForTheAtisAndTheTrafficFrequencyForTheTower) {
  struct Case {
    const char *atis, *awos, *tower, *ctaf, *unicom;
    const char* fields;  // ATIS and tower, 12 characters
  } cases[] = {
      {"135.4", "128.2", "126.9", "122.8", "122.95", "135.40126.90"},
      {"", "128.2", "", "122.8", "122.95", "128.20122.80"},
      {"", "", "", "", "122.95", "      122.95"},
      {"", "", "", "", "", "            "},
      {"113.7", "118.05", "120.5", "", "", "113.70120.50"},  // an ATIS broadcast on a VOR is still the ATIS
  };
  for (const Case& c : cases) {
    SourceAirport a{.ident = "KXYZ", .name = "Test Field"};
    a.atis = c.atis;
    a.awos = c.awos;
    a.tower = c.tower;
    a.ctaf = c.ctaf;
    a.unicom = c.unicom;
    const PackAirport p{.src = &a, .number = 3, .name = "TEST FIELD", .state = "IL"};
    EXPECT_EQ(AirportRecordBytes(p).substr(116, 12), c.fields)
        << c.atis << "/" << c.awos << " " << c.tower << "/" << c.ctaf << "/" << c.unicom;
  }
}

TEST(HazardsOf, WhatTheRunwaysAndTheElevationSayInTwentyFiveCharacters) {
  struct Runway {
    int length_ft;
    const char* surface;
    bool closed;
    int displaced_ft;
  };
  struct Case {
    std::vector<Runway> runways;
    const char* elevation;
    const char* hazards;
    const char* why;
  } cases[] = {
      {{{6000, "ASP", false, 0}}, "680", "", "nothing to tell"},
      {{{6000, "ASP", false, 0}, {4000, "ASP", true, 0}}, "680", "CLSD RWY", "a closed runway"},
      {{{2400, "ASP", false, 0}}, "680", "SHORT RWY", "a runway under 2,500 ft"},
      {{{2500, "ASP", false, 0}}, "680", "", "2,500 ft is not short"},
      {{{6000, "ASP", false, 0}}, "5001", "HIGH FIELD", "above 5,000 ft"},
      {{{6000, "ASP", false, 0}}, "5000", "", "5,000 ft is not high"},
      {{{3000, "WATER", false, 0}}, "10", "WATER", "a water runway"},
      {{{3000, "TURF-G", false, 0}}, "10", "TURF", "turf"},
      {{{3000, "GRASS / SOD", false, 0}}, "10", "TURF", "grass is turf"},
      {{{6000, "ASP", false, 300}}, "680", "DSPL THR", "a displaced threshold"},
      {{{2000, "TURF", true, 0}, {6000, "ASP", false, 0}},
       "680",
       "CLSD RWY",
       "a closed runway's length and surface tell nothing more"},
      {{{4000, "ASP", true, 0}, {2000, "TURF", false, 0}, {6000, "WATER", false, 200}},
       "7000",
       "CLSD RWY, SHORT RWY, TURF",
       "the most important first, what does not fit left out"},
  };
  for (const Case& c : cases) {
    SourceAirport a{.id = 1, .elevation_ft = c.elevation};
    std::vector<SourceRunwayEnd> rows;
    long id = 0;
    for (const Runway& r : c.runways) {
      rows.push_back({.airport_id = 1,
                      .runway_id = ++id,
                      .length_ft = r.length_ft,
                      .surface = r.surface,
                      .closed = r.closed,
                      .ident = "09",
                      .displaced_ft = r.displaced_ft});
    }
    std::vector<const SourceRunwayEnd*> ends;
    for (const SourceRunwayEnd& e : rows) ends.push_back(&e);
    EXPECT_EQ(HazardsOf(a, ends), c.hazards) << c.why;
  }
}

// One airport at 40 N 88.5 W (the grid's centre) and navaids around it.
class NearNavaidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.airports.push_back({.id = 1,
                               .ident = "KXYZ",
                               .name = "Grid Field",
                               .type = "medium_airport",
                               .lat = 40,
                               .lon = -88.5,
                               .country = "US",
                               .region = "US-IL",
                               .city = "Champaign"});
  }
  // A navaid `nm` nautical miles north of the field.
  void Add(const char* ident, const char* name, const char* type, long khz, double nm) {
    source.navaids.push_back(
        {.ident = ident, .name = name, .type = type, .frequency_khz = khz, .lat = 40 + nm / 60.0, .lon = -88.5});
  }
  std::string Record() {
    const std::vector<PackAirport> pack = BuildPack(source, grid);
    return pack.size() == 1 ? AirportRecordBytes(pack[0]) : "";
  }
  Grid grid{ReadGridDefinition(fs::path(SKYKIT_TEST_SOURCE_DIR) / "tools/airportpack/grid.proj")};
  Source source;
};

TEST_F(NearNavaidsTest, TheNearestVorsAndBeaconWithinFortyMiles) {
  Add("FAR", "Far Away", "VORTAC", 116800, 45);
  Add("OBK", "Northbrook", "VOR-DME", 113000, 11);
  Add("CGT", "Chicago Heights", "VORTAC", 114200, 20);
  Add("TAC", "Tacan Only", "TACAN", 110000, 2);
  Add("DME", "Dme Only", "DME", 111000, 3);
  Add("IA", "Taffs", "NDB", 414, 5);
  Add("RZ", "Farther Beacon", "NDB-DME", 350, 8);
  const std::string rec = Record();
  ASSERT_EQ(rec.size(), 274u);
  EXPECT_EQ(rec.substr(128, 15), "NORTHBROOK OBK ");
  EXPECT_EQ(rec.substr(143, 6), "113.00");
  EXPECT_EQ(rec.substr(176, 6), "114.20");  // NAV 2: the second-nearest VOR
  EXPECT_EQ(rec.substr(149, 15), "TAFFS IA       ");
  EXPECT_EQ(rec.substr(164, 6), "414   ");
}

TEST_F(NearNavaidsTest, NothingBeyondFortyMiles) {
  Add("FAR", "Far Away", "VORTAC", 116800, 41);
  Add("FB", "Far Beacon", "NDB", 300, 41);
  const std::string rec = Record();
  ASSERT_EQ(rec.size(), 274u);
  EXPECT_EQ(rec.substr(128, 54), std::string(54, ' '));  // VOR, beacon, ILS, NAV 2
}

TEST(NavaidNameField, TheNameCutToLeaveRoomForTheIdentifier) {
  struct Case {
    const char *name, *ident, *field;
  } cases[] = {
      {"Northbrook", "OBK", "NORTHBROOK OBK"},
      {"San Francisco", "SFO", "SAN FRANCIS SFO"},
      {"Point Reyes", "PYE", "POINT REYES PYE"},
      {"Chicago Heights", "CGT", "CHICAGO CGT"},
      {"", "ABC", "ABC"},
      {"Long Island Beacon", "LIBCN", "LONG LIBCN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NavaidNameField({.ident = c.ident, .name = c.name}), c.field) << c.name;
  }
}

TEST(NavaidLine, EightyFourBytesByTheSharedLayout) {
  struct Case {
    SourceNavaid navaid;
    const char* line;
  } cases[] = {
      {{.ident = "OBK",
        .name = "Northbrook",
        .type = "VOR-DME",
        .frequency_khz = 113000,
        .lat = 42.2215,
        .lon = -87.9518,
        .variation = -4.04},
       "OBK   NORTHBROOK                     VORDME  113.00   42.22150   -87.95180   -4.0 \r\n"},
      {{.ident = "IA", .name = "Taffs", .type = "NDB", .frequency_khz = 414, .lat = 41.9, .lon = -87.95},
       "IA    TAFFS                          NDB        414   41.90000   -87.95000        \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(NavaidLine(c.navaid), c.line) << c.navaid.ident;
}

TEST_F(PackTest, AirposHoldsTheReferencePointVariationAndIdentifiers) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  EXPECT_EQ(AirposRecordBytes(ByIdent(pack, "KORD")),
            "  41.97860  -87.90480  -4.0KORD  ORD   ORD                    \r\n");
  EXPECT_EQ(AirposRecordBytes(ByIdent(pack, "00AL")),
            "  34.86480  -86.77030  -4.100AL        00AL                   \r\n");
}

TEST(Alternates, TheNearestThatTakesWhatLandsHere) {
  Source source;
  struct Field {
    const char* ident;
    double nm_east;
    int longest_ft;
    const char* tower;
  } fields[] = {
      {"KAAA", 0, 10000, "120.1"},  // a towered field with 10,000 ft
      {"KBBB", 2, 3000, ""},        // near, but too short for KAAA
      {"KCCC", 5, 8000, ""},        // long enough, but no tower
      {"KDDD", 8, 8500, "119.2"},   // long enough and towered
  };
  long id = 0;
  for (const Field& f : fields) {
    SourceAirport a{.id = ++id,
                    .ident = f.ident,
                    .name = std::string(f.ident) + " Field",
                    .type = "medium_airport",
                    .lat = 40,
                    .lon = -88.5 + f.nm_east / 60.0 / std::cos(40 * kRad),
                    .country = "US",
                    .region = "US-IL",
                    .longest_ft = f.longest_ft};
    a.tower = f.tower;
    source.airports.push_back(a);
  }
  Grid grid{ReadGridDefinition(fs::path(SKYKIT_TEST_SOURCE_DIR) / "tools/airportpack/grid.proj")};
  std::map<std::string, std::string> alternate;
  for (const PackAirport& p : BuildPack(source, grid)) alternate[p.src->ident] = p.alternate.substr(0, 4);
  EXPECT_EQ(alternate["KAAA"], "KDDD");  // 8 NM: the only towered one with 8,000 ft or more
  EXPECT_EQ(alternate["KBBB"], "KAAA");  // anything of 2,400 ft or more will do: the nearest
  EXPECT_EQ(alternate["KCCC"], "KDDD");  // 6,400 ft or more: KDDD, 3 NM, before KAAA, 5 NM
  EXPECT_EQ(alternate["KDDD"], "KAAA");  // 6,800 ft and a tower
}

int Int16(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

TEST_F(PackTest, TheFilesOfThePack) {
  testing::TempDir dir;
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const std::vector<SourceNavaid> navaids{
      {.ident = "OBK", .name = "Northbrook", .type = "VOR-DME", .frequency_khz = 113000, .lat = 42.2, .lon = -87.9},
      {.ident = "IA", .name = "Taffs", .type = "NDB", .frequency_khz = 414, .lat = 41.9, .lon = -87.9},
      {.ident = "OBK", .name = "Northbrook", .type = "NDB", .frequency_khz = 300, .lat = 42.2, .lon = -87.9}};
  WritePack(pack, navaids, dir.path());
  const std::string record_idx = ReadHostFile(dir.path() / "RECORD.IDX");
  const int highest = kFirstNumber + static_cast<int>(pack.size()) - 1;
  ASSERT_EQ(record_idx.size(), static_cast<std::size_t>(highest) * 2);
  EXPECT_EQ(Int16(record_idx, 0), highest);
  EXPECT_EQ(Int16(record_idx, 2), 1);  // number 2: the blank filler
  for (int n = 3; n <= highest; ++n) EXPECT_EQ(Int16(record_idx, static_cast<std::size_t>(2 * (n - 1))), n);
  const std::string dat = ReadHostFile(dir.path() / "AIRPORT.DAT");
  EXPECT_EQ(dat.size(), static_cast<std::size_t>(highest) * 274);
  EXPECT_EQ(dat.substr(0, 2 * 274), std::string(2 * 274, ' '));
  EXPECT_EQ(ReadHostFile(dir.path() / "RUNWAY.DAT").size(), static_cast<std::size_t>(highest) * 128);
  EXPECT_EQ(ReadHostFile(dir.path() / "RWYENDS.DAT").size(), static_cast<std::size_t>(highest) * 112);
  // AIRPOS.DAT: record n is airport n, the first two blank.
  const std::string airpos = ReadHostFile(dir.path() / "AIRPOS.DAT");
  ASSERT_EQ(airpos.size(), static_cast<std::size_t>(highest) * 64);
  EXPECT_EQ(airpos.substr(0, 128), std::string(62, ' ') + "\r\n" + std::string(62, ' ') + "\r\n");
  const int ohare = ByIdent(pack, "KORD").number;
  EXPECT_EQ(airpos.substr(static_cast<std::size_t>(ohare - 1) * 64 + 27, 6), "KORD  ");
  // NAVAIDS.DAT: sorted by identifier, then type.
  const std::string lines = ReadHostFile(dir.path() / "NAVAIDS.DAT");
  ASSERT_EQ(lines.size(), 3u * 84);
  EXPECT_EQ(lines.substr(0, 6) + lines.substr(84, 6) + lines.substr(168, 6), "IA    OBK   OBK   ");
  EXPECT_EQ(lines.substr(84 + 37, 6) + lines.substr(168 + 37, 6), "NDB   VORDME");
  // IDENT.IDX: sorted, ICAO, IATA and local identifiers, those that begin with a digit too.
  const std::string idents = ReadHostFile(dir.path() / "IDENT.IDX");
  ASSERT_EQ(idents.size() % 8, 0u);
  std::map<std::string, int> listed;
  for (std::size_t at = 0; at < idents.size(); at += 8) {
    std::string ident = idents.substr(at, 6);
    ident.erase(ident.find_last_not_of(' ') + 1);
    if (at > 0) {
      EXPECT_LT(idents.substr(at - 8, 6), idents.substr(at, 6));
    }
    listed[ident] = Int16(idents, at + 6);
  }
  EXPECT_EQ(listed.at("KORD"), ohare);
  EXPECT_EQ(listed.at("ORD"), ohare);
  EXPECT_EQ(listed.at("ME1"), ByIdent(pack, "MMMX").number);
  EXPECT_EQ(listed.at("00AL"), ByIdent(pack, "00AL").number);
}

}  // namespace
}  // namespace skykit::airportpack
