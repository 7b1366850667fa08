#include "setup/prep_rules.h"

#include <gtest/gtest.h>

namespace skykit::setup {
namespace {

TEST(PrepRules, TheSimulatorDirectoryKeptIsTheOneTheSettingsName) {
  const struct {
    const char* why;
    const char* simulator_dir;
    const char* adventure_dir;
    const char* kept;
  } cases[] = {
      {"a simulator directory of its own", "C:\\FS4\\", "C:\\SKY\\ADV\\", "C:\\FS4"},
      {"one inside the tree", "C:\\SKY\\FS4\\", "C:\\SKY\\ADV\\", "C:\\SKY\\FS4"},
      {"written without its backslash", "D:\\FLY", "C:\\SKY\\ADV\\", "D:\\FLY"},
      {"a transfer-only installation names the tree's adventure directory", "C:\\SKY\\ADV\\", "C:\\SKY\\ADV\\", ""},
      {"no simulator directory at all", "", "C:\\SKY\\ADV\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    console::SuiteSettings s;
    s.simulator_dir = c.simulator_dir;
    s.adventure_dir = c.adventure_dir;
    EXPECT_EQ(SimulatorDirToKeep(s), c.kept);
  }
}

TEST(PrepRules, DayLogsAndPagesAreNamedByTheirDigits) {
  const RecordPattern& day_logs = kPilotRecords[0];
  const RecordPattern& totals = kPilotRecords[1];
  const RecordPattern& pages = kPilotRecords[3];
  const struct {
    const RecordPattern& pattern;
    const char* found;
    bool record;
  } cases[] = {
      {day_logs, "1231990.LOG", true}, {day_logs, "INSTALL.LOG", false}, {day_logs, "12A1990.LOG", false},
      {day_logs, ".LOG", false},       {pages, "0101.DAT", true},        {pages, "AIRPORT.DAT", false},
      {totals, "LOGTOTAL", true},  // a name the pattern found is the record, whatever its letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern.name) + " found " + c.found);
    EXPECT_EQ(IsPilotRecord(c.pattern, c.found), c.record);
  }
}

TEST(PrepRules, TheRecordsFolderIsSkylogThenNumbered) {
  EXPECT_EQ(RecordFolder("C:", 0), "C:\\SKYLOG");
  EXPECT_EQ(RecordFolder("C:", 1), "C:\\SKYLOG1");
  EXPECT_EQ(RecordFolder("D:", kRecordFolders - 1), "D:\\SKYLOG9");
}

TEST(PrepRules, TheLastScreenSaysWhatWasRemovedAndWhatWasKept) {
  using Lines = std::vector<ScreenLine>;
  const ScreenLine ready = {14, "Press Any Key to return to Menu"};
  const ScreenLine gone1 = {9, "You may now install your new version of SKYKIT"};
  const ScreenLine gone2 = {10, "on fixed drive partition D: automatically."};
  const ScreenLine stays1 = {9, "D:\\SKY could not be removed completely."};
  const ScreenLine stays2 = {10, "Remove what is left in it, then install again."};
  const ScreenLine kept = {12, "Your log book and lessons are kept in D:\\SKYLOG2"};
  const struct {
    const char* why;
    bool removed;
    KeptRecords records;
    bool tone;
    Lines lines;
  } cases[] = {
      {"removed, no records", true, {}, false, {gone1, gone2, ready}},
      {"removed, the records moved", true, {"D:\\SKYLOG2", {}}, false, {gone1, gone2, kept, ready}},
      {"a record could not be moved: the tree stays",
       false,
       {"D:\\SKYLOG2", {"D:\\SKY\\ADV\\LOGTOTAL"}},
       true,
       {stays1, stays2, ready}},
      {"no folder for the records", false, {"", {"D:\\SKY\\0101.DAT"}}, true, {stays1, stays2, ready}},
      {"a file DOS could not delete keeps the tree", false, {}, true, {stays1, stays2, ready}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const PrepEnd end = PrepEndScreen("D:", c.removed, c.records);
    EXPECT_EQ(end.error_tone, c.tone);
    EXPECT_EQ(end.lines, c.lines);
  }
}

// A kept file goes back where its pattern's records live in the new tree; any other file stays.
TEST(PrepRules, AKeptRecordGoesBackWhereItsKindLives) {
  const std::pair<const char*, const char*> cases[] = {
      {"0615.LOG", "D:\\SKY\\ADV"},
      {"0615.log", "D:\\SKY\\ADV"},  // as a host folder may spell it
      {"LOGTOTAL", "D:\\SKY\\ADV"},
      {"KOCH.LSN", "D:\\SKY\\ADV"},
      {"0615.DAT", "D:\\SKY"},
      {"AIRPORT.DAT", ""},  // only a page's digits
      {"NOTES.LOG", ""},
      {"LOGTOTAL.BAK", ""},
      {"KOCH.LS", ""},
      {"README.TXT", ""},
  };
  for (const auto& [name, home] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RecordHome("D:", name), home);
  }
}

TEST(PrepRules, TheNewInstallationsLastScreenSaysWhereTheRecordsAre) {
  const std::pair<RecordsBack, const char*> cases[] = {
      {{}, ""},
      {{.folder = "C:\\SKYLOG1", .offered = true}, "Your log book and lessons stay in C:\\SKYLOG1"},
      {{.folder = "C:\\SKYLOG", .offered = true, .accepted = true, .moved = 4},
       "Your log book and lessons are back in C:\\SKY"},
      {{.folder = "C:\\SKYLOG", .offered = true, .accepted = true, .moved = 3, .left = 1},
       "3 of your records are back in C:\\SKY, 1 stay in C:\\SKYLOG"},
  };
  for (const auto& [back, line] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(RecordsBackLine("C:\\SKY", back), line);
  }
}

}  // namespace
}  // namespace skykit::setup
