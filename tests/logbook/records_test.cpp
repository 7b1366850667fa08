// The logbook as records: the peers' layouts and ours, out and back, the flights merged into day logs,
// the totals recomputed exactly.
#include "logbook/records.h"

#include <gtest/gtest.h>

#include <map>

#include "logbook/calendar_math.h"
#include "logbook/flights.h"
#include "logbook/layouts.h"
#include "logbook/log_files.h"
#include "support/case_name.h"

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
      Day(2026, 10, 2,
          {"KOAK", "KLAX",
           "V27 \x9C"
           "1",
           "DUAL", "Y", "NITE", "1:30", "3", "2", "LEAR JET"}),
      Day(2026, 12, 20, {"KLAX", "KSBA", "", "SOLO", "YES", "NIGHT", ".07", "1", "4", "SOPWITH"}),
  };
}

std::string Joined(const std::vector<std::string>& errors) {
  std::string out;
  for (const auto& e : errors) out += e + "\n";
  return out;
}

std::vector<Flight> Import(std::string_view text, DateOrder order = DateOrder::kFromFile, Layout* layout = nullptr) {
  std::vector<std::string> errors;
  auto imported = ImportFlights(text, order, &errors, layout);
  EXPECT_TRUE(imported) << Joined(errors);
  std::vector<Flight> flights;
  if (imported) {
    for (auto& f : *imported) flights.push_back(f.flight);
  }
  return flights;
}

// ForeFlight's template as its formatting notes lay it out: the first row it asks be kept, the
// Aircraft Table and the Flights Table, each a title, a row of value formats and a row of field names.
// One aircraft with the template's codes, one with the long forms its exports write.
const std::string kForeFlightHeader =
    "Date,AircraftID,From,To,Route,TimeOut,TimeOff,TimeOn,TimeIn,OnDuty,OffDuty,TotalTime,PIC,SIC,Night,Solo,"
    "CrossCountry,NVG,NVG Ops,Distance,DayTakeoffs,DayLandingsFullStop,NightTakeoffs,NightLandingsFullStop,"
    "AllLandings,ActualInstrument,SimulatedInstrument,HobbsStart,HobbsEnd,TachStart,TachEnd,Holds,Approach1,"
    "Approach2,Approach3,Approach4,Approach5,Approach6,DualGiven,DualReceived,SimulatedFlight,GroundTraining,"
    "InstructorName,InstructorComments,Person1,Person2,Person3,Person4,Person5,Person6,FlightReview,Checkride,IPC,"
    "NVG Proficiency,FAA6158,PilotComments";

// A Flights Table row with the named fields filled in and the others empty.
std::string ForeFlightRow(const std::map<std::string, std::string>& values) {
  std::string row;
  std::size_t at = 0;
  while (at <= kForeFlightHeader.size()) {
    std::size_t end = kForeFlightHeader.find(',', at);
    if (end == std::string::npos) end = kForeFlightHeader.size();
    auto it = values.find(kForeFlightHeader.substr(at, end - at));
    if (at > 0) row += ',';
    if (it != values.end()) row += it->second;
    at = end + 1;
  }
  return row + "\r\n";
}

const std::string kForeFlightExport =
    "ForeFlight Logbook Import,This row is required for importing into ForeFlight. Do not delete or modify.\r\n"
    ",,,,\r\n"
    "Aircraft Table,,,,\r\n"
    "Text,Text,Text,YYYY,Text,Text,Text,Text,Text,Text,Boolean,Boolean,Boolean,Boolean\r\n"
    "AircraftID,EquipmentType,TypeCode,Year,Make,Model,Category,Class,GearType,EngineType,Complex,"
    "HighPerformance,Pressurized,TAA\r\n"
    "N201TH,aircraft,C172,2019,Cessna,172,Airplane,ASEL,FT,Piston,,,,\r\n"
    "N3456C,aircraft,C120,1948,Cessna,120,airplane,airplane_single_engine_land,fixed_tailwheel,Piston,,,,\r\n"
    ",,,,\r\n"
    "Flights Table,,,,\r\n"
    "Date,Text,Text,Text,Text,hhmm,hhmm,hhmm,hhmm,hhmm,hhmm,Decimal,Decimal,Decimal,Decimal,Decimal,Decimal\r\n" +
    kForeFlightHeader + "\r\n" +
    ForeFlightRow({{"Date", "2026-09-12"},
                   {"AircraftID", "N201TH"},
                   {"From", "KBVU"},
                   {"To", "KVGT"},
                   {"Route", "KCDC"},
                   {"TotalTime", "1.6"},
                   {"PIC", "1.6"},
                   {"Night", "0.5"},
                   {"CrossCountry", "1.6"},
                   {"DayLandingsFullStop", "1"},
                   {"NightLandingsFullStop", "1"},
                   {"AllLandings", "4"},
                   {"ActualInstrument", "0.3"},
                   {"Holds", "1"},
                   {"Approach1", "1;ILS;12L;KVGT;"},
                   {"Approach2", "2;RNAV (GPS);30;KVGT;"},
                   {"DualReceived", "1.6"},
                   {"PilotComments", "\"Night XC, \"\"hood\"\" back\""}}) +
    ForeFlightRow({{"Date", "2026-09-12"},
                   {"AircraftID", "N3456C"},
                   {"From", "KVGT"},
                   {"To", "KHND"},
                   {"TotalTime", "0:45"},
                   {"PIC", "0:45"},
                   {"DayLandingsFullStop", "3"},
                   {"AllLandings", "3"}}) +
    ForeFlightRow({{"Date", "2026-09-20"},
                   {"AircraftID", "N201TH"},
                   {"From", "KHND"},
                   {"To", "KHND"},
                   {"TotalTime", "1.1"},
                   {"DayLandingsFullStop", "2"},
                   {"AllLandings", "5"}});

// MyFlightbook's CSV as a pilot in the US downloads it: dates month first, its own columns, in its
// own order.
const std::string kMyFlightbookExport =
    "Date,Flight ID,Model,ICAO Model,Tail Number,Category/Class,Approaches,Hold,Landings,FS Night Landings,"
    "FS Day Landings,X-Country,Night,IMC,Simulated Instrument,Dual Received,PIC,Total Flight Time,Route,Comments,"
    "Tailwheel\r\n"
    "3/14/2026,101,C-172 S,C172,N54321,ASEL,0,,2,0,2,0,0,0,0,0,1.2,1.2,KPAO KSQL,Pattern work,\r\n"
    "3/14/2026,102,C-172 S,C172,N54321,ASEL,2,Yes,1,1,0,1.5,1.3,0.4,0,0,1.5,1.5,KSQL SNS KMRY,Night XC,\r\n"
    "12/3/2026,103,Cub,J3,N88J,ASEL,0,,3,0,3,0,0,0,0,1,0,1,KPAO,Tailwheel checkout,Yes\r\n";

TEST(Records, AForeFlightExportInTheTemplatesLayoutImports) {
  Layout layout = Layout::kOwn;
  const std::vector<Flight> flights = Import(kForeFlightExport, DateOrder::kFromFile, &layout);
  EXPECT_EQ(layout, Layout::kForeFlight);
  ASSERT_EQ(flights.size(), 3u);
  const Flight& xc = flights[0];
  EXPECT_EQ(xc.date, (pc::CivilDate{2026, 9, 12}));
  EXPECT_EQ(xc.tail, "N201TH");
  EXPECT_EQ(xc.type, "C172");
  EXPECT_EQ(xc.make, "Cessna");
  EXPECT_EQ(xc.category, "Airplane");
  EXPECT_EQ(xc.aircraft_class, "ASEL");
  EXPECT_EQ(xc.gear, "FT");
  EXPECT_EQ(xc.night, 0.5);
  EXPECT_EQ(xc.landings, 4);
  EXPECT_EQ(xc.night_full_stop, 1);
  EXPECT_EQ(xc.approaches, 3);
  EXPECT_EQ(xc.ils, 1);
  EXPECT_EQ(xc.holds, 1);
  EXPECT_EQ(xc.remarks, "Night XC, \"hood\" back");
  // The long forms are the same codes.
  EXPECT_EQ(flights[1].aircraft_class, "ASEL");
  EXPECT_EQ(flights[1].category, "Airplane");
  EXPECT_EQ(flights[1].gear, "FC");
  EXPECT_EQ(flights[1].total, 0.75);
  EXPECT_EQ(SuiteClass(xc), kCessna);
}

TEST(Records, TwoFlightsOfOneDateMergeIntoOneDayLog) {
  const std::vector<DatedLog> days = DayLogsOfFlights(Import(kForeFlightExport));
  ASSERT_EQ(days.size(), 2u);
  // 1.6 h and 0:45: From of the first, To of the last, the route and the stop between in Via, DUAL
  // and NITE and YES from the first flight, the Aircraft ID counted as a CESSNA 180.
  EXPECT_EQ(FormatDayLog(days[0].log),
            "\"KBVU\",\"KHND\",\"KCDC KVGT\",\"DUAL\",\"YES\"\r\n\"NITE\",\"2.35\",\"7\",\"1\",\"C172 N201TH\"\r\n"
            "\"SEPTEMBER 12, 2026\"\r\n");
  EXPECT_EQ(FormatDayLog(days[1].log),
            "\"KHND\",\"KHND\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1.1\",\"5\",\"\",\"C172 N201TH\"\r\n"
            "\"SEPTEMBER 20, 2026\"\r\n");
}

TEST(Records, AMyFlightbookExportWithUsDatesImports) {
  Layout layout = Layout::kOwn;
  const std::vector<Flight> flights = Import(kMyFlightbookExport, DateOrder::kFromFile, &layout);
  EXPECT_EQ(layout, Layout::kMyFlightbook);
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_EQ(flights[0].date, (pc::CivilDate{2026, 3, 14}));  // 14 shows the month comes first
  EXPECT_EQ(flights[2].date, (pc::CivilDate{2026, 12, 3}));
  EXPECT_EQ(flights[1].from, "KSQL");
  EXPECT_EQ(flights[1].route, "SNS");
  EXPECT_EQ(flights[1].to, "KMRY");
  EXPECT_EQ(flights[1].holds, 1);
  EXPECT_EQ(flights[1].night_full_stop, 1);
  EXPECT_EQ(flights[2].gear, "FC");
  const std::vector<DatedLog> days = DayLogsOfFlights(flights);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(FormatDayLog(days[0].log),
            "\"KPAO\",\"KMRY\",\"KSQL SNS\",\"SOLO\",\"YES\"\r\n\"NITE\",\"2.7\",\"3\",\"2\",\"C172 N54321\"\r\n"
            "\"MARCH 14, 2026\"\r\n");
}

TEST(Records, DatesAreReadInTheOrderTheFileShowsOrIsTold) {
  const std::string header = "Date,Tail Number,Total Flight Time\r\n";
  struct Case {
    const char* rows;
    DateOrder order;
    std::optional<pc::CivilDate> first;  // nothing: refused
    const char* error;
  } cases[] = {
      {"3/4/2026,N1,1\r\n", DateOrder::kMonthFirst, pc::CivilDate{2026, 3, 4}, ""},
      {"3/4/2026,N1,1\r\n", DateOrder::kDayFirst, pc::CivilDate{2026, 4, 3}, ""},
      {"3/4/2026,N1,1\r\n25/4/2026,N1,1\r\n", DateOrder::kFromFile, pc::CivilDate{2026, 4, 3}, ""},
      {"2026-03-04,N1,1\r\n4/4/2026,N1,1\r\n", DateOrder::kFromFile, pc::CivilDate{2026, 3, 4}, ""},
      {"3/4/2026,N1,1\r\n", DateOrder::kFromFile, std::nullopt,
       "line 2, column 1 (Date): the dates can be read month first or day first; say which with --date-order mdy "
       "or dmy\n"},
      {"3/14/2026,N1,1\r\n14/3/2026,N1,1\r\n", DateOrder::kFromFile, std::nullopt,
       "line 3, column 1 (Date): the dates are written day first here and month first on line 2\n"},
      {"13/1/2026,N1,1\r\n", DateOrder::kMonthFirst, std::nullopt,
       "line 2, column 1 (Date): '13/1/2026' is not a date of 1901-2099 (YYYY-MM-DD, M/D/YYYY or D/M/YYYY)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    std::vector<std::string> errors;
    auto flights = ImportFlights(header + c.rows, c.order, &errors);
    ASSERT_EQ(flights.has_value(), c.first.has_value()) << Joined(errors);
    if (flights) {
      EXPECT_EQ(flights->front().flight.date, *c.first);
    } else {
      EXPECT_EQ(Joined(errors), c.error);
    }
  }
}

TEST(Records, LogTenProsTabSeparatedExportImports) {
  Layout layout = Layout::kOwn;
  const std::vector<Flight> flights = Import(
      "flight_flightDate\tflight_selectedAircraftID\tflight_from\tflight_to\tflight_totalTime\tflight_night\t"
      "flight_dayLandings\tflight_nightLandings\tflight_holds\tflight_totalApproaches\tflight_remarks\r\n"
      "2026-05-02\tN12345\tKPAO\tKSJC\t1:12\t0:30\t1\t2\t1\t3\tNight currency\r\n",
      DateOrder::kFromFile, &layout);
  EXPECT_EQ(layout, Layout::kLogTen);
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].total, 1.2);
  EXPECT_EQ(flights[0].night, 0.5);
  EXPECT_EQ(flights[0].landings, 3);
  EXPECT_EQ(flights[0].night_full_stop, 2);
  EXPECT_EQ(flights[0].approaches, 3);
  EXPECT_EQ(flights[0].remarks, "Night currency");
}

// Our own days, a ForeFlight export and a MyFlightbook export, each exported in both layouts and
// imported into an empty logbook: the same flights, day logs and totals. (MyFlightbook's layout has no
// maker and knows gear only as tailwheel and retractable, so its own flights go through it.)
TEST(Records, ExportsInBothLayoutsImportBackWithNothingLost) {
  struct Case {
    const char* name;
    std::vector<Flight> flights;
    std::vector<Layout> layouts;
  } cases[] = {
      {"our own days", Import(ExportCsv(AFewDays(), Layout::kOwn)), {Layout::kForeFlight, Layout::kMyFlightbook}},
      {"ForeFlight's", Import(kForeFlightExport), {Layout::kForeFlight}},
      {"MyFlightbook's", Import(kMyFlightbookExport), {Layout::kForeFlight, Layout::kMyFlightbook}},
  };
  for (const auto& c : cases) {
    const std::vector<ExportDay> days = DaysOf(DayLogsOfFlights(c.flights), c.flights);
    for (Layout layout : c.layouts) {
      SCOPED_TRACE(std::string(c.name) + " through layout " + std::to_string(static_cast<int>(layout)));
      const std::string text = ExportDays(days, layout);
      const std::vector<Flight> back = Import(text);
      EXPECT_EQ(FormatFlightsFile(back), FormatFlightsFile(c.flights)) << text;
      const std::vector<ExportDay> days_back = DaysOf(DayLogsOfFlights(back), back);
      ASSERT_EQ(days_back.size(), days.size());
      for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(FormatDayLog(days_back[i].log), FormatDayLog(days[i].log));
      EXPECT_EQ(FormatTotals(RecomputeTotals(days_back)), FormatTotals(RecomputeTotals(days)));
    }
  }
}

TEST(Records, OurOwnDaysComeBackByteForByteFromEveryLayout) {
  const std::vector<DatedLog> days = AFewDays();
  for (Layout layout : {Layout::kOwn, Layout::kForeFlight, Layout::kMyFlightbook}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const std::string csv = ExportCsv(days, layout);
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

TEST(Records, TheHeadersAreThoseOfEachLogbooksLayout) {
  const std::vector<DatedLog> one = {AFewDays()[1]};
  EXPECT_EQ(ExportCsv(one, Layout::kOwn),
            "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
            "Aircraft ID\r\n"
            "2026-09-30,KSFO,KOAK,\"V23, V25\",SOLO,NO,DAY,1.5,2,1,CESSNA\r\n");
  const std::string ff = ExportCsv(one, Layout::kForeFlight);
  EXPECT_TRUE(ff.starts_with(
      "ForeFlight Logbook Import,This row is required for importing into ForeFlight. Do not delete or modify.\r\n"
      "\r\n"
      "Aircraft Table\r\n"
      "Text,Text,Text,YYYY,Text,Text,Text,Text,Text,Text,Boolean,Boolean,Boolean,Boolean\r\n"
      "AircraftID,EquipmentType,TypeCode,Year,Make,Model,Category,Class,GearType,EngineType,Complex,"
      "HighPerformance,Pressurized,TAA\r\n"
      "CESSNA,aircraft,,,,,Airplane,ASEL,,,,,,\r\n"
      "\r\n"
      "Flights Table\r\n"))
      << ff;
  EXPECT_NE(ff.find("\r\n" + kForeFlightHeader + "\r\n"), std::string::npos) << ff;
  const std::string mfb = ExportCsv(one, Layout::kMyFlightbook);
  EXPECT_EQ(mfb.substr(0, mfb.find('\n') + 1),
            "Date,Tail Number,Model,ICAO Model,Category/Class,Route,Total Flight Time,PIC,Solo,Night,X-Country,IMC,"
            "Simulated Instrument,Dual Received,Landings,FS Day Landings,FS Night Landings,Approaches,"
            "Approaches - ILS,Hold,Tailwheel,Retract,Comments\r\n");
}

// A file made by the other logbook itself carries no day log texts: they are made from its numbers.
TEST(Records, AnotherLogbooksOwnRowsGiveTheTextsTheFormWouldSave) {
  std::string error;
  auto ff = ImportCsv(
      "Date,AircraftID,From,To,Route,TotalTime,Night,DualReceived,CrossCountry,AllLandings,Approach1,Approach2\r\n"
      "2026-03-04,n12345,ksfo,koak,,1.2,1.2,1.2,1.2,2,1;ILS;28R;KOAK;,2;RNAV;;KOAK;\r\n",
      &error);
  ASSERT_TRUE(ff) << error;
  EXPECT_EQ(
      FormatDayLog((*ff)[0].log),
      "\"KSFO\",\"KOAK\",\"\",\"DUAL\",\"YES\"\r\n\"NITE\",\"1.2\",\"2\",\"1\",\"N12345\"\r\n\"MARCH 4, 2026\"\r\n");
  auto mfb = ImportCsv(
      "Date,Tail Number,Route,Total Flight Time,Landings,Approaches\n"
      "2026-03-05,N12345,KSFO SJC KOAK,0.8,1,\n",
      &error);
  ASSERT_TRUE(mfb) << error;
  EXPECT_EQ(
      FormatDayLog((*mfb)[0].log),
      "\"KSFO\",\"KOAK\",\"SJC\",\"SOLO\",\"NO\"\r\n\"DAY\",\"0.8\",\"1\",\"\",\"N12345\"\r\n\"MARCH 5, 2026\"\r\n");
}

// A file that is refused, and the error that names every fault of it by line and column.
struct BadInput {
  const char* why;
  std::string csv;
  const char* error;
};
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.why; }

// The columns of the logbook's own export and of ForeFlight's, for the files below.
const std::string kOwnColumns =
    "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
    "Aircraft ID\r\n";
const std::string kForeFlightColumns = "Date,AircraftID,TotalTime,AllLandings,Approach1\r\n";

class RecordsRefused : public ::testing::TestWithParam<BadInput> {};

// Every refusal names its line and column, and all of them are named at once.
TEST_P(RecordsRefused, BadInputIsRefusedWithTheLineColumnAndReason) {
  const BadInput& c = GetParam();
  std::string error;
  EXPECT_FALSE(ImportCsv(c.csv, &error));
  EXPECT_EQ(error, c.error);
}

const BadInput kBadInputs[] = {
    {"nothing", "", "no header row"},
    {"no known header", "Name,Value\r\nx,1\r\n",
     "line 1: not a header of the logbook's, ForeFlight's, MyFlightbook's or LogTen Pro's columns"},
    {"a column missing", "Date,From,To,Dual/Solo\r\n",
     "line 1: no Via column\nline 1: no X-Country column\nline 1: no Day/Nite column\n"
     "line 1: no FLIGHT TIME TOTAL column\nline 1: no Number Landings column\nline 1: no Number ILS Approach column\n"
     "line 1: no Aircraft ID column"},
    {"30 February", kOwnColumns + "2026-02-30,A,B,,,,,1,,,\r\n",
     "line 2, column 1 (Date): '2026-02-30' is not a date of 1901-2099 (YYYY-MM-DD, M/D/YYYY or D/M/YYYY)"},
    {"a year beyond", kOwnColumns + "2100-01-01,A,B,,,,,1,,,\r\n",
     "line 2, column 1 (Date): '2100-01-01' is not a date of 1901-2099 (YYYY-MM-DD, M/D/YYYY or D/M/YYYY)"},
    {"a comma", kOwnColumns + "2026-01-01,A,B,,,,,\"1,5\",,,\r\n",
     "line 2, column 8 (FLIGHT TIME TOTAL): '1,5' is refused: write the hours with a point, not a comma (1.5)"},
    {"a negative time", kOwnColumns + "2026-01-01,A,B,,,,,-1,,,\r\n",
     "line 2, column 8 (FLIGHT TIME TOTAL): '-1' is refused: a flight time is never negative"},
    {"25 hours", kOwnColumns + "2026-01-01,A,B,,,,,25,,,\r\n",
     "line 2, column 8 (FLIGHT TIME TOTAL): '25' is refused: more than 24 hours in one day"},
    {"-1 landings", kOwnColumns + "2026-01-01,A,B,,,,,1,-1,,\r\n",
     "line 2, column 9 (Number Landings): '-1' is not a whole number from 0 to 99"},
    {"a word for approaches", kOwnColumns + "2026-01-01,A,B,,,,,1,,two,\r\n",
     "line 2, column 10 (Number ILS Approach): 'two' is not a whole number from 0 to 99"},
    {"too long for the form", kOwnColumns + "2026-01-01,A,B,,SOLOS,,,1,,,\r\n",
     "line 2, column 5 (Dual/Solo): 'SOLOS' is longer than the form's 4 characters"},
    {"two faults on two lines", kOwnColumns + "2026-01-01,A,B,,,,,1e3,,,\r\n2026-01-02,A,B,,,,,1,100,,\r\n",
     "line 2, column 8 (FLIGHT TIME TOTAL): '1e3' is refused: decimal hours (1.5) or hours and minutes (1:30), "
     "without an exponent\nline 3, column 9 (Number Landings): '100' is not a whole number from 0 to 99"},
    {"text in hours", kForeFlightColumns + "2026-01-01,N1,one,,\r\n",
     "line 2, column 3 (TotalTime): 'one' is not hours from 0 to 24 (1.5 or 1:30)"},
    {"a packed approach without its count", kForeFlightColumns + "2026-01-01,N1,1,,x;ILS;;;\r\n",
     "line 2, column 5 (Approach1): 'x;ILS;;;' is not count;type;runway;airport;comments with a count from 0 to 99"},
    {"flights of more than a day", kForeFlightColumns + "2026-01-01,N1,13,,\r\n2026-01-01,N1,12,,\r\n",
     "lines 2, 3: the flights of 2026-01-01 add up to 25 hours, more than a day has"},
    {"an unknown class",
     "ForeFlight Logbook Import\r\nAircraft Table\r\nAircraftID,Class\r\nN1,ASXL\r\n"
     "Flights Table\r\nDate,AircraftID,TotalTime\r\n2026-01-01,N1,1\r\n",
     "line 4, column 2 (Class): 'ASXL' is not a class of ForeFlight's template (its code or long form)"},
    {"a quote never closed", kOwnColumns + "2026-01-01,\"A,B\r\n", "line 2: a quote is never closed"},
};

INSTANTIATE_TEST_SUITE_P(Records, RecordsRefused, ::testing::ValuesIn(kBadInputs), testing::ByWhy());

// Control bytes in a cell (an end-of-file mark and NULs, as fuzzing found; a peer's line break; a
// terminal escape) are blanks once imported: the day logs and the flights file they go into read back,
// where the end-of-file mark had cut them short.
TEST(Records, ControlBytesInACellDoNotBreakTheFilesTheyGoInto) {
  const std::string own =
      "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
      "Aircraft ID\n";
  struct Case {
    const char* what;
    std::string row;
    const char* via;  // as the day log holds it
  } cases[] = {
      {"an end-of-file mark and NULs",
       "2026-01-12,KSFO,KOAK,\"V23, V\x1a" + std::string(3, '\0') + "25\",SOLO,NO,DAY,1.5,2,1,C\n", "V23, V    25"},
      {"a line break in a quoted cell", "2026-01-12,KSFO,KOAK,\"V23\r\nV25\",SOLO,NO,DAY,1.5,2,1,C\n", "V23  V25"},
      {"a terminal escape", "2026-01-12,KSFO,KOAK,\x1b]0;x\x07V23,SOLO,NO,DAY,1.5,2,1,C\n", "]0;X V23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto days = ImportCsv(own + c.row, &error);
    ASSERT_TRUE(days) << error;
    ASSERT_EQ(days->size(), 1u);
    EXPECT_EQ(days->front().log.fields[kVia], c.via);
    EXPECT_EQ(ParseDayLog(FormatDayLog(days->front().log)).fields, days->front().log.fields);
    std::vector<std::string> errors;
    const auto flights = ImportFlights(own + c.row, DateOrder::kFromFile, &errors);
    ASSERT_TRUE(flights);
    std::vector<Flight> kept;
    for (const auto& f : *flights) kept.push_back(f.flight);
    std::string why;
    const auto back = ParseFlightsFile(FormatFlightsFile(kept), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->size(), 1u);
  }
}

TEST(Records, DatesThatShareAShortNameAreTwoDays) {
  const std::string own =
      "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,Number ILS Approach,"
      "Aircraft ID\r\n";
  std::string error;
  auto days = ImportCsv(own + "2026-01-11,A,B,,,,,1,,,\r\n2026-11-01,C,D,,,,,2,,,\r\n", &error);
  ASSERT_TRUE(days) << error;
  ASSERT_EQ(days->size(), 2u);
  EXPECT_EQ((*days)[0].log.date_text, "JANUARY 11, 2026");
  EXPECT_EQ((*days)[1].log.date_text, "NOVEMBER 1, 2026");
}

// Hours that the five-character form would cut at every flight from 100 on are summed exactly.
TEST(Records, FourHundredFlightsKeepTheirExactSum) {
  std::vector<DatedLog> days;
  for (int i = 0; i < 400; ++i) {
    const char* hours[] = {"1.3", "2.45", "0.8", "1:20"};  // 1:20 is 1.33
    days.push_back(Day(2020 + i / 336, i / 28 % 12 + 1, i % 28 + 1,
                       {"A", "B", "", "SOLO", "NO", i % 5 ? "DAY" : "NITE", hours[i % 4], "1", "", "CESSNA"}));
  }
  const LogTotals t = RecomputeTotals(days);
  EXPECT_EQ(t.total, 588);  // 100 x (1.3 + 2.45 + 0.8 + 1.33)
  EXPECT_EQ(t.classes[kCessna], 588);
  EXPECT_EQ(t.night, 117.6);
  EXPECT_EQ(t.landings, 400);
  EXPECT_EQ(FormatTotals(t).substr(0, FormatTotals(t).find('\r')), "0,588,588,0,117.6,470.4,400,0");
  EXPECT_EQ(FiveCharacterText(t.day), " 470.");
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

// A day log changed on the form stands for its day; its flights no longer do.
TEST(Records, ADayLogEditedOnTheFormIsTheTruthForItsDay) {
  const std::vector<Flight> flights = Import(kForeFlightExport);
  std::vector<DatedLog> logs = DayLogsOfFlights(flights);
  const LogTotals as_imported = RecomputeTotals(DaysOf(logs, flights));
  EXPECT_EQ(as_imported.night, 0.5);  // the flights' own night hours
  logs[1].log.fields[kFlightTime] = "2";
  const std::vector<ExportDay> days = DaysOf(logs, flights);
  ASSERT_EQ(days[1].flights.size(), 1u);
  EXPECT_TRUE(days[1].flights[0].day_log);
  EXPECT_EQ(days[0].flights.size(), 2u);
  EXPECT_EQ(RecomputeTotals(days).total, 4.35);
}

}  // namespace
}  // namespace skykit::logbook
