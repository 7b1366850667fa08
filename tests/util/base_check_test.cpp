#include "util/base_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "airportdb/airportdb.h"
#include "console/files.h"
#include "setup/setup_rules.h"
#include "support/temp_dir.h"

namespace skykit::util {
namespace {

namespace fs = std::filesystem;
using airportdb::DecodeIndex;
using airportdb::EncodeIndex;

std::optional<std::string> HostFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data base's files as a folder of the build holds them.
BaseFiles FromFolder(const fs::path& dir, const BaseLayout& layout) {
  BaseFiles files;
  files.data = HostFile(dir / std::string(layout.data_file));
  files.numbers = HostFile(dir / "RECORD.IDX");
  for (int l = 0; l < 26; ++l) files.letters[static_cast<std::size_t>(l)] = HostFile(dir / LetterFile(l));
  if (layout.idents_and_runways) {
    files.idents = HostFile(dir / "IDENT.IDX");
    files.runways = HostFile(dir / "RUNWAY.DAT");
  }
  return files;
}

BaseFiles NewAircraft() {
  BaseFiles files;
  for (const auto& [name, bytes] : setup::NewAircraftBase()) {
    if (name == "AIRCRAFT.DAT") files.data = bytes;
    if (name == "RECORD.IDX") files.numbers = bytes;
    if (name.size() == 5 && name.substr(1) == ".IDX") files.letters[static_cast<std::size_t>(name[0] - 'A')] = bytes;
  }
  return files;
}

// The files once a mending's rewrites are in place.
BaseFiles Mended(BaseFiles files, const Mending& mending) {
  for (const Rewrite& r : mending.rewrites) {
    if (r.file == kNumberFile) {
      files.numbers = r.bytes;
    } else if (r.file == kIdentFile) {
      files.idents = r.bytes;
    } else if (r.file == kRunwayFile) {
      files.runways = r.bytes;
    } else if (r.file.size() == 5 && r.file.substr(1) == ".IDX") {
      files.letters[static_cast<std::size_t>(r.file[0] - 'A')] = r.bytes;
    } else {
      files.data = r.bytes;
    }
  }
  return files;
}

void SetEntry(std::optional<std::string>& index, int record, int value) {
  std::vector<int> v = DecodeIndex(*index);
  if (v.size() < static_cast<std::size_t>(record)) v.resize(static_cast<std::size_t>(record), 0);
  v[static_cast<std::size_t>(record - 1)] = value;
  index = EncodeIndex(v);
}

std::string Described(const Mending& m) {
  std::string out;
  for (const Finding& f : m.findings) out += f.Describe() + "\n";
  return out;
}

TEST(BaseCheck, ThePacksAndTheInstallersAircraftBaseAreInOrder) {
  const struct {
    const char* what;
    BaseFiles files;
    const BaseLayout* layout;
    int records, numbered;
  } rows[] = {
      {"the tests' airport sample", FromFolder(testing::AirportSampleDir(), kAirportBase), &kAirportBase, 44, 42},
      {"the airport pack of the disks", FromFolder(testing::AirportPackDir(), kAirportBase), &kAirportBase, 9498, 9496},
      {"the installer's aircraft data base", NewAircraft(), &kAircraftBase, 2, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const Mending m = Mend(*row.layout, row.files);
    EXPECT_TRUE(m.Clean()) << Described(m);
    EXPECT_TRUE(m.rewrites.empty());
    EXPECT_EQ(m.records, row.records);
    EXPECT_EQ(m.numbered, row.numbered);
  }
}

struct DamageRow {
  const char* reason;
  std::function<void(BaseFiles&)> damage;
  std::string file;  // the first finding's
  Damage found;
  std::string first;
};

// Airport numbers of the sample (numbered by name from 3, airport n in record n): 8 CHICAGO EXECUTIVE,
// 9 CHICAGO MIDWAY INTL (KMDW); C.IDX lists 8 to 12; 44 ZANESVILLE MUNI, the last, alone in Z.IDX.
TEST(BaseCheck, EachDamageIsNamedAndARebuildLeavesTheCheckClean) {
  const DamageRow rows[] = {
      {"a letter index that lost its airports", [](BaseFiles& f) { f.letters[2] = EncodeIndex({1}); }, "C.IDX",
       Damage::kMissingFromIndex, "airport 8 (CHICAGO EXECUTIVE) is missing from it"},
      {"a letter index whose count says more than it holds", [](BaseFiles& f) { SetEntry(f.letters[2], 1, 9); },
       "C.IDX", Damage::kCountDisagrees, "its first record says 9, the file holds 6 records"},
      {"a letter index deleted", [](BaseFiles& f) { f.letters[2].reset(); }, "C.IDX", Damage::kMissingFromIndex,
       "airport 8 (CHICAGO EXECUTIVE) is missing from it"},
      {"an airport filed under the wrong letter", [](BaseFiles& f) { SetEntry(f.letters[3], 2, 9); }, "D.IDX",
       Damage::kWrongLetter, "lists airport 9 (CHICAGO MIDWAY INTL) of another letter"},
      {"an airport listed twice", [](BaseFiles& f) { SetEntry(f.letters[2], 3, 8); }, "C.IDX", Damage::kListedTwice,
       "lists airport 8 twice"},
      {"a RECORD.IDX number past the file", [](BaseFiles& f) { SetEntry(f.numbers, 9, 4000); }, "RECORD.IDX",
       Damage::kPastTheFile, "airport 9 points past AIRPORT.DAT (record 4000 of 44)"},
      {"a negative RECORD.IDX number", [](BaseFiles& f) { SetEntry(f.numbers, 10, -2); }, "RECORD.IDX",
       Damage::kPastTheFile, "airport 10 points past AIRPORT.DAT (record -2 of 44)"},
      {"RECORD.IDX's count", [](BaseFiles& f) { SetEntry(f.numbers, 1, 40); }, "RECORD.IDX", Damage::kCountDisagrees,
       "its first record says 40 records are in use; AIRPORT.DAT holds 44"},
      {"an airport added without its number (a kill after the record)",
       [](BaseFiles& f) {
         airportdb::AirportRecord r;
         r.field(airportdb::kName) = "YUMA INTL";
         r.field(airportdb::kNotes) = "KNYL Yuma";
         *f.data += airportdb::EncodeAirportRecord(r);
       },
       "AIRPORT.DAT", Damage::kUnnumbered, "record 45 (YUMA INTL) has no airport number"},
      {"RECORD.IDX deleted", [](BaseFiles& f) { f.numbers.reset(); }, "RECORD.IDX", Damage::kMissingFile,
       "it is missing"},
      {"an airport deleted from RECORD.IDX alone (a kill after it)", [](BaseFiles& f) { SetEntry(f.numbers, 44, 0); },
       "Z.IDX", Damage::kNotOnFile, "lists airport 44, which is not on file"},
      {"an IDENT.IDX entry of a missing airport",
       [](BaseFiles& f) {
         std::vector<airportdb::IdentEntry> e = airportdb::DecodeIdentIndex(*f.idents);
         e.push_back({"ZZZZ", 4000});
         f.idents = airportdb::EncodeIdentIndex(e);
       },
       "IDENT.IDX", Damage::kNotOnFile, "ZZZZ names airport 4000, which is not on file"},
      {"IDENT.IDX without an airport's identifier",
       [](BaseFiles& f) {
         std::vector<airportdb::IdentEntry> e = airportdb::DecodeIdentIndex(*f.idents);
         std::erase_if(e, [](const auto& x) { return x.ident == "KMDW"; });
         f.idents = airportdb::EncodeIdentIndex(e);
       },
       "IDENT.IDX", Damage::kMissingFromIndex, "KMDW of airport 9 (CHICAGO MIDWAY INTL) is missing"},
      {"IDENT.IDX out of order",
       [](BaseFiles& f) {
         std::vector<airportdb::IdentEntry> e = airportdb::DecodeIdentIndex(*f.idents);
         std::reverse(e.begin(), e.end());
         f.idents = airportdb::EncodeIdentIndex(e);
       },
       "IDENT.IDX", Damage::kOutOfOrder, ""},
      {"IDENT.IDX cut inside a record", [](BaseFiles& f) { f.idents->pop_back(); }, "IDENT.IDX", Damage::kPartRecord,
       "it ends in part of a record"},
      {"a runway record with 200 runways", [](BaseFiles& f) { (*f.runways)[8 * 128] = static_cast<char>(200); },
       "runway.dat", Damage::kRunwayCount, "airport 9 has 200 runways (1 to 7, or 0 for none)"},
  };
  const BaseFiles sample = FromFolder(testing::AirportSampleDir(), kAirportBase);
  for (const DamageRow& row : rows) {
    SCOPED_TRACE(row.reason);
    BaseFiles damaged = sample;
    row.damage(damaged);
    const Mending m = Mend(kAirportBase, damaged);
    ASSERT_FALSE(m.Clean());
    EXPECT_EQ(m.findings[0].file, row.file) << Described(m);
    EXPECT_EQ(m.findings[0].damage, row.found) << Described(m);
    if (!row.first.empty()) {
      EXPECT_EQ(m.findings[0].first, row.first);
    }
    const BaseFiles mended = Mended(damaged, m);
    const Mending again = Mend(kAirportBase, mended);
    EXPECT_TRUE(again.Clean()) << Described(again);
    EXPECT_TRUE(again.rewrites.empty());
  }
}

TEST(BaseCheck, ARebuildGivesBackWhatTheDamageTook) {
  const BaseFiles sample = FromFolder(testing::AirportSampleDir(), kAirportBase);
  const struct {
    const char* reason;
    std::function<void(BaseFiles&)> damage;
  } rows[] = {
      {"a lost letter index: its airports in their order", [](BaseFiles& f) { f.letters[2] = EncodeIndex({1}); }},
      {"a number past the file: given back to its record", [](BaseFiles& f) { SetEntry(f.numbers, 9, 4000); }},
      {"RECORD.IDX lost: each record numbered as the pack numbers it", [](BaseFiles& f) { f.numbers.reset(); }},
      {"an airport's own identifier lost",
       [](BaseFiles& f) {
         std::vector<airportdb::IdentEntry> e = airportdb::DecodeIdentIndex(*f.idents);
         std::erase_if(e, [](const auto& x) { return x.ident == "KABQ"; });
         f.idents = airportdb::EncodeIdentIndex(e);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    BaseFiles damaged = sample;
    row.damage(damaged);
    const BaseFiles mended = Mended(damaged, Mend(kAirportBase, damaged));
    EXPECT_EQ(mended.letters[2], sample.letters[2]);
    EXPECT_EQ(mended.idents, sample.idents);
    // RECORD.IDX as the pack writes it, number 2 on filler record 1 aside (an entry 0 there is as good).
    std::vector<int> numbers = DecodeIndex(*mended.numbers), original = DecodeIndex(*sample.numbers);
    numbers[1] = original[1] = 0;
    EXPECT_EQ(numbers, original);
  }
}

TEST(BaseCheck, AnAdditionCutShortGetsTheNumberItWouldHaveHad) {
  BaseFiles files = FromFolder(testing::AirportSampleDir(), kAirportBase);
  SetEntry(files.numbers, 20, 0);  // airport 20 deleted: its number is free, its record stays
  airportdb::AirportRecord r;
  r.field(airportdb::kName) = "YUMA INTL";
  *files.data += airportdb::EncodeAirportRecord(r);
  const Mending m = Mend(kAirportBase, files);
  const std::vector<int> numbers = DecodeIndex(*Mended(files, m).numbers);
  EXPECT_EQ(numbers[0], 45);      // the count
  EXPECT_EQ(numbers.at(44), 45);  // number 45 was free: the record's own
  EXPECT_EQ(numbers.at(19), 0);   // the deleted airport stays deleted
  EXPECT_EQ(m.numbered, 42);
}

TEST(BaseCheck, TheAircraftBaseIsMendedAlikeAndMadeAnewWhenWhollyMissing) {
  BaseFiles damaged = NewAircraft();
  damaged.letters[18] = EncodeIndex({1});  // S.IDX lost the dummy
  Mending m = Mend(kAircraftBase, damaged);
  ASSERT_EQ(m.findings.size(), 1u);
  EXPECT_EQ(m.findings[0].Describe(), "S.IDX: aircraft 2 (SKYHAWK 172N) is missing from it");
  EXPECT_EQ(Mended(damaged, m).letters[18], NewAircraft().letters[18]);

  const BaseFiles missing;
  m = Mend(kAircraftBase, missing);
  ASSERT_EQ(m.findings.size(), 1u);
  EXPECT_EQ(m.findings[0].damage, Damage::kMissingFile);
  ASSERT_FALSE(m.rewrites.empty());
  EXPECT_EQ(m.rewrites.front().file, "AIRCRAFT.DAT");  // the records first, as for an addition
  const BaseFiles made = Mended(missing, m);
  EXPECT_EQ(made.numbers, NewAircraft().numbers);
  EXPECT_EQ(made.data, NewAircraft().data);
  EXPECT_TRUE(Mend(kAircraftBase, made).Clean());
}

TEST(BaseCheck, WithoutItsRecordsNothingIsWritten) {
  BaseFiles files = FromFolder(testing::AirportSampleDir(), kAirportBase);
  files.data.reset();
  const Mending m = Mend(kAirportBase, files);
  ASSERT_EQ(m.findings.size(), 1u);
  EXPECT_EQ(m.findings[0].Describe(), "AIRPORT.DAT: it is missing, and nothing can be mended without it");
  EXPECT_TRUE(m.rewrites.empty());
  // The aircraft base's RECORD.IDX still numbers records: no new base over it.
  BaseFiles aircraft = NewAircraft();
  aircraft.data.reset();
  EXPECT_TRUE(Mend(kAircraftBase, aircraft).rewrites.empty());
}

TEST(BaseCheck, FindingsOfOneKindAreCountedOnOneLine) {
  BaseFiles files = FromFolder(testing::AirportSampleDir(), kAirportBase);
  files.letters[2] = EncodeIndex({1});
  const Mending m = Mend(kAirportBase, files);
  ASSERT_EQ(m.findings.size(), 1u);
  EXPECT_EQ(m.findings[0].count, 5);
  EXPECT_EQ(m.findings[0].Describe(), "C.IDX: airport 8 (CHICAGO EXECUTIVE) is missing from it (and 4 more)");
}

}  // namespace
}  // namespace skykit::util
