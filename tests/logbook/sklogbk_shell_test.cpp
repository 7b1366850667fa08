// Start-up, day loading, the main screen, the light-bar menu, Help, Quit and the catch-all screen.
#include "logbook_session.h"

namespace skykit::testing {
namespace {

const char* kForm[] = {
    "╔════════════════════════════════════════════════════════════════╗",
    "║ Log Date:                     PILOT:                           ║",
    "╠════════════════════════════════════════════════════════════════╣",
    "║ From:                              Day/Nite           :        ║",
    "║ To  :                              FLIGHT TIME TOTAL  :        ║",
    "║ Via :                              Number Landings    :        ║",
    "║ Dual/Solo:                         Number ILS Approach:        ║",
    "║ X-Country:                         Aircraft ID:                ║",
    "╠════════════════════════════════════════════════════════════════╣",
    "║                                                                ║",
    "╠══════════════════════╦═════════════════════════════════════════╣",
    "║ DAY       :          ║ CESSNA 180     :                        ║",
    "║ NIGHT     :          ║ GATES LEAR JET :                        ║",
    "║ X-COUNTRY :          ║ SAILPLANE      :                        ║",
    "║ DUAL      :          ║ SOPWITH        :                        ║",
    "║ SOLO      :          ║ EXPERIMENTAL   :                        ║",
    "║ Total Time:          ║ OTHER          :                        ║",
    "╚══════════════════════╩═════════════════════════════════════════╝",
};

class LogbookShell : public LogbookTest {
 protected:
  std::string Form(int row) const { return Cp(kForm[row - 3]); }
};

TEST_F(LogbookShell, MissingSettingsFileShowsItsMessageUntilAKey) {
  s.Write("SKY/PARM.OVL", "");
  std::filesystem::remove(s.drive_c() / "SKY/PARM.OVL");
  s.Start("SKLOGBK");
  EXPECT_EQ(s.Row(12), Line({{17, "The SKYKIT Pilot's Log Book can only be used "}}));
  EXPECT_EQ(s.Row(14), Line({{17, "with Series 16/17. There is no PARM.OVL file."}}));
  EXPECT_EQ(s.Attr(12, 17), 0x1F);
  s.Type("x");
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Row(12), std::string(80, ' '));
}

TEST_F(LogbookShell, StartUpCreatesTheTotalsFileAndOffersToCreateTheDay) {
  s.Start("SKLOGBK");
  EXPECT_EQ(Totals(), "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n");
  EXPECT_EQ(Row(18), Line({{25, Cp("╔═══════════════════════════╗")}}));
  EXPECT_EQ(Row(19), Line({{25, Cp("║")}, {30, "No entry in log book"}, {53, Cp("║")}}));
  EXPECT_EQ(Row(20), Line({{25, Cp("║")}, {34, "MAY 5, 1992"}, {53, Cp("║")}}));
  EXPECT_EQ(Row(22), Line({{25, Cp("║")}, {32, "Create now? Y-N"}, {53, Cp("║")}}));
  EXPECT_EQ(s.Attr(19, 30), 0x8E);
  s.Type("x");  // only Y, N and Q answer
  EXPECT_FALSE(s.Exists("SKY/ADV/5592.LOG"));
  s.Type("y");
  EXPECT_EQ(s.Read("SKY/ADV/5592.LOG"), "\"\",\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"MAY 5, 1992\"\r\n");
}

TEST_F(LogbookShell, MainScreenRowsInTheirOrder) {
  s.Start("SKLOGBK", "Y");
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Row(2), Line({{8, std::string(64, '\xD8')}}));
  EXPECT_EQ(Row(3), Line({{7, Form(3)}}));
  EXPECT_EQ(Row(4), Line({{7, Form(4)}, {19, "MAY 5, 1992"}, {46, "Baron VonFlightSim"}}));
  EXPECT_EQ(Row(6), Line({{7, Form(6)}, {65, "DAY"}}));
  EXPECT_EQ(Row(7), Line({{7, Form(7)}}));
  EXPECT_EQ(Row(9), Line({{7, Form(9)}, {20, "SOLO"}}));
  EXPECT_EQ(Row(10), Line({{7, Form(10)}, {20, "NO "}, {57, "CESSNA"}}));
  EXPECT_EQ(Row(12), Line({{7, Form(12)}, {25, "Flight Time Cumulative Report"}}));
  EXPECT_EQ(Row(14), Line({{7, Form(14)}, {21, " 0"}, {48, " 0"}}));
  EXPECT_EQ(Row(15), Line({{7, Form(15)}, {21, " 0"}, {48, " 0"}, {55, Cp("╔══════════════╗")}}));
  EXPECT_EQ(Row(16), Line({{7, Form(16)}, {21, " 0"}, {48, " 0"}, {55, Cp("║Landings  0   ║")}}));
  EXPECT_EQ(Row(17), Line({{7, Form(17)}, {21, " 0"}, {48, " 0"}, {55, Cp("║ILS Aprch 0   ║")}}));
  EXPECT_EQ(Row(18), Line({{7, Form(18)}, {21, " 0"}, {48, " 0"}, {55, Cp("╚══════════════╝")}}));
  EXPECT_EQ(Row(20), Line({{7, Form(20)}}));
  EXPECT_EQ(Row(21), Line({{7, Cp("╔════════════════════════════════════════════════════════════════╗")}}));
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {15, " Edit  Text  Help  Print  Wipe  Calendar  Quit "}, {72, Cp("║")}}));
  // Colours: the title rows, the form, the date and pilot, the totals panels, the bar and its light bar.
  EXPECT_EQ(s.Attr(1, 1), 0xF0);
  EXPECT_EQ(s.Attr(3, 7), 0x70);
  EXPECT_EQ(s.Attr(4, 19), 0x76);
  EXPECT_EQ(s.Attr(4, 46), 0x76);
  EXPECT_EQ(s.Attr(12, 25), 0x7E);
  EXPECT_EQ(s.Attr(14, 21), 0x8F);
  EXPECT_EQ(s.Attr(19, 53), 0x8F);
  EXPECT_EQ(s.Attr(16, 56), 0x8E);
  EXPECT_EQ(s.Attr(22, 15), 0x70);
  EXPECT_EQ(s.Attr(22, 20), 0x70);
  EXPECT_EQ(s.Attr(22, 21), 0x8F);
  EXPECT_EQ(s.Attr(25, 1), console::Console::MakeAttr(56, 15) & 0xFF);
}

TEST_F(LogbookShell, ALoadedDayShowsItsFieldsDefaultsAndFiveCharacterTotals) {
  s.Write("SKY/ADV/5592.LOG",
          "\"KSFO\",\"KOAK\",\"V23\",\"\",\"\"\r\n\"\",\"1.5\",\"12\",\"3\",\"\"\r\n\"MAY 5, 1992\"\r\n");
  WriteTotals("1,2,12.75,4,5,6,12,3\r\n123.45,1234.5,.125,-1.25,0,12345\r\n");
  console::SuiteSettings settings = Session::DefaultSettings();
  settings.user_name = "Alexandra Montgomery-Smithson";
  s.InstallSettings(settings);
  s.Start("SKLOGBK");
  EXPECT_EQ(Row(4), Line({{7, Form(4)}, {19, "MAY 5, 1992"}, {46, "Alexandra Montgomery-Smi"}}));
  EXPECT_EQ(Row(6), Line({{7, Form(6)}, {15, "KSFO"}, {65, "DAY"}}));
  EXPECT_EQ(Row(8), Line({{7, Form(8)}, {15, "V23"}, {65, "12"}}));
  EXPECT_EQ(Row(9), Line({{7, Form(9)}, {20, "SOLO"}, {65, "3"}}));
  EXPECT_EQ(Row(10), Line({{7, Form(10)}, {20, "NO "}, {57, "CESSNA"}}));
  EXPECT_EQ(Row(14), Line({{7, Form(14)}, {21, " 6"}, {48, " 123"}}));
  EXPECT_EQ(Row(15), Line({{7, Form(15)}, {21, " 5"}, {48, " 1234"}, {55, Cp("╔══════════════╗")}}));
  EXPECT_EQ(Row(16), Line({{7, Form(16)}, {21, " 4"}, {48, " .125"}, {55, Cp("║Landings  12  ║")}}));
  EXPECT_EQ(Row(17), Line({{7, Form(17)}, {21, " 1"}, {48, "-1.25"}, {55, Cp("║ILS Aprch 3   ║")}}));
  EXPECT_EQ(Row(19), Line({{7, Form(19)}, {21, " 12.7"}, {48, " 12345"}}));
  EXPECT_EQ(Totals(), "1,2,12.75,4,5,6,12,3\r\n123.45,1234.5,.125,-1.25,0,12345\r\n");  // only read
}

// LOGTOTAL keeps 705.9 hours; the screen and the report show the five-character form, 705.
TEST_F(LogbookShell, ExactTotalsAreShownAndPrintedInTheirFiveCharacterForm) {
  s.Write("SKY/ADV/5592.LOG", "\"KSFO\",\"KOAK\",\"\",\"\",\"\"\r\n\"\",\"1.5\",\"\",\"\",\"\"\r\n\"MAY 5, 1992\"\r\n");
  WriteTotals("0,705.9,705.9,0,0,705.9,500,0\r\n99.95,0,0,0,0,605.95\r\n");
  s.Start("SKLOGBK", "P");
  EXPECT_EQ(Row(19), Line({{7, Form(19)}, {21, " 705"}, {48, " 605"}}));
  EXPECT_EQ(Row(14), Line({{7, Form(14)}, {21, " 705"}, {48, " 99.9"}}));
  EXPECT_NE(s.Printer(1).find("TOTAL TIME....   705 \r\n"), std::string::npos);
  EXPECT_NE(s.Printer(1).find("CESSNA 180....   99.9 \r\n"), std::string::npos);
  EXPECT_EQ(Totals(), "0,705.9,705.9,0,0,705.9,500,0\r\n99.95,0,0,0,0,605.95\r\n");  // only read
}

TEST_F(LogbookShell, OverLongValuesAreCutAtTheirFieldsAndBigCountsFitTheLandingsBox) {
  // A hand-edited day log: every value longer than its field.
  s.Write("SKY/ADV/5592.LOG",
          "\"FROM A PLACE WITH A VERY LONG NAME\",\"KOAK\",\"V23\",\"SOLO PILOT\",\"NO WAY\"\r\n"
          "\"NIGHTTIME\",\"1.25000\",\"123456\",\"3\",\"CESSNA 172 SKYHAWK\"\r\n\"MAY 5, 1992\"\r\n");
  WriteTotals("0,0,0,0,0,0,12345,54321\r\n0,0,0,0,0,0\r\n");
  s.Start("SKLOGBK");
  EXPECT_EQ(Row(6), Line({{7, Form(6)}, {15, "FROM A PLACE WITH A VERY "}, {65, "NIGHT"}}));
  EXPECT_EQ(Row(7), Line({{7, Form(7)}, {15, "KOAK"}, {65, "1.250"}}));
  EXPECT_EQ(Row(8), Line({{7, Form(8)}, {15, "V23"}, {65, "12345"}}));
  EXPECT_EQ(Row(9), Line({{7, Form(9)}, {20, "SOLO"}, {65, "3"}}));
  EXPECT_EQ(Row(10), Line({{7, Form(10)}, {20, "NO WA"}, {57, "CESSNA 172 S"}}));
  EXPECT_EQ(Row(16).substr(54, 16), Cp("║Landings 12345║"));
  EXPECT_EQ(Row(17).substr(54, 16), Cp("║ILS Aprch54321║"));
  // What is saved from the screen is what the fields show, never a piece of the frame.
  s.Type("E{PgDn}{Enter}YYN");
  EXPECT_EQ(s.Read("SKY/ADV/5592.LOG"),
            "\"FROM A PLACE WITH A VERY\",\"KOAK\",\"V23\",\"SOLO\",\"NO WA\"\r\n"
            "\"NIGHT\",\"1.250\",\"12345\",\"3\",\"CESSNA 172 S\"\r\n\"MAY 5, 1992\"\r\n");
}

TEST_F(LogbookShell, DecliningTheDayKeepsTodaysDateOnTheForm) {
  s.Start("SKLOGBK", "N");
  EXPECT_FALSE(s.Exists("SKY/ADV/5592.LOG"));
  EXPECT_EQ(Row(4), Line({{7, Form(4)}, {19, "MAY 5, 1992"}, {46, "Baron VonFlightSim"}}));
}

TEST_F(LogbookShell, LightBarMovesWithWrapAndLettersChoose) {
  s.InstallContent("logbook", "SKY");
  s.Start("SKLOGBK", "Y{Left}");
  EXPECT_EQ(s.Attr(22, 15), 0x8F);
  EXPECT_EQ(s.Attr(22, 56), 0x70);  // " Quit " starts at column 56
  EXPECT_EQ(s.Attr(22, 61), 0x70);
  s.Type("{Right} ");
  EXPECT_EQ(s.Attr(22, 21), 0x70);  // Quit -> Edit -> Text by Right and Space
  EXPECT_EQ(s.Attr(22, 56), 0x8F);
  s.Type("h");  // Help, chosen by its letter
  EXPECT_NE(s.Screen().find("SKYKIT PILOT'S LOG BOOK - HELP"), std::string::npos);
  EXPECT_EQ(Row(22).substr(11, 55), "Use arrow keys, PgUp, PgDn to scroll and ESCape to EXIT");
  s.Type("{Esc}");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {15, " Edit  Text  Help  Print  Wipe  Calendar  Quit "}, {72, Cp("║")}}));
}

TEST_F(LogbookShell, HelpWithoutItsFileComesBackToTheMenu) {
  s.Start("SKLOGBK", "YH");  // the message stands for two seconds, then the screen comes back
  EXPECT_EQ(Row(4), Line({{7, Form(4)}, {19, "MAY 5, 1992"}, {46, "Baron VonFlightSim"}}));
}

TEST_F(LogbookShell, HelpShowsTheHelpFileInItsWindow) {
  s.InstallContent("logbook", "SKY");
  s.Start("SKLOGBK", "YH");
  EXPECT_EQ(s.Text(5, 5, 32), "                  SKYKIT PILOT'S");
  EXPECT_EQ(s.Attr(5, 5), 0x9F);
}

TEST_F(LogbookShell, QuitMenuContinueSkykitAndDos) {
  s.Start("SKLOGBK", "YQ");
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {28, " CONTINUE  SKYKIT  DOS "}, {72, Cp("║")}}));
  s.Type("S");  // SKMENU.EXE is missing: the main screen comes back
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {15, " Edit  Text  Help  Print  Wipe  Calendar  Quit "}, {72, Cp("║")}}));
  s.Type("Q{Enter}");  // CONTINUE
  EXPECT_EQ(Row(22), Line({{7, Cp("║")}, {15, " Edit  Text  Help  Print  Wipe  Calendar  Quit "}, {72, Cp("║")}}));
  s.Type("QD");
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Row(4), std::string(80, ' '));
}

TEST_F(LogbookShell, QuitToTheSuiteMenuStartsSkmenu) {
  s.InstallProgramFiles({"SKMENU.EXE"});
  auto end = s.Run("SKLOGBK", "YQS");
  EXPECT_EQ(end.program, "SKMENU");
}

TEST_F(LogbookShell, AnUnreadableTotalsFileEndsOnTheCatchAllScreen) {
  s.Write("SKY/ADV/5592.LOG", "\"A\",\"B\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"MAY 5, 1992\"\r\n");
  WriteTotals("1,2\r\n");
  auto end = s.Run("SKLOGBK", "n");  // any answer but Y leaves the file and ends
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(Totals(), "1,2\r\n");
}

TEST_F(LogbookShell, TheMouseMovesTheLightBarAndClickChooses) {
  s.InstallContent("logbook", "SKY");
  s.Start("SKLOGBK", "Y{mouse 22,22}");
  EXPECT_EQ(s.Attr(22, 21), 0x70);  // beyond Edit's end: Text
  EXPECT_EQ(s.Attr(22, 15), 0x8F);
  s.Type("{mouse 22,16}");
  EXPECT_EQ(s.Attr(22, 15), 0x70);  // before Text's start: Edit again
  s.Type("{mouse 22,22}{mouse 22,28}{click L}");
  EXPECT_NE(s.Screen().find("SKYKIT PILOT'S LOG BOOK - HELP"), std::string::npos);
}

TEST_F(LogbookShell, AWrongSimulatorVersionWarnsAndSkipsTheTotalsCheck) {
  console::SuiteSettings settings = Session::DefaultSettings();
  settings.sim_version = "7";
  s.InstallSettings(settings);
  s.Write("SKY/ADV/5592.LOG", "\"A\",\"B\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n\"MAY 5, 1992\"\r\n");
  s.Start("SKLOGBK");
  EXPECT_NE(s.Screen().find("There is an incorrect Flight Simulator version"), std::string::npos);
  s.Type("x");  // without a totals file the first main screen fails: the catch-all screen ends it
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().kind, EndKind::kExitToDos);
  EXPECT_FALSE(s.Exists("SKY/ADV/LOGTOTAL"));
}

}  // namespace
}  // namespace skykit::testing
