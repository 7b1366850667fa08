#pragma once
// "Testing": a numbered multiple-choice quiz from SKTEST.QST with a running score.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files.h"
#include "console/windows.h"
#include "school/question_bank.h"

namespace skykit::school {

class QuestionTest {
 public:
  // home_dir prefixes the question file's name; screen is the program's one save buffer, which the
  // reproach borrows (so the caller draws its title screen anew afterwards).
  QuestionTest(console::Console& console, std::string home_dir, console::ScreenStore& screen)
      : c_(console), home_dir_(std::move(home_dir)), screen_(screen) {}

  void RunTest();

 private:
  enum class Search { kFound, kNotFound, kNoFile };

  void Entry();
  // Asks until a question is on the screen; false when the question file is missing.
  bool AskForQuestion();
  Search SearchQuestion(const std::string& number_text);
  // The block's explanation, read on from its "@" line.
  void ReadNotes(console::TextInputFile& file);
  // Stores one line of the block; true for the "@" line that closes it.
  bool StoreLine(std::string line);
  void ShowQuestion();
  // One answer key and its consequences; false when the pilot quits.
  bool Answer();
  // An answer key or Q; F1 shows the explanation meanwhile, once the question was answered wrong.
  std::string AnswerKey();
  void ShowStatus(bool explainable);
  void WrongAnswer();
  void Score();
  bool Another();
  void PromptWindow(int fg, int bg);
  void QuestionWindow(const std::string& title);

  console::Console& c_;
  std::string home_dir_;
  console::ScreenStore& screen_;

  bool sound_on_ = true;
  int correct_ = 0;
  int asked_ = 0;
  int next_number_ = 0;
  std::string answer_;
  std::vector<std::string> question_lines_;
  std::string window_title_;
  bool retry_ = false;
  QuestionNotes notes_;
  bool explainable_ = false;
};

}  // namespace skykit::school
