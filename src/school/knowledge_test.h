#pragma once
// "Knowledge Test": the private pilot's written test as the FAA gives it, from SKTEST.QST. Sixty
// questions drawn across the subjects, 2 h 30 min on the clock, marked at the end: a result sheet by
// subject, the missed questions explained on request, and a retake that asks only the missed ones. The
// last result is kept in the adventure directory, so a retake can follow in another session.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/windows.h"
#include "school/question_bank.h"

namespace skykit::school {

class KnowledgeTest {
 public:
  // `title` holds the title screen, drawn again under each test's windows; the caller draws its title
  // screen anew afterwards.
  KnowledgeTest(console::Console& console, std::string home_dir, std::string adventure_dir,
                console::ScreenStore& title);

  void Run();

 private:
  enum class Start { kTest, kRetakeLast, kLeave };
  enum class Sheet { kRetake, kLeave };

  Start StartPage(const std::optional<ExamRecord>& last);
  // Asks `questions` (indices into the bank) against the clock, each answer letter into `answers`
  // (blank where none was given); the result, kept on the drive.
  ExamRecord TakeExam(const std::vector<int>& questions, bool retake, std::string& answers);
  // One question until its answer letter; ' ' when the clock ran out, 'Q' when the student ends the
  // test.
  char AskQuestion(const BankQuestion& question, std::size_t at, std::size_t count, std::uint64_t deadline_ns);
  bool ConfirmEnd();
  void ShowClock(std::uint64_t deadline_ns, std::size_t at, std::size_t count);
  // The title screen and the test's caption on row 1.
  void Backdrop();
  Sheet ResultSheet(const ExamRecord& record, const std::vector<int>& asked, const std::string& answers);
  void DrawSheet(const ExamRecord& record, int unanswered);
  void ReviewMissed(const std::vector<int>& asked, const std::string& answers);
  std::optional<ExamRecord> ReadLast();
  bool SaveRecord(const ExamRecord& record);
  // The bank's indices of the question numbers `numbers`, those the bank still has.
  std::vector<int> IndicesOf(const std::vector<int>& numbers) const;

  console::Console& c_;
  console::ScreenStore& title_;
  std::string home_dir_;
  std::string adventure_dir_;
  std::vector<BankQuestion> bank_;
  std::mt19937 random_;
  bool saved_ = false;
};

}  // namespace skykit::school
