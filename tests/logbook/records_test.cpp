// The day logs as records: CSV for other logbooks and back, totals recomputed, currency.
#include "logbook/records.h"

#include <gtest/gtest.h>

#include "logbook/calendar_math.h"

namespace skykit::logbook {
namespace {

DatedLog Day(int year, int month, int day, std::array<std::string, kFieldCount> fields) {
  DatedLog d{.date = {year, month, day}, .log = {}};
  d.log.fields = std::move(fields);
  d.log.date_text = DateText(month, day, year);
  return d;
}

// A few days as the form saves them, with texts the other logbooks' columns cannot carry as such:
// H:MM, NITE, Y, an empty day, a comma and a code page 437 character in the route.
std::vector<DatedLog> AFewDays() {
  return {
      Day(2026, 1, 12, {"", "", "", "", "", "", "", "", "", ""}),
      Day(2026, 9, 30, {"KSFO", "KOAK", "V23, V25", "SOLO", "NO", "DAY", "1.5", "2", "1", "CESSNA"}),
      Day(2026, 10, 2, {"KOAK", "KLAX", "V27 \x9C""1", "DUAL", "Y", "NITE", "1:30", "3", "2", "LEAR JET"}),
      Day(2026, 12, 20, {"KLAX", "KSBA", "", "SOLO", "YES", "NIGHT", ".07", "1", "4", "SOPWITH"}),
  };
}

TEST(Records, EveryFormatImportsBackToTheSameDayLogsAndTotals) {
  const std::vector<DatedLog> days = AFewDays();
  for (CsvFormat format : {CsvFormat::kOwn, CsvFormat::kForeFlight, CsvFormat::kMyFlightbook}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string csv = ExportCsv(days, format);
    std::string error;
    auto back = ImportCsv(csv, &error);
    ASSERT_TRUE(back) << error << "\n" << csv;
    ASSERT_EQ(back->size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(FormatDayLog((*back)[i].log), FormatDayLog(days[i].log)) << i;
      EXPECT_EQ((*back)[i].date, days[i].date) << i;
    }
    EXPECT_EQ(FormatTotals(RecomputeTotals(*back)), FormatTotals(RecomputeTotals(days)));
  }
}

TEST(Records, TheHeadersAreThoseOfEachLogbooksImport) {
  const std::vector<DatedLog> one = {AFewDays()[1]};
  EXPECT_EQ(ExportCsv(one, CsvFormat::kOwn),
            "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
            "Aircraft ID\r\n"
            "2026-09-30,KSFO,KOAK,\"V23, V25\",SOLO,NO,DAY,1.5,2,1,CESSNA\r\n");
  EXPECT_EQ(ExportCsv(one, CsvFormat::kForeFlight),
            "Date,AircraftID,From,To,Route,TotalTime,Night,Solo,CrossCountry,DualReceived,DayLandingsFullStop,"
            "NightLandingsFullStop,AllLandings,Approach1,PilotComments\r\n"
            "2026-09-30,CESSNA,KSFO,KOAK,\"V23, V25\",1.5,,1.5,,,2,,2,1;ILS;;KOAK;,"
            "\"Day log: \"\"KSFO\"\",\"\"KOAK\"\",\"\"V23, V25\"\",\"\"SOLO\"\",\"\"NO\"\",\"\"DAY\"\",\"\"1.5\"\",\"\"2\"\","
            "\"\"1\"\",\"\"CESSNA\"\"\"\r\n");
  const std::string mfb = ExportCsv(one, CsvFormat::kMyFlightbook);
  EXPECT_EQ(mfb.substr(0, mfb.find('\n') + 1),
            "Date,Tail Number,Route,Total Flight Time,Night,X-Country,Dual Received,Landings,FS Day Landings,"
            "FS Night Landings,Approaches,Comments\r\n");
}

// A file made by the other logbook itself carries no day log texts: they are made from its numbers.
TEST(Records, AnotherLogbooksOwnRowsGiveTheTextsTheFormWouldSave) {
  std::string error;
  auto ff = ImportCsv(
      "Date,AircraftID,From,To,Route,TotalTime,Night,DualReceived,CrossCountry,AllLandings,Approach1,Approach2\r\n"
      "2026-03-04,n12345,ksfo,koak,,1.2,1.2,1.2,1.2,2,1;ILS;28R;KOAK;,2;RNAV;;KOAK;\r\n",
      &error);
  ASSERT_TRUE(ff) << error;
  EXPECT_EQ(FormatDayLog((*ff)[0].log),
            "\"KSFO\",\"KOAK\",\"\",\"DUAL\",\"YES\"\r\n\"NIGHT\",\"1.2\",\"2\",\"1\",\"N12345\"\r\n\"MARCH 4, 2026\"\r\n");
  auto mfb = ImportCsv("Date,Tail Number,Route,Total Flight Time,Landings,Approaches\n"
                       "2026-03-05,N12345,KSFO SJC KOAK,0.8,1,\n",
                       &error);
  ASSERT_TRUE(mfb) << error;
  EXPECT_EQ(FormatDayLog((*mfb)[0].log),
            "\"KSFO\",\"KOAK\",\"SJC\",\"SOLO\",\"NO\"\r\n\"DAY\",\"0.8\",\"1\",\"\",\"N12345\"\r\n\"MARCH 5, 2026\"\r\n");
}

TEST(Records, BadInputIsRefusedWithTheLineAndTheReason) {
  const std::string header =
      "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
      "Aircraft ID\r\n";
  struct Case {
    std::string csv;
    const char* error;
  } cases[] = {
      {"", "no header row"},
      {"Name,Value\r\nx,1\r\n", "line 1: not a header of the logbook's, ForeFlight's or MyFlightbook's columns"},
      {"Date,From,To,Dual/Solo\r\n", "line 1: no Via column"},
      {header + "2026-02-30,A,B,,,,,1,,,\r\n",
       "line 2: the date '2026-02-30' is not a day of 1901-2099 written YYYY-MM-DD"},
      {header + "12/01/2026,A,B,,,,,1,,,\r\n",
       "line 2: the date '12/01/2026' is not a day of 1901-2099 written YYYY-MM-DD"},
      {header + "2100-01-01,A,B,,,,,1,,,\r\n",
       "line 2: the date '2100-01-01' is not a day of 1901-2099 written YYYY-MM-DD"},
      {header + "2026-01-01,A,B,,,,,\"1,5\",,,\r\n",
       "line 2: the flight time '1,5' is not hours (1.5) or hours and minutes (1:30)"},
      {header + "2026-01-01,A,B,,,,,-1,,,\r\n",
       "line 2: the flight time '-1' is not hours (1.5) or hours and minutes (1:30)"},
      {header + "2026-01-01,A,B,,SOLOS,,,1,,,\r\n",
       "line 2: Dual/Solo 'SOLOS' is longer than the form's 4 characters"},
      {header + "2026-01-12,A,B,,,,,1,,,\r\n2026-11-02,C,D,,,,,1,,,\r\n",
       "line 3: 2026-11-02 would be 11226.LOG, which line 2 fills already"},
      {header + "2026-01-01,\"A,B\r\n", "line 2: a quote is never closed"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ImportCsv(c.csv, &error)) << c.csv;
    EXPECT_EQ(error, c.error) << c.csv;
  }
}

TEST(Records, DateTextsNameTheirDay) {
  EXPECT_EQ(DateOfText("JANUARY 12, 2026"), (pc::CivilDate{2026, 1, 12}));
  EXPECT_EQ(DateOfText(" december 22, 2026 "), (pc::CivilDate{2026, 12, 22}));
  EXPECT_EQ(DateOfText("MAY 5, 1992"), (pc::CivilDate{1992, 5, 5}));
  EXPECT_FALSE(DateOfText("FEBRUARY 30, 2026"));
  EXPECT_FALSE(DateOfText("MAY 5, 92"));
  EXPECT_FALSE(DateOfText(""));
  EXPECT_EQ(IsoDate({1926, 5, 5}), "1926-05-05");
  EXPECT_EQ(ParseIsoDate("2000-02-29"), (pc::CivilDate{2000, 2, 29}));
  EXPECT_FALSE(ParseIsoDate("1900-02-29"));
}

// Landings of the 90 days up to the date, by day and night; approaches since the first of the sixth
// month before.
TEST(Records, ACurrencyTableForAKnownSetOfDays) {
  const std::vector<DatedLog> days = {
      Day(2026, 5, 31, {"A", "B", "", "SOLO", "NO", "DAY", "1", "9", "9", "CESSNA"}),    // before both windows
      Day(2026, 6, 1, {"A", "B", "", "SOLO", "NO", "DAY", "1", "5", "2", "CESSNA"}),     // approaches only
      Day(2026, 9, 23, {"A", "B", "", "SOLO", "NO", "NIGHT", "1", "4", "1", "CESSNA"}),  // day 91: out
      Day(2026, 9, 24, {"A", "B", "", "SOLO", "NO", "NIGHT", "1", "2", "1", "CESSNA"}),  // day 90: in
      Day(2026, 12, 20, {"A", "B", "", "SOLO", "NO", "DAY", "1", "1", "2", "CESSNA"}),
      Day(2026, 12, 22, {"A", "B", "", "SOLO", "NO", "NITE", "1", "1", "", "CESSNA"}),
      Day(2026, 12, 23, {"A", "B", "", "SOLO", "NO", "DAY", "1", "7", "7", "CESSNA"}),  // after the date
  };
  const Currency c = ComputeCurrency(days, {2026, 12, 22});
  EXPECT_EQ(CurrencyTable(c),
            "Currency on 2026-12-22\n"
            "                         count  minimum  since       met\n"
            "landings, 90 days            4        3  2026-09-24  yes\n"
            "  by day                     1\n"
            "  by night                   3        3  2026-09-24  yes\n"
            "ILS approaches, 6 months     6        6  2026-06-01  yes\n");
  EXPECT_EQ(CurrencyJson(ComputeCurrency(days, {2026, 12, 21})),
            "{\"date\":\"2026-12-21\",\"landings\":{\"since\":\"2026-09-23\",\"day\":1,\"night\":6,\"total\":7,"
            "\"minimum\":3,\"met\":true},\"night_landings\":{\"since\":\"2026-09-23\",\"count\":6,\"minimum\":3,"
            "\"met\":true},\"ils_approaches\":{\"since\":\"2026-06-01\",\"count\":6,\"minimum\":6,\"met\":true}}\n");
  const Currency early = ComputeCurrency(days, {2026, 6, 1});
  EXPECT_EQ(early.approaches, 11);  // on 1 June the window reaches back to 1 December 2025: 31 May counts
  EXPECT_TRUE(early.ApproachesMet());
  EXPECT_EQ(IsoDate(early.approaches_since), "2025-12-01");
}

TEST(Records, TotalsBesideTheFileShowTheDrift) {
  LogTotals file;
  file.total = 8.19;
  file.solo = 8.19;
  file.day = 8.19;
  file.classes[kCessna] = 8.19;
  file.landings = 1;
  const LogTotals recomputed =
      RecomputeTotals({Day(2026, 12, 22, {"A", "B", "", "SOLO", "NO", "DAY", "8.2", "1", "", "CESSNA"})});
  const std::string table = TotalsTable(file, recomputed);
  EXPECT_NE(table.find("TOTAL TIME            8.19       8.2       .01\n"), std::string::npos) << table;
  EXPECT_NE(table.find("TOTAL LANDING            1         1         0\n"), std::string::npos) << table;
}

}  // namespace
}  // namespace skykit::logbook
