// The question bank with its explanations, the knowledge test's rules (the draw across the subjects,
// the score by subject, the kept result), the explanation after a wrong answer in the numbered test,
// and the knowledge test run headless to its result sheet, its retake and its clock, and on the shipped bank.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "pc/ascii.h"
#include "school/question_bank.h"
#include "school/school_fixture.h"
#include "school/school_screen.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

using namespace school_keys;

// One block in the bank's layout, its explanation after its "@" line.
std::string Block(int number, const std::string& subject, char answer, bool explained = true) {
  const std::string n = std::to_string(number);
  // The mark after the number is what makes this line a header. On screen the mark goes and the
  // full stop stays, so question 1 shows as "1. Question 1 on WEATHER?".
  std::string b =
      n + "!. Question " + n + " on " + subject + "?\r\n\r\nA. first\r\nB. second\r\nC. third\r\nD. fourth\r\n";
  // The "@" line closes the question. A block without one is dropped by the parser, as the fourth
  // block in the first test shows.
  b += "#ANSWER:" + std::string(1, answer) + "\r\n@ Question " + n + " - " + subject + " @\r\n";
  // Without the explanation the subject goes too, so such a question counts under GENERAL.
  if (explained) {
    b += "%SUBJECT " + subject + "\r\n%REF 14 CFR 91." + n + "\r\n";
    // The reason is split over two %WHY lines on purpose: the checks for "has answer B." then also
    // prove that the lines are joined with one blank.
    b += "%WHY Because " + subject + " question " + n + " has answer\r\n%WHY " + std::string(1, answer) + ".\r\n";
  }
  return b + "\r\n";
}

// Twelve questions: six on regulations, four on weather, two on navigation, with answers A B C D in turn.
struct Fixture {
  std::string text = "SKYKIT Ground School - test questions\r\n\r\n";
  // Both maps are keyed by question number, because the test draws in random order and a question
  // can only be looked up by the number on the screen.
  std::map<int, char> answers;
  std::map<int, std::string> subjects;
  Fixture() {
    // Weather is questions 3, 5, 8 and 11, and navigation 6 and 10. The retake tests below rely on
    // these positions.
    const char* subject[] = {"REGULATIONS", "REGULATIONS", "WEATHER",     "REGULATIONS", "WEATHER", "NAVIGATION",
                             "REGULATIONS", "WEATHER",     "REGULATIONS", "NAVIGATION",  "WEATHER", "REGULATIONS"};
    for (int n = 1; n <= 12; ++n) {
      // For example 1 gives A, 4 gives D, 5 starts again at A and 12 gives D.
      answers[n] = static_cast<char>('A' + (n - 1) % 4);
      subjects[n] = subject[n - 1];
      text += Block(n, subject[n - 1], answers[n]);
    }
  }
};

TEST(QuestionBank, BlocksAndTheirExplanationsAreReadAsTheTestReadsThem) {
  // Four blocks after a heading that must be skipped: a complete one, one without notes, one with
  // stray blanks, inner marks and another word before the answer's colon, and one with no "@"
  // line. Only the first three may come back.
  const std::string file = "Heading line\r\n" + Block(1, "WEATHER", 'B') +
                           "2! Without notes\r\n#ANSWER:C\r\n@ Q2 @\r\n" +
                           "  3!  Trimmed, !marks! removed  \r\n#X:D\r\n@@ Q3 @@\r\n%WHY  one line  \r\n" +
                           "4! Never closed\r\n#ANSWER:A\r\n";
  const auto bank = school::ParseQuestionBank(file);
  ASSERT_EQ(bank.size(), 3u);
  EXPECT_EQ(bank[0].number, 1);
  // The blank line between question and choices is kept, while the answer line and everything
  // after it stay out of the shown text.
  EXPECT_EQ(bank[0].shown, (std::vector<std::string>{"1. Question 1 on WEATHER?", "", "A. first", "B. second",
                                                     "C. third", "D. fourth"}));
  EXPECT_EQ(bank[0].answer, "B");
  // The title is everything between the "@" signs, with its blanks kept.
  EXPECT_EQ(bank[0].title, " Question 1 - WEATHER ");
  EXPECT_EQ(bank[0].notes.subject, "WEATHER");
  EXPECT_EQ(bank[0].notes.ref, "14 CFR 91.1");
  EXPECT_EQ(bank[0].notes.WhyText(), "Because WEATHER question 1 has answer B.");
  EXPECT_EQ(school::SubjectOf(bank[0]), "WEATHER");
  EXPECT_TRUE(bank[1].notes.empty());
  EXPECT_EQ(school::SubjectOf(bank[1]), "GENERAL");
  // The outer blanks are trimmed and every "!" is taken out, the one after the number included.
  // The two blanks behind the number stay.
  EXPECT_EQ(bank[2].shown.front(), "3  Trimmed, marks removed");
  EXPECT_EQ(bank[2].answer, "D");
  EXPECT_EQ(bank[2].title, " Q3 ");
  EXPECT_EQ(bank[2].notes.why, (std::vector<std::string>{"one line"}));
}

TEST(QuestionBank, NoteLinesAndHeaders) {
  struct Case {
    const char* line;
    // A header is one or more digits directly followed by "!", with or without text after it. A
    // note is one of the three known words followed by a blank, so %WHYNOT is refused although it
    // begins like %WHY.
    bool header, note;
  };
  for (const Case c :
       {Case{"12!", true, false}, Case{"7! Text", true, false}, Case{"07!", true, false}, Case{"!", false, false},
        Case{"12", false, false}, Case{"A12!", false, false}, Case{"%WHY text", false, true},
        Case{"%REF AIM 4-1-2", false, true}, Case{"%SUBJECT RADIO", false, true}, Case{"%WHYNOT", false, false},
        Case{"%NOTE x", false, false}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(school::IsQuestionHeader(c.line), c.header);
    school::QuestionNotes notes;
    EXPECT_EQ(school::AddNoteLine(notes, c.line), c.note);
  }
}

// A bank with `counts` questions of each subject, in that order.
std::vector<school::BankQuestion> Bank(const std::vector<std::pair<std::string, int>>& counts) {
  std::vector<school::BankQuestion> bank;
  for (const auto& [subject, n] : counts) {
    for (int i = 0; i < n; ++i) {
      // The size is read before the question is added, so the question at index i has number i +
      // 1. The scoring test depends on this offset.
      bank.push_back({.number = static_cast<int>(bank.size()) + 1, .answer = "A", .notes = {.subject = subject}});
    }
  }
  return bank;
}

TEST(KnowledgeTestRules, SixtyQuestionsAreDrawnAcrossTheSubjectsByTheirShare) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> bank;
    std::size_t count;
    std::map<std::string, int> drawn;
  };
  // A subject's share is its size times the count over the bank's size: in the first case 100 * 60
  // / 200 = 30 for REG. In the last, 60 of 300 is one in five, so 45 weather questions give 9. In
  // the tie both shares are 0.5 and the first listed gets the only question.
  const Case cases[] = {
      {"shares in whole questions",
       {{"REG", 100}, {"WX", 50}, {"NAV", 30}, {"SYS", 20}},
       60,
       {{"REG", 30}, {"WX", 15}, {"NAV", 9}, {"SYS", 6}}},
      // 7 of 10: exact shares 3.5, 2.1 and 1.4; the largest remainder takes the seventh.
      {"the largest remainders rounded up", {{"A", 5}, {"B", 3}, {"C", 2}}, 7, {{"A", 4}, {"B", 2}, {"C", 1}}},
      {"a tie goes to the earlier subject", {{"A", 1}, {"B", 1}}, 1, {{"A", 1}}},
      {"a bank smaller than the test: all of it", {{"A", 4}, {"B", 2}}, 60, {{"A", 4}, {"B", 2}}},
      {"nine subjects of 300",
       {{"REGULATIONS", 50},
        {"AIRSPACE", 35},
        {"WEATHER", 45},
        {"NAVIGATION", 40},
        {"AERODYNAMICS", 30},
        {"PERFORMANCE", 30},
        {"SYSTEMS", 30},
        {"RADIO", 25},
        {"AEROMEDICAL", 15}},
       60,
       {{"REGULATIONS", 10},
        {"AIRSPACE", 7},
        {"WEATHER", 9},
        {"NAVIGATION", 8},
        {"AERODYNAMICS", 6},
        {"PERFORMANCE", 6},
        {"SYSTEMS", 6},
        {"RADIO", 5},
        {"AEROMEDICAL", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bank = Bank(c.bank);
    // A new generator with the same seed for each case keeps one case from changing the draw of
    // the next.
    std::mt19937 random(7);
    const auto drawn = school::DrawExam(bank, c.count, random);
    std::map<std::string, int> by_subject;
    std::set<int> once;
    for (int i : drawn) {
      // The draw returns indexes into the bank, not question numbers.
      ++by_subject[school::SubjectOf(bank[static_cast<std::size_t>(i)])];
      // The counts by subject would still match if one question replaced another of its subject,
      // so repeats need a check of their own.
      EXPECT_TRUE(once.insert(i).second) << "asked twice: " << i;
    }
    EXPECT_EQ(by_subject, c.drawn);
  }
  // Different draws from one bank: not the same questions in the same order every time.
  const auto bank = Bank({{"A", 100}, {"B", 100}});
  std::mt19937 r1(1), r2(2);
  EXPECT_NE(school::DrawExam(bank, 60, r1), school::DrawExam(bank, 60, r2));
}

TEST(KnowledgeTestRules, TheScoreBySubjectAndTheKeptResult) {
  const auto bank = Bank({{"REG", 3}, {"WX", 2}, {"NAV", 1}});  // numbers 1-3, 4-5, 6; answers all A
  const std::vector<int> asked = {5, 0, 3, 1, 2};               // NAV, REG, WX, REG, REG
  // The answers run parallel to the asked list, and a blank stands for no answer. The fourth
  // letter, C, belongs to index 1, which is question 2.
  const auto r = school::ScoreExam(bank, asked, "AABC ");       // right, right, wrong, wrong, not answered
  EXPECT_EQ(r.asked, 5);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.Percent(), 40);
  EXPECT_FALSE(r.Passed());
  // Missed questions are listed by number, in the order they were asked: indexes 3, 1 and 2 become
  // 4, 2 and 3. The unanswered one is among them.
  EXPECT_EQ(r.missed, (std::vector<int>{4, 2, 3}));
  ASSERT_EQ(r.subjects.size(), 3u);  // in the bank's order
  // REG comes first although a NAV question was asked first.
  EXPECT_EQ(r.subjects[0].subject, "REG");
  EXPECT_EQ(r.subjects[0].asked, 3);
  EXPECT_EQ(r.subjects[0].right, 1);
  EXPECT_EQ(r.subjects[1].subject, "WX");
  EXPECT_EQ(r.subjects[1].right, 0);
  EXPECT_EQ(r.subjects[2].subject, "NAV");
  EXPECT_EQ(r.subjects[2].right, 1);

  school::ExamRecord kept = r;
  // The date and times are set by hand so that the whole text can be compared. 750 seconds is five
  // questions at 150 each.
  kept.taken = "2026-12-22 10:05";
  kept.seconds_used = 601;
  kept.seconds_allowed = 750;
  const std::string text = school::FormatExamRecord(kept);
  // The order of the two counts differs between lines: SCORE has right before asked, SUBJECT has
  // asked before right.
  EXPECT_EQ(text,
            "SKYKIT KNOWLEDGE TEST RESULT\r\nTAKEN 2026-12-22 10:05\r\nKIND TEST\r\nSCORE 2 5\r\nTIME 601 750\r\n"
            "SUBJECT REG 3 1\r\nSUBJECT WX 1 0\r\nSUBJECT NAV 1 1\r\nMISSED 4 2 3\r\n");
  const auto back = school::ParseExamRecord(text);
  ASSERT_TRUE(back);
  // Writing the parsed record again and comparing the texts covers every field the file holds.
  EXPECT_EQ(school::FormatExamRecord(*back), text);
  // In turn: an empty file, no heading, no score line, and more right answers than questions
  // asked. Each must be refused as a whole.
  for (const char* damaged : {"", "SCORE 2 5\r\n", "SKYKIT KNOWLEDGE TEST RESULT\r\nMISSED 1\r\n",
                              "SKYKIT KNOWLEDGE TEST RESULT\r\nSCORE 6 5\r\n"}) {
    EXPECT_FALSE(school::ParseExamRecord(damaged)) << damaged;
  }
  // 70 % passes.
  EXPECT_TRUE((school::ExamRecord{.asked = 60, .right = 42}.Passed()));
  // 42 of 60 is exactly 70 %, and 41 of 60 is about 68.3 %, so these two lie on either side of the
  // limit.
  EXPECT_FALSE((school::ExamRecord{.asked = 60, .right = 41}.Passed()));
  EXPECT_EQ(school::ClockText(school::kExamSeconds), "2:30:00");
  EXPECT_EQ(school::kExamQuestions, 60u);
}

TEST(KnowledgeTestRules, ExplanationsWrapByWords) {
  // "one two" takes 7 columns and "three four" would take 10, one more than the width allows.
  EXPECT_EQ(school::WrapWords("one two three four", 9), (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_EQ(school::WrapWords("  a  b  ", 9), (std::vector<std::string>{"a b"}));
  // A word longer than the width is cut at the width, and its last piece shares a line with the
  // next word.
  EXPECT_EQ(school::WrapWords("abcdefghijk x", 5), (std::vector<std::string>{"abcde", "fghij", "k x"}));
  EXPECT_TRUE(school::WrapWords("", 5).empty());
}

TEST(QuestionTest, AfterAWrongAnswerF1ShowsTheExplanationAndTheScreenStaysAsItWas) {
  BankSession s(Fixture().text);
  s.Start("SKSCHOOL", kTesting + "Y{Enter}");  // question 1, answer A
  // The bottom row carries the F1 offer, so it must be blank until a wrong answer has been given.
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  s.Type("C");  // wrong
  EXPECT_EQ(s.Text(25, 24, 31), " F1: why, and where to read it ");
  EXPECT_EQ(s.Attr(25, 26), 0x0E);
  // Taken with the F1 offer already showing, so the later comparison covers both the offer and the
  // text the window hides.
  const std::string before = s.Screen();
  s.Type("{F1}");
  EXPECT_EQ(s.Text(12, 3, 8), "╔[ Why ]");
  EXPECT_EQ(s.Text(13, 6, 16), "The answer is A.");
  EXPECT_EQ(s.Text(14, 6, 44), "Because REGULATIONS question 1 has answer A.");
  EXPECT_EQ(s.Text(21, 6, 20), "READ: 14 CFR 91.1   ");
  EXPECT_EQ(s.Text(22, 6, 13), "Press any key");
  // The key that closes the window must not reach the answer prompt, or the screen would differ
  // from the one saved.
  s.Type("x");
  EXPECT_EQ(s.Screen(), before);  // the test's screen as it was, the answer prompt waiting
  // The right answer after a wrong one withdraws the offer, and the question counts as correct.
  s.Type("A");
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_EQ(s.Text(4, 61, 10), " 1 CORRECT");
  s.Type("N");
  s.Finish();
}

TEST(QuestionTest, F1DoesNothingBeforeAWrongAnswerOrWithoutAnExplanation) {
  // The only question has no notes, and its answer is B, so the A typed below is wrong.
  BankSession s(Block(1, "WEATHER", 'B', false));
  s.Start("SKSCHOOL", kTesting + "Y{Enter}");
  const std::string asking = s.Screen();
  s.Type("{F1}");
  EXPECT_EQ(s.Screen(), asking);
  s.Type("A{F1}");
  EXPECT_EQ(s.Row(25), std::string(80, ' '));  // no explanation in the file: F1 is not offered
  // Row 12 is where the explanation window would have its title.
  EXPECT_EQ(s.Row(12).find("Why"), std::string::npos);
  s.Type("Q");
  s.Finish();
}

// The question on the screen: its number from the header line ("7. Question 7 on ..."), or from the
// question window's title ("Question 7 - WEATHER") where the explanation covers the header.
int Asked(const Session& s) { return std::stoi(s.Text(13, 4, 4)); }
int Titled(const Session& s) {
  const std::string row = s.Row(11);
  // "Question " is nine characters long, and the conversion stops at the first character that is
  // no digit. Row 11 lies just above the explanation window, which starts on row 12 and hides the
  // header on row 13.
  return std::stoi(row.substr(row.find("Question ") + 9));
}

TEST(KnowledgeTest, RunToTheResultSheetThenTheMissedAreRetaken) {
  const Fixture f;
  BankSession s(f.text);
  s.Start("SKSCHOOL", kKnowledgeTest);
  EXPECT_EQ(s.Text(1, 26, 30), "PRIVATE PILOT KNOWLEDGE TEST  ");
  // The bank is smaller than a full test, so all 12 are asked, and the clock is cut to match: 12
  // times 150 seconds is 30 minutes.
  EXPECT_EQ(s.Text(7, 8, 62), "12 questions drawn across the subjects, 0:30:00 on the clock, ");
  EXPECT_EQ(s.Text(10, 8, 19), "No result kept yet.");
  s.Type("{Enter}");
  EXPECT_EQ(s.Text(3, 61, 10), " 0:30 LEFT");
  // Every weather question wrong (answered one letter on), the rest right.
  std::set<int> asked;
  // Filled with the numbers answered wrong, then used to check the review and emptied one by one
  // by the retake.
  std::set<int> missed;
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    // The added blank keeps the compared width at 17 columns for one-digit and two-digit numbers.
    EXPECT_EQ(s.Text(5, 11, 17), "QUESTION " + std::to_string(k) + " OF 12" + (k < 10 ? " " : ""));
    const int n = Asked(s);
    EXPECT_TRUE(asked.insert(n).second);
    char answer = f.answers.at(n);
    if (f.subjects.at(n) == "WEATHER") {
      // D goes round to A so that the wrong answer is still one of the four choices.
      answer = answer == 'D' ? 'A' : static_cast<char>(answer + 1);
      missed.insert(n);
    }
    s.Type(std::string(1, static_cast<char>(answer + ('a' - 'A'))));  // in lower case
  }
  // The sheet follows the twelfth answer without another key.
  EXPECT_EQ(s.Text(2, 2, 26), "╔[ Knowledge Test Results ");
  EXPECT_EQ(s.Text(3, 5, 44).substr(0, 30), "KNOWLEDGE TEST, 12 QUESTIONS, ");
  // 8 of 12 is 66.67 %, and the fraction is dropped, not rounded.
  EXPECT_EQ(s.Text(4, 5, 46), "SCORE 8 OF 12: 66%  NOT PASSED (70% TO PASS)  ");
  // The colour tells the outcome too: a passed sheet has another attribute here, checked after the
  // retake.
  EXPECT_EQ(s.Attr(4, 5), 0x74);
  EXPECT_EQ(s.Text(7, 5, 39), "SUBJECT             ASKED  RIGHT  SCORE");
  EXPECT_EQ(s.Text(8, 5, 39), "REGULATIONS             6      6   100%");
  EXPECT_EQ(s.Text(9, 5, 39), "WEATHER                 4      0     0%");
  EXPECT_EQ(s.Text(10, 5, 39), "NAVIGATION              2      2   100%");
  EXPECT_EQ(s.Text(22, 5, 32), "KEPT IN C:\\SKY\\ADV\\KNOWTEST.RES ");
  EXPECT_EQ(s.Text(23, 5, 68), "R: retake the 4 missed    W: why, for each one missed    Esc: leave ");
  const std::string kept = s.Read("SKY/ADV/KNOWTEST.RES");
  EXPECT_NE(kept.find("KIND TEST\r\nSCORE 8 12\r\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("SUBJECT WEATHER 4 0\r\n"), std::string::npos) << kept;

  // W: each missed question with its answer and explanation, one key each.
  s.Type("w");
  EXPECT_EQ(s.Text(12, 3, 8), "╔[ Why ]");
  // The order of the draw decides which missed question is reviewed first, so its number is read
  // from the screen.
  const int first_missed = Titled(s);
  EXPECT_TRUE(missed.count(first_missed));
  const std::string why = "Because WEATHER question " + std::to_string(first_missed) + " has answer";
  EXPECT_EQ(s.Text(14, 6, static_cast<int>(why.size())), why);
  s.Type("{Esc}");  // the review ends, the sheet again
  EXPECT_EQ(s.Text(4, 5, 18), "SCORE 8 OF 12: 66%");

  // R: only the four missed, four times 2 min 30 s on the clock.
  s.Type("r");
  EXPECT_EQ(s.Text(3, 61, 10), " 0:10 LEFT");
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.Text(5, 11, 16), "QUESTION " + std::to_string(k) + " OF 4 ");
    const int n = Asked(s);
    // Erasing fails for a question that was not missed or is asked twice, so four successes prove
    // that exactly the missed four came back.
    EXPECT_TRUE(missed.erase(n));
    s.Type(std::string(1, f.answers.at(n)));
  }
  EXPECT_EQ(s.Text(3, 5, 30), "RETAKE OF THE MISSED, 4 QUESTI");
  EXPECT_EQ(s.Text(4, 5, 40), "SCORE 4 OF 4: 100%  PASSED (70% TO PASS)");
  EXPECT_EQ(s.Attr(4, 5), 0x72);
  EXPECT_EQ(s.Text(8, 5, 39), "WEATHER                 4      4   100%");
  // With nothing missed, the retake and the review are no longer offered.
  EXPECT_EQ(s.Text(23, 5, 12), "Esc: leave  ");
  // The retake's result replaces the first one in the same file, marked by its kind.
  EXPECT_NE(s.Read("SKY/ADV/KNOWTEST.RES").find("KIND RETAKE\r\nSCORE 4 4\r\n"), std::string::npos);
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

TEST(KnowledgeTest, WhenTheClockRunsOutTheUnansweredCountAsMissed) {
  const Fixture f;
  BankSession s(f.text);
  // Two answered, then 30 minutes pass: 12 questions have 2 min 30 s each.
  s.Start("SKSCHOOL", kKnowledgeTest + "{Enter}");
  const int first = Asked(s);
  s.Type(std::string(1, f.answers.at(first)));
  const int second = Asked(s);
  s.Type(std::string(1, f.answers.at(second)) + "{wait 33000}");
  // No key ends this test. The ten open questions count against the score, and 2 of 12 is 16 %
  // with the fraction dropped.
  EXPECT_EQ(s.Text(4, 5, 18), "SCORE 2 OF 12: 16%");
  EXPECT_EQ(s.Text(5, 5, 47), "TIME USED 0:30:00 OF 0:30:00   NOT ANSWERED: 10");
  s.Type("{Esc}");
  s.Finish();
}

TEST(KnowledgeTest, TheLastResultIsKeptForARetakeInAnotherSession) {
  const Fixture f;
  BankSession s(f.text);
  // The file is in place before the program starts. 9 of 12 gives the 75 % shown on the opening
  // screen, and the missed list alone decides what the retake asks.
  s.Write("SKY/ADV/KNOWTEST.RES",
          "SKYKIT KNOWLEDGE TEST RESULT\r\nTAKEN 2026-12-20 09:15\r\nKIND TEST\r\nSCORE 9 12\r\nTIME 900 1800\r\n"
          "SUBJECT REGULATIONS 6 6\r\nSUBJECT WEATHER 4 1\r\nSUBJECT NAVIGATION 2 2\r\nMISSED 5 8 11\r\n");
  s.Start("SKSCHOOL", kKnowledgeTest);
  EXPECT_EQ(s.Text(10, 8, 51), "LAST RESULT 2026-12-20 09:15  75%  PASSED  3 MISSED");
  EXPECT_EQ(s.Text(12, 8, 53), "Enter: begin    R: retake the 3 missed    Esc: leave ");
  s.Type("R");
  std::set<int> asked;
  for (int k = 0; k < 3; ++k) {
    asked.insert(Asked(s));
    // Only question 5 has the answer A. Right or wrong does not matter here, because the test
    // checks which questions come and that the sheet follows the third.
    s.Type("A");
  }
  EXPECT_EQ(asked, (std::set<int>{5, 8, 11}));
  EXPECT_EQ(s.Text(3, 5, 30), "RETAKE OF THE MISSED, 3 QUESTI");
  s.Type("{Esc}");
  s.Finish();
}

TEST(KnowledgeTest, AResultThatCannotBeKeptSaysSo) {
  const Fixture f;
  BankSession s(f.text);
  // With its directory gone the result file cannot be created, while the test itself must still
  // run and be scored.
  std::filesystem::remove_all(s.drive_c() / "SKY/ADV");  // the adventure directory is gone
  s.Start("SKSCHOOL", kKnowledgeTest + "{Enter}Q");
  // Q alone does not end the test; it asks first, and the Y below confirms.
  EXPECT_EQ(s.Text(5, 11, 17), "End the test now?");
  s.Type("Y");
  EXPECT_EQ(s.Text(4, 5, 18), "SCORE 0 OF 12: 0% ");
  EXPECT_EQ(s.Text(22, 5, 55), "NOT KEPT: C:\\SKY\\ADV\\KNOWTEST.RES could not be written ");
  s.Type("{Esc}");
  s.Finish();
}

TEST(KnowledgeTest, SixtyOfThreeHundredAcrossNineSubjectsInTwoAndAHalfHours) {
  const std::vector<std::pair<std::string, int>> subjects = {
      {"REGULATIONS", 50}, {"AIRSPACE", 35}, {"WEATHER", 45}, {"NAVIGATION", 40}, {"AERODYNAMICS", 30},
      {"PERFORMANCE", 30}, {"SYSTEMS", 30},  {"RADIO", 25},   {"AEROMEDICAL", 15}};
  std::string text;
  int n = 0;
  for (const auto& [subject, count] : subjects) {
    // The numbers run on from 1 to 300 across the subjects, so no two questions share one.
    for (int i = 0; i < count; ++i) text += Block(++n, subject, 'A');
  }
  BankSession s(text);
  s.Start("SKSCHOOL", kKnowledgeTest);
  EXPECT_EQ(s.Text(7, 8, 61), "60 questions drawn across the subjects, 2:30:00 on the clock,");
  s.Type("{Enter}");
  EXPECT_EQ(s.Text(3, 61, 10), " 2:30 LEFT");
  EXPECT_EQ(s.Text(5, 11, 17), "QUESTION 1 OF 60 ");
  // Ended before any answer, so each row shows only how many were drawn, with none right.
  s.Type("QY");
  // One in five of each subject, in the bank's order: 50 gives 10, 35 gives 7, 15 gives 3, and the
  // nine add up to 60.
  const char* const rows[] = {"REGULATIONS            10      0     0%", "AIRSPACE                7      0     0%",
                              "WEATHER                 9      0     0%", "NAVIGATION              8      0     0%",
                              "AERODYNAMICS            6      0     0%", "PERFORMANCE             6      0     0%",
                              "SYSTEMS                 6      0     0%", "RADIO                   5      0     0%",
                              "AEROMEDICAL             3      0     0%"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.Text(8 + i, 5, 39), rows[i]);
  s.Type("{Esc}");
  s.Finish();
}

// The bank the disks carry, answered by its own answer lines: sixty questions, each asked once, drawn
// from the nine subjects by their share of the bank, every answer taken as right, and the sheet passed.
TEST(KnowledgeTest, TheShippedBankRunsToAPassedResultSheet) {
  std::map<int, char> answers;
  std::map<std::string, int> bank_subjects;  // questions of each subject in the bank
  {
    // The file is read here line by line and not through the bank's parser, so a mistake in the
    // parser cannot hide itself by supplying the expected answers too.
    std::ifstream in(SourceDir() / "content/school/SKTEST.QST", std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t bang = line.find('!');
      // The first character that is no digit must be the mark itself, and at least one digit must
      // precede it. "12! Text" passes; "A12!" and "!" do not.
      if (bang != std::string::npos && bang > 0 && line.find_first_not_of("0123456789") == bang) {
        number = std::stoi(line);
      } else if (line.starts_with("#ANSWER:")) {
        // "#ANSWER:" is eight characters long, so the letter is at index 8. It belongs to the last
        // header read.
        answers[number] = line[8];
      } else if (line.starts_with("%SUBJECT ")) {
        ++bank_subjects[line.substr(9)];
      }
    }
  }
  ASSERT_GE(answers.size(), 300u);
  ASSERT_EQ(bank_subjects.size(), 9u);
  SessionWithSettings s;
  s.InstallContent("school", "SKY");
  s.Start("SKSCHOOL", kKnowledgeTest);
  EXPECT_EQ(s.Text(7, 8, 61), "60 questions drawn across the subjects, 2:30:00 on the clock,");
  s.Type("{Enter}");
  std::set<int> asked;
  for (int k = 1; k <= 60; ++k) {
    SCOPED_TRACE(k);
    const std::string of = "QUESTION " + std::to_string(k) + " OF 60";
    // Stops the test at once if another screen is showing, since the number read next would then
    // be meaningless.
    ASSERT_EQ(s.Text(5, 11, static_cast<int>(of.size())), of);
    const int n = Asked(s);
    EXPECT_TRUE(asked.insert(n).second) << "asked twice: " << n;
    // A number unknown to the bank would make the lookup below throw, so the test stops here with
    // a message instead.
    ASSERT_TRUE(answers.count(n)) << "not a question of the bank: " << n;
    s.Type(std::string(1, answers.at(n)));
  }
  EXPECT_EQ(s.Text(4, 5, 42), "SCORE 60 OF 60: 100%  PASSED (70% TO PASS)");
  EXPECT_EQ(s.Text(7, 5, 39), "SUBJECT             ASKED  RIGHT  SCORE");
  int total = 0;
  for (int row = 8; row < 8 + 9; ++row) {
    SCOPED_TRACE(s.Row(row));
    // The sheet's columns are fixed: the subject in 20 from column 5, asked in 5 from column 25,
    // right in 5 from column 32. The subject's padding must go before the lookup.
    const std::string subject(pc::text::TrimRight(s.Text(row, 5, 20)));
    ASSERT_TRUE(bank_subjects.count(subject));
    const int drawn = std::stoi(s.Text(row, 25, 5));
    EXPECT_EQ(std::stoi(s.Text(row, 32, 5)), drawn);  // all right
    EXPECT_EQ(s.Text(row, 38, 6), "  100%");
    // Rounding a share to a whole question moves it by less than one, hence the tolerance of 1.
    EXPECT_NEAR(drawn, 60.0 * bank_subjects.at(subject) / static_cast<double>(answers.size()), 1.0);
    total += drawn;
  }
  // The tolerance alone would let several subjects be off in the same direction, so the sum is
  // checked as well.
  EXPECT_EQ(total, 60);
  EXPECT_NE(s.Read("SKY/ADV/KNOWTEST.RES").find("KIND TEST\r\nSCORE 60 60\r\n"), std::string::npos);
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
