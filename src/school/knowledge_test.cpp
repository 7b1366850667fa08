#include "school/knowledge_test.h"

#include <algorithm>
#include <cstdio>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "console/windows.h"
#include "pc/ascii.h"
#include "pc/keys.h"
#include "school/school_screen.h"

namespace skykit::school {
namespace {

using console::MakeAttr;
using enum console::Colour;

constexpr int kTextAttr = MakeAttr(kBlack, kLightGrey);
constexpr int kPassAttr = MakeAttr(kGreen, kLightGrey);
constexpr int kFailAttr = MakeAttr(kRed, kLightGrey);
constexpr int kPanelAttr = MakeAttr(kWhite, kCyan);
constexpr std::string_view kAnswerKeys = "ABCD";
constexpr std::uint64_t kNsPerSecond = 1'000'000'000;

// The result sheet's rows.
constexpr int kSheetTop = 3;
constexpr int kSheetBottom = 23;
constexpr int kSheetColumn = 5;
constexpr std::size_t kSheetWidth = 70;
constexpr int kMissedRows = 3;

bool IsEsc(std::uint16_t key) { return pc::keys::Char(key) == console::ascii::kEsc; }
char Upper(std::uint16_t key) { return pc::text::ToUpper(static_cast<char>(pc::keys::Char(key))); }

std::string Percent(int value) { return std::to_string(value) + "%"; }

// "2:30" of hours and minutes, the minutes rounded up: the clock never shows 0:00 while time is left.
std::string MinutesLeft(std::uint64_t ns) {
  const std::uint64_t minutes = (ns + 60 * kNsPerSecond - 1) / (60 * kNsPerSecond);
  char text[16];
  std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(minutes / 60),
                static_cast<unsigned long long>(minutes % 60));
  return text;
}

std::string Taken(const pc::DateTime& now) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", now.date.year, now.date.month, now.date.day, now.hour,
                now.minute);
  return text;
}

std::string Verdict(const ExamRecord& r) {
  return Percent(r.Percent()) + "  " + (r.Passed() ? "PASSED" : "NOT PASSED");
}

void Line(console::Console& c, int row, const std::string& text, int attr = kTextAttr) {
  std::string shown = text;
  shown.resize(kSheetWidth, ' ');
  c.PrintAt(shown, row, kSheetColumn, attr);
}

}  // namespace

KnowledgeTest::KnowledgeTest(console::Console& console, std::string home_dir, std::string adventure_dir,
                             console::ScreenStore& title)
    : c_(console), title_(title), home_dir_(std::move(home_dir)), adventure_dir_(std::move(adventure_dir)) {}

void KnowledgeTest::Backdrop() {
  title_.RestoreScreen(c_);
  c_.PrintAt(std::string(80, ' '), 1, 1, MakeAttr(kYellow, kBlack));
  c_.Color(kYellow, kBlack);
  console::PrintCenteredLine(c_, 1, "PRIVATE PILOT KNOWLEDGE TEST");
}

void KnowledgeTest::Run() {
  const std::string path = home_dir_ + std::string(kQuestionFile);
  constexpr std::size_t kQuestionFileLimit = 4u << 20;  // as the numbered test reads it
  if (c_.FileExists(path)) bank_ = ParseQuestionBank(console::ReadBinaryFile(c_, path, kQuestionFileLimit));
  if (bank_.empty()) {
    c_.Sound(100, 2);  // as the numbered test does without its question file
    return;
  }
  SeedFromClock(c_, random_);
  Backdrop();
  const std::optional<ExamRecord> last = ReadLast();
  std::vector<int> questions;
  bool retake = false;
  switch (StartPage(last)) {
    case Start::kLeave: return;
    case Start::kTest: questions = DrawExam(bank_, kExamQuestions, random_); break;
    case Start::kRetakeLast:
      questions = IndicesOf(last->missed);
      retake = true;
      break;
  }
  while (!questions.empty()) {
    std::string answers;
    const ExamRecord record = TakeExam(questions, retake, answers);
    if (ResultSheet(record, questions, answers) == Sheet::kLeave) return;
    questions = IndicesOf(record.missed);
    retake = true;
  }
}

ExamRecord KnowledgeTest::TakeExam(const std::vector<int>& questions, bool retake, std::string& answers) {
  Backdrop();
  const std::size_t count = questions.size();
  answers.assign(count, ' ');
  const std::uint64_t start = c_.machine().clock.now_ns();
  const int allowed = static_cast<int>(count) * kSecondsPerQuestion;
  const std::uint64_t deadline = start + static_cast<std::uint64_t>(allowed) * kNsPerSecond;
  for (std::size_t k = 0; k < count && c_.machine().clock.now_ns() < deadline;) {
    const char answer = AskQuestion(bank_[static_cast<std::size_t>(questions[k])], k, count, deadline);
    if (answer == ' ') break;  // time is up
    if (answer == 'Q') {
      if (ConfirmEnd()) break;
      continue;
    }
    answers[k++] = answer;
  }
  ExamRecord record = ScoreExam(bank_, questions, answers);
  record.taken = Taken(c_.Now());
  record.retake = retake;
  record.seconds_allowed = allowed;
  record.seconds_used =
      static_cast<int>(std::min<std::uint64_t>((c_.machine().clock.now_ns() - start) / kNsPerSecond, allowed));
  saved_ = SaveRecord(record);
  return record;
}

KnowledgeTest::Start KnowledgeTest::StartPage(const std::optional<ExamRecord>& last) {
  console::OpenWindow(c_, kPopup.At(6, 6, 13, 74).Titled(" Knowledge Test ", kBlue));
  const std::size_t count = std::min(kExamQuestions, bank_.size());
  const auto at = [this](int row, const std::string& text) { c_.PrintAt(text, row, 8, kTextAttr); };
  at(7, std::to_string(count) + " questions drawn across the subjects, " +
            ClockText(static_cast<int>(count) * kSecondsPerQuestion) + " on the clock,");
  at(8, Percent(kExamPassPercent) + " to pass. The answers are marked when the test ends.");
  const bool can_retake = last && !last->missed.empty();
  if (last) {
    at(10,
       "LAST RESULT " + last->taken + "  " + Verdict(*last) + "  " + std::to_string(last->missed.size()) + " MISSED");
  } else {
    at(10, "No result kept yet.");
  }
  at(12, can_retake ? "Enter: begin    R: retake the " + std::to_string(last->missed.size()) + " missed    Esc: leave"
                    : "Enter: begin    Esc: leave");
  for (;;) {
    const std::uint16_t key = c_.machine().WaitKey();
    if (IsEsc(key)) return Start::kLeave;
    if (pc::keys::Char(key) == console::ascii::kEnter) return Start::kTest;
    if (can_retake && Upper(key) == 'R') return Start::kRetakeLast;
  }
}

char KnowledgeTest::AskQuestion(const BankQuestion& question, std::size_t at, std::size_t count,
                                std::uint64_t deadline_ns) {
  ShowQuestionWindow(c_, question.title, question.shown);
  console::OpenWindow(c_, kPopup.In(kWhite, kCyan).At(5, 10, 7, 30));
  c_.PrintAt("QUESTION " + std::to_string(at + 1) + " OF " + std::to_string(count), 5, 11, kPanelAttr);
  c_.PrintAt("ANSWER A B C D", 6, 11, kPanelAttr);
  c_.PrintAt("Q: END THE TEST", 7, 11, kPanelAttr);
  std::string shown;
  for (;;) {
    const std::uint64_t now = c_.machine().clock.now_ns();
    if (now >= deadline_ns) return ' ';
    // The clock is redrawn when its minute changes, not at every look for a key.
    const std::string left = MinutesLeft(deadline_ns - now);
    if (left != shown) {
      shown = left;
      ShowClock(deadline_ns, at, count);
    }
    const auto key = c_.machine().TakeKey();
    if (!key) continue;
    const char ch = Upper(*key);
    if (ch != 0 && (kAnswerKeys.find(ch) != std::string_view::npos || ch == 'Q')) return ch;
  }
}

void KnowledgeTest::ShowClock(std::uint64_t deadline_ns, std::size_t at, std::size_t count) {
  console::OpenWindow(c_, kPopup.In(kWhite, kCyan).At(3, 60, 5, 75).Titled(" Clock ", kYellow));
  const std::uint64_t now = c_.machine().clock.now_ns();
  c_.PrintAt(" " + MinutesLeft(deadline_ns > now ? deadline_ns - now : 0) + " LEFT", 3, 61, kPanelAttr);
  c_.PrintAt(" " + std::to_string(at) + " ANSWERED", 4, 61, kPanelAttr);
  c_.PrintAt(" " + std::to_string(count - at) + " TO GO", 5, 61, kPanelAttr);
}

bool KnowledgeTest::ConfirmEnd() {
  console::OpenWindow(c_, kPopup.In(kWhite, kRed).At(5, 10, 7, 30));
  const int attr = MakeAttr(kWhite, kRed);
  c_.PrintAt("End the test now?", 5, 11, attr);
  c_.PrintAt("Unanswered count", 6, 11, attr);
  c_.PrintAt("as missed.   Y-N", 7, 11, attr);
  return c_.WaitKeyIn("YN") == "Y";
}

KnowledgeTest::Sheet KnowledgeTest::ResultSheet(const ExamRecord& r, const std::vector<int>& asked,
                                                const std::string& answers) {
  for (;;) {
    DrawSheet(r, static_cast<int>(std::count(answers.begin(), answers.end(), ' ')));
    for (;;) {
      const std::uint16_t key = c_.machine().WaitKey();
      if (IsEsc(key)) return Sheet::kLeave;
      if (r.missed.empty()) continue;
      if (Upper(key) == 'R') return Sheet::kRetake;
      if (Upper(key) == 'W') break;
    }
    ReviewMissed(asked, answers);
  }
}

void KnowledgeTest::DrawSheet(const ExamRecord& r, int unanswered) {
  console::OpenWindow(c_, kSheet.At(kSheetTop, 3, kSheetBottom, 77).Titled(" Knowledge Test Results ", kBlue));
  int row = kSheetTop;
  Line(c_, row++,
       (r.retake ? "RETAKE OF THE MISSED, " : "KNOWLEDGE TEST, ") + std::to_string(r.asked) + " QUESTIONS, TAKEN " +
           r.taken);
  Line(c_, row++,
       "SCORE " + std::to_string(r.right) + " OF " + std::to_string(r.asked) + ": " + Verdict(r) + " (" +
           Percent(kExamPassPercent) + " TO PASS)",
       r.Passed() ? kPassAttr : kFailAttr);
  Line(c_, row++,
       "TIME USED " + ClockText(r.seconds_used) + " OF " + ClockText(r.seconds_allowed) +
           (unanswered > 0 ? "   NOT ANSWERED: " + std::to_string(unanswered) : std::string()));
  ++row;
  Line(c_, row++, "SUBJECT             ASKED  RIGHT  SCORE");
  for (const auto& s : r.subjects) {
    char text[96];
    std::snprintf(text, sizeof text, "%-18s %6d %6d %5d%%", s.subject.c_str(), s.asked, s.right,
                  s.asked == 0 ? 0 : s.right * 100 / s.asked);
    Line(c_, row++, text);
  }
  ++row;
  std::string missed = r.missed.empty() ? "MISSED: NONE" : "MISSED:";
  for (int n : r.missed) missed += " " + std::to_string(n);
  const auto rows = WrapWords(missed, kSheetWidth);
  for (std::size_t i = 0; i < rows.size() && i < kMissedRows && row < kSheetBottom - 1; ++i) {
    const bool cut = i + 1 == kMissedRows && rows.size() > kMissedRows;
    Line(c_, row++, cut ? rows[i].substr(0, kSheetWidth - 4) + " ..." : rows[i]);
  }
  const std::string file = adventure_dir_ + std::string(kExamRecordFile);
  Line(c_, kSheetBottom - 1, saved_ ? "KEPT IN " + file : "NOT KEPT: " + file + " could not be written");
  Line(c_, kSheetBottom,
       r.missed.empty() ? std::string("Esc: leave")
                        : "R: retake the " + std::to_string(r.missed.size()) +
                              " missed    W: why, for each one missed    Esc: leave");
}

void KnowledgeTest::ReviewMissed(const std::vector<int>& asked, const std::string& answers) {
  for (std::size_t k = 0; k < asked.size(); ++k) {
    const BankQuestion& q = bank_[static_cast<std::size_t>(asked[k])];
    const char given = k < answers.size() ? answers[k] : ' ';
    if (std::string(1, given) == q.answer) continue;
    ShowQuestionWindow(c_, q.title, q.shown);
    const std::string heading =
        "The answer is " + q.answer + (given == ' ' ? ", not answered." : std::string(", not ") + given + ".");
    if (IsEsc(ShowExplanation(c_, heading, q.notes))) return;
  }
}

std::optional<ExamRecord> KnowledgeTest::ReadLast() {
  const auto text = c_.machine().drives.ReadFile(adventure_dir_ + std::string(kExamRecordFile));
  if (!text) return std::nullopt;
  return ParseExamRecord(*text);
}

bool KnowledgeTest::SaveRecord(const ExamRecord& record) {
  // Replaced whole through the drives' durable path: a refused write leaves the last result as it was.
  return c_.machine().drives.WriteFile(adventure_dir_ + std::string(kExamRecordFile), FormatExamRecord(record)) ==
         pc::DosError::kNone;
}

std::vector<int> KnowledgeTest::IndicesOf(const std::vector<int>& numbers) const {
  std::vector<int> out;
  for (int n : numbers) {
    for (std::size_t i = 0; i < bank_.size(); ++i) {
      if (bank_[i].number == n) {
        out.push_back(static_cast<int>(i));
        break;
      }
    }
  }
  return out;
}

}  // namespace skykit::school
