#include "logbook/log_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "console/basic/numbers.h"

#include "support/host_faults.h"
#include "support/session.h"

namespace skykit::logbook {
namespace {

TEST(DayBaseName, JoinsMonthDayAndYearWithoutLeadingZeros) {
  struct Case {
    int month, day, year;
    const char* base;
  } cases[] = {
      {5, 5, 1992, "5592"},
      {1, 21, 1992, "12192"},
      {12, 1, 1992, "12011992"},  // the short name is 21 January's: 1 December has its full date
      {10, 10, 1999, "101099"},
      {1, 12, 2026, "11226"},
      {11, 2, 2026, "11022026"},  // the short name is 12 January's
      {5, 5, 1926, "5526"},
      {5, 5, 2026, "5526"},  // and 1926 with 2026: the folder's day logs decide (DayLogBaseName)
      {3, 4, 2005, "345"},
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
      {1e-17, " 0", 0},             // not read back from a scaled form as 0.1
      {8.2 - 8.19, " .010", 0.01},  // .00999999999999979: its shortest form is scaled, its fixed form .0100
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FiveCharacterText(c.value), c.text) << c.value;
    EXPECT_DOUBLE_EQ(FiveCharacterForm(c.value), c.held) << c.value;
  }
}

// What the 16-digit printed form did to a total: one 8.2 h flight kept as 8.19, one 0.07 h flight added
// as 7 hours (7.000000000000001D-02 cut to " 7.00"), 9.7 kept as 9.69, 64.1 as 64.
TEST(FiveCharacterForm, AFlightAddedToZeroTotalsIsKeptAsTyped) {
  struct Case {
    const char* typed;
    double held;
    const char* file_line;  // the totals file's first line afterwards (a solo day flight)
  } cases[] = {
      {"8.2", 8.2, "0,8.2,8.2,0,0,8.2,0,0\r\n"},      {".07", 0.07, "0,.07,.07,0,0,.07,0,0\r\n"},
      {"9.7", 9.7, "0,9.7,9.7,0,0,9.7,0,0\r\n"},      {"64.1", 64.1, "0,64.1,64.1,0,0,64.1,0,0\r\n"},
      {"99.9", 99.9, "0,99.9,99.9,0,0,99.9,0,0\r\n"}, {"0:45", 0.75, "0,.75,.75,0,0,.75,0,0\r\n"},
      {"1:20", 1.33, "0,1.33,1.33,0,0,1.33,0,0\r\n"},  // 1.3333... in its five characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DayLog log;
    log.fields = {"A", "B", "", "SOLO", "NO", "DAY", c.typed, "", "", "CESSNA"};
    LogTotals t;
    AddFlight(t, log);
    EXPECT_EQ(t.total, c.held);
    EXPECT_EQ(t.classes[kCessna], c.held);
    const std::string bytes = FormatTotals(t);
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), c.file_line);
    // A total read back from its file is the total that was written.
    LogTotals back = ParseTotals(bytes);
    ToFiveCharacterForm(back);
    EXPECT_EQ(FormatTotals(back), bytes);
  }
}

// Every one-decimal total from 0.1 to 999.9 is kept exactly, whether it is the value itself or the sum of
// the total below it and a 0.1 hour flight (.7 + .1 is .7999999999999999 in binary), is written back in
// its own digits, and is shown as the first five characters of its decimal text (" 12.7", " 100." for
// 100.1).
TEST(FiveCharacterForm, EveryOneDecimalTotalUpTo999Point9IsKeptAndShownCut) {
  DayLog tenth;
  tenth.fields = {"A", "B", "", "SOLO", "NO", "DAY", ".1", "", "", "CESSNA"};
  int wrong = 0;
  for (int tenths = 1; tenths <= 9999; ++tenths) {
    const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    // The printed form: ".5" without a digit before the point, "3" without a fraction.
    const std::string printed = tenths % 10 == 0 ? std::to_string(tenths / 10) : tenths < 10 ? text.substr(1) : text;
    const std::string cut = (" " + printed).substr(0, 5);
    LogTotals running;
    running.total = console::Val(std::to_string((tenths - 1) / 10) + "." + std::to_string((tenths - 1) % 10));
    AddFlight(running, tenth);
    const std::string written = FormatTotals(running);
    const std::string total_written = written.substr(written.find(',', written.find(',') + 1) + 1);
    const bool kept = FiveCharacterText(console::Val(text)) == cut && FiveCharacterText(running.total) == cut &&
                      running.total == console::Val(text) &&
                      total_written.substr(0, total_written.find(',')) == printed;
    if (!kept) {
      ADD_FAILURE() << text << ": shown '" << FiveCharacterText(running.total) << "', after a flight "
                    << console::FormatShortest(running.total) << ", expected " << text << " shown as " << cut;
      if (++wrong > 5) return;
    }
  }
}

// Why the form refuses a flight time, as the status row says it.
TEST(FlightTimeProblem, EachRefusedTimeHasItsReason) {
  struct Case {
    const char* typed;
    const char* reason;  // "" for a time the logbook keeps
  } cases[] = {
      {"1.5", ""},
      {"1:30", ""},
      {"24", ""},
      {"", ""},
      {"-1.25", "a flight time is never negative"},
      {"25", "more than 24 hours in one day"},
      {"24:01", "more than 24 hours in one day"},
      {"1:75", "hours and minutes are H:MM, the minutes 00 to 59 (1:30)"},
      {"1:5", "hours and minutes are H:MM, the minutes 00 to 59 (1:30)"},
      {"1,5", "write the hours with a point, not a comma (1.5)"},
      {"1e2", "decimal hours (1.5) or hours and minutes (1:30), without an exponent"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlightTimeProblem(c.typed).value_or(""), c.reason) << c.typed;
  }
}

TEST(FlightHours, DecimalHoursOrHoursAndMinutesAndNothingElseThatLooksLikeANumber) {
  struct Case {
    const char* typed;
    std::optional<double> hours;  // nothing: refused
  } cases[] = {
      {"1.5", 1.5},
      {".75", 0.75},
      {"2", 2},
      {"", 0},
      {"   ", 0},
      {"1:30", 1.5},
      {"0:45", 0.75},
      {"10:06", 10.1},
      {"1:30 ", 1.5},
      {"+1.5", 1.5},
      {"ABC", 0},     // no number at all: no hours, as before
      {"1.5H", 1.5},  // text after the number is not read
      {"1,5", std::nullopt},
      {"1,000", std::nullopt},
      {"-1.25", std::nullopt},
      {"-0:30", std::nullopt},
      {"1E3", std::nullopt},
      {"1e3", std::nullopt},
      {"2D1", std::nullopt},
      {"1.5E-1", std::nullopt},
      {"1:5", std::nullopt},  // minutes are two digits
      {"1:60", std::nullopt},
      {"1.5:30", std::nullopt},
      {":30", std::nullopt},
      {"1:30:00", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<double> got = FlightHours(c.typed);
    ASSERT_EQ(got.has_value(), c.hours.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.hours);
    }
  }
}

// The help told the pilot "1:30 would count as 1 hour, so write 1.5" after hours and minutes had come to
// count as such: each example it now gives counts (or is refused) as it says.
TEST(FlightHours, TheHelpsFlightTimeExamplesCountAsTheHelpSays) {
  const std::string help = testing::ReadHostFile(testing::SourceDir() / "content" / "logbook" / "SKLOGBK.HLP");
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.find("would count as 1 hour"), std::string::npos);
  struct Case {
    const char* in_help;
    const char* typed;
    std::optional<double> hours;
  } cases[] = {
      {"decimal hours (1.5)", "1.5", 1.5},
      {"(1:30 counts as 1.5 hours)", "1:30", 1.5},
      {"negative time (-1.5)", "-1.5", std::nullopt},
      {"exponent (1E3)", "1E3", std::nullopt},
      {"comma (1,5)", "1,5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string said = help;
    for (std::size_t at; (at = said.find("\r\n")) != std::string::npos;) said.replace(at, 2, " ");
    EXPECT_NE(said.find(c.in_help), std::string::npos);
    EXPECT_EQ(FlightHours(c.typed), c.hours);
  }
}

TEST(HoldsDay, ADayLogIsThatDaysWhenItsDateTextNamesItOrNoDay) {
  struct Case {
    const char* held;
    const char* day;
    bool holds;
  } cases[] = {
      {"JANUARY 12, 2026", "JANUARY 12, 2026", true},
      {"JANUARY 12, 2026", "NOVEMBER 2, 2026", false},  // both are 11226
      {"MAY 5, 1926", "MAY 5, 2026", false},            // both are 5526
      {" january 12, 2026 ", "JANUARY 12, 2026", true},
      {"", "JANUARY 12, 2026", true},  // a file that names no day
  };
  for (const auto& c : cases) {
    DayLog log;
    log.date_text = c.held;
    EXPECT_EQ(HoldsDay(log, c.day), c.holds) << c.held << " / " << c.day;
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
      {"CESSNA", kCessna},         {"C172", kCessna},   {"JET STAR", kLearJet},
      {"LEAR JET", kLearJet},      {"GATES", kLearJet}, {"SAILPLANE", kSailplane},
      {"SOPWITH CAMEL", kSopwith}, {"S", kOther},       {"EXTRA 300", kExperimental},
      {"OTHER", kOther},           {"", kOther},        {"PIPER", kOther},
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
  } cases[] = {{"1.5", 1.5},  {"1:30", 1.5}, {"ABC", 0}, {"", 0},
               {".75", 0.75}, {"-1.25", 0},  // refused on the form; a hand-edited file's negative time adds nothing
               {"1E3", 0}};
  for (const auto& c : cases) {
    LogTotals t;
    AddFlight(t, Flight("SOLO", "NO", "DAY", c.typed, "CESSNA"));
    EXPECT_DOUBLE_EQ(t.total, c.hours) << c.typed;
  }
}

TEST(AddFlight, AddingTwiceAddsTwiceAndKeepsEveryHundredth) {
  LogTotals t;
  t.total = 10.2;
  DayLog log = Flight("SOLO", "NO", "DAY", "1.55", "CESSNA");
  AddFlight(t, log);
  EXPECT_EQ(t.total, 11.75);
  EXPECT_EQ(FiveCharacterText(t.total), " 11.7");  // shown in five characters
  EXPECT_EQ(t.landings, 2);
  AddFlight(t, log);
  EXPECT_EQ(t.total, 13.3);
  EXPECT_EQ(t.landings, 4);
  EXPECT_EQ(t.ils_approaches, 2);
}

// From 100 hours on the five-character form would cut the tenths at every flight: kept, the hours
// of 500 flights are their sum.
TEST(AddFlight, FiveHundredFlightsPast100HoursLoseNothing) {
  LogTotals t;
  DayLog log = Flight("SOLO", "NO", "DAY", "1.4", "CESSNA");
  for (int i = 0; i < 500; ++i) AddFlight(t, log);
  EXPECT_EQ(t.total, 700);
  EXPECT_EQ(FormatTotals(t), "0,700,700,0,0,700,1000,500\r\n700,0,0,0,0,0\r\n");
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
  for (testing::HostCall refused : testing::kEveryHostCall) {
    SCOPED_TRACE(testing::HostCallName(refused));
    session_.machine().drives.set_host_calls(testing::Refusing(refused, "5592.LOG"));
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
