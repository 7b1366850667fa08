// F1 on the first screen of each program: that screen's help over it, and after Esc the screen as it
// was, every cell and colour, with the program still waiting where it waited.
#include <gtest/gtest.h>

#include <string>

#include "locator/find_fixture.h"
#include "locator/screen_help.h"
#include "logbook/screen_help.h"
#include "runway/screen_help.h"
#include "school/screen_help.h"
#include "setup/screen_help.h"
#include "suite/skmenu_help.h"
#include "support/help_check.h"

namespace skykit::testing {
namespace {

struct FirstScreen {
  const char* program;
  const char* help_title;  // on the help window's frame
  const char* help_line;   // a line of the help
  const char* leave;       // how the help says it is left
  const char* then;        // a key the screen still answers after the help, and what it shows then
  const char* shows;
};

// The programs that begin on a screen of their own, with the files each of them reads.
void InstallEveryProgram(Session& s) {
  InstallFind(s);
  s.InstallContent("school", "SKY");
  s.InstallProgramFiles({"SKRUNWAY.EXE", "SKFIND.EXE", "SKLOGBK.EXE", "SKSCHOOL.EXE", "SKSETUP.EXE"});
}

// Each program started on its waiting screen in a session of its own: F1 shows the help with its title,
// a line and how to leave it; after Esc every cell is as it was, and the screen still answers its keys.
// The programs with a menu bar show their help from the bar itself.
TEST(ScreenHelp, F1OnTheFirstScreenOfEachProgramShowsItsHelpAndEscReturns) {
  constexpr const char* kConsoleHelp = " Esc or F1 returns ";
  constexpr const char* kFrameHelp = "Esc returns";
  const FirstScreen screens[] = {
      {"SKMENU", " SKMENU ", "SKMENU starts the programs of SKYKIT.", kConsoleHelp, "{Enter}", "Runway Diagrams  "},
      {"SKRUNWAY", " SKRUNWAY ", "SKRUNWAY keeps the airport records", kConsoleHelp, "{Enter}", "Select Airport"},
      {"SKFIND", " SKFIND ", "S    search the airports of a STATE", kConsoleHelp, "s", "Enter 2 character STATE"},
      {"SKSCHOOL", " SKSCHOOL ", "The ground school: textbook chapters", kConsoleHelp, "{Enter}",
       "NAVIGATION PRINCIPLES"},
      {"SKSETUP", " SKSETUP ", "SKSETUP installs SKYKIT from its three", kConsoleHelp, "C", "SKYKIT INSTALLATION MENU"},
      {"SKLOGBK", " A new day ", "There is no log for this day yet.", kConsoleHelp, "Y",
       "Flight Time Cumulative Report"},
      {"SKUTIL", "[ Help ]", "SKUTIL is where you change your settings", kFrameHelp, "{Enter}", "Settings"},
      {"SKAIRDB", "[ Help: Airport Records", "SKAIRDB keeps the airport data base", kFrameHelp, "{Enter}",
       "Select Airport"},
      {"SKCALC", "[ Help: Pilot's Calculator", "pick a calculator from the menu bar", kFrameHelp, "{Enter}", "Wind"},
      {"SKPLAN", "[ Help: Flight plan", "where from, where through, where to", kFrameHelp, "{Enter}", "Plans"},
      {"SKMODES", "[ Help: Mode list", "The flight simulator's modes", kFrameHelp, "{Enter}", "Modes"},
      {"SKMEMMGR", "[ Help: PC and memory", "What this PC offers the suite", kFrameHelp, "{Enter}", "Refresh"},
  };
  for (const FirstScreen& f : screens) {
    SCOPED_TRACE(f.program);
    Session s;
    InstallEveryProgram(s);
    // SKMEMMGR shows the host's free space, which other runs change while this one waits: a fixed figure
    // keeps the screen put back comparable.
    s.machine().drives.SetFreeSpaceOverride('C', 100'000'000);
    s.Start(f.program);
    ExpectHelpThenTheScreenBack(s, {f.help_title, f.help_line, f.leave});
    s.Type(f.then);
    EXPECT_FALSE(s.ended()) << s.Screen();
    EXPECT_TRUE(Contains(s.Screen(), f.shows)) << s.Screen();
  }
}

// Every help fits its window: no line cut off at the right, none left out at the bottom.
TEST(ScreenHelp, EveryProgramsHelpFitsItsWindow) {
  const std::pair<const char*, const console::ScreenHelp*> helps[] = {
      {"SKMENU", &suite::help::kSkMenu},
      {"SKRUNWAY menu", &runway::help::kMainMenu},
      {"SKRUNWAY select", &runway::help::kSelectAirport},
      {"SKRUNWAY view or draw", &runway::help::kViewOrDraw},
      {"SKRUNWAY browse", &runway::help::kBrowse},
      {"SKRUNWAY entry", &runway::help::kRunwayEntry},
      {"SKFIND question", &locator::help::kStateOrName},
      {"SKFIND name", &locator::help::kNameSearch},
      {"SKFIND state", &locator::help::kStateSearch},
      {"SKFIND confirmation", &locator::help::kConfirmation},
      {"SKLOGBK menu", &logbook::help::kMainMenu},
      {"SKLOGBK form", &logbook::help::kEntryForm},
      {"SKLOGBK page", &logbook::help::kPageEditor},
      {"SKLOGBK calendar", &logbook::help::kCalendar},
      {"SKLOGBK wipe", &logbook::help::kWipe},
      {"SKLOGBK new day", &logbook::help::kDayLoading},
      {"SKSCHOOL menu", &school::help::kTitleMenu},
      {"SKSCHOOL chapter", &school::help::kChapter},
      {"SKSCHOOL test", &school::help::kTest},
      {"SKSCHOOL code text", &school::help::kCodeText},
      {"SKSETUP opening", &setup::help::kOpening},
      {"SKSETUP menu", &setup::help::kMenu},
      {"SKSETUP drive", &setup::help::kInstallDrive},
      {"SKSETUP source", &setup::help::kSourceDrive},
      {"SKSETUP disks", &setup::help::kDisks},
      {"SKSETUP path", &setup::help::kSimulatorPath},
      {"SKSETUP questions", &setup::help::kQuestions},
      {"SKSETUP records", &setup::help::kRecords},
      {"SKSETUP prep", &setup::help::kPrep},
  };
  for (const auto& [name, help] : helps) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(help->text.empty());
    EXPECT_EQ(help->text.back(), '\n');
    int lines = 0;
    for (std::string_view rest = help->text; !rest.empty(); ++lines) {
      const std::size_t end = rest.find('\n');
      EXPECT_LE(static_cast<int>(end), console::kMaxHelpWidth) << rest.substr(0, end);
      rest = rest.substr(end + 1);
    }
    EXPECT_LE(lines, console::kMaxHelpLines);
    EXPECT_LE(static_cast<int>(help->title.size()), console::kMaxHelpWidth);
  }
}

}  // namespace
}  // namespace skykit::testing
