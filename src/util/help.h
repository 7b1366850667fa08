#pragma once
// SKUTIL's help texts, one for each screen F1 is pressed on, and the rule of its Y/N questions.
#include <string_view>
#include <vector>

#include "console/console.h"

namespace skykit::util {

enum class HelpTopic { kMenu, kSettings, kNewSettings, kDamagedSettings, kDataBases, kStartUpMode };

// The lines of a topic's help window, each at most 66 characters.
std::vector<std::string_view> HelpLines(HelpTopic topic);

enum class Answer { kNone, kYes, kNo, kHelp };
// Y or N in either case, Esc for No, F1 for the help; anything else is no answer.
Answer AnswerFor(const console::KeyOrClick& input);

}  // namespace skykit::util
