// From "Do you want to go flying now?" to SKLINK: LAUNCH.MOD patched, the scenery matched, CF.FS4 and
// CF.BAK rewritten, on a session's drive.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "console/console.h"
#include "find_fixture.h"
#include "locator/link_command.h"
#include "locator/modefile.h"
#include "locator/near_airport.h"
#include "support/case_name.h"
#include "support/host_faults.h"
#include "support/small_filesystem.h"

namespace skykit::testing {
namespace {

using console::Console;

std::string Original(const std::string& name) {
  Session s;
  s.InstallContent("sim", "FS4");
  return s.Read("FS4/" + name);
}

TEST(SkFindLaunch, FlyingFromMeigsPatchesTheModeSetsTheMemoryAndHandsOverToSklink) {
  FindSession s;
  s.Start("SKFIND", kFlyFromMeigs);
  EXPECT_EQ(s.Text(13, 10, 34), "[ Selected scenery: CHICAGO .SC1 ]");
  EXPECT_EQ(s.Text(18, 21, 40), "Required: STATIC 40400   DYNAMIC 1000   ");
  EXPECT_EQ(s.Text(19, 21, 40), "Current : STATIC 30000   DYNAMIC 2000   ");
  EXPECT_EQ(s.Attr(19, 21), Console::MakeAttr(44, 15));
  s.Type("y");
  auto end = s.Finish();
  EXPECT_EQ(end.program, "SKLINK");

  // LAUNCH.MOD: exactly what the codec makes of the original for this airport.
  std::string expected = Original("LAUNCH.MOD");
  ASSERT_EQ(locator::PatchLaunchMode(expected, kMeigsField), locator::PatchOutcome::Done);
  const std::string mode = s.Read("FS4/LAUNCH.MOD");
  EXPECT_EQ(mode, expected);
  EXPECT_EQ(mode.substr(9, 4), std::string("\x00\x4C\xFF\xFF", 4));  // 0 feet
  EXPECT_EQ(mode.substr(23, 30), "SKYKIT LAUNCH MODE - Bittern  ");
  EXPECT_EQ(mode.substr(341, 6), "118;50");
  EXPECT_EQ(mode.substr(349, 6), Original("LAUNCH.MOD").substr(349, 6));  // 107.9 is not written
  EXPECT_EQ(mode.substr(357, 6), "110;20");
  EXPECT_EQ(mode.substr(389, 6), "350000");
  EXPECT_EQ(mode.substr(518, 4), "SIM1");

  // CONFIG.AD1: the name and the two sizes; the third size and every other byte as they were.
  std::string config = Original("CONFIG.AD1");
  config.replace(0, 12, "CHICAGO .SC1");
  config.replace(22, 2, "\xD0\x9D");  // 40400
  config.replace(24, 2, "\xE8\x03");  // 1000
  EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), config);

  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
  EXPECT_EQ(s.Read("FS4/CF.BAK"), "LAUNCH  .\r\n");
  EXPECT_TRUE(Contains(s.Screen(), "SKLINK"));
}

// The ends of an airport's runways in the sample's source table, by the airport's identifier.
std::vector<locator::GeoPosition> RunwayEnds(const std::string& ident) {
  auto lines = [](const std::string& file) {
    std::ifstream in(SourceDir() / "content/airports" / file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
      rows.push_back(fields);
    }
    return rows;
  };
  std::string id;
  for (const auto& row : lines("sample_airports.csv")) {
    if (row.size() > 1 && row[1] == ident) id = row[0];
  }
  std::vector<locator::GeoPosition> ends;
  for (const auto& row : lines("sample_runways.csv")) {
    if (row.size() >= 10 && row[0] == id && !row[8].empty()) ends.push_back({std::stod(row[8]), std::stod(row[9])});
  }
  return ends;
}

// O'Hare typed as KORD: LAUNCH.MOD, decoded and taken back through the grid, puts the aircraft on a
// runway end, NAV 1 tuned to the VOR of O'Hare's record.
TEST(SkFindLaunch, FromOHareTypedAsKordTheFlightStartsOnARunwayWithNav1OnItsVor) {
  FindSession s;
  s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
  s.Start("SKFIND", "nKORD{Enter}yy");
  EXPECT_TRUE(Contains(s.Screen(), "Selected scenery: CHICAGO .SC1"));
  s.Type("y");  // the Chicago scenery's memory
  EXPECT_EQ(s.Finish().program, "SKLINK");
  const locator::LaunchModeView mode = locator::DecodeLaunchMode(s.Read("FS4/LAUNCH.MOD"));
  const auto at = locator::GridToGeo(std::stod(mode.north), std::stod(mode.east));
  ASSERT_TRUE(at);
  const std::vector<locator::GeoPosition> ends = RunwayEnds("KORD");
  ASSERT_FALSE(ends.empty());
  double nearest = 1e9;
  for (const auto& e : ends) nearest = std::min(nearest, locator::DistanceNm(*at, e) * 6076.12);
  EXPECT_LT(nearest, 150) << mode.north << " " << mode.east;
  // The record's VOR: Northbrook, 113.00.
  const std::string dat = s.Read("SKY/AIRPORT/AIRPORT.DAT");
  std::string record;
  for (std::size_t r = 0; r + 274 <= dat.size(); r += 274) {
    if (dat.compare(r + 182, 5, "KORD ") == 0) record = dat.substr(r, 274);
  }
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.substr(128, 15), "NORTHBROOK OBK ");
  EXPECT_EQ(mode.nav1, record.substr(143, 6));
  EXPECT_EQ(mode.nav1, "113.00");
  EXPECT_EQ(mode.heading, "90");  // along 10L
}

TEST(SkFindLaunch, TheTwoLaunchModeWindowsShowTheModeAndTheAirport) {
  FindSession s;
  s.Start("SKFIND", "n20{Enter}y");
  EXPECT_EQ(s.Text(4, 6, 22), "[ Current LAUNCH.MOD ]");
  EXPECT_EQ(s.Text(5, 7, 30), "SKYKIT START MODE - MEIGS 36  ");
  EXPECT_EQ(s.Text(6, 7, 13), "ALTITUDE: 593");
  EXPECT_EQ(s.Text(7, 7, 20), "NORTH   : 17191.8000");
  EXPECT_EQ(s.Text(9, 7, 16), "ATIS    : 128.25");
  EXPECT_EQ(s.Text(12, 7, 13), "NDB     : 350");
  EXPECT_EQ(s.Text(13, 7, 11), "HEADING : 0");
  EXPECT_EQ(s.Attr(5, 7), Console::MakeAttr(14, 44));
  EXPECT_EQ(s.Text(4, 45, 20), "[ Reset LAUNCH.MOD ]");
  EXPECT_EQ(s.Text(5, 46, 30), "MEIGS FIELD         , IL      ");
  EXPECT_EQ(s.Text(7, 46, 18), "NORTH   : 17190.83");
  EXPECT_EQ(s.Text(9, 46, 15), "ATIS    : 118.5");
  EXPECT_EQ(s.Text(13, 46, 13), "HEADING : 180");
  EXPECT_EQ(s.Attr(5, 46), Console::MakeAttr(0, 42));
  EXPECT_EQ(s.Text(17, 10, 20), "[ Aircraft: Cessna ]");
  EXPECT_TRUE(Contains(s.Row(18), "Do you want to go flying now?"));
  s.Type("n");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
  EXPECT_EQ(s.Read("FS4/LAUNCH.MOD"), Original("LAUNCH.MOD"));
}

TEST(SkFindLaunch, VersionThreeModeShowsFs3ModeAndIsNotPatched) {
  FindSession s;
  const std::string v3 = Original("LAUNCH.MOD").substr(0, 518);
  s.Write("FS4/LAUNCH.MOD", v3);
  s.Start("SKFIND", "n20{Enter}y");
  EXPECT_EQ(s.Text(17, 10, 22), "[ Aircraft: FS3 Mode ]");
  s.Type("y");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 2);  // the patch's beep and the abandoned launch's
  s.Finish();
  EXPECT_EQ(s.Read("FS4/LAUNCH.MOD"), v3);
  EXPECT_EQ(s.Read("FS4/CF.FS4"), Original("CF.FS4"));
}

TEST(SkFindFly, FarewellGreetsThePilotByFirstNameWithTheAirportLine) {
  struct {
    const char* user_name;
    const char* greeting;
  } cases[] = {{"Baron VonFlightSim", "Baron, have a nice flight..."}, {"Biggles", "Biggles, have a nice flight..."}};
  for (const auto& c : cases) {
    Session s;
    console::SuiteSettings settings = Session::DefaultSettings();
    settings.user_name = c.user_name;
    settings.text_color = 14;  // the title's colour
    InstallFind(s);
    s.InstallSettings(settings);
    bool seen = false;
    // At the hand-over to SKLINK, on the farewell SKFIND leaves behind (SKLINK clears it away at once).
    s.Run("SKFIND", std::string(kFlyFromMeigs) + "y", "", [&](const std::string& next) {
      if (next != "SKLINK" || seen) return;
      seen = true;
      EXPECT_EQ(s.Text(1, 1, 3), "╬╬╬");
      EXPECT_EQ(s.Text(9, 9, 9), "╔[ FLY ]═");
      EXPECT_EQ(s.Text(9, 71, 1), "╗");
      EXPECT_EQ(s.Attr(9, 11), Console::MakeAttr(14, 57)) << "title";
      EXPECT_EQ(s.Attr(9, 10), Console::MakeAttr(15, 57)) << "bracket";
      const std::string greeting = c.greeting;
      const int col = (80 - static_cast<int>(greeting.size())) / 2;
      EXPECT_EQ(s.Text(11, col, static_cast<int>(greeting.size())), greeting) << c.user_name;
      EXPECT_EQ(s.Attr(11, col), Console::MakeAttr(15, 57));
      EXPECT_EQ(s.Text(13, 25, 30), "MEIGS FIELD         , IL      ");
      EXPECT_EQ(s.Attr(13, 25), Console::MakeAttr(14, 57));
      EXPECT_EQ(s.Text(15, 9, 1), "╚");
    });
    EXPECT_TRUE(seen) << c.user_name;
  }
}

using StartUpFiles = std::pair<std::string, std::string>;  // CF.FS4, CF.BAK

// The start-up files after a flight from Meigs taken with this CF.FS4 (and this CF.BAK, where given).
StartUpFiles StartUpFilesAfterFlight(const std::string& cf_fs4, const char* cf_bak = nullptr) {
  FindSession s;
  s.Write("FS4/CF.FS4", cf_fs4);
  if (cf_bak != nullptr) s.Write("FS4/CF.BAK", cf_bak);
  s.Run("SKFIND", std::string(kFlyFromMeigs) + "y");
  return {s.Read("FS4/CF.FS4"), s.Read("FS4/CF.BAK")};
}

TEST(SkFindFly, PreviousStartUpModeGoesToCfBak) {
  EXPECT_EQ(StartUpFilesAfterFlight("MYMODE  .,X\r\n"), StartUpFiles("LAUNCH  .\r\n", "MYMODE  .\r\n"));
}

TEST(SkFindFly, EmptyStartUpFileKeepsTheLastBackup) {
  EXPECT_EQ(StartUpFilesAfterFlight("", "MYMODE  .\r\n"), StartUpFiles("LAUNCH  .\r\n", "MYMODE  .\r\n"));
}

TEST(SkFindFly, WithoutSklinkA50HzToneAndBackToTheMainChoice) {
  Session s;
  InstallFindWithout(s, "SKY/SKLINK.EXE");
  s.Start("SKFIND", std::string(kFlyFromMeigs) + "y");
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  EXPECT_THAT(s.Tones(), LastToneTicks(4));
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
  EXPECT_NE(s.Read("FS4/LAUNCH.MOD"), Original("LAUNCH.MOD"));  // patched all the same
  EXPECT_EQ(s.Read("FS4/CF.FS4"), Original("CF.FS4"));
}

TEST(SkFindFly, WithoutCfFs4TheModeStaysPatchedAndCfBakUntouched) {
  Session s;
  InstallFindWithout(s, "FS4/CF.FS4");
  s.Start("SKFIND", std::string(kFlyFromMeigs) + "y");
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
  EXPECT_NE(s.Read("FS4/LAUNCH.MOD"), Original("LAUNCH.MOD"));
  EXPECT_FALSE(s.Exists("FS4/CF.BAK"));
  EXPECT_FALSE(s.Exists("FS4/CF.FS4"));
}

TEST(SkFindFly, WithoutLaunchModTheNoticeAndNoFlight) {
  Session s;
  InstallFindWithout(s, "FS4/LAUNCH.MOD");
  s.Start("SKFIND", "n20{Enter}yy");
  EXPECT_EQ(CountTones(s.Tones(), 100), 2);  // reading and patching could not open it
  s.Type("y");
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
  EXPECT_EQ(s.Read("FS4/CF.FS4"), Original("CF.FS4"));
}

// --- files the disk refuses ----------------------------------------------------------------------------

constexpr const char* kFlightFiles[] = {"FS4/LAUNCH.MOD", "FS4/CONFIG.AD1", "FS4/CF.FS4", "FS4/CF.BAK"};

void ArrangeFlight(Session& s, const TestDb& db = FixtureDb()) {
  InstallFind(s, db);
  s.Write("FS4/CF.FS4", "MYMODE  .,X\r\n");
  s.Write("FS4/CF.BAK", "OLDMODE .\r\n");
}

std::map<std::string, std::string> FlightFileBytes(const Session& s) {
  std::map<std::string, std::string> bytes;
  for (const char* f : kFlightFiles) bytes[f] = s.Read(f);
  return bytes;
}

// SKFIND run to its end under a host that keeps every text row 12 showed: the notices of the flight's
// files stand there for two seconds and are gone by the end.
struct WatchedRun {
  RunEnd end;
  std::set<std::string> row12;
  bool Showed(const std::string& notice) const {
    return std::any_of(row12.begin(), row12.end(), [&](const std::string& row) { return Contains(row, notice); });
  }
};
WatchedRun RunWatchingNotices(Session& s, const std::string& keys) {
  WatchedRun run;
  s.WatchTime([&run](const pc::Machine& m) { run.row12.insert(RowText(m, 12)); });
  run.end = s.Run("SKFIND", keys);
  s.WatchTime(nullptr);
  return run;
}

void ExpectNoScratchFileIn(const Session& s, const char* folder) {
  for (const auto& e : std::filesystem::directory_iterator(s.drive_c() / folder)) {
    EXPECT_NE(e.path().filename().string().front(), '.') << "scratch file left: " << e.path();
  }
}

// For each file the flight writes and each host call refused for it: the error beep, no flight, the
// refused file byte for byte as it was, and CF.FS4 never touched once something before it failed.
TEST(SkFindWriteFailure, ARefusedFileAbandonsTheFlightAndKeepsThePilotsFiles) {
  struct Row {
    const char* file;
    double tone_hz;   // the last tone heard
    bool cf_bak_new;  // CF.BAK was written before the refusal
  } rows[] = {
      {"LAUNCH.MOD", 1600, false},
      {"CONFIG.AD1", 60, false},  // the tone of a CONFIG.AD1 that would not open
      {"CF.BAK", 1600, false},
      {"CF.FS4", 1600, true},
  };
  for (const Row& r : rows) {
    for (HostCall refused : kEveryHostCall) {
      SCOPED_TRACE(std::string(r.file) + ", refused " + HostCallName(refused));
      Session s;
      ArrangeFlight(s);
      const std::string before = s.Read(std::string("FS4/") + r.file);
      s.machine().drives.set_host_calls(Refusing(refused, r.file));
      s.Start("SKFIND", std::string(kFlyFromMeigs) + "y");
      EXPECT_THAT(s.Tones(), LastToneHz(r.tone_hz));
      EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));  // back at the main choice, not flying
      auto end = s.Finish();
      EXPECT_EQ(end.program, "SKFIND");
      EXPECT_EQ(s.Read(std::string("FS4/") + r.file), before);
      EXPECT_EQ(s.Read("FS4/CF.FS4"), "MYMODE  .,X\r\n");
      EXPECT_EQ(s.Read("FS4/CF.BAK"), r.cf_bak_new ? "MYMODE  .\r\n" : "OLDMODE .\r\n");
      ExpectNoScratchFileIn(s, "FS4");
    }
  }
}

TEST(SkFindWriteFailure, AReallyFullDiskKeepsCfFs4AndCfBak) {
  Session s;
  SmallFilesystem small(s.drive_c() / "FS4", 512 * 1024);
  if (!small.mounted()) GTEST_SKIP() << small.why_not();
  InstallFind(s);
  s.Write("FS4/CF.FS4", "MYMODE  .\r\n");
  s.Write("FS4/CF.BAK", "OLDMODE .\r\n");
  s.Start("SKFIND", kFlyFromMeigs);  // LAUNCH.MOD patched; the memory question waits
  small.Fill("FILLER");
  s.Type("x");  // fly without changing CONFIG.AD1: CF.BAK is the first file the full disk refuses
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  s.Finish();
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "MYMODE  .\r\n");
  EXPECT_EQ(s.Read("FS4/CF.BAK"), "OLDMODE .\r\n");
}

// SKFIND killed right after each of its host calls (write, sync, close, rename) during the flight's
// writes: every file it replaces is the old one or the new one, whole.
TEST(SkFindWriteFailure, AKillAtAnyPointLeavesEachFileOldOrNew) {
  const char* const files[] = {"FS4/LAUNCH.MOD", "FS4/CONFIG.AD1", "FS4/CF.BAK", "FS4/CF.FS4"};
  auto arrange = [](Session& s) {
    InstallFind(s);
    s.Write("FS4/CF.FS4", "MYMODE  .\r\n");
    s.Write("FS4/CF.BAK", "OLDMODE .\r\n");
  };
  const std::string keys = std::string(kFlyFromMeigs) + "y";
  std::map<std::string, std::string> old_bytes, new_bytes;
  {
    Session s;
    arrange(s);
    for (const char* f : files) old_bytes[f] = s.Read(f);
    ASSERT_EQ(s.Run("SKFIND", keys).program, "SKLINK");
    for (const char* f : files) new_bytes[f] = s.Read(f);
  }
  int kill_points = 0;
  for (int n = 1;; ++n) {
    Session s;
    arrange(s);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto calls = std::make_shared<int>(0);
      pc::HostFileCalls sys = pc::HostFileCalls::System();
      auto after = [calls, n](auto result) {
        if (++*calls == n) ::kill(::getpid(), SIGKILL);
        return result;
      };
      s.machine().drives.set_host_calls({
          .write = [=](int fd, const void* d, std::size_t c, off_t o) { return after(sys.write(fd, d, c, o)); },
          .sync = [=](int fd) { return after(sys.sync(fd)); },
          .close = [=](int fd) { return after(sys.close(fd)); },
          .rename = [=](const char* a, const char* b) { return after(sys.rename(a, b)); },
      });
      ::_exit(s.Run("SKFIND", keys).program == "SKLINK" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const char* f : files) {
      const std::string now = s.Read(f);
      EXPECT_TRUE(now == old_bytes[f] || now == new_bytes[f])
          << f << " after host call " << n << ": " << now.size() << " bytes";
    }
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      for (const char* f : files) EXPECT_EQ(s.Read(f), new_bytes[f]) << f;
      break;
    }
    ++kill_points;
  }
  EXPECT_GE(kill_points, 4 * 4);  // four files, each written, synced, closed and renamed
}

// --- files the pilot keeps, a folder that takes no new files, a record read two ways -------------------

constexpr auto kNoWrite =
    std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;

// Run as the superuser too: the mode bits, not the process's privileges, make a file read-only.
TEST(SkFindKeptFiles, AnyReadOnlyFileAbandonsTheFlightWithWordsAndLeavesAllFourAsTheyWere) {
  for (const char* file : kFlightFiles) {
    SCOPED_TRACE(file);
    Session s;
    ArrangeFlight(s);
    std::filesystem::permissions(s.drive_c() / file, kNoWrite, std::filesystem::perm_options::remove);
    const auto before = FlightFileBytes(s);
    const WatchedRun run = RunWatchingNotices(s, kFlyFromMeigs);
    const std::string name = std::filesystem::path(file).filename().string();
    EXPECT_TRUE(run.Showed(name + " is read-only: nothing was changed for this flight."));
    EXPECT_EQ(run.end.program, "SKFIND");
    EXPECT_THAT(s.Tones(), LastToneHz(1600));
    EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));  // back at the main choice
    EXPECT_EQ(FlightFileBytes(s), before);
    EXPECT_EQ(std::filesystem::status(s.drive_c() / file).permissions() & kNoWrite, std::filesystem::perms::none);
    ExpectNoScratchFileIn(s, "FS4");
  }
}

TEST(SkFindKeptFiles, AFolderThatTakesNoNewFilesHasItsFilesWrittenInPlaceAndSaysSo) {
  const std::string keys = std::string(kFlyFromMeigs) + "y";
  std::map<std::string, std::string> flown;
  {
    Session s;
    ArrangeFlight(s);
    ASSERT_EQ(s.Run("SKFIND", keys).program, "SKLINK");
    flown = FlightFileBytes(s);
  }
  Session s;
  ArrangeFlight(s);
  const std::filesystem::path fs4 = s.drive_c() / "FS4";
  std::filesystem::permissions(fs4, kNoWrite, std::filesystem::perm_options::remove);
  const WatchedRun run = RunWatchingNotices(s, keys);
  std::filesystem::permissions(fs4, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(run.end.program, "SKLINK");
  EXPECT_EQ(FlightFileBytes(s), flown);
  for (const char* name : {"LAUNCH.MOD", "CONFIG.AD1", "CF.BAK", "CF.FS4"}) {
    EXPECT_TRUE(run.Showed(std::string(name) + " was written in place: its folder takes no new files.")) << name;
  }
  ExpectNoScratchFileIn(s, "FS4");
}

// An airport whose coordinate reads as two numbers (a blank inside, an exponent), and the notice that
// names it.
struct TwoNumbers {
  const char* why;
  const char* north;
  const char* east;
  const char* notice;
};
void PrintTo(const TwoNumbers& c, std::ostream* os) { *os << "NORTH " << c.north << ", EAST " << c.east; }

class SkFindTwoNumberCoordinate : public ::testing::TestWithParam<TwoNumbers> {};

TEST_P(SkFindTwoNumberCoordinate, IsRefusedBeforeAnythingIsWritten) {
  const TwoNumbers& c = GetParam();
  TestDb db = FixtureDb();
  AddAirport(db, 40, "SPACED FIELD", "IL", c.north, c.east);
  Session s;
  ArrangeFlight(s, db);
  const auto before = FlightFileBytes(s);
  const WatchedRun run = RunWatchingNotices(s, "n40{Enter}yy");
  EXPECT_TRUE(run.Showed(c.notice)) << c.notice;
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_EQ(FlightFileBytes(s), before);
}

INSTANTIATE_TEST_SUITE_P(SkFindKeptFiles, SkFindTwoNumberCoordinate,
                         ::testing::Values(TwoNumbers{"a blank in NORTH", "17 190.83", "16672.49",
                                                      "The airport's NORTH \"17 190.83\" is not one plain number."},
                                           TwoNumbers{"an exponent in NORTH", "1.719083E4", "16672.49",
                                                      "The airport's NORTH \"1.719083E4\" is not one plain number."},
                                           TwoNumbers{"a blank in EAST", "17190.83", "16 672.49",
                                                      "The airport's EAST \"16 672.49\" is not one plain number."}),
                         ByWhy());

// --- scenery matching --------------------------------------------------------------------------------

TEST(SkFindScenery, NoWhileShortShowsTheShortageAndAsksAgain) {
  FindSession s;
  s.Start("SKFIND", std::string(kFlyFromMeigs) + "n");
  EXPECT_EQ(CountTones(s.Tones(), 1000), 6);  // three times 1600, 1000, 1600, 1000
  EXPECT_EQ(s.Text(13, 10, 34), "[ Selected scenery: CHICAGO .SC1 ]");
  EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), Original("CONFIG.AD1"));
  s.Type("y");
  s.Finish();
  EXPECT_EQ(s.ReadPart("FS4/CONFIG.AD1", 22, 2), "\xD0\x9D");
}

TEST(SkFindScenery, NoWithEnoughMemoryKeepsTheSizesAndWritesTheName) {
  FindSession s;
  std::string config = Original("CONFIG.AD1");
  config.replace(0, 12, "OAKLAND .SC1");
  config.replace(22, 2, "\x50\xC3");  // 50000
  s.Write("FS4/CONFIG.AD1", config);
  s.Run("SKFIND", std::string(kFlyFromMeigs) + "n");
  std::string expected = config;
  expected.replace(0, 12, "CHICAGO .SC1");
  EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), expected);
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
}

TEST(SkFindScenery, EscCancelsTheFlightAndOtherKeysFlyWithoutWriting) {
  {
    FindSession s;
    s.Start("SKFIND", std::string(kFlyFromMeigs) + "{Esc}");
    EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
    s.Finish();
    EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), Original("CONFIG.AD1"));
    EXPECT_FALSE(s.Exists("FS4/CF.BAK"));
  }
  {
    FindSession s;
    s.Write("FS4/CF.FS4", "MYMODE  .\r\n");
    s.Run("SKFIND", std::string(kFlyFromMeigs) + "x");
    EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), Original("CONFIG.AD1"));
    EXPECT_EQ(s.Read("FS4/CF.BAK"), "MYMODE  .\r\n");
  }
}

TEST(SkFindScenery, ZeroDynamicSizeReadsAs65536) {
  FindSession s;
  std::string config = Original("CONFIG.AD1");
  config.replace(24, 2, std::string("\0\0", 2));
  s.Write("FS4/CONFIG.AD1", config);
  s.Start("SKFIND", kFlyFromMeigs);
  EXPECT_EQ(s.Text(19, 21, 41), "Current : STATIC 30000   DYNAMIC 65536   ");
  s.Finish();
}

TEST(SkFindScenery, SeveralMatchesArePickedFromAListAndTooLargeOnesRefused) {
  FindSession s;
  s.Write("FS4/LAKE.SC1", SceneryFile("17250", "16700", 69500));  // needs static 70,195
  s.Write("FS4/SHORE.SC1", SceneryFile("17100", "16600", 1000));
  s.Write("FS4/FARAWAY.SC1", SceneryFile("17941", "16700", 1000));  // 750.17 north of Meigs
  s.Start("SKFIND", "n20{Enter}yy");
  EXPECT_EQ(s.Text(7, 35, 14), "[Matches =  3]");
  EXPECT_EQ(s.Text(8, 36, 33), "Your airport may be found within ");
  EXPECT_EQ(s.Text(3, 10, 9), "[Scenery]");
  EXPECT_FALSE(Contains(s.Screen(), "FARAWAY"));
  std::string list = s.Text(4, 10, 14) + s.Text(5, 10, 14) + s.Text(6, 10, 14);
  EXPECT_TRUE(Contains(list, " CHICAGO .SC1 ")) << list;
  EXPECT_TRUE(Contains(list, " LAKE    .SC1 ")) << list;
  EXPECT_TRUE(Contains(list, " SHORE   .SC1 ")) << list;
  // Pick LAKE: its memory needs are over the limits, so no flight.
  int lake_row = s.Text(4, 11, 4) == "LAKE" ? 0 : s.Text(5, 11, 4) == "LAKE" ? 1 : 2;
  std::string downs;
  for (int i = 0; i < lake_row; ++i) downs += "{Down}";
  s.Type(downs + "{Enter}");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  s.Finish();
  EXPECT_EQ(s.Read("FS4/CF.FS4"), Original("CF.FS4"));
  EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), Original("CONFIG.AD1"));
}

TEST(SkFindScenery, MoreMatchesThanTheListHoldsAreCutWithANotice) {
  FindSession s;
  for (int i = 0; i < 840; ++i) s.Write("FS4/S" + std::to_string(i) + ".SC1", SceneryFile("17200", "16700", 40));
  s.Start("SKFIND", "n20{Enter}yy");
  EXPECT_EQ(s.Text(7, 35, 16), "[Matches =  833]");
  EXPECT_EQ(CountTones(s.Tones(), 100), 1);  // the notice's warning tone
  s.Finish();
}

TEST(SkFindScenery, EscInTheSceneryListCancels) {
  FindSession s;
  s.Write("FS4/SHORE.SC1", SceneryFile("17100", "16600", 1000));
  s.Start("SKFIND", "n20{Enter}yy{Esc}");
  EXPECT_TRUE(Contains(s.Row(9), "STATE  NAME"));
  EXPECT_EQ(CountTones(s.Tones(), 1600), 1);
  s.Finish();
}

TEST(SkFindScenery, NoMatchFliesWithTheSceneryLoaded) {
  FindSession s;
  s.Run("SKFIND", "n34{Enter}yy");
  EXPECT_EQ(s.Read("FS4/CONFIG.AD1"), Original("CONFIG.AD1"));
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
}

}  // namespace
}  // namespace skykit::testing
