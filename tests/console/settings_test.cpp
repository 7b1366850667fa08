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
  } rows[] = {{"CGA", "LPT2:", true, false, 2}, {"EGA", "LPT3:", false, true, 3}, {"VGA", "LPT1:", false, true, 1},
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
