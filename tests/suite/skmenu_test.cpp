#include <gtest/gtest.h>

#include "support/session.h"

namespace skykit::testing {
namespace {

TEST(SkMenu, ShowsTheMenuBarAndTheProgramList) {
  Session s;
  s.InstallSettings();
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, suite::EndKind::kInputExhausted);
  EXPECT_EQ(s.Row(1).substr(0, 28), " SKYKIT:  Programs  Quit    ");
  EXPECT_NE(s.Screen().find("Runway Diagrams"), std::string::npos);
  EXPECT_NE(s.Screen().find("Welcome aboard, Baron!"), std::string::npos);
}

TEST(SkMenu, StartsTheChosenProgramAndBeepsWhenItsFileIsMissing) {
  Session s;
  s.InstallSettings();
  // SKRUNWAY.EXE is absent: the error tone, and the menu comes back.
  auto end = s.Run("SKMENU", "{Enter}{Enter}");
  EXPECT_EQ(end.kind, suite::EndKind::kInputExhausted);
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones().back().freq_hz, 1600);
  EXPECT_EQ(end.program, "SKMENU");
}

TEST(SkMenu, QuitToDosEndsTheRun) {
  Session s;
  s.InstallSettings();
  auto end = s.Run("SKMENU", "{Right}{Enter}{Enter}");
  EXPECT_EQ(end.kind, suite::EndKind::kExitToDos);
}

TEST(StandIn, SaysTheModuleIsNotPartOfThisEditionAndReturnsToTheMenu) {
  Session s;
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE"});
  s.Start("SKAIRDB");
  EXPECT_NE(s.Screen().find("SKAIRDB is not part of this edition of SKYKIT."), std::string::npos);
  s.Type("x");
  EXPECT_NE(s.Screen().find("Runway Diagrams"), std::string::npos);
  auto end = s.Finish();
  EXPECT_EQ(end.program, "SKMENU");
}

TEST(SkMenu, ADamagedSettingsFileIsNamedAndTheMenuEnds) {
  Session s;
  s.Write("SKY/PARM.OVL", "\"C:\\SKY\\\"\r\n");
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, suite::EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 20, 40), "PARM.OVL cannot be read. Run SKSETUP.EXE");
}

TEST(ReadSettings, MissingFileShowsTheProgramsMessageAndEnds) {
  Session s;
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, suite::EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 21, 38), "PARM.OVL File Missing. Run SKSETUP.EXE");
}

}  // namespace
}  // namespace skykit::testing
