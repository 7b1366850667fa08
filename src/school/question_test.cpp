#include "school/question_test.h"

#include <cmath>
#include <optional>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "pc/ascii.h"
#include "pc/keys.h"
#include "school/question_bank.h"
#include "school/school_screen.h"
#include "school/screen_help.h"

namespace skykit::school {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;

constexpr std::size_t kQuestionFileLimit = 4u << 20;
constexpr int kFieldAttr = MakeAttr(kBlack, kLightGrey);
constexpr int kFlashAttr = MakeAttr(kRed, kWhite);  // a bright background: blinking is off
constexpr int kQuestionAttr = MakeAttr(kBlack, kLightGrey);
constexpr std::string_view kAnswerKeys = "ABCDEFGHIJKLMNQ";
// The title screen's status row, which names F1 after a wrong answer.
constexpr int kStatusRow = 25;
constexpr int kStatusAttr = MakeAttr(kRed, kBlack);
constexpr int kStatusKeyAttr = MakeAttr(kYellow, kBlack);

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line.front() == c; }

}  // namespace

void QuestionTest::RunTest() {
  const console::HelpScope help(c_, help::kTest);
  Entry();
  for (;;) {
    if (!AskForQuestion()) return;
    ShowQuestion();
    if (!Answer()) return;
    if (!Another()) return;
  }
}

void QuestionTest::Entry() {
  sound_on_ = true;
  correct_ = 0;
  asked_ = 0;
  next_number_ = 0;
  answer_.clear();
  question_lines_.clear();
  PromptWindow(4, 7);
  c_.Sound(50, 2);
  c_.Color(kBlack, kLightGrey);
  PrintAtCursor(c_, 5, 13, "Turn Sound OFF");
  PrintAtCursor(c_, 6, 13, " <Y>es   <N>o ");
  if (c_.WaitKeyIn("YN") == "Y") sound_on_ = false;
}

bool QuestionTest::AskForQuestion() {
  for (;;) {
    c_.Color(kYellow, kBlack);
    console::PrintCenteredLine(c_, 1, "TESTING and EVALUATION");
    ++next_number_;
    question_lines_.clear();
    notes_ = {};
    PromptWindow(4, 7);
    QuestionWindow(" Question Window ");
    c_.Color(kBlack, kLightGrey);
    PrintAtCursor(c_, 5, 11, "Enter Question # or");
    PrintAtCursor(c_, 6, 11, "Press ENTER for Next");
    std::string number_text = TypeField(c_, 7, 18, 2, console::chars::kDigits, kFieldAttr).text;
    if (number_text.empty()) number_text = std::to_string(next_number_);
    ++asked_;
    switch (SearchQuestion(number_text)) {
      case Search::kFound: return true;
      case Search::kNoFile: c_.Sound(100, 2); return false;
      case Search::kNotFound:
        c_.Sound(50, 1);
        PromptWindow(kYellow, kBlack);
        c_.Color(kYellow, kBlack);
        PrintAtCursor(c_, 5, 11, "Exceeds Questions");
        PrintAtCursor(c_, 6, 14, "Available...");
        c_.WaitSeconds(1);
        break;
    }
  }
}

QuestionTest::Search QuestionTest::SearchQuestion(const std::string& number_text) {
  const std::string path = home_dir_ + std::string(kQuestionFile);
  if (!c_.FileExists(path)) return Search::kNoFile;
  // The file is read from its first line for every question; the block ends at its "@" line. One
  // larger than any question book is refused with the tone of a missing one, unread.
  std::optional<console::TextInputFile> opened;
  try {
    opened.emplace(c_, path, kQuestionFileLimit, console::LineEnds::kAny);  // CR LF or LF alike
  } catch (const console::RunTimeError& e) {
    if (e.code() != console::error_code::kOutOfMemory) throw;
    return Search::kNoFile;
  }
  console::TextInputFile& file = *opened;
  std::string key = number_text + "!";
  bool found = false;
  while (!file.Eof()) {
    std::string line = file.LineInput();
    Console::TrimControl(line, 3);
    if (line.starts_with(key)) {
      found = true;
      key.clear();
    }
    if (!found) continue;
    if (StoreLine(line)) {
      ReadNotes(file);
      return Search::kFound;
    }
  }
  return Search::kNotFound;
}

void QuestionTest::ReadNotes(console::TextInputFile& file) {
  // The explanation lines between the block's "@" line and the next block, which the question
  // window never shows.
  while (!file.Eof()) {
    std::string line = file.LineInput();
    Console::TrimControl(line, 3);
    if (IsQuestionHeader(line)) return;
    AddNoteLine(notes_, line);
  }
}

bool QuestionTest::StoreLine(std::string line) {
  Console::RemoveChars(line, "!");
  question_lines_.push_back(line);
  if (BeginsWith(line, '#')) {
    auto field = Console::FindField(line, ":", 2);
    answer_ = field.length > 0
                  ? line.substr(static_cast<std::size_t>(field.start - 1), static_cast<std::size_t>(field.length))
                  : std::string{};
  }
  if (BeginsWith(line, '@')) {
    Console::RemoveChars(line, "@");
    window_title_ = line;
    return true;
  }
  return false;
}

void QuestionTest::ShowQuestion() {
  std::vector<std::string> shown;
  for (const auto& line : question_lines_) {
    if (!BeginsWith(line, '#') && !BeginsWith(line, '@')) shown.push_back(line);
  }
  ShowQuestionWindow(c_, window_title_, shown);
}

bool QuestionTest::Answer() {
  explainable_ = false;
  for (;;) {
    retry_ = false;
    PromptWindow(kWhite, kCyan);
    c_.Color(kWhite, kCyan);
    PrintAtCursor(c_, 5, 11, std::string(17, ' '));
    PrintAtCursor(c_, 5, 11, "Enter Answer or");
    PrintAtCursor(c_, 7, 11, "    <Q>UIT     ");
    c_.Locate(6, 18);
    const std::string key = AnswerKey();
    if (key == "Q") {
      ShowStatus(false);
      return false;
    }
    if (key == answer_) {
      ++correct_;
      ShowStatus(false);
      if (sound_on_) c_.Play("L16C L16E L16G L16A L16G");
    } else {
      WrongAnswer();
      // From now on F1 explains the question, where the file has its explanation.
      explainable_ = !notes_.empty();
      ShowStatus(explainable_);
    }
    Score();
    if (!retry_) return true;
  }
}

std::string QuestionTest::AnswerKey() {
  for (;;) {
    const std::uint16_t word = c_.machine().WaitKey(true);
    if (explainable_ && word == pc::keys::F(1)) {
      ShowExplanation(c_, "The answer is " + answer_ + ".", notes_);
      c_.Locate(6, 18);
      continue;
    }
    // Letters in either case; function and cursor keys are not answers.
    const char ch = pc::text::ToUpper(static_cast<char>(pc::keys::Char(word)));
    if (ch != 0 && kAnswerKeys.find(ch) != std::string_view::npos) return std::string(1, ch);
  }
}

void QuestionTest::ShowStatus(bool explainable) {
  c_.PrintAt(std::string(80, ' '), kStatusRow, 1, kStatusAttr);
  if (explainable) console::PrintCentered(c_, kStatusRow, "F1: why, and where to read it", kStatusKeyAttr);
}

void QuestionTest::WrongAnswer() {
  if (sound_on_) {
    c_.Sound(100, 1);
    c_.Sound(50, 3);
    c_.PaintRect(12, 2, 23, 78, kFlashAttr);
    c_.WaitSeconds(1);
    c_.PaintRect(12, 2, 23, 78, kQuestionAttr);
  }
  retry_ = true;
  // The first question's wrong tries do not count against the pilot; later ones do.
  if (asked_ != 1) ++asked_;
  screen_.SaveScreen(c_);
  console::OpenWindow(c_, kPopup.At(16, 20, 16, 60));
  c_.Color(kBlack, kLightGrey);
  console::PrintCenteredLine(c_, 16, "You better do some reading!");
  c_.WaitTicks(9);
  screen_.RestoreScreen(c_);
}

void QuestionTest::Score() {
  console::OpenWindow(c_, kPopup.In(kWhite, kCyan).At(3, 60, 5, 75).Titled(" Score ", kYellow));
  float ratio = static_cast<float>(correct_) / static_cast<float>(asked_);
  int percentage = static_cast<int>(std::floor(ratio * 100.0f));
  c_.Color(kWhite, kCyan);
  PrintAtCursor(c_, 3, 61, console::StrNumber(asked_) + " ASKED");
  PrintAtCursor(c_, 4, 61, console::StrNumber(correct_) + " CORRECT");
  PrintAtCursor(c_, 5, 61, console::StrNumber(percentage) + "%");
}

bool QuestionTest::Another() {
  question_lines_.clear();
  PromptWindow(kWhite, kRed);
  c_.Color(kWhite, kRed);
  PrintAtCursor(c_, 6, 11, std::string(17, ' '));
  PrintAtCursor(c_, 6, 15, "Another Y-N");
  return c_.WaitKeyIn("YN") == "Y";
}

void QuestionTest::PromptWindow(int fg, int bg) { console::OpenWindow(c_, kPopup.In(fg, bg).At(5, 10, 7, 30)); }

void QuestionTest::QuestionWindow(const std::string& title) { ShowQuestionWindow(c_, title, {}); }

}  // namespace skykit::school
