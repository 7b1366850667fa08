// The Calendar choice: the sheet, drawing a month, the cursor keys and the month change.
#include "logbook_session.h"

namespace skykit::testing {
namespace {

class CalendarTest : public LogbookTest {
 protected:
  // Opens the calendar on a day of the given month, with the day of the system date already logged.
  void Open(int year, int month, const std::string& keys = "") {
    SetDate(year, month, 10);
    s.Start("SKLOGBK", "YC" + keys);
  }
  // The cell a day number is shown in: two characters ending in columns 28, 32, ... 52.
  std::string Cell(int row, int col) const { return s.Text(row, col, 2); }
  int CursorAttr(int row, int col) const { return s.Attr(row, col + 1); }
};

TEST_F(CalendarTest, SheetAndMonthOfToday) {
  Open(1992, 5);
  EXPECT_EQ(SheetRow(1), Cp("╔═══════════════════════════╗"));
  EXPECT_EQ(SheetRow(2), Cp("║         MAY - 1992        ║"));
  EXPECT_EQ(SheetRow(4), Cp("║SUN│MON│TUE│WED│THU│FRI│SAT║"));
  EXPECT_EQ(SheetRow(5), Cp("╠═══╪═══╪═══╪═══╪═══╪═══╪═══╣"));
  EXPECT_EQ(SheetRow(6), Cp("║   │   │   │   │   │  1│  2║"));
  EXPECT_EQ(SheetRow(7), Cp("╟───┼───┼───┼───┼───┼───┼───╢"));
  EXPECT_EQ(SheetRow(8), Cp("║  3│  4│  5│  6│  7│  8│  9║"));
  EXPECT_EQ(SheetRow(16), Cp("║ 31│   │   │   │   │   │   ║"));
  EXPECT_EQ(SheetRow(17), Cp("╚═══╧═══╧═══╧═══╧═══╧═══╧═══╝"));
  EXPECT_EQ(s.Text(19, 28, 22), "Arrow Keys Move Cursor");
  EXPECT_EQ(s.Text(22, 32, 14), "ESCape To Exit");
  EXPECT_EQ(s.Attr(2, 35), 0x7E);  // the title in yellow on light grey
  EXPECT_EQ(s.Attr(19, 28), 0x8E);
  EXPECT_EQ(CursorAttr(6, 47), 0xF0);  // the cursor on day 1, a Friday
  EXPECT_EQ(s.Attr(8, 28), 0x70);
}

TEST_F(CalendarTest, February1992HasTwentyNineDaysFromASaturday) {
  Open(1992, 2);
  EXPECT_EQ(SheetRow(6), Cp("║   │   │   │   │   │   │  1║"));
  EXPECT_EQ(SheetRow(14), Cp("║ 23│ 24│ 25│ 26│ 27│ 28│ 29║"));
  EXPECT_EQ(SheetRow(16), Cp("║   │   │   │   │   │   │   ║"));
}

TEST_F(CalendarTest, February1993HasTwentyEightDaysFromAMonday) {
  Open(1993, 2);
  EXPECT_EQ(SheetRow(6), Cp("║   │  1│  2│  3│  4│  5│  6║"));
  EXPECT_EQ(SheetRow(10), Cp("║ 14│ 15│ 16│ 17│ 18│ 19│ 20║"));
  EXPECT_EQ(SheetRow(12), Cp("║ 21│ 22│ 23│ 24│ 25│ 26│ 27║"));
  EXPECT_EQ(SheetRow(14), Cp("║ 28│   │   │   │   │   │   ║"));
}

TEST_F(CalendarTest, MonthChangeAndItsLimits) {
  struct Case {
    int year, month;
    const char* key;
    const char* title;
  } cases[] = {
      {1992, 12, "{PgUp}", "JANUARY - 1993"},
      {1992, 1, "{PgDn}", "DECEMBER - 1991"},
      {1992, 5, "{PgUp}{PgUp}", "JULY - 1992"},
      {1901, 1, "{PgDn}", "JANUARY - 1901"},  // the sheet stops at 1901 and 2099
      {1999, 12, "{PgUp}", "JANUARY - 2000"},
      {2026, 12, "{PgUp}", "JANUARY - 2027"},
      {2000, 1, "{PgDn}", "DECEMBER - 1999"},
      {2099, 12, "{PgUp}", "DECEMBER - 2099"},
  };
  for (const auto& c : cases) {
    SessionWithSettings run;
    run.machine().clock.SetStart({c.year, c.month, 10}, 36000);
    run.Start("SKLOGBK", std::string("YC") + c.key);
    std::string title = c.title;
    EXPECT_EQ(run.Text(2, 40 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())), title) << c.key;
    run.Finish();
  }
}

TEST_F(CalendarTest, CursorKeys) {
  // May 1992: 31 days from a Friday; the 31st is alone on the sixth row.
  struct Case {
    const char* keys;
    int row, col;  // the cursor's cell
  } cases[] = {
      {"{Right}", 6, 51},                   // 2
      {"{Left}", 16, 27},                   // before day 1 comes the 31st
      {"{Left}{Right}", 6, 47},             // after the last day comes day 1
      {"{Down}", 8, 47},                    // 8
      {"{Up}", 16, 27},                     // above row 6: the last day
      {"{Left}{Down}", 6, 47},              // below the last row: day 1
      {"{Left}{Up}{Right}{Down}", 16, 27},  // 25 -> past the last day: the last day
      {"{Right}{Right}{Up}", 6, 47},        // 3 -> above it nothing: day 1
  };
  for (const auto& c : cases) {
    SessionWithSettings run;
    run.machine().clock.SetStart({1992, 5, 10}, 36000);
    run.Start("SKLOGBK", std::string("YC") + c.keys);
    EXPECT_EQ(run.Attr(c.row, c.col + 1), 0xF0) << c.keys;
    EXPECT_EQ(run.Attr(6, 48), c.row == 6 && c.col == 47 ? 0xF0 : 0x70) << c.keys;
    run.Finish();
  }
}

TEST_F(CalendarTest, SpaceChoosesTheDayAndDayLoadingOffersToCreateIt) {
  Open(1992, 7, "{Right}{Right}{Right} ");
  EXPECT_EQ(s.Text(19, 30, 20), "No entry in log book");
  EXPECT_EQ(s.Text(20, 34, 12), "JULY 4, 1992");
  s.Type("Y");
  EXPECT_EQ(s.Read("SKY/ADV/7492.LOG"), "\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"JULY 4, 1992\"\r\n");
  EXPECT_EQ(s.Text(4, 19, 12), "JULY 4, 1992");
}

TEST_F(CalendarTest, DecliningTheChosenDayKeepsTheShownDaysFiles) {
  Open(1992, 7, "{Right}{Right}{Right} N");
  EXPECT_FALSE(s.Exists("SKY/ADV/7492.LOG"));
  EXPECT_EQ(s.Text(4, 19, 13), "JULY 10, 1992");
  s.Type("EKSFO{PgDn}{Enter}Y");  // the shown day's file exists: the overwrite question names it
  EXPECT_EQ(s.Text(22, 24, 31), "71092.LOG exists. Overwrite Y-N");
  s.Type("YN");
  EXPECT_FALSE(s.Exists("SKY/ADV/7492.LOG"));
  EXPECT_EQ(s.Read("SKY/ADV/71092.LOG"),
            "\"KSFO\",\"\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"\",\"\",\"\",\"CESSNA\"\r\n\"JULY 10, 1992\"\r\n");
}

TEST_F(CalendarTest, EscLoadsNothing) {
  Open(1992, 7, "{Right}{Esc}");
  EXPECT_EQ(s.Text(4, 19, 13), "JULY 10, 1992");
  EXPECT_FALSE(s.Exists("SKY/ADV/7292.LOG"));
}

TEST_F(CalendarTest, OtherKeysBeep) {
  Open(1992, 7);
  std::size_t tones = s.Tones().size();
  s.Type("x");
  ASSERT_EQ(s.Tones().size(), tones + 1);
  EXPECT_THAT(s.Tones(), LastToneHz(::testing::DoubleNear(896.4, 0.1)));  // the system beep: the BIOS bell
  EXPECT_EQ(s.Attr(6, 40), 0xF0);  // 1 July 1992 was a Wednesday; the cursor stays
}

}  // namespace
}  // namespace skykit::testing
