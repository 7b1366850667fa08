// The airport data base as SKAIRDB changes it, read back from the files and judged by SKUTIL's check
// and SKRUNWAY's search: additions, changes, deletions, the numbers they take and free, the side files,
// a refused write and a kill at every host call.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "airdb/airport_book.h"
#include "airdb/airport_input.h"
#include "airdb/base_fixture.h"
#include "airdb/host_commands.h"
#include "console/files.h"
#include "support/host_faults.h"

namespace skykit::testing {
namespace {

using airdb::AirportBook;
using airdb::AirportValues;
using airdb::WriteOrder;

const AirportValues kLakeside = {{"name", "Lakeside Strip"}, {"state", "IL"},         {"lat", "41 58.7N"},
                                 {"lon", "087 54.4W"},       {"elev", "650"},         {"ident", "KLKS"},
                                 {"atis", "127.25"},         {"notes", "Grass 18/36"}};

class AirportEdits : public ::testing::Test, public BaseFixture {
 protected:
  AirportBook Load() {
    std::string error;
    auto book = AirportBook::Load(console(), kAirportDir, &error);
    EXPECT_TRUE(book) << error;
    return std::move(*book);
  }
  airdb::PreparedAirport Prepared(const AirportValues& values) {
    auto p = airdb::PrepareAirport(values);
    if (auto* why = std::get_if<std::string>(&p)) ADD_FAILURE() << *why;
    return std::get<airdb::PreparedAirport>(p);
  }
  int Add(const AirportValues& values) {
    AirportBook book = Load();
    const auto p = Prepared(values);
    EXPECT_EQ(book.Refusal(p.record, 0), std::nullopt);
    const int n = book.Add(p.record, p.placed.geo);
    EXPECT_TRUE(book.Commit(console(), kAirportDir, WriteOrder::kAddition).Whole());
    return n;
  }
  std::string Record(int record) {
    return Read("C/SKY/AIRPORT/AIRPORT.DAT").substr(static_cast<std::size_t>(record - 1) * 274, 274);
  }
  int RecordIdx(int number) {
    return console::Cvi(Read("C/SKY/AIRPORT/RECORD.IDX").substr(static_cast<std::size_t>(number - 1) * 2, 2));
  }
  std::string Airpos(int number) {
    return Read("C/SKY/AIRPORT/AIRPOS.DAT").substr(static_cast<std::size_t>(number - 1) * 64, 64);
  }
};

// An AIRPOS.DAT record from its columns as the file's layout gives them: latitude (10), longitude (11),
// variation (6), three identifiers (6 each), 17 blanks, CR LF.
std::string AirposRecord(const std::string& lat10, const std::string& lon11, const std::string& var6,
                         const std::string& idents18) {
  return lat10 + lon11 + var6 + idents18 + std::string(17, ' ') + "\r\n";
}

TEST_F(AirportEdits, AnAdditionTakesTheFirstOwnNumberAndEveryIndexFindsIt) {
  EXPECT_TRUE(Check().Clean());
  const int n = Add(kLakeside);
  EXPECT_EQ(n, 9499);
  // The record after the pack's 44, RECORD.IDX grown to number 9499 and counting 45 records.
  EXPECT_EQ(Record(45).substr(0, 22), "LAKESIDE STRIP      IL");
  EXPECT_EQ(Record(45).substr(182, 20), "KLKS Grass 18/36    ");
  EXPECT_EQ(RecordIdx(9499), 45);
  EXPECT_EQ(RecordIdx(1), 45);
  EXPECT_EQ(Listed('L').back(), 9499);
  EXPECT_EQ(Found("LAKESI"), std::vector<int>{9499});
  EXPECT_EQ(Found("KLKS"), std::vector<int>{9499});
  EXPECT_EQ(Ident("KLKS"), 9499);
  EXPECT_EQ(Ident("KORD"), 10);  // the pack's identifiers still found: the file stayed sorted
  EXPECT_TRUE(Check().Clean()) << Findings(Check());
  // The data base had no AIRPOS.DAT: it is made, blank but for the new airport, whose variation is
  // unknown as no airport near it has one.
  EXPECT_EQ(Read("C/SKY/AIRPORT/AIRPOS.DAT").size(), 9499u * 64);
  EXPECT_EQ(Airpos(9499), AirposRecord("  41.97833", "  -87.90667", "      ", "KLKS" + std::string(14, ' ')));
  EXPECT_EQ(Airpos(10), std::string(62, ' ') + "\r\n");
}

TEST_F(AirportEdits, TheVariationComesFromTheNearestAirportThatHasOneWithin100Nm) {
  std::string airpos;
  for (int n = 1; n <= 44; ++n) airpos += std::string(62, ' ') + "\r\n";
  auto put = [&airpos](int n, const std::string& record) {
    airpos.replace(static_cast<std::size_t>(n - 1) * 64, 64, record);
  };
  put(10, AirposRecord("  41.97860", "  -87.90480", "  -3.5", "KORD  ORD   ORD   "));  // O'Hare
  put(9, AirposRecord("  41.78600", "  -87.75240", "  -3.1", "KMDW  MDW   MDW   "));   // Midway
  put(4, AirposRecord("  35.04000", " -106.60900", "   8.9", "KABQ  ABQ   ABQ   "));   // Albuquerque
  Write("C/SKY/AIRPORT/AIRPOS.DAT", airpos);
  const struct {
    const char* reason;
    const char* lat;
    const char* lon;
    const char* variation;  // AIRPOS.DAT's columns 22-27
  } rows[] = {
      {"beside O'Hare", "41.95", "-87.90", "  -3.5"},
      {"nearer Midway", "41.80", "-87.70", "  -3.1"},
      {"in New Mexico", "35.20", "-106.50", "   8.9"},
      {"in Kansas, 300 nm from any", "38.00", "-98.00", "      "},
  };
  int name = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    AirportValues v = kLakeside;
    v["name"] = "PILOT FIELD " + std::to_string(++name);
    v["ident"] = "PF" + std::to_string(name);
    v["lat"] = r.lat;
    v["lon"] = r.lon;
    const int n = Add(v);
    EXPECT_EQ(Airpos(n).substr(21, 6), r.variation);
  }
  EXPECT_TRUE(Check().Clean()) << Findings(Check());
}

TEST_F(AirportEdits, ARenamedAirportIsFoundUnderItsNewLetterOnly) {
  AirportBook book = Load();
  auto record = *book.Get(9);  // CHICAGO MIDWAY INTL
  record.field(airportdb::kName) = "MIDWAY CHICAGO      ";
  record.field(airportdb::kNotes).replace(0, 4, "KXYZ");
  book.Change(9, record, *book.GeoOf(9));
  ASSERT_TRUE(book.Commit(console(), kAirportDir, WriteOrder::kAddition).Whole());
  EXPECT_EQ(Found("MIDWAY"), std::vector<int>{9});
  EXPECT_EQ(Found("CHICAGO"), (std::vector<int>{8, 10, 11}));
  EXPECT_EQ(Ident("KXYZ"), 9);
  EXPECT_EQ(Ident("KMDW"), std::nullopt);
  EXPECT_EQ(Ident("MDW"), 9);  // its other identifiers stay
  EXPECT_EQ(RecordIdx(9), 9);  // changed where it stands
  EXPECT_TRUE(Check().Clean()) << Findings(Check());
}

TEST_F(AirportEdits, ADeletedAirportIsGoneFromEveryIndexAndItsNumberIsFreeAgain) {
  const int n = Add(kLakeside);
  Write("C/SKY/AIRPORT/RUNWAY.DAT", Read("C/SKY/AIRPORT/RUNWAY.DAT") + std::string((9499 - 45) * 128, '\0') +
                                        std::string("\x02\x09", 2) + std::string(126, '\x11'));
  const std::string dat = Read("C/SKY/AIRPORT/AIRPORT.DAT");
  AirportBook book = Load();
  book.Delete(n);
  ASSERT_TRUE(book.Commit(console(), kAirportDir, WriteOrder::kDeletion).Whole());
  EXPECT_EQ(RecordIdx(n), 0);
  EXPECT_EQ(Found("LAKESI"), std::vector<int>{});
  EXPECT_EQ(Ident("KLKS"), std::nullopt);
  EXPECT_EQ(Listed('L'), std::vector<int>{24});  // LOS ANGELES INTL alone
  EXPECT_EQ(Read("C/SKY/AIRPORT/RUNWAY.DAT").substr(static_cast<std::size_t>(n - 1) * 128), std::string(128, '\0'));
  EXPECT_EQ(Airpos(n), std::string(62, ' ') + "\r\n");
  EXPECT_EQ(Read("C/SKY/AIRPORT/AIRPORT.DAT"), dat);  // the record stays on file
  EXPECT_TRUE(Check().Clean()) << Findings(Check());
  // The freed number is the next airport's, and the old diagram is not its diagram.
  EXPECT_EQ(Add(kLakeside), n);
  EXPECT_EQ(RecordIdx(n), 46);
  EXPECT_TRUE(Check().Clean()) << Findings(Check());
}

TEST(AirportNumbers, NewAirportsTakeTheLowestFreeNumberFrom9499ThenFrom3AndNeverAbove9998) {
  const struct {
    const char* reason;
    std::vector<std::pair<int, int>> taken;  // number ranges with a record
    std::optional<int> next;
  } rows[] = {
      {"the pack's 3 to 9498", {{3, 9498}}, 9499},
      {"the pilot's first two taken", {{3, 9500}}, 9501},
      {"a gap among the pilot's", {{3, 9499}, {9501, 9600}}, 9500},
      {"the pilot's all taken, a pack number freed", {{3, 11}, {13, 9998}}, 12},
      {"every number taken", {{3, 9998}}, std::nullopt},
      {"an empty data base", {}, 9499},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    std::vector<int> numbers = {1, 1};  // the count, then number 2 at the blank filler
    std::string dat(274, ' ');
    for (const auto& [low, high] : r.taken) {
      for (int n = low; n <= high; ++n) {
        dat += std::string(1, 'A') + std::string(273, ' ');
        if (numbers.size() < static_cast<std::size_t>(n)) numbers.resize(static_cast<std::size_t>(n), 0);
        numbers[static_cast<std::size_t>(n - 1)] = static_cast<int>(dat.size() / 274);
      }
    }
    numbers[0] = static_cast<int>(dat.size() / 274);
    util::BaseFiles files;
    files.data = dat;
    files.numbers = airportdb::EncodeIndex(numbers);
    const AirportBook book{airdb::RecordBook(util::kAirportBase, files)};
    EXPECT_EQ(book.NextNumber(), r.next);
  }
}

TEST_F(AirportEdits, ANameOrIdentifierOfAnotherAirportIsRefused) {
  AirportBook book = Load();
  const struct {
    const char* reason;
    AirportValues change;
    int number;  // 0: a new airport
    std::optional<std::string> refusal;
  } rows[] = {
      {"a new airport", {}, 0, std::nullopt},
      {"O'Hare's name", {{"name", "Chicago O'Hare Intl"}}, 0, "CHICAGO O'HARE INTL is the name of airport 10 already."},
      {"O'Hare's identifier", {{"ident", "KORD"}}, 0, "KORD is the identifier of airport 10 already."},
      {"O'Hare's other identifier", {{"ident", "ORD"}}, 0, "ORD is the identifier of airport 10 already."},
      {"O'Hare keeping its own", {{"name", "Chicago O'Hare Intl"}, {"ident", "KORD"}}, 10, std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.reason);
    AirportValues v = kLakeside;
    for (const auto& [key, value] : r.change) v[key] = value;
    EXPECT_EQ(book.Refusal(Prepared(v).record, r.number), r.refusal);
  }
}

TEST_F(AirportEdits, AWriteTheDriveRefusesIsUndoneAndSaidSo) {
  const std::vector<std::string> files = {"AIRPORT.DAT", "RECORD.IDX", "L.IDX", "IDENT.IDX"};
  for (const char* refused : {"AIRPORT.DAT", "RECORD.IDX", "L.IDX", "IDENT.IDX"}) {
    SCOPED_TRACE(refused);
    std::vector<std::string> before;
    for (const auto& f : files) before.push_back(Read("C/SKY/AIRPORT/" + f));
    AirportBook book = Load();
    const auto p = Prepared(kLakeside);
    book.Add(p.record, p.placed.geo);
    machine().drives.set_host_calls(Refusing(HostCall::kRename, refused));
    const airdb::Committed c = book.Commit(console(), kAirportDir, WriteOrder::kAddition);
    machine().drives.set_host_calls(pc::HostFileCalls::System());
    EXPECT_EQ(c.refused, refused);
    EXPECT_TRUE(c.put_back);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Read("C/SKY/AIRPORT/" + files[i]), before[i]) << files[i];
    EXPECT_FALSE(Exists("C/SKY/AIRPORT/AIRPOS.DAT"));  // made for the addition, and taken away again
    EXPECT_TRUE(Check().Clean()) << Findings(Check());
  }
}

// `skykit airport add` in a child process killed right after its n-th host call, for every n until it
// gets to the end: SKUTIL's check accepts what is left or --repair mends it, and the airport is then in
// the data base whole (by name, by identifier, in its letter index) or not at all.
TEST_F(AirportEdits, AKillAtAnyHostCallOfAnAdditionLeavesADataBaseTheCheckAcceptsOrMends) {
  std::map<std::string, std::string> pristine;
  for (const auto& e : std::filesystem::directory_iterator(drive_c() / "SKY/AIRPORT")) {
    pristine[e.path().filename().string()] = Read("C/SKY/AIRPORT/" + e.path().filename().string());
  }
  int kill_points = 0, mended = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed after host call " + std::to_string(n));
    std::filesystem::remove_all(drive_c() / "SKY/AIRPORT");
    for (const auto& [name, bytes] : pristine) Write("C/SKY/AIRPORT/" + name, bytes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      machine().drives.set_host_calls(KillingAfterCall(n));
      const airdb::HostResult r =
          airdb::AirportCommand(console(), kAirportDir,
                                {"add", "--name", "LAKESIDE STRIP", "--state", "IL", "--lat", "41.9783", "--lon",
                                 "-87.9067", "--elev", "650", "--ident", "KLKS"},
                                {});
      ::_exit(r.status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const util::Mending after_kill = Check();
    if (!after_kill.Clean()) {
      ++mended;
      const util::Written w = util::WriteBase(console(), kAirportDir, after_kill);
      EXPECT_TRUE(w.Whole());
      EXPECT_TRUE(Check().Clean()) << Findings(Check());
    }
    const std::vector<int> by_name = Found("LAKESI");
    const std::optional<int> by_ident = Ident("KLKS");
    if (by_name.empty()) {
      EXPECT_EQ(by_ident, std::nullopt) << "half in: found by identifier, not by name";
    } else {
      ASSERT_EQ(by_name.size(), 1u);
      EXPECT_EQ(by_ident, by_name[0]) << "half in: found by name, not by identifier";
      const std::vector<int> listed = Listed('L');
      EXPECT_EQ(std::count(listed.begin(), listed.end(), by_name[0]), 1);
    }
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(by_name, std::vector<int>{9499});
      EXPECT_TRUE(after_kill.Clean()) << Findings(after_kill);
      break;
    }
    ++kill_points;
  }
  // Five files, each written, synced, closed, renamed and its folder synced.
  EXPECT_GE(kill_points, 24);
  EXPECT_GT(mended, 0);
}

}  // namespace
}  // namespace skykit::testing
