#include "airportdb/airportdb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "airportdb/test_db.h"
#include "console/basic/numbers.h"
#include "console/console.h"
#include "console/files.h"
#include "support/case_name.h"
#include "support/console_fixture.h"
#include "support/temp_dir.h"

namespace skykit::airportdb {
namespace {

class AirportDbTest : public testing::ConsoleOnDriveC {
 protected:
  AirportDbTest() { dir.Write("SKY/AIRPORT/.keep", ""); }
  void Install(const testing::TestDb& db) {
    db.WriteTo([this](const std::string& name, const std::string& bytes) { WriteFile(name, bytes); });
  }
  void WriteFile(const std::string& name, const std::string& bytes) { dir.Write("SKY/AIRPORT/" + name, bytes); }
  // Adak as number 2 and Boston as 3, installed.
  testing::TestDb InstallAdakAndBoston() {
    testing::TestDb db;
    db.Add(2, "ADAK", "AK");
    db.Add(3, "BOSTON", "MA");
    Install(db);
    return db;
  }

  AirportFiles files{console, "C:\\SKY\\AIRPORT\\"};
};

TEST_F(AirportDbTest, RecordFieldsRoundTripAtTheirOffsets) {
  AirportRecord r;
  for (int i = 0; i < kFieldCount; ++i)
    r.fields[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i));
  std::string bytes = EncodeAirportRecord(r);
  ASSERT_EQ(bytes.size(), 274u);
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(bytes[20], 'B');   // state
  EXPECT_EQ(bytes[30], 'E');   // north
  EXPECT_EQ(bytes[116], 'K');  // ATIS
  EXPECT_EQ(bytes[182], 'S');  // notes
  EXPECT_EQ(bytes[232], 'T');  // alternate
  EXPECT_EQ(bytes[273], ' ');
  AirportRecord back = DecodeAirportRecord(bytes);
  EXPECT_EQ(back.field(kAlternate), "T" + std::string(41, ' '));
  EXPECT_EQ(back.field(kNotes).size(), 50u);
}

struct PeriodCase {
  NamePeriods periods;
  std::string shown;
};

class NamePeriodTest : public AirportDbTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(NamePeriodTest, StNameWithPeriod) {
  testing::TestDb db;
  db.Add(2, "ST. PETERSBURG", "FL");
  Install(db);
  AirportRecord current;
  ASSERT_TRUE(files.LoadAirport(2, current, GetParam().periods));
  EXPECT_EQ(current.name(), GetParam().shown);
  EXPECT_EQ(current.number, 2);
  EXPECT_EQ(current.record, 2);
  EXPECT_FALSE(current.not_found);
}

void PrintTo(const PeriodCase& c, std::ostream* os) {
  *os << (c.periods == NamePeriods::kRemove ? "periods removed" : "periods kept") << ": \"" << c.shown << "\"";
}

INSTANTIATE_TEST_SUITE_P(Programs, NamePeriodTest,
                         ::testing::Values(PeriodCase{NamePeriods::kRemove, "ST PETERSBURG      "},  // 19 wide
                                           PeriodCase{NamePeriods::kKeep, "ST. PETERSBURG      "}),  // 20 wide
                         [](const ::testing::TestParamInfo<PeriodCase>& row) {
                           return std::string(row.param.periods == NamePeriods::kRemove ? "PeriodsRemoved"
                                                                                        : "PeriodsKept");
                         });

TEST_F(AirportDbTest, CountIsRecordOneOfTheIndex) {
  WriteFile("RECORD.IDX", EncodeIndex({1}));
  EXPECT_EQ(files.AirportCount(), 1);
  WriteFile("RECORD.IDX", EncodeIndex({300, 0, 0}));
  EXPECT_EQ(files.AirportCount(), 300);
  WriteFile("RECORD.IDX", "");
  EXPECT_EQ(files.AirportCount(), 0);
}

// Lookups that find nothing leave the previous record untouched apart from the flag.
struct NotFoundCase {
  const char* what;
  std::string record_idx;
  int dat_bytes;  // AIRPORT.DAT cut to this many bytes
  int number;
};

void PrintTo(const NotFoundCase& c, std::ostream* os) { *os << c.what << ", number " << c.number; }

class NotFoundTest : public AirportDbTest, public ::testing::WithParamInterface<NotFoundCase> {};

TEST_P(NotFoundTest, KeepsThePreviousRecord) {
  const testing::TestDb db = InstallAdakAndBoston();
  AirportRecord current;
  ASSERT_TRUE(files.LoadAirport(2, current, NamePeriods::kKeep));
  const auto& c = GetParam();
  WriteFile("RECORD.IDX", c.record_idx);
  std::string dat = db.Files().at("AIRPORT.DAT");
  WriteFile("AIRPORT.DAT", dat.substr(0, static_cast<std::size_t>(c.dat_bytes)));
  EXPECT_FALSE(files.LoadAirport(c.number, current, NamePeriods::kKeep)) << c.what;
  EXPECT_TRUE(current.not_found);
  EXPECT_EQ(current.name(), "ADAK                ");
  EXPECT_EQ(current.number, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotFoundTest,
    ::testing::Values(NotFoundCase{"entry 0 within the file", EncodeIndex({3, 2, 0}), 3 * 274, 3},
                      NotFoundCase{"number beyond RECORD.IDX", EncodeIndex({3, 2, 3}), 3 * 274, 4},
                      NotFoundCase{"RECORD.IDX cut inside the entry", EncodeIndex({3, 2}) + "\x03", 3 * 274, 3},
                      NotFoundCase{"entry past the end of AIRPORT.DAT", EncodeIndex({3, 2, 9}), 3 * 274, 3},
                      NotFoundCase{"AIRPORT.DAT ends inside the record", EncodeIndex({3, 2, 3}), 3 * 274 - 1, 3},
                      NotFoundCase{"negative entry", EncodeIndex({3, 2, -5}), 3 * 274, 3},
                      NotFoundCase{"number 0", EncodeIndex({3, 2, 3}), 3 * 274, 0},
                      NotFoundCase{"negative number", EncodeIndex({3, 2, 3}), 3 * 274, -1},
                      NotFoundCase{"empty RECORD.IDX", "", 3 * 274, 2}),
    [](const ::testing::TestParamInfo<NotFoundCase>& row) { return testing::CaseName(row.param.what); });

TEST_F(AirportDbTest, NumberOneIsTheLastRecord) {
  InstallAdakAndBoston();
  AirportRecord current;
  ASSERT_TRUE(files.LoadAirport(1, current, NamePeriods::kKeep));
  EXPECT_EQ(current.name().substr(0, 6), "BOSTON");
  EXPECT_EQ(current.number, 1);
  EXPECT_EQ(current.record, 3);
}

TEST_F(AirportDbTest, NumberZeroTouchesNoFile) {
  AirportRecord current;
  EXPECT_FALSE(files.LoadAirport(0, current, NamePeriods::kRemove));
  EXPECT_FALSE(dir.Exists("SKY/AIRPORT/RECORD.IDX"));
}

TEST_F(AirportDbTest, MissingFilesAreCreatedEmptyAndFindNothing) {
  AirportRecord current;
  EXPECT_FALSE(files.LoadAirport(5, current, NamePeriods::kRemove));
  EXPECT_TRUE(dir.Exists("SKY/AIRPORT/RECORD.IDX"));
  EXPECT_EQ(dir.Read("SKY/AIRPORT/RECORD.IDX"), "");
  LetterIndex index(files, 'q');
  EXPECT_EQ(index.Last(), 1);
  EXPECT_TRUE(dir.Exists("SKY/AIRPORT/Q.IDX"));
}

TEST_F(AirportDbTest, MissingDirectoryIsARunTimeError) {
  AirportFiles nowhere(console, "C:\\NOPE\\AIRPORT");
  AirportRecord current;
  EXPECT_THROW(nowhere.LoadAirport(2, current, NamePeriods::kRemove), console::RunTimeError);
  EXPECT_THROW(LetterIndex(nowhere, 'A'), console::RunTimeError);
}

// IDENT.IDX: sorted 8-byte records, found by a binary search, the first and the last too.
TEST_F(AirportDbTest, IdentifiersAreLookedUpInIdentIdx) {
  std::string idx;
  for (auto [ident, number] : std::vector<std::pair<std::string, int>>{
           {"00AL", 19}, {"ANC", 5}, {"CYYZ", 42}, {"KORD", 10}, {"ORD", 10}, {"PANC", 5}, {"ZZV", 44}}) {
    std::string rec = ident;
    rec.resize(6, ' ');
    idx += rec + EncodeIndex({number});
  }
  WriteFile("IDENT.IDX", idx);
  struct Case {
    const char* typed;
    std::optional<int> number;
  } cases[] = {{"KORD", 10},
               {"kord", 10},
               {"00AL", 19},
               {"ZZV", 44},
               {"PANC", 5},
               {"KOR", std::nullopt},
               {"KORDX", std::nullopt},
               {"K ORD", std::nullopt},
               {"", std::nullopt},
               {"TOOLONG", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(LookUpIdent(files, c.typed), c.number) << c.typed;
}

TEST_F(AirportDbTest, WithoutIdentIdxNothingIsFoundAndNoFileMade) {
  EXPECT_EQ(LookUpIdent(files, "KORD"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SKY/AIRPORT/IDENT.IDX"));
}

TEST_F(AirportDbTest, LetterIndexReadsItsNumbers) {
  WriteFile("K.IDX", EncodeIndex({4, 17, 18, 19}));
  LetterIndex lower(files, 'k');
  EXPECT_EQ(lower.Last(), 4);
  EXPECT_EQ(lower.Numbers(), (std::vector<int>{17, 18, 19}));
  EXPECT_EQ(lower.Number(1), 0);
  EXPECT_EQ(lower.Number(5), 0);
}

TEST_F(AirportDbTest, LetterIndexShorterThanItsCountReadsZeros) {
  WriteFile("K.IDX", EncodeIndex({5, 17}));
  LetterIndex index(files, 'K');
  EXPECT_EQ(index.Numbers(), (std::vector<int>{17, 0, 0, 0}));
}

TEST_F(AirportDbTest, LetterIndexHoldsOneHandleWhileOpen) {
  WriteFile("K.IDX", EncodeIndex({2, 17}));
  int before = machine.drives.OpenCount();
  {
    LetterIndex index(files, 'K');
    EXPECT_EQ(machine.drives.OpenCount(), before + 1);
  }
  EXPECT_EQ(machine.drives.OpenCount(), before);
  LetterIndex none(files, '#');
  EXPECT_EQ(none.Last(), 1);
  EXPECT_EQ(machine.drives.OpenCount(), before);
}

// The packs the build generates from content/airports (the sample and the full pack), read through
// the same code as the programs.
class GeneratedPackTest : public AirportDbTest, public ::testing::WithParamInterface<std::filesystem::path> {
 protected:
  GeneratedPackTest() {
    const std::filesystem::path& pack = GetParam();
    for (const char* name : {"AIRPORT.DAT", "RECORD.IDX", "IDENT.IDX", "RUNWAY.DAT"}) Copy(pack, name);
    for (char c = 'A'; c <= 'Z'; ++c) Copy(pack, std::string(1, c) + ".IDX");
  }
  void Copy(const std::filesystem::path& from, const std::string& name) {
    WriteFile(name, testing::ReadHostFile(from / name));
  }
};

// The pack's grid: Lambert conformal conic on WGS84, one standard parallel at 40 N, centre 88.5 W at
// north 16383 / east 16383, scale 0.003906154 (about 256 m a unit).
struct Grid {
  double north;
  double east;
};
Grid GridOf(double lat_deg, double lon_deg) {
  const double pi = 4 * std::atan(1.0);
  const double a = 6378137.0, f = 1 / 298.257223563, e = std::sqrt(2 * f - f * f), k0 = 0.003906154;
  auto m = [&](double p) { return std::cos(p) / std::sqrt(1 - e * e * std::sin(p) * std::sin(p)); };
  auto t = [&](double p) {
    return std::tan(pi / 4 - p / 2) / std::pow((1 - e * std::sin(p)) / (1 + e * std::sin(p)), e / 2);
  };
  double p0 = 40 * pi / 180, n = std::sin(p0), big_f = m(p0) / (n * std::pow(t(p0), n));
  double r0 = a * big_f * std::pow(t(p0), n) * k0;
  double r = a * big_f * std::pow(t(lat_deg * pi / 180), n) * k0;
  double theta = n * (lon_deg + 88.5) * pi / 180;
  return {16383 + r0 - r * std::cos(theta), 16383 + r * std::sin(theta)};
}

// Numbers run from 3 (SKFIND accepts no lower one); number 2 is the blank filler record, so browsing
// passes over it.
TEST_P(GeneratedPackTest, EveryNameIsInItsLetterIndexAndCountIsTheLastRecord) {
  int count = files.AirportCount();
  std::string dat = console::ReadBinaryFile(console, "C:\\SKY\\AIRPORT\\AIRPORT.DAT", console::kMaxRewrittenFileBytes);
  EXPECT_EQ(count, static_cast<int>(dat.size() / 274));
  AirportRecord filler;
  ASSERT_TRUE(files.LoadAirport(2, filler, NamePeriods::kKeep));
  EXPECT_EQ(filler.name(), std::string(20, ' '));
  std::set<std::string> names;
  for (int n = 3; n <= count; ++n) {
    AirportRecord r;
    ASSERT_TRUE(files.LoadAirport(n, r, NamePeriods::kKeep)) << n;
    EXPECT_TRUE(names.insert(r.name()).second) << "two airports named " << r.name();
    LetterIndex index(files, r.name()[0]);
    auto numbers = index.Numbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end()) << r.name();
  }
  EXPECT_LE(count, 9498);  // 9499-9998 are left to the pilot's own airports
}

bool BlankOrFrequency(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return true;
  double mhz = console::Val(text);
  return text.size() == 6 && text[3] == '.' && mhz >= 108 && mhz < 137;
}

// Sceneries and the ILS are not in the data: those fields stay blank rather than invented. The
// heading is a true heading 0-359 or blank, the frequencies MHz with 2 decimals (the beacon whole
// kHz), and a VOR or beacon named has its frequency.
TEST_P(GeneratedPackTest, FieldsTheDataLacksStayBlank) {
  for (int n = 3; n <= files.AirportCount(); ++n) {
    AirportRecord r;
    ASSERT_TRUE(files.LoadAirport(n, r, NamePeriods::kKeep)) << n;
    for (Field f : {kMainScenery, kAsdScenery, kIlsFrequency}) {
      EXPECT_EQ(r.field(f).find_first_not_of(' '), std::string::npos) << r.name() << " field " << f;
    }
    const std::string& heading = r.field(kHeading);
    if (heading.find_first_not_of(' ') != std::string::npos) {
      EXPECT_LT(console::Val(heading), 360) << r.name();
      EXPECT_GE(console::Val(heading), 0) << r.name();
    }
    EXPECT_TRUE(BlankOrFrequency(r.field(kAtis))) << r.name() << " ATIS " << r.field(kAtis);
    EXPECT_TRUE(BlankOrFrequency(r.field(kTower))) << r.name() << " tower " << r.field(kTower);
    EXPECT_TRUE(BlankOrFrequency(r.field(kVorFrequency))) << r.name() << " VOR " << r.field(kVorFrequency);
    EXPECT_TRUE(BlankOrFrequency(r.field(kNav2Frequency))) << r.name() << " NAV 2 " << r.field(kNav2Frequency);
    const std::string beacon = r.field(kBeaconFrequency);
    EXPECT_TRUE(beacon == "      " || (console::Val(beacon) >= 190 && console::Val(beacon) < 1800)) << r.name();
    EXPECT_EQ(r.field(kVorName)[0] == ' ', r.field(kVorFrequency)[0] == ' ') << r.name();
    EXPECT_EQ(r.field(kBeaconName)[0] == ' ', beacon[0] == ' ') << r.name();
    EXPECT_NE(r.field(kNotes)[0], ' ') << r.name();
  }
}

// RUNWAY.DAT holds a record for every number; a diagram has 1-7 runways numbered 1-36, and the bytes
// after the seventh slot are zero without a diagram, else its true headings marked "TH" and summed.
TEST_P(GeneratedPackTest, RunwayRecordsForEveryNumber) {
  std::string runways =
      console::ReadBinaryFile(console, "C:\\SKY\\AIRPORT\\RUNWAY.DAT", console::kMaxRewrittenFileBytes);
  const int count = files.AirportCount();
  ASSERT_EQ(runways.size(), static_cast<std::size_t>(count) * 128);
  int diagrams = 0;
  for (int n = 3; n <= count; ++n) {
    std::string_view rec = std::string_view(runways).substr(static_cast<std::size_t>(n - 1) * 128, 128);
    const int k = static_cast<unsigned char>(rec[0]);
    EXPECT_LE(k, 7) << n;
    diagrams += k > 0;
    for (int i = 0; i < k; ++i) {
      const int number = static_cast<unsigned char>(rec[static_cast<std::size_t>(1 + 11 * i)]);
      EXPECT_TRUE(number >= 1 && number <= 36) << n << " runway " << i;
    }
    if (k == 0) {
      EXPECT_EQ(rec.substr(78).find_first_not_of('\0'), std::string_view::npos) << n;
      continue;
    }
    EXPECT_EQ(rec.substr(78, 2), "TH") << n;
    unsigned sum = 0;
    for (std::size_t i = 78; i < 124; ++i) sum += static_cast<unsigned char>(rec[i]);
    EXPECT_EQ(sum & 0xffff,
              static_cast<unsigned char>(rec[124]) | static_cast<unsigned>(static_cast<unsigned char>(rec[125])) << 8)
        << n;
  }
  EXPECT_GT(diagrams, 0);
}

// IDENT.IDX is sorted, and the identifier an airport's notes start with leads to an airport whose notes
// start with it (that airport, unless two share it).
TEST_P(GeneratedPackTest, IdentifiersLeadToTheirAirports) {
  const std::string idx =
      console::ReadBinaryFile(console, "C:\\SKY\\AIRPORT\\IDENT.IDX", console::kMaxRewrittenFileBytes);
  ASSERT_EQ(idx.size() % 8, 0u);
  for (std::size_t at = 8; at < idx.size(); at += 8) EXPECT_LT(idx.substr(at - 8, 6), idx.substr(at, 6)) << at;
  for (int n = 3; n <= files.AirportCount(); n += 7) {
    AirportRecord r;
    ASSERT_TRUE(files.LoadAirport(n, r, NamePeriods::kKeep));
    const std::string ident = r.field(kNotes).substr(0, r.field(kNotes).find(' '));
    if (ident.size() > 6 || !std::isalpha(static_cast<unsigned char>(ident[0]))) continue;
    AirportRecord found;
    ASSERT_TRUE(files.LoadAirport(LookUpIdent(files, ident).value_or(0), found, NamePeriods::kKeep)) << ident;
    EXPECT_EQ(found.field(kNotes).rfind(ident + " ", 0), 0u) << ident << ": " << found.field(kNotes);
  }
  AirportRecord ohare;
  ASSERT_TRUE(files.LoadAirport(LookUpIdent(files, "kord").value_or(0), ohare, NamePeriods::kKeep));
  EXPECT_EQ(ohare.name(), "CHICAGO O'HARE INTL ");
  EXPECT_EQ(LookUpIdent(files, "ORD"), LookUpIdent(files, "KORD"));
}

// North and East name the start of the longest runway (a flight begins there): O'Hare's 10L,
// Kennedy's 13R, Los Angeles' 7L, Anchorage's 7R, Toronto's 5.
TEST_P(GeneratedPackTest, WellKnownAirportsSitOnTheGrid) {
  struct Known {
    const char* name;
    double lat;
    double lon;
  };
  for (const Known& k :
       {Known{"CHICAGO O'HARE INTL", 41.96900177, -87.9315033}, Known{"NEW YORK KENNEDY", 40.648399, -73.816704},
        Known{"LOS ANGELES INTL", 33.93579865, -118.4189987}, Known{"ANCHORAGE INTL", 61.167812, -150.042871},
        Known{"TORONTO PEARSON INTL", 43.6739006, -79.6639023}}) {
    Grid g = GridOf(k.lat, k.lon);
    LetterIndex index(files, k.name[0]);
    bool seen = false;
    for (int n : index.Numbers()) {
      AirportRecord r;
      if (!files.LoadAirport(n, r, NamePeriods::kKeep) || r.name().rfind(k.name, 0) != 0) continue;
      seen = true;
      EXPECT_NEAR(console::Val(r.field(kNorth)), g.north, 0.1) << k.name;  // within 26 m
      EXPECT_NEAR(console::Val(r.field(kEast)), g.east, 0.1) << k.name;
    }
    EXPECT_TRUE(seen) << k.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Packs, GeneratedPackTest,
                         ::testing::Values(testing::AirportSampleDir(), testing::AirportPackDir()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& pack) {
                           return pack.index == 0 ? std::string("Sample") : std::string("Full");
                         });

}  // namespace
}  // namespace skykit::airportdb
