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

namespace skykit::airportpack {
namespace {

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
  // Out: a strip under 2,000 ft, a heliport, a balloon port, a closed field, an airport in France.
  EXPECT_EQ(Idents(Select(source, grid)),
            (std::set<std::string>{"KORD", "PANC", "KNSE", "KNDZ", "CYYZ", "00AL", "01IL", "MMMX", "TJSJ", "XGRD"}));
}

TEST_F(PackTest, WhereTheLimitCutsLargeAndMediumComeFirstThenTheNearestSmallField) {
  struct Case {
    std::size_t limit;
    std::vector<std::string> first;  // in the order chosen
  } cases[] = {
      // Grid Field lies on the grid's centre, O'Hare near it, Toronto nearer than Florida; Anchorage far out.
      {3, {"XGRD", "KORD", "CYYZ"}},
      // All eight large and medium ones, then the small field nearer the centre (Tolono, not Harvest).
      {9, {"XGRD", "KORD", "CYYZ", "KNSE", "KNDZ", "MMMX", "TJSJ", "PANC", "01IL"}},
  };
  for (const Case& c : cases) {
    std::vector<const SourceAirport*> chosen = Select(source, grid, c.limit);
    std::vector<std::string> got;
    for (const SourceAirport* a : chosen) got.push_back(a->ident);
    EXPECT_EQ(got, c.first) << "limit " << c.limit;
  }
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
  } cases[] = {{"135.4", "135.40"}, {"135.275", "135.27"}, {"118", "118.00"}, {"122.8", "122.80"},
               {"", ""},            {"abc", ""},           {"99.5", ""},      {"136.995", "136.99"}};
  for (const Case& c : cases) EXPECT_EQ(FrequencyField(c.mhz), c.field) << c.mhz;
}

// Feet east and north of (lat0, lon0) on the WGS 84 ellipsoid, from the radii of curvature: good to
// a fraction of a foot within a few miles.
struct Feet {
  double east, north;
};
Feet Offset(double lat0, double lon0, double lat, double lon) {
  const double a = 6378137.0, f = 1 / 298.257223563, e2 = 2 * f - f * f, rad = std::acos(-1.0) / 180;
  const double phi = (lat0 + lat) / 2 * rad, w = 1 - e2 * std::sin(phi) * std::sin(phi);
  const double meridian = a * (1 - e2) / std::pow(w, 1.5), normal = a / std::sqrt(w);
  return {normal * std::cos(phi) * (lon - lon0) * rad / 0.3048, meridian * (lat - lat0) * rad / 0.3048};
}

TEST_F(PackTest, RunwaysStartAtTheThresholdThatCarriesTheirNumber) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const PackAirport& field = ByIdent(pack, "XGRD");
  ASSERT_EQ(field.runways.size(), 2u);
  const PackRunway& r18 = field.runways[0];  // 18/36, 9,000 ft: starts at its north end, runway 18
  EXPECT_EQ(r18.number, 18);
  EXPECT_EQ(r18.length_ft, 9000);
  Feet north_end = Offset(40, -88.5, 40.0123457, -88.5);
  EXPECT_NEAR(r18.x_ft, north_end.east, 1.0);
  EXPECT_NEAR(r18.y_ft, north_end.north, 1.0);
  EXPECT_EQ(r18.start_ident, "18");
  EXPECT_EQ(r18.far_ident, "36");
  const PackRunway& r27 = field.runways[1];  // the data has only its end 27, east of the field
  EXPECT_EQ(r27.number, 27);
  Feet east_end = Offset(40, -88.5, 40.0, -88.4883);
  EXPECT_NEAR(r27.x_ft, east_end.east, 1.0);
  EXPECT_NEAR(r27.y_ft, 0, 1.0);
  EXPECT_EQ(r27.far_ident, "");
  // The heading field is the true heading of the longest runway's start.
  EXPECT_EQ(AirportRecordBytes(field).substr(27, 3), "180");
}

TEST_F(PackTest, SevenLongestRunwaysLongestFirst) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const PackAirport& ohare = ByIdent(pack, "KORD");
  ASSERT_EQ(ohare.runways.size(), 7u);  // of nine: 7,400 ft 4L/22R and 5,000 ft 14R/32L left out
  const int lengths[] = {13000, 11260, 11245, 10800, 8075, 7967, 7500};
  const int numbers[] = {10, 9, 9, 10, 4, 10, 9};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(ohare.runways[i].length_ft, lengths[i]) << i;
    EXPECT_EQ(ohare.runways[i].number, numbers[i]) << i;
  }
  const std::string rec = RunwayRecordBytes(ohare);
  ASSERT_EQ(rec.size(), 128u);
  EXPECT_EQ(rec[0], 7);
  EXPECT_EQ(rec[1], 10);
  EXPECT_EQ(static_cast<std::uint8_t>(rec[2]) | static_cast<std::uint8_t>(rec[3]) << 8, 13000);
  float x;
  std::memcpy(&x, rec.data() + 4, 4);  // little-endian host
  EXPECT_NEAR(x, Offset(41.9786, -87.9048, 41.9690017700195, -87.9315032958984).east, 1.0);
  EXPECT_EQ(rec.substr(78), std::string(50, '\0'));
  const std::string ends = RunwayEndsRecordBytes(ohare);
  EXPECT_EQ(ends.substr(0, 16), "10L090  28R270  ");
}

TEST_F(PackTest, RecordFieldsFromTheData) {
  std::vector<PackAirport> pack = BuildPack(source, grid);
  const std::string ohare = AirportRecordBytes(ByIdent(pack, "KORD"));
  ASSERT_EQ(ohare.size(), 274u);
  EXPECT_EQ(ohare.substr(0, 20), "CHICAGO O'HARE INTL ");
  EXPECT_EQ(ohare.substr(20, 2), "IL");
  EXPECT_EQ(ohare.substr(22, 5), "680  ");
  EXPECT_EQ(ohare.substr(27, 3), "90 ");
  EXPECT_EQ(ohare.substr(101, 15), "100LL A        ");
  EXPECT_EQ(ohare.substr(116, 6), "135.40");
  EXPECT_EQ(ohare.substr(122, 6), "120.75");
  EXPECT_EQ(ohare.substr(182, 50), "KORD Chicago O'Hare International Airport         ");
  EXPECT_EQ(ohare.substr(50, 26), std::string(26, ' '));  // no sceneries in the data
  const std::string anchorage = AirportRecordBytes(ByIdent(pack, "PANC"));
  EXPECT_EQ(anchorage.substr(116, 12), "135.27      ");  // no tower frequency
  EXPECT_EQ(anchorage.substr(27, 3), "   ");           // no runway ends: no heading
  EXPECT_EQ(anchorage.substr(182, 50), "PANC Ted Stevens Anchorage International Airport  ");
  // A field without an ICAO code: its local identifier.
  EXPECT_EQ(AirportRecordBytes(ByIdent(pack, "00AL")).substr(182, 18), "00AL Epps Airpark ");
}

std::string HostRead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
int Int16(const std::string& b, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

TEST_F(PackTest, TheFilesOfThePack) {
  testing::TempDir dir;
  std::vector<PackAirport> pack = BuildPack(source, grid);
  WritePack(pack, dir.path());
  const std::string record_idx = HostRead(dir.path() / "RECORD.IDX");
  const int highest = kFirstNumber + static_cast<int>(pack.size()) - 1;
  ASSERT_EQ(record_idx.size(), static_cast<std::size_t>(highest) * 2);
  EXPECT_EQ(Int16(record_idx, 0), highest);
  EXPECT_EQ(Int16(record_idx, 2), 1);  // number 2: the blank filler
  for (int n = 3; n <= highest; ++n) EXPECT_EQ(Int16(record_idx, static_cast<std::size_t>(2 * (n - 1))), n);
  const std::string dat = HostRead(dir.path() / "AIRPORT.DAT");
  EXPECT_EQ(dat.size(), static_cast<std::size_t>(highest) * 274);
  EXPECT_EQ(dat.substr(0, 2 * 274), std::string(2 * 274, ' '));
  EXPECT_EQ(HostRead(dir.path() / "RUNWAY.DAT").size(), static_cast<std::size_t>(highest) * 128);
  EXPECT_EQ(HostRead(dir.path() / "RWYENDS.DAT").size(), static_cast<std::size_t>(highest) * 112);
  // IDENT.IDX: sorted, ICAO, IATA and local identifiers that start with a letter.
  const std::string idents = HostRead(dir.path() / "IDENT.IDX");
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
  const int ohare = ByIdent(pack, "KORD").number;
  EXPECT_EQ(listed.at("KORD"), ohare);
  EXPECT_EQ(listed.at("ORD"), ohare);
  EXPECT_EQ(listed.at("ME1"), ByIdent(pack, "MMMX").number);
  EXPECT_EQ(listed.count("00AL"), 0u);  // typed, it is a number
}

}  // namespace
}  // namespace skykit::airportpack
