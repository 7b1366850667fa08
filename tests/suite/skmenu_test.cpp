#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/session.h"

namespace skykit::testing {
namespace {

TEST(SkMenu, ShowsTheMenuBarAndTheProgramList) {
  SessionWithSettings s;
  auto end = s.Run("SKMENU", "");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_EQ(s.Row(1).substr(0, 35), " SKYKIT:  Programs  Files  Quit    ");
  EXPECT_NE(s.Screen().find("Runway Diagrams"), std::string::npos);
  EXPECT_NE(s.Screen().find("Welcome aboard, Baron!"), std::string::npos);
}

TEST(SkMenu, StartsTheChosenProgramAndBeepsWhenItsFileIsMissing) {
  SessionWithSettings s;
  // SKRUNWAY.EXE is absent: the error tone, and the menu comes back.
  auto end = s.Run("SKMENU", "{Enter}{Enter}");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_EQ(end.program, "SKMENU");
}

TEST(SkMenu, QuitToDosEndsTheRun) {
  SessionWithSettings s;
  auto end = s.Run("SKMENU", "{Left}{Enter}{Enter}");
  EXPECT_EQ(end.kind, EndKind::kExitToDos);
}

// An entry of SKMENU's menus: the keys that choose it and the program it starts.
struct Entry {
  const char* keys;
  const char* program;
};

// Each entry chosen on SKMENU, in a session of its own with the settings and every entry's program
// file, starts its program and no stand-in notice. SKMENU first waits after `opening`, showing
// `opened` on row 3 where one is given.
void ExpectEachEntryStarts(const char* opening, const char* opened, std::initializer_list<Entry> entries) {
  std::vector<std::string> files;
  for (const Entry& e : entries) files.push_back(std::string(e.program) + ".EXE");
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.program);
    SessionWithSettings s;
    s.InstallProgramFiles(files);
    s.Start("SKMENU", opening);
    if (opened != nullptr) {
      EXPECT_TRUE(Contains(s.Row(3), opened)) << s.Screen();
    }
    s.Type(e.keys);
    EXPECT_FALSE(OnScreen(s, "is not part of this edition")) << s.Screen();
    EXPECT_EQ(s.Finish().program, e.program);
  }
}

// What the installer's last screen ("See FILES - SETUP & UTILITIES on MAIN MENU") and the version
// warning point to: the Files title's entries start the installer, the settings module and the
// airport and aircraft records.
TEST(SkMenu, FilesTitleStartsSetupAndUtilities) {
  ExpectEachEntryStarts("{Right}{Enter}", "Setup & Utilities",
                        {
                            {"{Enter}", "SKSETUP"},
                            {"{Down}{Enter}", "SKUTIL"},
                            {"{Down}{Down}{Enter}", "SKAIRDB"},
                            {"{Down}{Down}{Down}{Enter}", "SKACFTDB"},
                        });
}

// The last stand-ins of this edition are programs that SKMENU's entries start.
TEST(SkMenu, EntriesStartTheCalculatorModeManagementAndTheMemoryManager) {
  ExpectEachEntryStarts("", nullptr,
                        {
                            {"{Enter}{Up}{Enter}", "SKCALC"},
                            {"{Enter}{Up}{Up}{Enter}", "SKPLAN"},
                            {"{Right}{Enter}{Down}{Down}{Down}{Down}{Enter}", "SKMODES"},
                            {"{Right}{Enter}{Up}{Enter}", "SKMEMMGR"},
                        });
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
