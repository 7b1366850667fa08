#pragma once
// SKTEST.QST as a bank: the question blocks as the test reads them, with the explanation lines that
// follow a block's "@" line (%SUBJECT, %REF, %WHY), which the numbered test passes over. And the
// knowledge test's rules: the questions drawn across the subjects, the score by subject, and the
// result kept in the adventure directory.
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::school {

inline constexpr std::string_view kQuestionFile = "SKTEST.QST";

// What follows a question block: its subject, its reference and the explanation.
struct QuestionNotes {
  std::string subject;
  std::string ref;
  std::vector<std::string> why;
  bool empty() const { return ref.empty() && why.empty(); }
  // The %WHY lines joined with blanks.
  std::string WhyText() const;
};

// A block's header line: its question number in digits, then "!".
bool IsQuestionHeader(std::string_view line);
// Adds a "%SUBJECT", "%REF" or "%WHY" line (already trimmed) to `notes`; false for any other line.
bool AddNoteLine(QuestionNotes& notes, std::string_view line);

struct BankQuestion {
  int number = 0;
  std::vector<std::string> shown;  // the header first, "!" removed, as the question window shows them
  std::string answer;              // the "#" line's second field
  std::string title;               // the "@" line without its "@"
  QuestionNotes notes;
};
// Every block closed by its "@" line, in file order; lines are trimmed of blanks and control
// characters at both ends as the test trims them.
std::vector<BankQuestion> ParseQuestionBank(std::string_view file);
// The subject a question counts under: its %SUBJECT, or GENERAL without one.
std::string SubjectOf(const BankQuestion& question);

// The knowledge test's form: the FAA's private pilot test is 60 questions in 2 h 30 min, passed at 70 %.
inline constexpr std::size_t kExamQuestions = 60;
inline constexpr int kExamSeconds = 2 * 3600 + 30 * 60;
inline constexpr int kExamPassPercent = 70;
// A retake of the missed questions gives each the time it has in the whole test.
inline constexpr int kSecondsPerQuestion = kExamSeconds / static_cast<int>(kExamQuestions);

// `count` questions (all of them when the bank has no more) drawn at random, each subject's share as
// its share of the bank (the largest remainders rounded up), asked in a random order. Indices into
// `bank`.
std::vector<int> DrawExam(const std::vector<BankQuestion>& bank, std::size_t count, std::mt19937& random);

struct SubjectScore {
  std::string subject;
  int asked = 0;
  int right = 0;
};

// One test's result, as the result sheet shows it and the adventure directory keeps it.
struct ExamRecord {
  std::string taken;  // "2026-12-22 10:05"
  bool retake = false;
  int asked = 0;
  int right = 0;
  int seconds_used = 0;
  int seconds_allowed = 0;
  std::vector<SubjectScore> subjects;  // in the order the subjects first appear in the bank
  std::vector<int> missed;             // question numbers, wrong or not answered, in the order asked
  int Percent() const { return asked == 0 ? 0 : right * 100 / asked; }
  bool Passed() const { return asked > 0 && Percent() >= kExamPassPercent; }
};

// The result of `asked` (indices into `bank`) with `answers` (one letter each, blank when not
// answered).
ExamRecord ScoreExam(const std::vector<BankQuestion>& bank, const std::vector<int>& asked, const std::string& answers);

inline constexpr std::string_view kExamRecordFile = "KNOWTEST.RES";
std::string FormatExamRecord(const ExamRecord& record);
// nullopt for a file that is not a result this program wrote.
std::optional<ExamRecord> ParseExamRecord(std::string_view text);

// "2:30:00".
std::string ClockText(int seconds);

}  // namespace skykit::school
