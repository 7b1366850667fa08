// `skykit calc` as the host's command line runs it: the answers' lines, --help, and the bad or missing
// value named with status 2.
#include "calc/calc_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skykit::calc {
namespace {

TEST(CalcCommand, AnswersAsKeyValueLines) {
  struct Row {
    std::vector<std::string> args;
    std::string out;
  } rows[] = {
      // An E6B: 12 degrees left, heading 078, 98 kt.
      {{"wind", "--course", "90", "--tas", "100", "--wind", "360/20"}, "wca=-11.5\nheading=78.5\ngs=98.0\n"},
      {{"wind", "--course", "0", "--gs", "127.32", "--heading", "347.56", "--tas", "160"},
       "wind-from=310.0\nwind-speed=45.0\n"},
      {{"tas", "--cas", "150", "--pressure-altitude", "10000", "--oat", "-4.81"}, "tas=174.1\nmach=0.273\n"},
      {{"density-altitude", "--pressure-altitude", "6000", "--oat", "13"}, "density-altitude=7147\n"},
      {{"density-altitude", "--elevation", "1165", "--altimeter", "30.10", "--oat", "21.1"},
       "pressure-altitude=1000\ndensity-altitude=1942\n"},
      {{"crosswind", "--runway", "17", "--wind", "140/30"}, "headwind=26.0\ncrosswind=-15.0\nbetter=17\n"},
      {{"crosswind", "--runway", "9", "--runway", "13", "--wind", "140/15"},
       "headwind=9.6\ncrosswind=11.5\nbetter=13\n"},
      {{"convert", "100", "kt"}, "mph=115.08\nkm/h=185.2\n"},
      {{"convert", "10", "gal", "--to", "lb"}, "lb=60\n"},
      {{"convert", "-40", "F"}, "c=-40\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0] + " " + r.args[1]);
    const CommandResult result = CalcCommand(r.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, r.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(CalcCommand, NamesTheBadOrMissingValue) {
  struct Row {
    std::vector<std::string> args;
    std::string named;  // part of the one error line
  } rows[] = {
      {{"wind", "--course", "90", "--wind", "360/20"}, "missing --tas"},
      {{"wind", "--course", "north", "--tas", "100", "--wind", "360/20"}, "bad value for --course: 'north'"},
      {{"wind", "--course", "400", "--tas", "100", "--wind", "360/20"}, "(0 to 360 degrees)"},
      {{"wind", "--course", "90", "--tas", "100", "--wind", "36020"}, "bad value for --wind: '36020'"},
      {{"wind", "--course", "90", "--tas", "100", "--wind"}, "--wind needs a value"},
      {{"wind", "--course", "0", "--tas", "50", "--wind", "090/50"}, "no heading holds that course"},
      {{"wind", "--speed", "90"}, "unknown option: --speed"},
      {{"tas", "--cas", "150", "--oat", "10"}, "missing --pressure-altitude"},
      {{"density-altitude", "--elevation", "1165", "--oat", "20"}, "missing --altimeter"},
      {{"crosswind", "--runway", "37", "--wind", "140/30"}, "bad value for --runway: '37'"},
      {{"crosswind", "--wind", "140/30"}, "missing --runway"},
      {{"convert", "100", "furlongs"}, "unknown unit 'furlongs'"},
      {{"convert", "100", "kt", "--to", "ft"}, "bad value for --to: 'ft'"},
      {{"convert", "fast", "kt"}, "bad VALUE 'fast'"},
      {{"tas", "stray", "--cas", "150"}, "unexpected 'stray'"},
      {{"plan"}, "unknown calculator 'plan'"},
      {{}, "name a calculator"},
  };
  for (const Row& r : rows) {
    std::string shown;
    for (const auto& a : r.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const CommandResult result = CalcCommand(r.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(r.named), std::string::npos) << result.err;
  }
}

TEST(CalcCommand, HelpForEachCalculator) {
  for (const char* name : {"wind", "tas", "density-altitude", "crosswind", "convert"}) {
    SCOPED_TRACE(name);
    const CommandResult result = CalcCommand({name, "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(std::string("usage: skykit calc ") + name, 0), 0u) << result.out;
  }
  EXPECT_EQ(CalcCommand({"--help"}).status, 0);
}

}  // namespace
}  // namespace skykit::calc
