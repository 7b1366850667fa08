#include <gtest/gtest.h>

#include "school/school_fixture.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

using namespace school_keys;

// Answers: 1 B, 2 C, 3 A, 4 A, 5 has no answer line, 6 a lower-case b, 7 D, 12 B. "12!" also checks that asking for
// 1 does not stop at 12.
const char* const kQuestions =
    "Fixture questions\r\n"
    "12! Question twelve?\r\nA. x\r\nB. y\r\n#ANSWER:B\r\n@ Question 12 @\r\n"
    "1! Question one?\r\n\r\nA. one\r\nB. two\r\n#ANSWER:B\r\n@ Question 1 @\r\n"
    "2! Question two?\r\nA. a\r\nC. c\r\n#ANSWER:C\r\n@ Question 2 @\r\n"
    "3! Question three?\r\n#ANSWER:A\r\n@ Question 3 @\r\n"
    "4! Question four?\r\n#ANSWER:A\r\n@ Question 4 @\r\n"
    "5! Question five keeps the last answer\r\n@ Question 5 @\r\n"
    "6! Question six has a lower-case answer\r\n#ANSWER:b\r\n@ Question 6 @\r\n"
    "7! Question seven?\r\n#ANSWER:D\r\n@ Question 7 @\r\n";

struct Panel {
  std::string asked, correct, percent;
};

Panel ReadPanel(const Session& s) {
  auto trim = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
  return {trim(s.Text(3, 61, 15)), trim(s.Text(4, 61, 15)), trim(s.Text(5, 61, 15))};
}

TEST(QuestionTest, ScoringFollowsTheCountingRules) {
  struct Case {
    const char* what;
    std::string keys;  // after the sound question (answered "N": sound stays on)
    Panel panel;
    std::string header;  // the question on the screen at the end
  };
  const Case cases[] = {
      {"right answer to question 1", "{Enter}B", {" 1 ASKED", " 1 CORRECT", " 100%"}, "1 Question one?"},
      {"Enter asks for 2 after a typed 7", "7{Enter}DY{Enter}", {" 1 ASKED", " 1 CORRECT", " 100%"}, "2 Question two?"},
      {"07 is not 7, but counts as asked", "07{Enter}{Enter}C", {" 2 ASKED", " 1 CORRECT", " 50%"}, "2 Question two?"},
      {"wrong first try on question 1", "{Enter}A", {" 1 ASKED", " 0 CORRECT", " 0%"}, "1 Question one?"},
      {"then the right one", "{Enter}AB", {" 1 ASKED", " 1 CORRECT", " 100%"}, "1 Question one?"},
      {"question 2 wrong", "{Enter}BY{Enter}A", {" 3 ASKED", " 1 CORRECT", " 33%"}, "2 Question two?"},
      {"question 2 then right", "{Enter}BY{Enter}AC", {" 3 ASKED", " 2 CORRECT", " 66%"}, "2 Question two?"},
      {"a missing number counts as asked",
       "{Enter}BY{Enter}CY99{Enter}{Enter}A",
       {" 4 ASKED", " 3 CORRECT", " 75%"},
       "4 Question four?"},
      {"no answer line keeps the previous answer",
       "{Enter}BY5{Enter}B",
       {" 2 ASKED", " 2 CORRECT", " 100%"},
       "5 Question five keeps the last answer"},
      {"before any answer line no key is right",
       "5{Enter}A",
       {" 1 ASKED", " 0 CORRECT", " 0%"},
       "5 Question five keeps the last answer"},
      {"a lower-case answer field is never matched",
       "6{Enter}b",
       {" 1 ASKED", " 0 CORRECT", " 0%"},
       "6 Question six has a lower-case answer"},
  };
  for (const auto& c : cases) {
    BankSession s(kQuestions);
    auto end = s.Run("SKSCHOOL", kTesting + "N" + c.keys);
    EXPECT_EQ(end.kind, EndKind::kInputExhausted) << c.what;
    Panel p = ReadPanel(s);
    EXPECT_EQ(p.asked, c.panel.asked) << c.what;
    EXPECT_EQ(p.correct, c.panel.correct) << c.what;
    EXPECT_EQ(p.percent, c.panel.percent) << c.what;
    EXPECT_EQ(s.Text(13, 4, static_cast<int>(c.header.size())), c.header) << c.what;
  }
}

TEST(QuestionTest, AFileWithLfLineEndsIsReadAsOneWithCrLf) {
  // Was: every question "not available" when the file had LF line ends.
  std::string lf = kQuestions;
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  BankSession s(lf);
  s.Run("SKSCHOOL", kTesting + "N" + "2{Enter}C");
  Panel p = ReadPanel(s);
  EXPECT_EQ(p.asked, " 1 ASKED");
  EXPECT_EQ(p.correct, " 1 CORRECT");
  EXPECT_EQ(s.Text(13, 4, 15), "2 Question two?");
}

TEST(QuestionTest, ShowsTheBlockInTheQuestionWindow) {
  BankSession s(kQuestions);
  s.Run("SKSCHOOL", kTesting + "N{Enter}");
  EXPECT_NE(s.Row(11).find("[ Question 1 ]"), std::string::npos) << s.Row(11);
  EXPECT_EQ(s.Text(13, 4, 15), "1 Question one?");
  EXPECT_EQ(s.Attr(13, 4), 0x74);  // the header in red
  EXPECT_EQ(s.Text(14, 4, 10), std::string(10, ' '));
  EXPECT_EQ(s.Text(15, 4, 6), "A. one");
  EXPECT_EQ(s.Attr(15, 4), 0x70);
  EXPECT_EQ(s.Text(17, 4, 10), std::string(10, ' '));  // answer and title lines are not shown
  EXPECT_EQ(s.Text(5, 11, 15), "Enter Answer or");
  EXPECT_EQ(s.Text(7, 11, 15), "    <Q>UIT     ");
  EXPECT_EQ(s.Text(1, 29, 22), "TESTING and EVALUATION");
}

TEST(QuestionTest, PromptsAndScoreShowTheirTextsInTheirColours) {
  struct Cell {
    int row, col;
    std::string text;
    int attr;
  };
  struct Step {
    std::string keys;
    std::vector<Cell> cells;
  };
  const Step steps[] = {
      {kTesting, {{4, 9, "╔", 0x74}, {5, 13, "Turn Sound OFF", 0x70}, {6, 13, " <Y>es   <N>o ", 0x70}}},
      {"N",
       {{1, 29, "TESTING and EVALUATION", 0x0E},
        {5, 11, "Enter Question # or", 0x70},
        {6, 11, "Press ENTER for Next", 0x70},
        {7, 18, "__", 0x70},
        {11, 1, "╔[ Question Window ]═", 0x70}}},
      {"{Enter}", {{4, 9, "╔", 0x3F}, {5, 11, "Enter Answer or  ", 0x3F}, {7, 11, "    <Q>UIT     ", 0x3F}}},
      {"B",
       {{2, 59, "╔[ Score ]", 0x3F},
        {2, 61, " Score ", 0x3E},
        {3, 61, " 1 ASKED", 0x3F},
        {4, 61, " 1 CORRECT", 0x3F},
        {5, 61, " 100%", 0x3F},
        {7, 57, "  ", 0x00},  // black shadow, left and below
        {6, 11, "    Another Y-N  ", 0x4F}}},
  };
  BankSession s(kQuestions);
  s.Start("SKSCHOOL");
  for (const auto& step : steps) {
    s.Type(step.keys);
    for (const auto& cell : step.cells) {
      const int width = static_cast<int>(pc::Utf8ToCp437(cell.text).size());
      EXPECT_EQ(s.Text(cell.row, cell.col, width), cell.text) << step.keys;
      EXPECT_EQ(s.Attr(cell.row, cell.col), cell.attr) << step.keys << " " << cell.text;
    }
  }
  s.Finish();
}

TEST(QuestionTest, SoundChoiceDecidesTonesAndFlash) {
  auto run = [](bool sound_off, const std::string& keys, bool& flashed) {
    auto s = std::make_unique<BankSession>(kQuestions);
    flashed = false;
    s->WatchTime([&flashed](const pc::Machine& m) {
      if (m.video.At(0, 11, 1).attr == 0xF4) flashed = true;
    });
    s->Run("SKSCHOOL", kTesting + (sound_off ? "Y" : "N") + keys);
    std::vector<std::pair<double, double>> tones;
    for (const auto& t : s->Tones()) tones.emplace_back(t.freq_hz, t.duration_ticks);
    return tones;
  };
  using Tones = std::vector<std::pair<double, double>>;
  bool flashed = false;
  EXPECT_EQ(run(true, "{Enter}A", flashed), (Tones{{50, 2}}));
  EXPECT_FALSE(flashed);
  EXPECT_EQ(run(false, "{Enter}A", flashed), (Tones{{50, 2}, {100, 1}, {50, 3}}));
  EXPECT_TRUE(flashed);
  EXPECT_EQ(run(true, "{Enter}B", flashed), (Tones{{50, 2}}));

  auto tune = run(false, "{Enter}B", flashed);
  // Each sixteenth note sounds for seven eighths of its eighth of a second, then rests.
  ASSERT_EQ(tune.size(), 11u);
  const double notes[] = {1047, 1319, 1568, 1760, 1568};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(tune[2 * i + 1].first, notes[i], 1.0);
    EXPECT_NEAR(tune[2 * i + 1].second, 18.2 / 8 * 7 / 8, 0.01);
    EXPECT_NEAR(tune[2 * i + 2].second, 18.2 / 8 / 8, 0.01);
  }
}

TEST(QuestionTest, WrongAnswerShowsTheReproach) {
  BankSession s(kQuestions);
  std::string seen;
  s.WatchTime([&seen](const pc::Machine& m) {
    if (seen.empty() && RowText(m, 16).find("reading") != std::string::npos) seen = RowText(m, 16);
  });
  s.Run("SKSCHOOL", kTesting + "Y{Enter}A");
  EXPECT_NE(seen.find("You better do some reading!"), std::string::npos);
  EXPECT_EQ(s.Row(16).find("reading"), std::string::npos);  // the screen is restored
}

TEST(QuestionTest, ExceedsQuestionsNoticeAndMissingFile) {
  BankSession s(kQuestions);
  std::string seen;
  s.WatchTime([&seen](const pc::Machine& m) {
    if (seen.empty() && RowText(m, 5).find("Exceeds") != std::string::npos) seen = RowText(m, 5) + RowText(m, 6);
  });
  s.Run("SKSCHOOL", kTesting + "N8{Enter}");
  EXPECT_NE(seen.find("Exceeds Questions"), std::string::npos);
  EXPECT_NE(seen.find("Available..."), std::string::npos);
  ASSERT_EQ(s.Tones().size(), 2u);
  EXPECT_EQ(s.Tones()[1].freq_hz, 50);
  EXPECT_EQ(s.Tones()[1].duration_ticks, 1);
  EXPECT_EQ(s.Text(5, 11, 19), "Enter Question # or");  // asked again

  SessionWithSettings none;
  auto end = none.Run("SKSCHOOL", kTesting + "N{Enter}");
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  ASSERT_EQ(none.Tones().size(), 2u);
  EXPECT_EQ(none.Tones()[1].freq_hz, 100);
  EXPECT_EQ(none.Tones()[1].duration_ticks, 2);
  EXPECT_TRUE(OnTheTitleScreen(none));  // a fresh one
}

TEST(QuestionTest, OversizedBlockStaysInsideTheWindow) {
  std::string block = "1! " + std::string(90, 'w') + "\r\n";
  for (int i = 0; i < 14; ++i) block += "line " + std::to_string(i) + "\r\n";
  block += "#ANSWER:A\r\n@ Big @\r\n";
  BankSession s(block);
  s.Run("SKSCHOOL", kTesting + "N{Enter}");
  EXPECT_EQ(s.Text(13, 4, 76), "1 " + std::string(73, 'w') + "║");
  EXPECT_EQ(s.Text(23, 4, 7), "line 9 ");
  EXPECT_EQ(s.Text(24, 1, 1), "╚");
  EXPECT_EQ(s.Text(1, 2, 14), "GROUND SCHOOL:");  // nothing scrolled
}

TEST(QuestionTest, QuitAndDeclineLeaveTheTest) {
  for (const std::string keys : {"{Enter}Q", "{Enter}AQ", "{Enter}BN"}) {
    BankSession s(kQuestions);
    s.Run("SKSCHOOL", kTesting + "N" + keys);
    EXPECT_TRUE(OnTheTitleScreen(s)) << keys;
    EXPECT_EQ(s.Text(1, 2, 14), "GROUND SCHOOL:") << keys;
  }
}

}  // namespace
}  // namespace skykit::testing
