// Wipe (delete this log, clear all totals) and Print (the report on the settings' printer port).
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "logbook/report.h"
#include "logbook_session.h"
#include "support/case_name.h"

namespace skykit::testing {
namespace {

class WipePrint : public LogbookTest {
 protected:
  WipePrint() {
    WriteDayLog();
    WriteTotals(kTotals);
  }
};

TEST_F(WipePrint, WipeMenuIgnoresOtherKeysAndClearsAllTotalsOnC) {
  s.Start("SKLOGBK", "W");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {14, "<D>elete This Log     <C>lear ALL Totals      <Q>uit"}, {72, Cp("║")}}));
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  s.Type("x");
  EXPECT_EQ(Totals(), kTotals);
  s.Type("c");
  EXPECT_EQ(Totals(), "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n");
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(s.Text(row, 21, 5), " 0   ") << row;
    EXPECT_EQ(s.Text(row, 48, 5), " 0   ") << row;
  }
  EXPECT_EQ(s.Text(16, 56, 14), "Landings  0   ");
  EXPECT_EQ(s.Text(17, 56, 14), "ILS Aprch 0   ");
  EXPECT_EQ(s.Read("SKY/ADV/5592.LOG"), kDayLog);
}

// A read-only file (or drive) keeps the day: the pilot is told, and the day stays on the screen and on
// the disk rather than looking deleted until the next start brings it back.
// A file made read-only before Delete This Log: the name the note gives, and whether the log stays.
struct ReadOnly {
  const char* why;
  const char* read_only;
  const char* named;
  bool log_kept;
};
void PrintTo(const ReadOnly& c, std::ostream* os) { *os << c.read_only << " read-only"; }

class WipePrintReadOnly : public WipePrint, public ::testing::WithParamInterface<ReadOnly> {};

TEST_P(WipePrintReadOnly, DeleteThisLogSaysWhenAFileCouldNotBeDeleted) {
  const ReadOnly& c = GetParam();
  s.Write("SKY/5592.DAT", std::string(1278, 'x'));
  std::filesystem::permissions(
      s.drive_c() / c.read_only,
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  s.Start("SKLOGBK", "WD");
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  const std::string note = std::string(c.named) + " could not be deleted; it is kept.";
  EXPECT_EQ(s.Text(22, (80 - static_cast<int>(note.size())) / 2, static_cast<int>(note.size())), note);
  EXPECT_EQ(s.Text(23, 33, 13), "Press Any Key");
  EXPECT_EQ(s.Exists("SKY/ADV/5592.LOG"), c.log_kept);
  EXPECT_TRUE(s.Exists("SKY/5592.DAT"));  // never deleted without its log
  s.Type("x");
  EXPECT_EQ(s.Text(4, 19, 11), c.log_kept ? "MAY 5, 1992" : "           ");
  EXPECT_EQ(s.Text(6, 15, 4), c.log_kept ? "KSFO" : "    ");
  s.Finish();
}

INSTANTIATE_TEST_SUITE_P(WipePrint, WipePrintReadOnly,
                         ::testing::Values(ReadOnly{"the day log", "SKY/ADV/5592.LOG", "5592.LOG", true},
                                           // The log went; its page could not.
                                           ReadOnly{"its page", "SKY/5592.DAT", "5592.DAT", false}),
                         ByWhy());

TEST_F(WipePrint, QuitLeavesEverything) {
  s.Start("SKLOGBK", "WQ");
  EXPECT_EQ(Totals(), kTotals);
  EXPECT_EQ(s.Read("SKY/ADV/5592.LOG"), kDayLog);
}

TEST_F(WipePrint, DeleteThisLogRemovesTheDayAndItsPage) {
  s.Write("SKY/5592.DAT", std::string(1278, 'x'));
  s.Start("SKLOGBK", "WD");
  EXPECT_FALSE(s.Exists("SKY/ADV/5592.LOG"));
  EXPECT_FALSE(s.Exists("SKY/5592.DAT"));
  EXPECT_EQ(Totals(), kTotals);
  EXPECT_EQ(s.Text(4, 18, 20), std::string(20, ' '));  // no Log Date
  EXPECT_EQ(s.Text(6, 15, 4), "    ");
  // Edit and Text answer with the no-log message.
  s.Type("E");
  EXPECT_EQ(s.Text(9, 24, 31), "There is no flight log to edit.");
  EXPECT_EQ(s.Text(10, 21, 38), "Use the <L>og or <C>alender to choose.");
  EXPECT_EQ(s.Text(12, 33, 13), "Press Any Key");
  EXPECT_EQ(s.Attr(10, 21), 0x20);
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  s.Type("x");
  s.Type("T");
  EXPECT_EQ(s.Text(9, 24, 31), "There is no flight log to edit.");
  s.Type("x");
  EXPECT_FALSE(s.Exists("SKY/5592.DAT"));
}

TEST_F(WipePrint, DeletingADayWithoutFilesIsSilent) {
  s.Start("SKLOGBK", "WD");
  // The first delete finds a log but no page, the second neither. A missing file is no failure, so
  // no message may stop the keys.
  s.Type("WD");
  EXPECT_FALSE(s.ended());
  EXPECT_FALSE(s.Exists("SKY/ADV/5592.LOG"));
}

TEST_F(WipePrint, PrintSendsTheReportToThePortOfTheSettings) {
  std::string page(1278, '\0');
  page.replace(0, 13, "Smooth flight");
  page.replace(17 * 70, 9, "Last line");
  s.Write("SKY/5592.DAT", page);
  s.Start("SKLOGBK", "P");
  const std::string printed = s.Printer(1);
  logbook::DayLog log;
  log.fields = {"KSFO", "KOAK", "V23", "SOLO", "NO", "DAY", "1.5", "2", "1", "CESSNA"};
  log.date_text = "MAY 5, 1992";
  logbook::LogTotals totals;
  totals.solo = 11.7;
  totals.total = 11.7;
  totals.cross_country = 2;
  totals.night = 1.25;
  totals.day = 10.4;  // 10.45 is held as 10.4
  totals.landings = 12;
  totals.ils_approaches = 3;
  totals.classes = {10.2, 1.5, 0, 0, 0, 0};
  // The layout is pinned by the report's own tests. Using the same builder here checks what is
  // handed to it: the fields, the totals as held and the page bytes.
  EXPECT_EQ(printed, logbook::BuildReport(log, "Baron VonFlightSim", totals, page));
  EXPECT_NE(printed.find("\r\n\r\nSmooth flight\r\r\nLast line\r\r\n\r\n"), std::string::npos);
  EXPECT_NE(printed.find(" DAY TIME......   10.4 \r\n"), std::string::npos);
  EXPECT_EQ(printed.substr(printed.size() - 4), "\x0C\r\r\n");
  // Nothing may go to the other port.
  EXPECT_EQ(s.Printer(2), "");
  EXPECT_EQ(Row(22).substr(14, 47), " Edit  Text  Help  Print  Wipe  Calendar  Quit ");
}

TEST_F(WipePrint, ADayWithoutAPageLeavesAnEmptyPageFile) {
  s.Start("SKLOGBK", "P");
  EXPECT_TRUE(s.Exists("SKY/5592.DAT"));
  EXPECT_EQ(s.Read("SKY/5592.DAT"), "");
  // Four line ends stand between the separators: three close the head and one opens the tail, with
  // no page line between them.
  EXPECT_NE(s.Printer(1).find(std::string(70, '\xCD') + "\r\n\r\n\r\n\r\n" + std::string(70, '\xCD')),
            std::string::npos);
}

TEST_F(WipePrint, APrinterOnLpt2) {
  console::SuiteSettings settings = Session::DefaultSettings();
  settings.printer_port = "LPT2:";
  s.InstallSettings(settings);
  s.Start("SKLOGBK", "P");
  EXPECT_EQ(s.Printer(1), "");
  EXPECT_NE(s.Printer(2).find("LOG ENTRY FOR MAY 5, 1992\r\n"), std::string::npos);
}

// A day the pilot declined to create, and the keys that decline it and print the report.
struct DeclinedDay {
  const char* why;
  bool day_log_there;
  const char* keys;
};
void PrintTo(const DeclinedDay& c, std::ostream* os) { *os << c.keys; }

class WipePrintDeclined : public LogbookTest, public ::testing::WithParamInterface<DeclinedDay> {};

// The report is of the day the main screen shows, under its date, when "Create now?" was declined too.
TEST_P(WipePrintDeclined, TheReportOfADeclinedDayCarriesTheShownDaysDate) {
  const DeclinedDay& c = GetParam();
  if (c.day_log_there) WriteDayLog();
  WriteTotals(kTotals);
  s.Start("SKLOGBK", c.keys);
  EXPECT_EQ(Row(4).substr(18, 11), "MAY 5, 1992");
  EXPECT_NE(s.Printer(1).find("\r\nLOG ENTRY FOR MAY 5, 1992\r\n"), std::string::npos) << s.Printer(1);
  s.Finish();
}

INSTANTIATE_TEST_SUITE_P(WipePrint, WipePrintDeclined,
                         ::testing::Values(DeclinedDay{"today declined at start-up", false, "NP"},
                                           DeclinedDay{"another day declined in the calendar", true,
                                                       "C N"
                                                       "P"}),
                         ByWhy());

TEST_F(WipePrint, APrinterThatIsNotReadyGetsTheMessageTonesAndNothing) {
  s.machine().printers.Unmap(1);
  s.Start("SKLOGBK", "P");
  const auto& tones = s.Tones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].freq_hz, 50);
  EXPECT_EQ(tones[tones.size() - 2].duration_ticks, 2);
  EXPECT_THAT(tones, LastToneHz(40));
  EXPECT_THAT(tones, LastToneTicks(4));
  EXPECT_EQ(s.Printer(1), "");
  EXPECT_FALSE(s.Exists("SKY/5592.DAT"));
  EXPECT_EQ(Row(22).substr(14, 47), " Edit  Text  Help  Print  Wipe  Calendar  Quit ");
}

// A host print command that sleeps and never reads: the report waits in its pipe, the command is stopped
// at the (shortened) limit, the pilot hears and sees the printer that is not ready, and the logbook
// goes on at its menu.
TEST_F(WipePrint, APrintCommandThatNeverEndsIsStoppedAndThePrinterIsNotReady) {
  const std::string pid_file = (s.dir().path() / "pid").string();
  s.machine().printers.MapCommand(1, {"sh", "-c", "echo $$ > \"$0\"; exec sleep 1000", pid_file});
  s.machine().printers.set_command_limit(std::chrono::milliseconds(300));
  s.Start("SKLOGBK", "P");
  const auto& tones = s.Tones();
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2].freq_hz, 50);
  EXPECT_EQ(tones.back().freq_hz, 40);
  EXPECT_EQ(::kill(std::stoi(s.dir().Read("pid")), 0), -1) << "the print command is still running";
  s.Type("{Right}");
  EXPECT_EQ(Row(22).substr(14, 47), " Edit  Text  Help  Print  Wipe  Calendar  Quit ");
}

}  // namespace
}  // namespace skykit::testing
