#include "logbook/log_files.h"

#include <gtest/gtest.h>

#include "support/host_faults.h"
#include "support/session.h"

namespace skykit::logbook {
namespace {
using testing::HostCall;
using testing::HostCallName;
using testing::kEveryHostCall;
using testing::Refusing;

TEST(DayBaseName, JoinsMonthDayAndYearWithoutLeadingZeros) {
  struct Case {
    int month, day, year;
    const char* base;
  } cases[] = {
      {5, 5, 92, "5592"},
      {1, 21, 92, "12192"},
      {12, 1, 92, "12192"},  // shares its name with 21 January
      {10, 10, 99, "101099"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayBaseName(c.month, c.day, c.year), c.base) << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST(FiveCharacterForm, KeepsTheFirstFiveCharactersOfThePrintedForm) {
  struct Case {
    double value;
    const char* text;
    double held;
  } cases[] = {
      {12.75, " 12.7", 12.7},
      // " 123.45" cut to five characters is " 123.", which reads back as 123 (the rule; the worked
      // example of 123.4 does not follow from it).
      {123.45, " 123.", 123},
      {1234.5, " 1234", 1234},
      {0.125, " .125", 0.125},
      {-1.25, "-1.25", -1.25},
      {0, " 0", 0},
      {11.75, " 11.7", 11.7},
      // From 10000 hours on the whole hours are kept rather than a digit lost.
      {12345.6, " 12345", 12345},
      {1e-17, " 0", 0},  // not read back from a scaled form as 0.1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FiveCharacterText(c.value), c.text) << c.value;
    EXPECT_DOUBLE_EQ(FiveCharacterForm(c.value), c.held) << c.value;
  }
}

TEST(DayLogFile, ThreeQuotedLinesWithCrLf) {
  DayLog log;
  log.fields = {"KSFO", "KLAX", "V23", "DUAL", "YES", "NIGHT", "1.5", "3", "1", "CESSNA"};
  log.date_text = "MAY 5, 1992";
  const std::string bytes = FormatDayLog(log);
  EXPECT_EQ(bytes,
            "\"KSFO\",\"KLAX\",\"V23\",\"DUAL\",\"YES\"\r\n"
            "\"NIGHT\",\"1.5\",\"3\",\"1\",\"CESSNA\"\r\n"
            "\"MAY 5, 1992\"\r\n");
  DayLog back = ParseDayLog(bytes);
  EXPECT_EQ(back.fields, log.fields);
  EXPECT_EQ(back.date_text, "MAY 5, 1992");  // the comma inside the quotes stays
}

TEST(DayLogFile, ANewDayHasEmptyFields) {
  DayLog log;
  log.date_text = "JULY 4, 1992";
  EXPECT_EQ(FormatDayLog(log), "\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"JULY 4, 1992\"\r\n");
}

TEST(DayLogFile, ADoubleQuoteTypedIntoAFieldIsSavedAsAnApostrophe) {
  DayLog log;
  log.fields[kVia] = "THE \"BRIDGE\"";
  log.date_text = "MAY 5, 1992";
  DayLog back = ParseDayLog(FormatDayLog(log));
  EXPECT_EQ(back.fields[kVia], "THE 'BRIDGE'");
  EXPECT_EQ(back.date_text, "MAY 5, 1992");
}

TEST(DayLogFile, AShortFileIsInputPastEnd) {
  try {
    ParseDayLog("\"A\",\"B\"\r\n");
    FAIL() << "no error";
  } catch (const console::RunTimeError& e) {
    EXPECT_EQ(e.code(), console::error_code::kInputPastEnd);
  }
}

TEST(TotalsFile, TwoLinesOfUnquotedNumbers) {
  EXPECT_EQ(FormatTotals({}), "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n");
  LogTotals t;
  t.dual = 0.5;
  t.solo = 11.7;
  t.total = 12.2;
  t.night = -1.25;
  t.landings = 12;
  t.ils_approaches = 3;
  t.classes[kSopwith] = 1234;
  const std::string bytes = FormatTotals(t);
  EXPECT_EQ(bytes, ".5,11.7,12.2,0,-1.25,0,12,3\r\n0,0,0,1234,0,0\r\n");
  LogTotals back = ParseTotals(bytes);
  EXPECT_EQ(FormatTotals(back), bytes);
}

DayLog Flight(const char* dual_solo, const char* cross, const char* day_night, const char* hours,
              const char* aircraft) {
  DayLog log;
  log.fields = {"A", "B", "", dual_solo, cross, day_night, hours, "2", "1", aircraft};
  return log;
}

TEST(AddFlight, AircraftClassByFirstLetters) {
  struct Case {
    const char* id;
    AircraftClass cls;
  } cases[] = {
      {"CESSNA", kCessna},        {"C172", kCessna},       {"JET STAR", kLearJet},   {"LEAR JET", kLearJet},
      {"GATES", kLearJet},        {"SAILPLANE", kSailplane}, {"SOPWITH CAMEL", kSopwith}, {"S", kOther},
      {"EXTRA 300", kExperimental}, {"OTHER", kOther},     {"", kOther},             {"PIPER", kOther},
  };
  for (const auto& c : cases) {
    LogTotals t;
    AddFlight(t, Flight("SOLO", "NO", "DAY", "2", c.id));
    for (int k = 0; k < kClassCount; ++k) {
      EXPECT_DOUBLE_EQ(t.classes[static_cast<std::size_t>(k)], k == c.cls ? 2.0 : 0.0) << c.id << " class " << k;
    }
  }
}

TEST(AddFlight, CategoryRules) {
  struct Case {
    const char* dual_solo;
    const char* cross;
    const char* day_night;
    double dual, solo, cross_country, night, day;
  } cases[] = {
      {"DUAL", "YES", "NIGHT", 1, 0, 1, 1, 0},
      {"DUA", "NO", "DAY", 0, 1, 0, 0, 1},  // three letters are not DUAL
      {"SOLO", "Y", "N", 0, 1, 1, 1, 0},
      {"", "", "", 0, 1, 0, 0, 1},
  };
  for (const auto& c : cases) {
    LogTotals t;
    AddFlight(t, Flight(c.dual_solo, c.cross, c.day_night, "1", "CESSNA"));
    EXPECT_DOUBLE_EQ(t.dual, c.dual) << c.dual_solo;
    EXPECT_DOUBLE_EQ(t.solo, c.solo) << c.dual_solo;
    EXPECT_DOUBLE_EQ(t.cross_country, c.cross_country) << c.cross;
    EXPECT_DOUBLE_EQ(t.night, c.night) << c.day_night;
    EXPECT_DOUBLE_EQ(t.day, c.day) << c.day_night;
    EXPECT_DOUBLE_EQ(t.total, 1);
  }
}

TEST(AddFlight, HoursAreTheLeadingNumberOfTheText) {
  struct Case {
    const char* typed;
    double hours;
  } cases[] = {{"1.5", 1.5}, {"1:30", 1}, {"ABC", 0}, {"", 0}, {".75", 0.75}};
  for (const auto& c : cases) {
    LogTotals t;
    AddFlight(t, Flight("SOLO", "NO", "DAY", c.typed, "CESSNA"));
    EXPECT_DOUBLE_EQ(t.total, c.hours) << c.typed;
  }
}

TEST(AddFlight, AddingTwiceAddsTwiceAndKeepsTheFiveCharacterForm) {
  LogTotals t;
  t.total = 10.2;
  DayLog log = Flight("SOLO", "NO", "DAY", "1.55", "CESSNA");
  AddFlight(t, log);
  EXPECT_DOUBLE_EQ(t.total, 11.7);  // 11.75 held as 11.7
  EXPECT_EQ(t.landings, 2);
  AddFlight(t, log);
  EXPECT_DOUBLE_EQ(t.total, 13.2);  // 11.7 + 1.55 = 13.25
  EXPECT_EQ(t.landings, 4);
  EXPECT_EQ(t.ils_approaches, 2);
}

TEST(AddFlight, LandingsRoundHalvesToEven) {
  LogTotals t;
  DayLog log = Flight("SOLO", "NO", "DAY", "1", "CESSNA");
  log.fields[kLandings] = "2.5";
  AddFlight(t, log);
  EXPECT_EQ(t.landings, 2);
  log.fields[kLandings] = "1.5";
  AddFlight(t, log);
  EXPECT_EQ(t.landings, 4);  // 2 + 1.5 = 3.5 -> 4
}

TEST(ScratchName, BesideTheFileWithAMarkedExtension) {
  EXPECT_EQ(ScratchName("C:\\SKY\\ADV\\5592.LOG", '$'), "C:\\SKY\\ADV\\5592.$LO");
  EXPECT_EQ(ScratchName("C:\\SKY\\ADV\\LOGTOTAL.", '~'), "C:\\SKY\\ADV\\LOGTOTAL.~");
  EXPECT_EQ(ScratchName("5592.DAT", '$'), "5592.$DA");
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  ReplaceFileTest() : console_(session_.machine()) { session_.Write("SKY/ADV/5592.LOG", "old bytes\r\n"); }
  testing::Session session_;
  console::Console console_;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFileAndLeavesNoScratchBehind) {
  ReplaceFile(console_, "C:\\SKY\\ADV\\5592.LOG", "new\r\n");
  EXPECT_EQ(session_.Read("SKY/ADV/5592.LOG"), "new\r\n");
  EXPECT_FALSE(session_.Exists("SKY/ADV/5592.$LO"));
  EXPECT_FALSE(session_.Exists("SKY/ADV/5592.~LO"));
}

TEST_F(ReplaceFileTest, AFailedWriteLeavesThePreviousFileAsItWas) {
  for (HostCall refused : kEveryHostCall) {
    SCOPED_TRACE(HostCallName(refused));
    session_.machine().drives.set_host_calls(Refusing(refused, "5592.LOG"));
    try {
      ReplaceFile(console_, "C:\\SKY\\ADV\\5592.LOG", "new\r\n");
      ADD_FAILURE() << "no error";
    } catch (const SaveFailed& e) {
      EXPECT_EQ(e.file_name(), "5592.LOG");
    }
    EXPECT_EQ(session_.Read("SKY/ADV/5592.LOG"), "old bytes\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(session_.drive_c() / "SKY/ADV"), {}), 1)
        << "a scratch file was left behind";
  }
}

TEST_F(ReplaceFileTest, RecoverFileBringsBackAFileLeftUnderItsStandbyName) {
  std::filesystem::rename(session_.drive_c() / "SKY/ADV/5592.LOG", session_.drive_c() / "SKY/ADV/5592.~LO");
  RecoverFile(console_, "C:\\SKY\\ADV\\5592.LOG");
  EXPECT_EQ(session_.Read("SKY/ADV/5592.LOG"), "old bytes\r\n");
}

}  // namespace
}  // namespace skykit::logbook
