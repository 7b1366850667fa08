#include <gtest/gtest.h>

#include "school/school_fixture.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

using namespace school_keys;

const char* const kChalkboard[] = {
    "┌─────────────────────────────────────┐", "│aero 101      4±XC=(z*Ω)/XZ     test │",
    "│  Σ=1π                 2        thur │", "│      Σ=MC ┬─┐       X 2             │",
    "│           ┴─┘       ───      3Ω-1Ω  │", "│                       4             │",
    "├─────────────────────────────────────┤", "└─────────────────────────────────────┘",
};

// The attribute a title screen cell must have.
int TitleAttr(int row, int col) {
  if (row == 25) return 0x04;
  if (row >= 11 && row <= 15 && col >= 21 && col <= 57) return 0x0F;
  if (row >= 10 && row <= 17 && col >= 20 && col <= 58) return 0x8F;
  return 0x70;
}

TEST(SchoolShell, TitleScreenShowsTheChalkboardInItsColours) {
  SessionWithSettings s;
  auto end = s.Run("SKSCHOOL", "");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  for (int row = 10; row <= 17; ++row) {
    EXPECT_EQ(s.Row(row), std::string(19, ' ') + kChalkboard[row - 10] + std::string(22, ' ')) << "row " << row;
  }
  for (int row = 2; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(s.Attr(row, col), TitleAttr(row, col)) << "row " << row << " col " << col;
    }
  }
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_FALSE(s.machine().video.blink());
}

TEST(SchoolShell, MenuBarUsesTheSchoolsColours) {
  SessionWithSettings s;
  s.Run("SKSCHOOL", "");
  EXPECT_EQ(s.Row(1), " GROUND SCHOOL:  Textbook  Testing  Navaids  Quit" + std::string(31, ' '));
  EXPECT_EQ(s.Attr(1, 1), 0x8E);
  EXPECT_EQ(s.Attr(1, 80), 0x8E);
  EXPECT_EQ(s.Attr(1, 19), 0xE8);  // "Textbook" is highlighted
  EXPECT_EQ(s.Attr(1, 28), 0x8F);  // hot letter T of "Testing"
  EXPECT_EQ(s.Attr(1, 29), 0x8E);

  SessionWithSettings pulled;
  pulled.Run("SKSCHOOL", "{Enter}{Down}");
  EXPECT_EQ(pulled.Text(3, 18, 22), " NAVIGATION PRINCIPLES");
  EXPECT_EQ(pulled.Attr(2, 17), 0x8E);  // frame
  EXPECT_EQ(pulled.Attr(4, 20), 0xF8);  // highlighted item
  EXPECT_EQ(pulled.Attr(3, 20), 0x8F);  // another item
}

TEST(SchoolShell, WithoutTheSettingsFileOnlyTheTwoMessagesAreShown) {
  Session s;
  auto end = s.Run("SKSCHOOL", "");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Row(10), std::string(27, ' ') + "No PARM.OVL file found." + std::string(30, ' '));
  EXPECT_EQ(s.Text(11, 17, 46), "Run INSTALL or SKUTIL.EXE to create a new one.");
  EXPECT_TRUE(s.Tones().empty());
}

TEST(SchoolShell, ADamagedSettingsFileIsNamedAsTheMainMenuNamesIt) {
  // Was: "run-time error 62: Input past end" on a blank screen.
  for (const char* damaged : {"\"C:\\SKY\\\"\r\n", "\x01\x02 not settings"}) {
    Session s;
    s.Write("SKY/PARM.OVL", damaged);
    auto end = s.Run("SKSCHOOL", "");
    EXPECT_EQ(end.kind, EndKind::kExitToDos);
    EXPECT_EQ(s.Text(12, 20, 40), "PARM.OVL cannot be read. Run SKSETUP.EXE");
    EXPECT_EQ(s.Attr(12, 20), 0x0F);
    ASSERT_EQ(s.Tones().size(), 1u);
    EXPECT_EQ(s.Tones()[0].freq_hz, 100);
  }
}

TEST(SchoolShell, WrongSimulatorVersionWarnsAndCarriesOn) {
  for (const char* version : {"2", "6"}) {
    Session s;
    auto settings = Session::DefaultSettings();
    settings.sim_version = version;
    s.InstallSettings(settings);
    s.Start("SKSCHOOL");
    EXPECT_NE(s.Row(9).find("There is an incorrect Flight Simulator version"), std::string::npos) << version;
    EXPECT_EQ(s.Attr(9, 17), 0x0F);  // written in the console colours, white on black
    s.Type("x");
    EXPECT_TRUE(OnTheTitleScreen(s));
    s.Finish();
  }
  SessionWithSettings fine;
  fine.Run("SKSCHOOL", "");
  EXPECT_TRUE(fine.Tones().empty());
}

TEST(SchoolShell, QuitToDosLeavesAClearedScreen) {
  SessionWithSettings s;
  auto end = s.Run("SKSCHOOL", kQuitMenu + "{Down}{Enter}");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' '));
}

TEST(SchoolShell, MainMenuChainsOrBeepsWhenItIsMissing) {
  SessionWithSettings present;
  present.InstallProgramFiles({"SKMENU.EXE"});
  auto chained = present.Run("SKSCHOOL", kQuitMenu + "{Enter}");
  EXPECT_EQ(chained.program, "SKMENU");

  SessionWithSettings missing;
  auto end = missing.Run("SKSCHOOL", kQuitMenu + "{Enter}");
  EXPECT_EQ(end.program, "SKSCHOOL");
  ASSERT_EQ(missing.Tones().size(), 1u);
  EXPECT_EQ(missing.Tones()[0].freq_hz, 50);
  EXPECT_EQ(missing.Tones()[0].duration_ticks, 2);
  EXPECT_TRUE(OnTheTitleScreen(missing));
}

TEST(SchoolShell, EscInTheMenuBeeps) {
  SessionWithSettings s;
  s.Run("SKSCHOOL", "{Esc}");
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0].freq_hz, 50);
  EXPECT_EQ(s.Tones()[0].duration_ticks, 2);
}

}  // namespace
}  // namespace skykit::testing
