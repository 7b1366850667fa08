// The Edit choice: the field editor's rules, the save dialog and adding the flight to the totals.
#include "logbook_session.h"
#include "pc/ascii.h"
#include "support/case_name.h"
#include "support/host_faults.h"

namespace skykit::testing {
namespace {

class EntryForm : public LogbookTest {
 protected:
  EntryForm() {
    WriteDayLog();
    WriteTotals(kZeroTotals);
  }
};

TEST_F(EntryForm, OpensTheKeyHintsOnTheBar) {
  s.Start("SKLOGBK", "E");
  EXPECT_EQ(
      Row(22),
      Line({{7, Cp("║")}, {12, Cp(" ↑- UP    ↓- DOWN    PgUp- FIRST LINE    PgDn- LAST LINE  ")}, {72, Cp("║")}}));
  EXPECT_EQ(
      Row(23),
      Line({{7, Cp("║")}, {8, Cp("  Cursor control keys :    ←  →  CTRL←  CTRL→  Home  End  Del   ")}, {72, Cp("║")}}));
  EXPECT_EQ(s.Attr(22, 13), 0x8E);
  // The first field is being edited: light grey on black, the cursor on its first cell.
  EXPECT_EQ(s.Text(6, 15, 26), "KSFO                      ");
  EXPECT_EQ(s.Attr(6, 15), 0x07);
  EXPECT_EQ(s.machine().video.cursor_row(0), 5);
  EXPECT_EQ(s.machine().video.cursor_col(0), 14);
  EXPECT_THAT(s.Tones(), LastToneHz(80));
}

TEST_F(EntryForm, TypingOnTheFirstCellReplacesTheWholeField) {
  // The field held 1.5. Had the key replaced only one character, it would now read 2.5.
  s.Start("SKLOGBK", "E{Down}{Down}{Down}{Down}{Down}{Down}2");
  EXPECT_EQ(s.Text(7, 65, 5), "2    ");
  s.Type("{Enter}");
  EXPECT_EQ(s.Text(7, 65, 5), "2    ");
  EXPECT_EQ(s.Attr(7, 65), 0x70);  // back in the base colours
  EXPECT_EQ(s.Attr(8, 65), 0x07);  // the next field is being edited
}

// The field's content is counted with its trailing blanks, so a field that looks nearly empty can
// be full. Each Del takes the letter under the cursor: KSFO becomes SFO, where X is still refused,
// then FO, where X goes in front.
TEST_F(EntryForm, InsertIsRefusedUntilTheFieldIsShortened) {
  s.Start("SKLOGBK", "E{Ins}X");
  EXPECT_EQ(s.Text(6, 15, 6), "KSFO  ");
  s.Type("{Del}");  // the content length of 26 becomes 25, the width: still full
  s.Type("X");
  EXPECT_EQ(s.Text(6, 15, 6), "SFO   ");
  s.Type("{Del}X");  // now it is shorter; Ins is still on
  EXPECT_EQ(s.Text(6, 15, 6), "XFO   ");
}

TEST_F(EntryForm, EscLeavesWithoutSavingAndTheMainScreenShowsThePreviousValues) {
  s.Start("SKLOGBK", "EZZZZ{Esc}");
  EXPECT_EQ(s.Text(6, 15, 6), "KSFO  ");
  EXPECT_EQ(DayLog(), kDayLog);
}

TEST_F(EntryForm, EnterThroughTheFieldsSavesWithTheOverwriteQuestion) {
  s.Start("SKLOGBK", "Eksfo{Enter}{Enter}{Enter}dual{Enter}yes{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {30, "Save this log... Y-N"}, {72, Cp("║")}}));
  EXPECT_EQ(s.Attr(22, 30), 0x8E);
  s.Type("Y");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {25, "5592.LOG exists. Overwrite Y-N"}, {72, Cp("║")}}));
  EXPECT_THAT(s.Tones(), LastToneHz(200));
  EXPECT_EQ(DayLog(), kDayLog);
  s.Type("Y");
  EXPECT_EQ(
      DayLog(),
      "\"KSFO\",\"KOAK\",\"V23\",\"DUAL\",\"YES\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {14, "Would you like to ADD this flight to the totals? Y-N"}, {72, Cp("║")}}));
  s.Type("N");
  EXPECT_EQ(Totals(), kZeroTotals);
  EXPECT_EQ(
      Row(9),
      Line({{7, Cp("║ Dual/Solo:                         Number ILS Approach:        ║")}, {20, "DUAL"}, {65, "1"}}));
}

TEST_F(EntryForm, NoToTheOverwriteQuestionLeavesTheFileAndSkipsTheTotals) {
  // Y agrees to save and N refuses to overwrite. No question about the totals follows, as the menu
  // is back at once.
  s.Start("SKLOGBK", "EZZZZ{PgDn}{Enter}YN");
  EXPECT_EQ(DayLog(), kDayLog);
  EXPECT_EQ(Totals(), kZeroTotals);
  EXPECT_EQ(Row(22).substr(14, 47), " Edit  Text  Help  Print  Wipe  Calendar  Quit ");
}

// Nothing marks a flight as already counted, so a second save of the same day doubles the sums:
// 1.5 hours become 3, 2 landings 4 and 1 approach 2.
TEST_F(EntryForm, AddingTheSameFlightTwiceAddsItTwice) {
  s.Start("SKLOGBK", "E{PgDn}{Enter}YYY");
  EXPECT_EQ(Totals(), "0,1.5,1.5,0,0,1.5,2,1\r\n1.5,0,0,0,0,0\r\n");
  s.Type("E{PgDn}{Enter}YYY");
  EXPECT_EQ(Totals(), "0,3,3,0,0,3,4,2\r\n3,0,0,0,0,0\r\n");
  EXPECT_EQ(Row(16).substr(54, 16), Cp("║Landings  4   ║"));
}

// A flight typed on the form and saved: the dual or solo typed, the aircraft typed, what the day log
// keeps of the aircraft, and LOGTOTAL after it (by dual and solo, then by aircraft class).
struct SavedFlight {
  const char* why;
  const char* dual_solo;
  const char* aircraft;
  const char* saved_aircraft;
  const char* totals;
};
void PrintTo(const SavedFlight& f, std::ostream* os) { *os << f.dual_solo << " in " << f.aircraft; }

class EntryFormSaved : public EntryForm, public ::testing::WithParamInterface<SavedFlight> {};

TEST_P(EntryFormSaved, AircraftClassAndDualRulesOnSavedFlights) {
  const SavedFlight& c = GetParam();
  s.Run("SKLOGBK", std::string("E{Down}{Down}{Down}") + c.dual_solo + "{PgDn}" + c.aircraft + "{Enter}YYY");
  EXPECT_EQ(DayLog(), "\"KSFO\",\"KOAK\",\"V23\",\"" + pc::text::Upper(c.dual_solo) +
                          "\",\"NO\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"" + std::string(c.saved_aircraft) +
                          "\"\r\n\"MAY 5, 1992\"\r\n");
  EXPECT_EQ(Totals(), c.totals);
}

INSTANTIATE_TEST_SUITE_P(
    EntryForm, EntryFormSaved,
    ::testing::Values(
        SavedFlight{"a jet star is a Lear jet", "solo", "jet star", "JET STAR",
                    "0,1.5,1.5,0,0,1.5,2,1\r\n0,1.5,0,0,0,0\r\n"},
        SavedFlight{"a Sopwith Camel cut to twelve letters", "SOLO", "SOPWITH CAMEL", "SOPWITH CAME",
                    "0,1.5,1.5,0,0,1.5,2,1\r\n0,0,0,1.5,0,0\r\n"},
        SavedFlight{"a sailplane", "SOLO", "SAILPLANE", "SAILPLANE", "0,1.5,1.5,0,0,1.5,2,1\r\n0,0,1.5,0,0,0\r\n"},
        SavedFlight{"S alone is another class", "SOLO", "S", "S", "0,1.5,1.5,0,0,1.5,2,1\r\n0,0,0,0,0,1.5\r\n"},
        SavedFlight{"DUA is no dual", "DUA", "CESSNA", "CESSNA", "0,1.5,1.5,0,0,1.5,2,1\r\n1.5,0,0,0,0,0\r\n"},
        SavedFlight{"dual in a C172, a Cessna", "dual", "c172", "C172", "1.5,0,1.5,0,0,1.5,2,1\r\n1.5,0,0,0,0,0\r\n"}),
    ByWhy());

TEST_F(EntryForm, TotalsAreKeptExactlyAndShownInTheirFiveCharacterForm) {
  WriteTotals("0,10.2,10.2,0,0,10.2,0,0\r\n10.2,0,0,0,0,0\r\n");
  s.Start("SKLOGBK", "E{Down}{Down}{Down}{Down}{Down}{Down}1.55{PgDn}{Enter}YYY");
  EXPECT_EQ(Totals(), "0,11.75,11.75,0,0,11.75,2,1\r\n11.75,0,0,0,0,0\r\n");
  EXPECT_EQ(s.Text(19, 21, 5), " 11.7");
}

TEST_F(EntryForm, LockKeyIndicatorShowsTheNewStateWithItsTone) {
  s.Start("SKLOGBK", "E");
  s.machine().keyboard.set_flags(0x40);
  s.Type("{wait 1}");
  EXPECT_EQ(Row(25).substr(72, 7), "CAP" + std::string(4, '\xDB'));
  EXPECT_THAT(s.Tones(), LastToneHz(464));
  s.machine().keyboard.set_flags(0x60);
  s.Type("{wait 1}");
  EXPECT_EQ(Row(25).substr(72, 7), "CAP\xDBNUM");
  EXPECT_THAT(s.Tones(), LastToneHz(496));
}

TEST_F(EntryForm, ADayDeclinedAtStartUpIsSavedUnderTodaysDate) {
  std::filesystem::remove(s.drive_c() / "SKY/ADV/5592.LOG");
  // The first N declines to create the day's entry. With no file on disk the overwrite question
  // does not come, so Y saves and the last N answers the totals question. Fields left alone are
  // saved with their defaults, such as SOLO and CESSNA.
  s.Start("SKLOGBK", "NEKSFO{PgDn}{Enter}YN");
  EXPECT_EQ(DayLog(), "\"KSFO\",\"\",\"\",\"SOLO\",\"NO\"\r\n\"DAY\",\"\",\"\",\"\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n");
}

TEST_F(EntryForm, CtrlLeftOnTheFirstCellAndCtrlRightAtTheEndLeaveTheField) {
  s.Start("SKLOGBK", "E{Ctrl+Left}");
  EXPECT_EQ(s.Attr(6, 15), 0x70);
  EXPECT_EQ(s.Attr(7, 15), 0x07);  // To is being edited
  s.Type("LAX{Ctrl+Right}");       // the cursor after the typed text: the end
  EXPECT_EQ(s.Attr(8, 15), 0x07);
  s.Type("{Up}{Ctrl+Right}");  // a field read from the screen: Ctrl-Right only moves
  EXPECT_EQ(s.Attr(7, 15), 0x07);
}

TEST_F(EntryForm, HoursAndMinutesCountAsSuchAndTheTypedTextIsSaved) {
  s.Start("SKLOGBK", "E{Down}{Down}{Down}{Down}{Down}{Down}1:30{PgDn}{Enter}YYY");
  EXPECT_EQ(
      DayLog(),
      "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1:30\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n");
  EXPECT_EQ(Totals(), "0,1.5,1.5,0,0,1.5,2,1\r\n1.5,0,0,0,0,0\r\n");
  EXPECT_EQ(s.Text(19, 21, 5), " 1.5 ");
}

// A negative time, an exponent, a comma or minutes past 59 would subtract, add a hundred hours or count
// one hour: leaving the field sounds the error tone and says why on the status row, and the key that
// left it goes where it always goes.
TEST_F(EntryForm, ARefusedFlightTimeSaysWhyAndTheFieldIsLeftAsAnyOther) {
  struct Case {
    const char* typed;
    const char* leave;
    const char* reason;
    int next_row, next_col;  // the field being edited afterwards
  } cases[] = {
      {"-1.25", "{Enter}", "a flight time is never negative", 8, 65},
      {"25", "{Down}", "more than 24 hours in one day", 8, 65},
      {"1:75", "{Up}", "hours and minutes are H:MM, the minutes 00 to 59 (1:30)", 6, 65},
      {"1,5", "{PgDn}", "write the hours with a point, not a comma (1.5)", 10, 57},
      {"1e2", "{PgUp}", "decimal hours (1.5) or hours and minutes (1:30), without an exponent", 6, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + c.leave);
    SessionWithSettings run;
    run.machine().clock.SetStart({1992, 5, 5}, 10 * 3600);
    run.Write("SKY/ADV/5592.LOG", kDayLog);
    run.Write("SKY/ADV/LOGTOTAL", kZeroTotals);
    run.Start("SKLOGBK", "E");
    const std::string status_before = run.Row(25);
    const int status_attr = run.Attr(25, 1);
    run.Type(std::string("{Down}{Down}{Down}{Down}{Down}{Down}") + c.typed + c.leave);
    EXPECT_THAT(run.Tones(), LastToneHz(50));
    EXPECT_EQ(run.Text(25, 1, 72),
              (std::string("FLIGHT TIME TOTAL: ") + c.reason + std::string(72, ' ')).substr(0, 72));
    EXPECT_EQ(run.Attr(25, 1), 0xF4);  // red on bright white
    EXPECT_EQ(run.Attr(7, 65), 0x70);  // left, in the base colours
    EXPECT_EQ(run.Attr(c.next_row, c.next_col), 0x07);
    EXPECT_EQ(run.Text(7, 65, 5).substr(0, std::string(c.typed).size()), c.typed);  // as typed
    // Put right, the reason goes and the flight is saved and added.
    run.Type("{PgUp}{Down}{Down}{Down}{Down}{Down}{Down}2{Enter}");
    EXPECT_EQ(run.Row(25), status_before);
    EXPECT_EQ(run.Attr(25, 1), status_attr);
    run.Type("{PgDn}{Enter}YYY");
    EXPECT_EQ(run.Read("SKY/ADV/LOGTOTAL"), "0,2,2,0,0,2,2,1\r\n2,0,0,0,0,0\r\n");
    run.Finish();
  }
}

// Up from the next field does not check FLIGHT TIME TOTAL's text: the save does, and saves nothing.
TEST_F(EntryForm, ARefusedFlightTimeIsCaughtAgainAtTheSave) {
  const std::string hand_edited =
      "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1E3\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n";
  s.Write("SKY/ADV/5592.LOG", hand_edited);
  s.Start("SKLOGBK", "E{PgDn}{Enter}");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {30, "Save this log... Y-N"}, {72, Cp("║")}}));
  s.Type("Y");
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  EXPECT_EQ(s.Text(25, 1, 48), "FLIGHT TIME TOTAL: decimal hours (1.5) or hours ");
  EXPECT_EQ(DayLog(), hand_edited);
  EXPECT_EQ(s.Attr(7, 65), 0x07);  // back on the flight time
  s.Type("1{PgDn}{Enter}YYY");
  EXPECT_EQ(DayLog(),
            "\"KSFO\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n");
  EXPECT_EQ(Totals(), "0,1,1,0,0,1,2,1\r\n1,0,0,0,0,0\r\n");
}

// The day log's format cannot carry a double quote: one typed is saved, and then shown, as an apostrophe.
TEST_F(EntryForm, ATypedDoubleQuoteShowsAsWhatIsSaved) {
  s.Start("SKLOGBK", "EK\"SFO{PgDn}{Enter}YYN");
  EXPECT_EQ(s.Text(6, 15, 5), "K'SFO");
  EXPECT_EQ(DayLog().substr(0, 8), "\"K'SFO\",");
}

// A field left with Enter returns to the base colours; after Ctrl-C it keeps 0x07 although the
// next field is already being edited.
TEST_F(EntryForm, CtrlCEndsTheFieldAtOnceInTheEditingColours) {
  s.Start("SKLOGBK", "EAB{Ctrl+C}");
  EXPECT_EQ(s.Text(6, 15, 3), "AB ");
  EXPECT_EQ(s.Attr(6, 15), 0x07);
  EXPECT_EQ(s.Attr(7, 15), 0x07);
}

class FailedWrites : public EntryForm {};

TEST_F(FailedWrites, ADayLogThatCannotBeWrittenLeavesBothFilesAsTheyWere) {
  s.machine().drives.set_host_calls(Refusing(HostCall::kWrite, "5592.LOG"));
  auto end = s.Run("SKLOGBK", "EKJFK{PgDn}{Enter}YY");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);  // through the catch-all screen
  EXPECT_EQ(DayLog(), kDayLog);
  EXPECT_EQ(Totals(), kZeroTotals);
}

TEST_F(FailedWrites, TotalsThatCannotBeWrittenStayAsTheyWere) {
  s.machine().drives.set_host_calls(Refusing(HostCall::kRename, "LOGTOTAL"));
  auto end = s.Run("SKLOGBK", "EKJFK{PgDn}{Enter}YYY");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(
      DayLog(),
      "\"KJFK\",\"KOAK\",\"V23\",\"SOLO\",\"NO\"\r\n\"DAY\",\"1.5\",\"2\",\"1\",\"CESSNA\"\r\n\"MAY 5, 1992\"\r\n");
  EXPECT_EQ(Totals(), kZeroTotals);
}

}  // namespace
}  // namespace skykit::testing
