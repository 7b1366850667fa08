// Saved logbook files are never lost: a write the disk or the system refuses, or a file that cannot be
// read, leaves every file as it was and says so.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "logbook_session.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewDayLog =
    "\"KJFK\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n";

// An installation with one day's log and the totals, on 5 May 1992.
struct Installation {
  Installation() {
    s.InstallSettings();
    s.machine().clock.SetStart({1992, 5, 5}, 10 * 3600);
    s.Write("SKY/ADV/5592.LOG", kDayLog);
    s.Write("SKY/ADV/LOGTOTAL", kTotals);
  }
  std::string DayLog() const { return s.Read("SKY/ADV/5592.LOG"); }
  std::string Totals() const { return s.Read("SKY/ADV/LOGTOTAL"); }
  void MakeReadOnly(const std::string& relative) const {
    fs::permissions(s.drive_c() / relative, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // The catch-all screen clears itself after two seconds: the run is stopped a second and a half
  // after this, while it shows.
  void StopSoon() { s.set_time_limit_ns(s.machine().clock.now_ns() + pc::TicksToNs(27)); }
  void ExpectCatchAll(const std::string& note) const {
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.end().kind, EndKind::kTimeLimit);
    EXPECT_EQ(s.Text(13, 25, 29), "An undetected error occurred.");
    std::string row = s.Row(18);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, note);
  }
  // The screen for a damaged file waits for the pilot's answer: Y sets the file aside, any other key ends.
  void ExpectDamagedFileScreen(const std::string& note, const std::string& aside) const {
    ASSERT_FALSE(s.ended());
    EXPECT_EQ(s.Text(13, 25, 29), "An undetected error occurred.");
    EXPECT_EQ(Trim(s.Row(18)), note);
    EXPECT_EQ(Trim(s.Row(20)), "Press Y to set it aside as " + aside + " (nothing is deleted)");
    EXPECT_EQ(Trim(s.Row(21)), "and go on, or any other key to leave it and end.");
  }
  static std::string Trim(std::string row) {
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
  }
  Session s;
};

TEST(DataSafety, AFailedSaveKeepsThePreviousFilesAndSaysWhich) {
  struct Case {
    const char* what;
    std::function<void(Installation&)> arrange;
    const char* keys;  // up to the answer whose write fails
    const char* day_log_after;
    const char* note;
  } cases[] = {
      {"a full disk", [](Installation& t) { t.s.machine().drives.SetFreeSpaceOverride('C', 40); },
       "EKJFK{PgDn}{Enter}Y", kDayLog, "Nothing was written to 5592.LOG; what it held before is unchanged."},
      {"a read-only day log", [](Installation& t) { t.MakeReadOnly("SKY/ADV/5592.LOG"); }, "EKJFK{PgDn}{Enter}Y",
       kDayLog, "Nothing was written to 5592.LOG; what it held before is unchanged."},
      {"a read-only totals file", [](Installation& t) { t.MakeReadOnly("SKY/ADV/LOGTOTAL"); }, "EKJFK{PgDn}{Enter}YY",
       kNewDayLog, "Nothing was written to LOGTOTAL.; what it held before is unchanged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Installation t;
    c.arrange(t);
    t.s.Start("SKLOGBK", c.keys);
    t.StopSoon();
    t.s.Type("Y");
    t.ExpectCatchAll(c.note);
    EXPECT_EQ(t.DayLog(), c.day_log_after);
    EXPECT_EQ(t.Totals(), kTotals);
    // Nothing is left beside the files that a later start could take for them.
    for (const char* stray : {"SKY/ADV/5592.$LO", "SKY/ADV/5592.~LO", "SKY/ADV/LOGTOTAL.$", "SKY/ADV/LOGTOTAL.~"}) {
      EXPECT_FALSE(t.s.Exists(stray)) << stray;
    }
  }
}

TEST(DataSafety, AFileThatCannotBeReadIsLeftAsItIsAndNamed) {
  struct Case {
    std::string day_log;
    std::string totals;
    const char* note;
  } cases[] = {
      {"garbage\r\n\x1A\"more\"", kTotals, "5592.LOG could not be read; it is left as it is."},
      {kDayLog, "1,2\r\n", "LOGTOTAL. could not be read; it is left as it is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    Installation t;
    t.s.Write("SKY/ADV/5592.LOG", c.day_log);
    t.s.Write("SKY/ADV/LOGTOTAL", c.totals);
    t.s.Start("SKLOGBK");
    t.ExpectDamagedFileScreen(c.note, c.totals == kTotals ? "5592.BAD" : "LOGTOTAL.BAD");
    t.s.Type("n");
    ASSERT_TRUE(t.s.ended());
    EXPECT_EQ(t.s.end().kind, EndKind::kExitToDos);
    EXPECT_EQ(t.DayLog(), c.day_log);
    EXPECT_EQ(t.Totals(), c.totals);
    EXPECT_FALSE(t.s.Exists("SKY/ADV/5592.BAD"));
    EXPECT_FALSE(t.s.Exists("SKY/ADV/LOGTOTAL.BAD"));
  }
}

// One damaged file no longer locks the pilot out: Y on its screen renames it beside itself (nothing is
// deleted) and the logbook starts again without it.
TEST(DataSafety, ADamagedFileCanBeSetAsideAndTheLogbookGoesOn) {
  std::string binary;
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  struct Case {
    const char* what;
    const char* file;  // damaged
    std::string bytes;
    const char* already_aside;  // a file of that name set aside before, or ""
    const char* aside;          // where it goes
    const char* then;           // what the next screen shows
  } cases[] = {
      {"day log of binary bytes", "SKY/ADV/5592.LOG", binary, "", "SKY/ADV/5592.BAD", "No entry in log book"},
      {"totals of one line", "SKY/ADV/LOGTOTAL", "1,2\r\n", "", "SKY/ADV/LOGTOTAL.BAD", " Edit "},
      {"a second damaged day log", "SKY/ADV/5592.LOG", "\"A\"\r\n", "SKY/ADV/5592.BAD", "SKY/ADV/5592.BA1",
       "No entry in log book"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Installation t;
    t.s.Write(c.file, c.bytes);
    if (*c.already_aside) t.s.Write(c.already_aside, "kept");
    t.s.Start("SKLOGBK");
    const std::string name = std::string(c.file).substr(std::string(c.file).rfind('/') + 1);
    const std::string aside = std::string(c.aside).substr(std::string(c.aside).rfind('/') + 1);
    t.ExpectDamagedFileScreen((name == "LOGTOTAL" ? "LOGTOTAL." : name) + " could not be read; it is left as it is.",
                              aside);
    t.s.Type("Y");
    EXPECT_EQ(t.s.Read(c.aside), c.bytes);
    if (*c.already_aside) {
      EXPECT_EQ(t.s.Read(c.already_aside), "kept");
    }
    EXPECT_NE(t.s.Screen().find(c.then), std::string::npos) << t.s.Screen();
    EXPECT_EQ(t.s.Read("SKY/ADV/LOGTOTAL"), name == "LOGTOTAL" ? "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n" : kTotals);
  }
}

TEST(DataSafety, ATotalsFileTheSystemWillNotOpenIsNotCreatedAfresh) {
  Installation t;
  fs::permissions(t.s.drive_c() / "SKY/ADV/LOGTOTAL", fs::perms::none);
  t.s.Start("SKLOGBK");
  t.ExpectDamagedFileScreen("LOGTOTAL. could not be read; it is left as it is.", "LOGTOTAL.BAD");
  t.s.Type("n");
  fs::permissions(t.s.drive_c() / "SKY/ADV/LOGTOTAL", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(t.Totals(), kTotals);
}

TEST(DataSafety, APageThatCannotBeSavedIsReportedAndKept) {
  struct Case {
    const char* what;
    std::function<void(Installation&)> arrange;
  } cases[] = {
      {"a full disk", [](Installation& t) { t.s.machine().drives.SetFreeSpaceOverride('C', 1000); }},
      {"a read-only page", [](Installation& t) { t.MakeReadOnly("SKY/5592.DAT"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Installation t;
    t.s.Write("SKY/5592.DAT", std::string(1278, 'o'));
    c.arrange(t);
    t.s.Start("SKLOGBK", "Tnew{Esc}");
    EXPECT_THAT(t.s.Tones(), LastToneHz(50));
    EXPECT_EQ(t.s.Text(11, 26, 28), "The page could not be saved.");
    EXPECT_EQ(t.s.Text(12, 26, 27), "5592.DAT is left as it was.");
    EXPECT_EQ(t.s.Text(14, 33, 13), "Press Any Key");
    EXPECT_EQ(t.s.Attr(11, 26), 0x8E);
    EXPECT_EQ(t.s.Read("SKY/5592.DAT"), std::string(1278, 'o'));
    t.s.Type("x");  // back to the main screen
    EXPECT_EQ(t.s.Text(22, 15, 6), " Edit ");
  }
}

TEST(DataSafety, DeletingTheDayLeavesNoCopyToComeBack) {
  Installation t;
  // What a swap that was cut short leaves beside the files.
  t.s.Write("SKY/ADV/5592.~LO", kDayLog);
  t.s.Write("SKY/5592.~DA", std::string(1278, 'o'));
  t.s.Start("SKLOGBK", "WDC{Right}{Right}{Right}{Right} ");
  EXPECT_FALSE(t.s.Exists("SKY/ADV/5592.~LO"));
  EXPECT_FALSE(t.s.Exists("SKY/5592.~DA"));
  EXPECT_EQ(t.s.Text(19, 30, 20), "No entry in log book");  // 5 May 1992 is not brought back
}

}  // namespace
}  // namespace skykit::testing
