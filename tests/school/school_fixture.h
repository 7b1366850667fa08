#pragma once
// Shared pieces of the ground school's screen tests: key paths through the menu, the title screen every
// choice returns to, and (from the session) a row of the screen as Session::WatchTime sees it (messages
// that stand for a second or two are gone again by the time the program next asks for input).
#include <gtest/gtest.h>

#include <string>

#include "pc/cp437.h"
#include "support/session.h"

namespace skykit::testing {

// Whether SKSCHOOL shows its title screen, the one its menu bar stands over (told by its picture's
// frame); where it does not, the screen it shows instead.
inline ::testing::AssertionResult OnTheTitleScreen(const Session& s) {
  if (s.Text(10, 20, 1) == "┌") return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not the title screen:\n" << s.Screen();
}

// A session with the settings and `bank` as SKTEST.QST, the question bank of the numbered test and
// of the knowledge test.
struct BankSession : SessionWithSettings {
  explicit BankSession(const std::string& bank) { Write("SKY/SKTEST.QST", bank); }
};

namespace school_keys {

// From the bar's first title.
inline const std::string kTesting = "{Right}{Enter}{Enter}";
inline const std::string kKnowledgeTest = "{Right}{Enter}{Down}{Enter}";
inline const std::string kQuitMenu = "{Left}{Enter}";
inline std::string Textbook(int item) {
  std::string keys = "{Enter}";
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}
inline std::string Navaids(int item) {
  std::string keys = "{Right}{Right}{Enter}";
  for (int i = 1; i < item; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

}  // namespace school_keys
}  // namespace skykit::testing
