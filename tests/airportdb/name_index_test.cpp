// The scans over a letter index read the data base as it stands when each scan begins: a data base
// another program (the data base program, say) changes between two scans is the changed one at the
// next, whatever the scans kept of it; and a scan leaves the caller's airport as a load of each listed
// airport would have.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "airportdb/name_index.h"
#include "airportdb/search.h"
#include "airportdb/test_db.h"
#include "support/console_fixture.h"

namespace skykit::airportdb {
namespace {
namespace fs = std::filesystem;

class Scans : public testing::ConsoleOnDriveC {
 protected:
  static testing::TestDb Erie() {
    testing::TestDb db;
    db.Add(2, "ERIE INTL", "PA");
    db.Add(3, "ERIEAU", "ON");
    db.Add(4, "ELMIRA", "NY");
    db.Add(5, "EAU CLAIRE", "WI");
    return db;
  }
  // The data base's files in a host folder (made if missing).
  static void Install(const testing::TestDb& db, const fs::path& folder) {
    fs::create_directories(folder);
    db.WriteTo([&](const std::string& name, const std::string& bytes) {
      std::ofstream(folder / name, std::ios::binary) << bytes;
    });
  }
  // The numbers whose names begin with `text` (SKFIND's search, which keeps periods).
  std::vector<int> Matches(std::string_view text) {
    struct Listed : SearchScreen {
      void Matched(int, const SearchMatch& m, const SearchMatch&) override { numbers.push_back(m.number); }
      std::vector<int> numbers;
    } listed;
    SearchState state;
    SearchAirports(files, kFindSearch, text, state, current, &listed);
    return state.match_count == 1 ? std::vector<int>{state.first.number} : listed.numbers;
  }

  AirportFiles files{console, "C:\\AP"};
  AirportRecord current;
};

// Another program changes the data base after two scans (the second one finding what the first kept):
// the next scan sees the change.
TEST_F(Scans, ADataBaseChangedBetweenTwoScansIsTheChangedOneAtTheNext) {
  const struct {
    const char* change;
    std::function<void(const fs::path& c)> apply;  // c: drive C:'s folder
    std::vector<int> erie;                         // the matches of "ERIE" afterwards
  } rows[] = {
      {"an airport added: AIRPORT.DAT, RECORD.IDX and E.IDX written again",
       [](const fs::path& c) {
         testing::TestDb db = Erie();
         db.Add(6, "ERIE MUNI", "CO");
         Install(db, c / "AP");
       },
       {2, 3, 6}},
      {"an airport renamed, AIRPORT.DAT rewritten in place at the same size",
       [](const fs::path& c) {
         std::fstream dat(c / "AP/AIRPORT.DAT", std::ios::in | std::ios::out | std::ios::binary);
         dat.seekp(3 * kAirportRecordLength);  // record 4, ELMIRA
         dat << "ERIE COUNTY";
       },
       {2, 3, 4}},
      {"an airport taken out of its letter index",
       [](const fs::path& c) {
         std::ofstream(c / "AP/E.IDX", std::ios::binary) << EncodeIndex({4, 2, 4, 5});
       },
       {2}},
      {"the data base folder swapped for another",
       [](const fs::path& c) {
         testing::TestDb db;
         db.Add(3, "ERIE OTHER", "PA");
         Install(db, c / "AP.NEW");
         fs::rename(c / "AP", c / "AP.OLD");
         fs::rename(c / "AP.NEW", c / "AP");
       },
       {3}},
      {"the letter index removed", [](const fs::path& c) { fs::remove(c / "AP/E.IDX"); }, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.change);
    fs::remove_all(dir.path() / "AP");
    fs::remove_all(dir.path() / "AP.OLD");
    Install(Erie(), dir.path() / "AP");
    // A data base a moment old, which the drives keep between the scans.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(Matches("ERIE"), (std::vector<int>{2, 3}));
    ASSERT_EQ(Matches("ERIE"), (std::vector<int>{2, 3}));
    r.apply(dir.path());
    EXPECT_EQ(Matches("ERIE"), r.erie);
  }
}

// The airport each scan leaves in `current`: the last one found, flagged not found when an entry
// listed after it has no airport; as it was, flagged not found, when none was found.
TEST_F(Scans, AScanLeavesTheLastAirportItFound) {
  testing::TestDb db = Erie();
  db.ListOnly('E', 9);  // no airport behind it
  db.Add(12, "BOSTON", "MA");
  db.Add(13, "BANGOR", "ME");
  db.ListOnly('Q', 9);
  Install(db, dir.path() / "AP");
  const struct {
    char letter;
    int number;  // of the airport in `current` afterwards
    bool not_found;
    const char* why;
  } rows[] = {
      {'E', 5, true, "the last entry listed has no airport"},
      {'B', 13, false, "the last entry listed was found"},
      {'Q', 77, true, "no entry was found: the airport before the scan stays"},
      {'X', 77, false, "an empty index: nothing was looked up"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.why);
    current = {};
    current.number = 77;
    {
      LetterScan scan(files, r.letter, NamePeriods::kKeep, current);
      for (int k = 2; k <= scan.Last(); ++k) scan.Found(k);
    }
    EXPECT_EQ(current.number, r.number);
    EXPECT_EQ(current.not_found, r.not_found);
    if (r.number != 77) {
      AirportRecord loaded;
      ASSERT_TRUE(files.LoadAirport(r.number, loaded, NamePeriods::kKeep));
      EXPECT_EQ(current.fields, loaded.fields);
    }
  }
}

}  // namespace
}  // namespace skykit::airportdb
