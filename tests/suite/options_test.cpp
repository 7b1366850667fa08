// The options of `skykit run`: what each one takes, and the one line said when its value is missing or
// wrong (the lines README.md and `skykit --help` lead a person to).
#include "suite/options.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace skykit::suite {
namespace {

// Holds ParseRunOptions to its answers on bad and good command lines. A table of refused lines
// checks that no options come back and that the error text matches word for word; one long
// accepted line checks where the values land in RunOptions, then carries a print timeout on
// through ConfigureMachine; the last test passes a filled RunOptions as the base and checks what
// the command line does to it. The tests share no state, so a row or a test can be added without
// regard to the others.
struct Refused {
  // Goes only to the trace printed with a failure; it plays no part in the check.
  const char* reason;
  // The program's name is an ordinary argument here, with no executable name before it.
  std::vector<std::string> args;
  // Compared whole, not searched for a part, so a change of wording in the parser must be made
  // here too.
  const char* message;
};

TEST(ParseRunOptions, RefusesWithTheOptionsOwnLine) {
  // All rows but the first name a program, so that the refusal comes from the option under test
  // and not from a missing program. A row that ends on the option itself has no value left to
  // take. The dates fall into three kinds: 2024-02 lacks a part and gets the bare form; 1979-12-31
  // and 2024-13-01 have three parts but a year or month out of range; 2024-02-30 has both in
  // range, yet February 2024 ends on the 29th, so its message quotes the date.
  const Refused cases[] = {
      {"nothing named", {"--no-mouse"}, "no program named (try SKMENU)"},
      {"two programs", {"SKMENU", "SKFIND"}, "unexpected argument: SKFIND"},
      {"unknown option", {"SKMENU", "--colour"}, "unknown option: --colour"},
      {"host missing", {"SKMENU", "--host"}, "--host needs terminal, sdl or headless"},
      {"host unknown", {"SKMENU", "--host", "x11"}, "unknown host: x11"},
      {"drive missing", {"SKMENU", "--drive"}, "--drive needs LETTER=FOLDER"},
      {"drive without =", {"SKMENU", "--drive", "C:/tmp"}, "--drive needs LETTER=FOLDER"},
      {"drive not a letter", {"SKMENU", "--drive", "1=/tmp"}, "--drive needs LETTER=FOLDER"},
      {"cwd missing", {"SKMENU", "--cwd"}, "--cwd needs a DOS path"},
      {"keys missing", {"SKMENU", "--keys"}, "--keys needs a key script"},
      {"keys-file missing", {"SKMENU", "--keys-file"}, "--keys-file needs a file"},
      {"keys-file absent",
       {"SKMENU", "--keys-file", "/no/such/file"},
       "--keys-file /no/such/file is not a readable file"},
      {"screen-out missing", {"SKMENU", "--screen-out"}, "--screen-out needs a file"},
      {"screenshot missing", {"SKMENU", "--screenshot"}, "--screenshot needs a file"},
      {"sound-log missing", {"SKMENU", "--sound-log"}, "--sound-log needs a file"},
      {"wav missing", {"SKMENU", "--wav"}, "--wav needs a file"},
      {"lpt2 missing", {"SKMENU", "--lpt2"}, "--lpt2 needs a file"},
      {"lpt4 is no port", {"SKMENU", "--lpt4", "x"}, "unknown option: --lpt4 (did you mean --lpt1?)"},
      {"args missing", {"SKMENU", "--args"}, "--args needs a command line"},
      {"date missing", {"SKMENU", "--date"}, "--date needs YYYY-MM-DD"},
      {"date of two parts", {"SKMENU", "--date", "2024-02"}, "--date needs YYYY-MM-DD"},
      {"date before 1980", {"SKMENU", "--date", "1979-12-31"}, "--date needs YYYY-MM-DD between 1980 and 2099"},
      {"month 13", {"SKMENU", "--date", "2024-13-01"}, "--date needs YYYY-MM-DD between 1980 and 2099"},
      {"no 30 February", {"SKMENU", "--date", "2024-02-30"}, "--date 2024-02-30 is not a day of the calendar"},
      {"time missing", {"SKMENU", "--time"}, "--time needs HH:MM:SS"},
      {"time of two parts", {"SKMENU", "--time", "12:00"}, "--time needs HH:MM:SS"},
      {"hour 24", {"SKMENU", "--time", "24:00:00"}, "--time needs HH:MM:SS"},
      {"disks missing", {"SKMENU", "--disks"}, "--disks needs DIR1,DIR2,DIR3"},
      {"free missing", {"SKMENU", "--free"}, "--free needs LETTER=BYTES"},
      {"free without =", {"SKMENU", "--free", "C:100"}, "--free needs LETTER=BYTES"},
      {"simulator missing", {"SKMENU", "--simulator"}, "--simulator needs FLIGHTGEAR or COMMAND=PROGRAM ARGUMENTS"},
      {"simulator unknown",
       {"SKMENU", "--simulator", "X-PLANE"},
       "--simulator needs FLIGHTGEAR or COMMAND=PROGRAM ARGUMENTS"},
      {"time limit missing", {"SKMENU", "--time-limit-hours"}, "--time-limit-hours needs a number"},
      {"print timeout of nothing",
       {"SKMENU", "--print-timeout", "0"},
       "--print-timeout needs seconds (more than 0, at most 86400)"},
      {"print timeout past a day",
       {"SKMENU", "--print-timeout", "90000"},
       "--print-timeout needs seconds (more than 0, at most 86400)"},
      {"print timeout not a number",
       {"SKMENU", "--print-timeout", "10s"},
       "--print-timeout needs seconds (more than 0, at most 86400)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Fresh for each row, so that a line left by the row before cannot pass for this one's.
    std::string error;
    // EXPECT and not ASSERT, so that one wrong row does not hide the results of those after it.
    EXPECT_FALSE(ParseRunOptions(c.args, &error).has_value());
    EXPECT_EQ(error, c.message);
  }
}

TEST(ParseRunOptions, TakesEachOptionsValue) {
  // The drive letters are given in lower case on purpose, and the date is a leap day, the valid
  // neighbour of the refused 30 February. No error text is expected, so the pointer for it is
  // null.
  auto o = ParseRunOptions({"SKFIND",
                            "--host",
                            "headless",
                            "--drive",
                            "d=/tmp/d",
                            "--cwd",
                            "D:\\",
                            "--keys",
                            "{Esc}",
                            "--screen-out",
                            "s.txt",
                            "--screenshot",
                            "p.png",
                            "--sound-log",
                            "t.log",
                            "--wav",
                            "w.wav",
                            "--lpt3",
                            "|lpr -o raw",
                            "--args",
                            "INSTALL,T",
                            "--date",
                            "2024-02-29",
                            "--time",
                            "23:59:58",
                            "--disks",
                            "a,b,c",
                            "--free",
                            "c=1000",
                            "--simulator",
                            "FLIGHTGEAR",
                            "--no-mouse",
                            "--narrow-cells",
                            "--time-limit-hours",
                            "0.5",
                            "--print-timeout",
                            "2.5"},
                           nullptr);
  // ASSERT, because each line below reads through the optional.
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->program, "SKFIND");
  EXPECT_EQ(o->host, "headless");
  EXPECT_EQ(o->drives.at('D'), "/tmp/d");  // the letter upper-cased
  EXPECT_EQ(o->cwd, "D:\\");
  EXPECT_EQ(o->keys, "{Esc}");
  EXPECT_EQ(o->screen_out, "s.txt");
  EXPECT_EQ(o->screenshot, "p.png");
  EXPECT_EQ(o->sound_log, "t.log");
  EXPECT_EQ(o->wav, "w.wav");
  // The port's number is the key, and the leading bar stays in the stored value.
  EXPECT_EQ(o->lpt.at(3), "|lpr -o raw");
  EXPECT_EQ(o->args, "INSTALL,T");
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(o->date, (pc::CivilDate{2024, 2, 29}));
  // 82800 + 3540 + 58 = 86398, one second short of the day's last.
  EXPECT_EQ(o->seconds_of_day, 23 * 3600 + 59 * 60 + 58);
  EXPECT_EQ(o->disks, (std::vector<std::filesystem::path>{"a", "b", "c"}));
  // Given as c=1000 and found under the capital; at() throws on an absent key, which fails the
  // test, where [] would quietly add an entry.
  EXPECT_EQ(o->free_space.at('C'), 1000u);
  EXPECT_EQ(o->simulator, "FLIGHTGEAR");
  EXPECT_TRUE(o->no_mouse);
  EXPECT_TRUE(o->narrow_cells);
  // 0.5 here and 2.5 below have exact binary forms, so plain equality holds; a value such as 0.1
  // would need more care.
  EXPECT_EQ(o->time_limit_hours, 0.5);
  EXPECT_EQ(o->print_timeout_seconds, 2.5);
  pc::Machine machine;
  // No drive and no current directory: the machine gets its printers' limit alone.
  const auto limited = ParseRunOptions({"SKMENU", "--cwd", "", "--print-timeout", "2.5"}, nullptr);
  ASSERT_TRUE(limited.has_value());
  ASSERT_TRUE(ConfigureMachine(machine, *limited, nullptr));
  // 2.5 seconds must arrive as 2500 ms. Cutting it to whole seconds on the way would give 2000 and
  // fail here.
  EXPECT_EQ(machine.printers.command_limit(), std::chrono::milliseconds(2500));
}

// The configuration file's options come in as `base`; the command line's replace them.
TEST(ParseRunOptions, LaterOptionsReplaceTheConfigurationsAndDisksStartAfresh) {
  // Each field set here is given again on the command line below, with a different value, so a
  // value left over from the base shows.
  RunOptions base;
  base.host = "sdl";
  base.disks = {"x", "y"};
  base.drives['C'] = "/from/config";
  auto o = ParseRunOptions({"SKMENU", "--host", "terminal", "--disks", "z", "--drive", "C=/given"}, nullptr, base);
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->host, "terminal");
  // Only z: the list given replaces the base's x and y and is not added to them, which would give
  // x, y, z.
  EXPECT_EQ(o->disks, (std::vector<std::filesystem::path>{"z"}));
  // Both give the letter C, so the later folder takes the entry's place.
  EXPECT_EQ(o->drives.at('C'), "/given");
}

}  // namespace
}  // namespace skykit::suite
