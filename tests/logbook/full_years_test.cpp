// Dates of this century: the date text, the calendar and the day files with the full year, and two days
// that share a short name each keeping their own flight.
#include "logbook/calendar_math.h"
#include "logbook_session.h"

namespace skykit::testing {
namespace {

class FullYears : public LogbookTest {
 protected:
  FullYears() { WriteTotals(kZeroTotals); }
  // The menu bar's row with a question centred in it, as the save dialog writes it.
  static std::string Question(const std::string& text) {
    return Line({{7, Cp("║")}, {(80 - static_cast<int>(text.size())) / 2, text}, {72, Cp("║")}});
  }
};

TEST_F(FullYears, TodayIn2026ShowsItsOwnYearOnTheMainScreenAndInTheFile) {
  SetDate(2026, 12, 22);
  s.Start("SKLOGBK");
  EXPECT_EQ(s.Text(20, 31, 17), "DECEMBER 22, 2026");  // the create question
  s.Type("Y");
  EXPECT_EQ(s.Text(4, 18, 20), " DECEMBER 22, 2026  ");
  EXPECT_EQ(s.Read("SKY/ADV/122226.LOG"),
            "\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"DECEMBER 22, 2026\"\r\n");
}

TEST_F(FullYears, TheCalendarPutsThe22ndOfDecember2026UnderTuesday) {
  SetDate(2026, 12, 22);
  s.Start("SKLOGBK", "YC");
  EXPECT_EQ(SheetRow(2), Cp("║       DECEMBER - 2026     ║"));
  EXPECT_EQ(SheetRow(4), Cp("║SUN│MON│TUE│WED│THU│FRI│SAT║"));
  EXPECT_EQ(SheetRow(6), Cp("║   │   │  1│  2│  3│  4│  5║"));
  EXPECT_EQ(SheetRow(12), Cp("║ 20│ 21│ 22│ 23│ 24│ 25│ 26║"));
  EXPECT_EQ(SheetRow(14), Cp("║ 27│ 28│ 29│ 30│ 31│   │   ║"));
  s.Type(
      "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}"
      "{Right}{Right}{Right}{Right}{Right}{Right}{Right} ");
  EXPECT_EQ(s.Text(4, 19, 17), "DECEMBER 22, 2026");
}

TEST_F(FullYears, TheCalendarGoesOnInto2000AndItsLeapDay) {
  SetDate(1999, 12, 10);
  s.Start("SKLOGBK", "YC{PgUp}{PgUp}");
  EXPECT_EQ(SheetRow(2), Cp("║       FEBRUARY - 2000     ║"));
  // 1 February 2000 was a Tuesday; the 29th a Tuesday too.
  EXPECT_EQ(SheetRow(6), Cp("║   │   │  1│  2│  3│  4│  5║"));
  EXPECT_EQ(SheetRow(14), Cp("║ 27│ 28│ 29│   │   │   │   ║"));
  s.Type("{Left} ");
  EXPECT_EQ(s.Text(20, 31, 17), "FEBRUARY 29, 2000");
  s.Type("Y");
  EXPECT_EQ(s.Text(4, 19, 17), "FEBRUARY 29, 2000");
  EXPECT_TRUE(s.Exists("SKY/ADV/2290.LOG"));
}

// 12 January and 2 November 2026 share the short name 11226: January keeps it, November has its full
// date, and every screen that opens either day finds its own file.
TEST_F(FullYears, TwoDaysOfOneShortNameEachKeepTheirOwnFlight) {
  SetDate(2026, 1, 12);
  s.Start("SKLOGBK", "YEKSFO{PgDn}{Enter}Y");
  EXPECT_EQ(Row(22), Question("11226.LOG exists. Overwrite Y-N"));  // its own day
  s.Type("YN");
  const std::string january = s.Read("SKY/ADV/11226.LOG");
  ASSERT_EQ(january,
            "\"KSFO\",\"\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"\",\"\",\"\",\"CESSNA\"\r\n\"JANUARY 12, 2026\"\r\n");

  // November 2: a day of its own, created in its own file.
  s.Type("C{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{PgUp}{Right} ");
  EXPECT_EQ(s.Text(19, 30, 20), "No entry in log book");
  EXPECT_EQ(s.Text(20, 32, 16), "NOVEMBER 2, 2026");
  s.Type("Y");
  EXPECT_EQ(s.Text(4, 19, 16), "NOVEMBER 2, 2026");
  EXPECT_TRUE(s.Exists("SKY/ADV/11022026.LOG"));
  s.Type("EKJFK{PgDn}{Enter}Y");
  EXPECT_EQ(Row(22), Question("11022026.LOG exists. Overwrite Y-N"));
  s.Type("YN");
  EXPECT_EQ(s.Read("SKY/ADV/11022026.LOG"),
            "\"KJFK\",\"\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"\",\"\",\"\",\"CESSNA\"\r\n\"NOVEMBER 2, 2026\"\r\n");
  EXPECT_EQ(s.Read("SKY/ADV/11226.LOG"), january);
  // Its page and its printout are its own too.
  s.Type(
      "T"
      "NOVEMBER{Esc}P");
  EXPECT_EQ(s.Read("SKY/11022026.DAT").substr(0, 8), "NOVEMBER");
  EXPECT_NE(s.Printer(1).find("LOG ENTRY FOR NOVEMBER 2, 2026\r\n"), std::string::npos);

  // January 12 still shows its own flight, and Wipe deletes only its own files.
  s.Type("C{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right} ");
  EXPECT_EQ(s.Text(4, 19, 16), "JANUARY 12, 2026");
  EXPECT_EQ(s.Text(6, 15, 5), "KSFO ");
  s.Type("WD");
  EXPECT_FALSE(s.Exists("SKY/ADV/11226.LOG"));
  EXPECT_TRUE(s.Exists("SKY/ADV/11022026.LOG"));
  EXPECT_TRUE(s.Exists("SKY/11022026.DAT"));
}

// A short name's log belongs to the day it names: a log of 1926 is not 2026's, which gets its full-date
// name; a log an older version wrote under the short name of a pair's second date is that date's.
TEST_F(FullYears, ALogOf1926IsNotTheLogOf2026) {
  struct Case {
    const char* file;
    const char* held;
    int month, day;
    const char* created;  // "": the day is shown from the file
  } cases[] = {
      {"SKY/ADV/5526.LOG", "MAY 5, 1926", 5, 5, "SKY/ADV/05052026.LOG"},
      {"SKY/ADV/11226.LOG", "NOVEMBER 2, 2026", 11, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    SessionWithSettings run;
    run.machine().clock.SetStart({2026, c.month, c.day}, 10 * 3600);
    run.Write("SKY/ADV/LOGTOTAL", kZeroTotals);
    const std::string log = "\"KSFO\",\"\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1\",\"\",\"\",\"CESSNA\"\r\n\"" +
                            std::string(c.held) + "\"\r\n";
    run.Write(c.file, log);
    run.Start("SKLOGBK");
    const std::string date_text = logbook::DateText(c.month, c.day, 2026);
    if (*c.created) {
      EXPECT_EQ(run.Text(19, 30, 20), "No entry in log book");
      EXPECT_EQ(run.Text(20, 40 - static_cast<int>(date_text.size() + 1) / 2, static_cast<int>(date_text.size())),
                date_text);
      run.Type("Y");
      EXPECT_TRUE(run.Exists(c.created));
    }
    EXPECT_EQ(run.Text(4, 19, static_cast<int>(date_text.size())), date_text);
    EXPECT_EQ(run.Text(6, 15, 5), *c.created ? "     " : "KSFO ");
    EXPECT_EQ(run.Read(c.file), log);
    run.Finish();
  }
}

}  // namespace
}  // namespace skykit::testing
