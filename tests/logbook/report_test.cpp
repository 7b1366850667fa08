#include "logbook/report.h"

#include <gtest/gtest.h>

namespace skykit::logbook {
namespace {

const std::string kSeparator(70, '\xCD');

DayLog FixtureDay() {
  DayLog log;
  log.fields = {"KSFO", "KOAK", "V23", "SOLO", "NO", "DAY", "1.5", "2", "1", "CESSNA"};
  log.date_text = "MAY 5, 1992";
  return log;
}

LogTotals FixtureTotals() {
  LogTotals t;
  t.dual = 0.5;
  t.solo = 11.7;
  t.total = 12.2;
  t.cross_country = 3;
  t.night = 1.25;
  t.day = 10.9;
  t.landings = 12;
  t.ils_approaches = 3;
  t.classes = {10.2, 2, 0, 0, 0, 0};
  return t;
}

// The report's lines up to the page section, and from the page section's end on.
std::string Head() {
  return "\r\n" + kSeparator + "\r\nLOG ENTRY FOR MAY 5, 1992\r\nPILOT: Baron VonFlightSim\r\n" + kSeparator +
         "\r\n\r\n"
         " FROM:........  KSFO\r\n"
         " TO:..........  KOAK\r\n"
         " Via Route....  V23\r\n"
         "\r\n"
         " Acraft ID....  CESSNA\r\n"
         " DUAL/SOLO....  SOLO\r\n"
         " X-Country....  NO\r\n"
         " DAY/NITE.....  DAY\r\n"
         " FLIGHT Time..  1.5\r\n"
         " Number Land..  2\r\n"
         " ILS Aprch....  1\r\n" +
         kSeparator + "\r\n\r\n\r\n";
}

std::string Tail() {
  return "\r\n" + kSeparator + "\r\n\r\n" +
         "       Total Hours Logged\r\n"
         "\r\n"
         " DUAL TIME.....   .5 \r\n"
         " SOLO TIME.....   11.7 \r\n"
         "\r\n"
         " X-COUNTRY.....   3 \r\n"
         " NIGHT TIME....   1.25 \r\n"
         " DAY TIME......   10.9 \r\n"
         "\r\n"
         "       TOTAL TIME....   12.2 \r\n"
         "\r\n"
         " TOTAL LANDING.   12 \r\n"
         " ILS APPROACH..   3 \r\n"
         "\r\n" +
         kSeparator + "\r\n\r\n" +
         "       Aircraft Proficiency Log\r\n"
         "\r\n"
         " CESSNA 180....   10.2 \r\n"
         " LEAR JET......   2 \r\n"
         " SAILPLANE.....   0 \r\n"
         " SOPWITH.......   0 \r\n"
         " EXPERIMENTAL..   0 \r\n"
         " OTHER.........   0 \r\n"
         "\r\n" +
         kSeparator + "\r\n\x0C\r\r\n";
}

TEST(Report, PrintsOnlyThePageLinesThatHoldText) {
  std::string page(kPageBytes, '\0');
  page.replace(0, 11, "First line.");
  page.replace(17 * 70, 13, "Last line.   ");  // trailing blanks are not printed
  page.replace(5 * 70, 3, "   ");              // a line of blanks is skipped
  EXPECT_EQ(BuildReport(FixtureDay(), "Baron VonFlightSim", FixtureTotals(), page),
            Head() + "First line.\r\r\nLast line.\r\r\n" + Tail());
}

TEST(Report, AnEmptyPageFilePrintsNothingBetweenTheSeparators) {
  EXPECT_EQ(BuildReport(FixtureDay(), "Baron VonFlightSim", FixtureTotals(), ""), Head() + Tail());
}

TEST(Report, AShortPageFileLeavesTheRestBlank) {
  EXPECT_EQ(BuildReport(FixtureDay(), "Baron VonFlightSim", FixtureTotals(), "Only this"),
            Head() + "Only this\r\r\n" + Tail());
}

// The 16-digit printed form put 99.90000000000001 on paper for a total of 99.9.
TEST(Report, TotalsArePrintedInTheirShortestDigits) {
  LogTotals t;
  t.total = 99.9;
  t.dual = 8.2;
  t.night = 0.07;
  const std::string report = BuildReport(FixtureDay(), "Baron VonFlightSim", t, "");
  EXPECT_NE(report.find("       TOTAL TIME....   99.9 \r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" DUAL TIME.....   8.2 \r\n"), std::string::npos) << report;
  EXPECT_NE(report.find(" NIGHT TIME....   .07 \r\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace skykit::logbook
