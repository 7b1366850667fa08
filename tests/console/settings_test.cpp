#include "console/settings.h"

#include <gtest/gtest.h>

#include "console/program.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "support/temp_dir.h"

namespace skykit::console {
namespace {

std::string Parm(const std::string& name, const std::string& version) {
  return "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\",\"" + name +
         "\",15,1,\"" + version + "\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n";
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : console(machine) {
    dir.Write("C/SKY/SKMENU.EXE", "");
    machine.drives.Map('C', dir.path() / "C");
    machine.drives.SetCurrentDrive('C');
    machine.drives.ChangeDir("C:\\SKY");
  }
  std::string Row(int row, int col, int len) {
    std::string out;
    for (int c = col; c < col + len; ++c) out += static_cast<char>(console.CellAt(row, c).ch);
    return pc::Cp437ToUtf8(out);
  }
  testing::TempDir dir;
  pc::Machine machine;
  Console console;
};

TEST_F(SettingsTest, TheInstallersLinesReadBackWithTheirDerivedValues) {
  std::string parm = Parm("Baron VonFlightSim", "4");
  SuiteSettings s = ParseSettings(parm);
  EXPECT_EQ(s.home_dir, "C:\\SKY\\");
  EXPECT_EQ(s.first_name, "Baron");
  EXPECT_EQ(s.version, 4);
  EXPECT_EQ(s.mode_file, "CF.FS4");
  EXPECT_EQ(s.text_color, 15);
  EXPECT_EQ(s.printer_port_number(), 1);
  EXPECT_EQ(FormatSettings(s), parm);
  EXPECT_EQ(ParseSettings(Parm("Pilot", "5")).first_name, "Pilot");
}

TEST_F(SettingsTest, DeviceSettingsFollowTheVideoCardAndPort) {
  struct Row {
    const char* card;
    const char* port;
    bool cga, ega;
    int port_number;
  } rows[] = {{"CGA", "LPT2:", true, false, 2},
              {"EGA", "LPT3:", false, true, 3},
              {"VGA", "LPT1:", false, true, 1},
              {"MDA", "COM1:", false, false, 0}};
  for (const auto& r : rows) {
    SuiteSettings s;
    s.video_card = r.card;
    s.printer_port = r.port;
    EXPECT_EQ(s.cga(), r.cga) << r.card;
    EXPECT_EQ(s.ega(), r.ega) << r.card;
    EXPECT_EQ(s.printer_port_number(), r.port_number) << r.port;
  }
}

TEST_F(SettingsTest, AFileWithFewerItemsIsARunTimeError) {
  dir.Write("C/SKY/PARM.OVL", "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\"\r\n");
  try {
    ReadSettings(console, SettingsReader::kRunway);
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code(), error_code::kInputPastEnd);
  }
}

// Numbers no integer holds, found by fuzzing PARM.OVL: a colour is BASIC's "Overflow" run-time error,
// a version is one the suite does not know.
TEST_F(SettingsTest, NumbersBeyondAnIntegerAreOverflowOrAnUnknownVersion) {
  const std::string head = "\"C:\\SKY\\\",\"A\",\"B\",\"C\",\"D\",\"Pilot\",";
  for (const char* colours : {"4E+22,1", "15,-40000", "15,1D308"}) {
    try {
      ParseSettings(head + colours + ",\"4\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n");
      FAIL() << colours;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code(), error_code::kOverflow) << colours;
    }
  }
  for (const char* version : {"2222222222", "-9E+30", "1D400"}) {
    SuiteSettings s = ParseSettings(Parm("Pilot", version));
    EXPECT_EQ(s.version, 0) << version;
    EXPECT_EQ(s.mode_file, "") << version;
  }
}

TEST_F(SettingsTest, VersionFourIsSilentAndClearsTheLockKeys) {
  dir.Write("C/SKY/PARM.OVL", Parm("Baron VonFlightSim", "4"));
  machine.keyboard.set_flags(0xF0);
  auto start = ReadSettings(console, SettingsReader::kRunway);
  ASSERT_TRUE(start.has_value());
  EXPECT_TRUE(start->mouse);
  EXPECT_TRUE(machine.speaker.log().empty());
  EXPECT_EQ(machine.keyboard.flags() & 0xF0, 0);
}

TEST_F(SettingsTest, AWrongVersionShowsTheWarningWindowAndCarriesOn) {
  for (const char* version : {"6", ""}) {
    dir.Write("C/SKY/PARM.OVL", Parm("Baron VonFlightSim", version));
    machine.speaker.ClearLog();
    machine.keyboard.Push(pc::keys::ForChar('x'));
    auto start = ReadSettings(console, SettingsReader::kRunway, Console::MakeAttr(0, 7));
    ASSERT_TRUE(start.has_value()) << version;
    EXPECT_EQ(start->settings.mode_file, "");
    EXPECT_EQ(Row(9, 16, 47), "There is an incorrect Flight Simulator version ");
    EXPECT_EQ(Row(10, 16, 47), "in your PARM.OVL file. SKYKIT will fail.       ");
    EXPECT_EQ(Row(12, 16, 47), "Press Any Key and use SETUP & UTILITIES to fix.");
    EXPECT_EQ(Row(7, 9, 15), "\u2554[ Warning! ]\u2550\u2550");
    EXPECT_EQ(Row(13, 9, 1), "\u255a");
    EXPECT_EQ(Row(13, 71, 1), "\u255d");
    EXPECT_EQ(console.CellAt(10, 9).ch, 186);
    EXPECT_EQ(console.CellAt(10, 71).ch, 186);
    ASSERT_EQ(machine.speaker.log().size(), 2u);
    EXPECT_EQ(machine.speaker.log()[0].freq_hz, 100);
    EXPECT_EQ(machine.speaker.log()[0].duration_ticks, 3);
    EXPECT_EQ(machine.speaker.log()[1].freq_hz, 50);
    EXPECT_EQ(machine.speaker.log()[1].duration_ticks, 2);
  }
}

TEST_F(SettingsTest, TheWarningWindowTakesTheUsersColoursAndEachProgramsMessageColours) {
  const std::string parm =
      "\"C:\\SKY\\\",\"A\",\"B\",\"C\",\"D\",\"Pilot\",14,4,\"2\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n";
  dir.Write("C/SKY/PARM.OVL", parm);
  const int runway_message = Console::MakeAttr(0, 7);
  const int console_colours = Console::MakeAttr(11, 2);
  struct Case {
    SettingsReader reader;
    bool warns;
    int message_attr;
  } cases[] = {{SettingsReader::kRunway, true, runway_message},
               {SettingsReader::kSchool, true, console_colours},
               {SettingsReader::kLogbook, true, console_colours},
               {SettingsReader::kFind, false, 0}};
  for (const auto& r : cases) {
    const int reader = static_cast<int>(r.reader);
    for (int row = 1; row <= 25; ++row) console.PrintAt(std::string(80, ' '), row, 1, 0x07);
    console.Color(11, 2);
    machine.speaker.ClearLog();
    machine.keyboard.Push(pc::keys::ForChar(' '));
    auto start = ReadSettings(console, r.reader, runway_message);
    ASSERT_TRUE(start.has_value());
    if (!r.warns) {
      EXPECT_TRUE(machine.speaker.log().empty()) << reader;
      EXPECT_EQ(Row(9, 16, 6), "      ") << reader;
      EXPECT_TRUE(start->mouse);
      continue;
    }
    EXPECT_FALSE(machine.keyboard.Peek().has_value()) << reader;  // the key was taken
    EXPECT_EQ(console.CellAt(9, 16).attr, r.message_attr) << reader;
    EXPECT_EQ(console.CellAt(12, 62).attr, r.message_attr) << reader;
    // Frame in the user's background colour on light grey, the title text in the user's text colour.
    EXPECT_EQ(console.CellAt(7, 9).attr, Console::MakeAttr(4, 7)) << reader;
    EXPECT_EQ(console.CellAt(7, 10).attr, Console::MakeAttr(4, 7)) << reader;  // "[" keeps the frame colour
    EXPECT_EQ(console.CellAt(7, 11).attr, Console::MakeAttr(14, 7)) << reader;
    EXPECT_EQ(console.CellAt(11, 40).attr, Console::MakeAttr(4, 7)) << reader;
    // Black shadow to the left and below.
    EXPECT_EQ(console.CellAt(8, 7).attr, 0) << reader;
    EXPECT_EQ(console.CellAt(13, 8).attr, 0) << reader;
    EXPECT_EQ(console.CellAt(14, 69).attr, 0) << reader;
    EXPECT_NE(console.CellAt(14, 70).attr, 0) << reader;
    EXPECT_NE(console.CellAt(7, 8).attr, 0) << reader;
  }
}

TEST_F(SettingsTest, AMissingFileShowsEachProgramsOwnScreenAndEnds) {
  struct Line {
    int row, col;
    const char* text;
  };
  struct Case {
    SettingsReader reader;
    int screen_bg;  // background of the cleared screen
    int attr;       // of the message lines
    std::vector<Line> lines;
  } cases[] = {
      {SettingsReader::kRunway, 2, 0x0F, {{12, 21, "PARM.OVL File Missing. Run SKSETUP.EXE"}}},
      {SettingsReader::kFind,
       0,
       0x0F,
       {{12, 20, "PARM.OVL File Missing. Run SKUTIL.EXE ."},
        {14, 16, "Please, read the documentation on Disk #6 or #3"}}},
      {SettingsReader::kSchool,
       0,
       0x0F,
       {{10, 28, "No PARM.OVL file found."}, {11, 17, "Run INSTALL or SKUTIL.EXE to create a new one."}}},
  };
  for (const auto& r : cases) {
    const int reader = static_cast<int>(r.reader);
    console.Color(11, 2);  // the runway's screen is cleared in the current colours
    machine.keyboard.set_flags(0xF0);
    EXPECT_FALSE(ReadSettings(console, r.reader).has_value()) << reader;
    for (const auto& line : r.lines) {
      const int len = static_cast<int>(std::string_view(line.text).size());
      EXPECT_EQ(Row(line.row, line.col, len), line.text) << reader;
      EXPECT_EQ(Row(line.row, 1, line.col - 1), std::string(static_cast<std::size_t>(line.col - 1), ' ')) << reader;
      EXPECT_EQ(console.CellAt(line.row, line.col).attr, r.attr) << reader;
    }
    EXPECT_EQ(console.CellAt(1, 1).attr >> 4, r.screen_bg) << reader;
    EXPECT_EQ(console.CellAt(25, 80).attr >> 4, r.screen_bg) << reader;
    // Only the runway program clears the lock keys on its way out.
    EXPECT_EQ(machine.keyboard.flags() & 0xF0, r.reader == SettingsReader::kRunway ? 0 : 0xF0) << reader;
    EXPECT_TRUE(machine.speaker.log().empty());
  }

  // The logbook's message on blue goes at once: the screen is cleared again in 7 on 0.
  console.Color(11, 2);
  EXPECT_FALSE(ReadSettings(console, SettingsReader::kLogbook).has_value());
  EXPECT_EQ(console.fg(), 7);
  EXPECT_EQ(console.bg(), 0);
  for (int row : {12, 14}) EXPECT_EQ(Row(row, 1, 80), std::string(80, ' '));
  EXPECT_EQ(console.CellAt(12, 20).attr >> 4, 0);
}

TEST_F(SettingsTest, StartProgramEndsTheProgramOnlyWhenTheFileExists) {
  SuiteSettings s = ParseSettings(Parm("Baron VonFlightSim", "4"));
  EXPECT_NO_THROW(StartProgram(console, s, "SKPLAN.EXE"));
  try {
    StartProgram(console, s, "SKMENU.EXE");
    FAIL() << "no hand-over";
  } catch (const ChainRequest& c) {
    EXPECT_EQ(c.program_path, "C:\\SKY\\SKMENU.EXE");
  }
}

}  // namespace
}  // namespace skykit::console
