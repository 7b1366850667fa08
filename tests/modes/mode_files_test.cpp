// SKMODES' rules without a screen: what is a mode, what may be done to each file, names, keys.
#include "modes/mode_files.h"

#include <gtest/gtest.h>

#include <string>

#include "locator/startup_file.h"
#include "modes/nearest_airport.h"

namespace skykit::modes {
namespace {

// The image is NULs throughout, with the title laid over as many bytes at kTitleOffset, so its
// length stays `size` while the title fits before the end. A size below kTitleOffset would make
// replace throw. CheckModeImage therefore has to accept a mode whose other bytes are all zero.
std::string Mode(std::size_t size, std::string_view title = "A MODE") {
  std::string image(size, '\0');
  image.replace(locator::kTitleOffset, title.size(), title);
  return image;
}

TEST(ModeCheck, OnlyVersion3And4ModesWithATextTitle) {
  // The sizes 525 and 527 stand on either side of the valid 526, so a check for "at least 526"
  // would fail here. The title with NULs gives its length of 8, because a plain literal would end
  // at the first NUL and the padding would never reach the image.
  struct Row {
    const char* why;
    std::string image;
    ModeCheck check;
  } rows[] = {
      {"a version 4 mode", Mode(526), ModeCheck::kMode},
      {"a version 3 mode", Mode(518), ModeCheck::kMode},
      {"a title padded with NULs", Mode(526, std::string("SHORT\0\0\0", 8)), ModeCheck::kMode},
      {"one byte short", Mode(525), ModeCheck::kWrongSize},
      {"one byte over", Mode(527), ModeCheck::kWrongSize},
      {"empty", "", ModeCheck::kWrongSize},
      {"a control byte in the title", Mode(526, "BAD\x07TITLE"), ModeCheck::kTitleNotText},
      {"a line break in the title", Mode(526, "TWO\r\nLINES"), ModeCheck::kTitleNotText},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(CheckModeImage(r.image), r.check);
  }
  // The size is passed beside the verdict because kWrongSize does not carry it, and the text has
  // to name both.
  EXPECT_EQ(CheckText(ModeCheck::kWrongSize, 600), "600 bytes, not 518 or 526");
}

// One flag sets both the folder and in_simulator_folder, so the two cannot disagree. The size
// stays 526 whatever `check` says: a JUNK.MOD entry marked kWrongSize is refused for its verdict,
// not for its size.
ModeEntry Entry(const char* name, bool simulator, ModeCheck check = ModeCheck::kMode) {
  return ModeEntry{.dir = simulator ? "C:\\FS4\\" : "C:\\SKY\\ADV\\",
                   .name = name,
                   .in_simulator_folder = simulator,
                   .size = 526,
                   .check = check,
                   .view = {}};
}

TEST(ModeActions, WhatMayBeDoneToEachFile) {
  // This is the start-up item as CF.FS4 holds it, not a file name: MYMODE is six letters, padded
  // with two blanks to eight, then a dot. RefusalFor has to match it with "MYMODE.MOD" before it
  // can tell the start-up mode from the others.
  constexpr std::string_view kStartUp = "MYMODE  .";
  struct Row {
    const char* why;
    ModeEntry entry;
    ModeAction action;
    std::optional<std::string> refusal;
  } rows[] = {
      {"any mode may become the start-up mode", Entry("OTHER.MOD", true), ModeAction::kMakeStartUp, std::nullopt},
      {"an adventure mode too (it is copied first)", Entry("TRIP.MOD", false), ModeAction::kMakeStartUp, std::nullopt},
      {"the start-up mode is one already", Entry("MYMODE.MOD", true), ModeAction::kMakeStartUp,
       "MYMODE.MOD is the start-up mode already"},
      {"the start-up mode may be copied", Entry("MYMODE.MOD", true), ModeAction::kCopy, std::nullopt},
      {"but not renamed", Entry("MYMODE.MOD", true), ModeAction::kRename,
       "MYMODE.MOD is the start-up mode: make another one the start-up mode first"},
      {"nor deleted", Entry("MYMODE.MOD", true), ModeAction::kDelete,
       "MYMODE.MOD is the start-up mode: make another one the start-up mode first"},
      {"an adventure mode of the same name is not the start-up mode", Entry("MYMODE.MOD", false), ModeAction::kDelete,
       std::nullopt},
      {"SKFIND's LAUNCH.MOD stays", Entry("LAUNCH.MOD", true), ModeAction::kDelete,
       "SKFIND flies from LAUNCH.MOD: it stays as it is"},
      {"and keeps its name", Entry("LAUNCH.MOD", true), ModeAction::kRename,
       "SKFIND flies from LAUNCH.MOD: it stays as it is"},
      {"an adventure LAUNCH.MOD is any mode", Entry("LAUNCH.MOD", false), ModeAction::kRename, std::nullopt},
      {"a file that is not a mode is never made the start-up mode", Entry("JUNK.MOD", true, ModeCheck::kWrongSize),
       ModeAction::kMakeStartUp, "JUNK.MOD is not a mode: SKMODES leaves it as it is"},
      {"nor copied", Entry("JUNK.MOD", true, ModeCheck::kTitleNotText), ModeAction::kCopy,
       "JUNK.MOD is not a mode: SKMODES leaves it as it is"},
      {"nor renamed", Entry("JUNK.MOD", false, ModeCheck::kUnreadable), ModeAction::kRename,
       "JUNK.MOD is not a mode: SKMODES leaves it as it is"},
      {"nor deleted", Entry("JUNK.MOD", true, ModeCheck::kWrongSize), ModeAction::kDelete,
       "JUNK.MOD is not a mode: SKMODES leaves it as it is"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // No refusal is nullopt, which is not equal to an empty string, so an action that is allowed
    // must return no text at all.
    EXPECT_EQ(RefusalFor(r.action, r.entry, kStartUp), r.refusal);
  }
}

// Blanks around the name are dropped before its length counts: "  MEIGS36 " is ten characters
// typed but seven in the name, and passes. TOOLONGNAME has eleven letters and is refused rather
// than cut to eight.
TEST(ModeNames, ACopyOrRenameTakesAnEightThreeName) {
  struct Row {
    const char* typed;
    std::optional<std::string> name;
  } rows[] = {
      {"chicago", "CHICAGO.MOD"}, {"  MEIGS36 ", "MEIGS36.MOD"}, {"A_1-$", "A_1-$.MOD"},
      {"", std::nullopt},         {"TOOLONGNAME", std::nullopt}, {"A.B", std::nullopt},  // the extension is always .MOD
      {"TWO WORD", std::nullopt},                                                        // DOS names hold no blank
      {"STAR*", std::nullopt},    {"A/B", std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("'") + r.typed + "'");
    EXPECT_EQ(ModeFileName(r.typed), r.name);
  }
  // The start-up item the name gives, as SKFIND writes LAUNCH's.
  EXPECT_EQ(locator::StartUpItemFor("CHICAGO.MOD"), "CHICAGO .");
  EXPECT_EQ(locator::StartUpItemFor("LAUNCH.MOD"), locator::kLaunchStartUpItem);
}

TEST(ModeKeys, EachKeyOfTheListScreen) {
  namespace scan = console::scan;
  // The letter rows give no scan code and most of the others no character, so CommandFor must know
  // a letter by `ascii` alone and a cursor or function key by `scan` alone. Enter has both and
  // still means nothing on this screen.
  struct Row {
    console::KeyOrClick key;
    ListCommand command;
  } rows[] = {
      {{.ascii = 'S'}, ListCommand::kStartUp},       {{.ascii = 's'}, ListCommand::kStartUp},
      {{.ascii = 'c'}, ListCommand::kCopy},          {{.ascii = 'R'}, ListCommand::kRename},
      {{.ascii = 'd'}, ListCommand::kDelete},        {{.ascii = 27, .scan = scan::kEsc}, ListCommand::kMenu},
      {{.scan = scan::F(10)}, ListCommand::kMenu},   {{.scan = scan::F(1)}, ListCommand::kHelp},
      {{.scan = scan::kUp}, ListCommand::kUp},       {{.scan = scan::kDown}, ListCommand::kDown},
      {{.scan = scan::kPgUp}, ListCommand::kPageUp}, {{.scan = scan::kPgDn}, ListCommand::kPageDown},
      {{.scan = scan::kHome}, ListCommand::kHome},   {{.scan = scan::kEnd}, ListCommand::kEnd},
      {{.ascii = 'x'}, ListCommand::kNone},          {{.ascii = 13, .scan = scan::kEnter}, ListCommand::kNone},
      {{.scan = scan::F(2)}, ListCommand::kNone},
  };
  for (const Row& r : rows) {
    // to_string prints the code as a number, so a failing Esc row reads "ascii 27" instead of
    // sending a control character to the log.
    SCOPED_TRACE("ascii " + std::to_string(r.key.ascii) + " scan " + std::to_string(r.key.scan));
    EXPECT_EQ(CommandFor(r.key), r.command);
  }
}

// Worked through: the points lie 52.1388 units apart in North and 95.6932 in East, which makes
// 108.98 units in a straight line. At 256 metres each that is about 27,898 metres, and divided by
// 1852 it gives 15.06 nautical miles, inside the tolerance of 0.1.
TEST(NearestAirport, GridUnitsAreAbout256Metres) {
  // Chicago's lakefront (41.859 N 87.608 W: North 17191.0 East 16672.5 by the grid's definition) to
  // O'Hare's reference point (41.9786 N 87.9048 W: the fixture's 17243.1388 16576.8068) is 15.1 nm
  // along the great circle.
  EXPECT_NEAR(GridDistanceNm(17191.0, 16672.5, 17243.1388, 16576.8068), 15.1, 0.1);
  EXPECT_DOUBLE_EQ(GridDistanceNm(100, 100, 100, 100), 0);
}

}  // namespace
}  // namespace skykit::modes
