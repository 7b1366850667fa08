#include <gtest/gtest.h>

#include "support/session.h"

namespace skykit::testing {
namespace {

TEST(SkMenu, ShowsTheMenuBarAndTheProgramList) {
  Session s;
  s.InstallSettings();
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_EQ(s.Row(1).substr(0, 35), " SKYKIT:  Programs  Files  Quit    ");
  EXPECT_NE(s.Screen().find("Runway Diagrams"), std::string::npos);
  EXPECT_NE(s.Screen().find("Welcome aboard, Baron!"), std::string::npos);
}

TEST(SkMenu, StartsTheChosenProgramAndBeepsWhenItsFileIsMissing) {
  Session s;
  s.InstallSettings();
  // SKRUNWAY.EXE is absent: the error tone, and the menu comes back.
  auto end = s.Run("SKMENU", "{Enter}{Enter}");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_EQ(end.program, "SKMENU");
}

TEST(SkMenu, QuitToDosEndsTheRun) {
  Session s;
  s.InstallSettings();
  auto end = s.Run("SKMENU", "{Left}{Enter}{Enter}");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
}

// What the installer's last screen ("See FILES - SETUP & UTILITIES on MAIN MENU") and the version
// warning point to: the Files title's entries start the installer, the settings module and the
// airport and aircraft records.
TEST(SkMenu, FilesTitleStartsSetupAndUtilities) {
  const std::pair<const char*, const char*> items[] = {
      {"{Enter}", "SKSETUP"},
      {"{Down}{Enter}", "SKUTIL"},
      {"{Down}{Down}{Enter}", "SKAIRDB"},
      {"{Down}{Down}{Down}{Enter}", "SKACFTDB"},
  };
  for (const auto& [keys, program] : items) {
    SCOPED_TRACE(program);
    Session s;
    s.InstallSettings();
    s.InstallProgramFiles({"SKSETUP.EXE", "SKUTIL.EXE", "SKAIRDB.EXE", "SKACFTDB.EXE"});
    s.Start("SKMENU", "{Right}{Enter}");
    EXPECT_NE(s.Row(3).find("Setup & Utilities"), std::string::npos) << s.Screen();
    s.Type(keys);
    EXPECT_EQ(s.Finish().program, program);
  }
}

// The last stand-ins of this edition are programs that SKMENU's entries start.
TEST(SkMenu, EntriesStartTheCalculatorModeManagementAndTheMemoryManager) {
  const std::pair<const char*, const char*> items[] = {
      {"{Enter}{Up}{Enter}", "SKCALC"},
      {"{Enter}{Up}{Up}{Enter}", "SKPLAN"},
      {"{Right}{Enter}{Down}{Down}{Down}{Down}{Enter}", "SKMODES"},
      {"{Right}{Enter}{Up}{Enter}", "SKMEMMGR"},
  };
  for (const auto& [keys, program] : items) {
    SCOPED_TRACE(program);
    Session s;
    s.InstallSettings();
    s.InstallProgramFiles({"SKCALC.EXE", "SKPLAN.EXE", "SKMODES.EXE", "SKMEMMGR.EXE"});
    s.Start("SKMENU", keys);
    EXPECT_EQ(s.Screen().find("is not part of this edition"), std::string::npos) << s.Screen();
    EXPECT_EQ(s.Finish().program, program);
  }
}

TEST(SkMenu, ADamagedSettingsFileIsNamedAndTheMenuEnds) {
  Session s;
  s.Write("SKY/PARM.OVL", "\"C:\\SKY\\\"\r\n");
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 20, 40), "PARM.OVL cannot be read. Run SKSETUP.EXE");
}

TEST(ReadSettings, MissingFileShowsTheProgramsMessageAndEnds) {
  Session s;
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
  EXPECT_EQ(s.Text(12, 21, 38), "PARM.OVL File Missing. Run SKSETUP.EXE");
}

}  // namespace
}  // namespace skykit::testing
