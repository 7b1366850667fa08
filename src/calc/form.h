#pragma once
// The rules of one calculator form, without a screen: which value is being edited, what Enter, Up,
// Down, F1 and Esc do, when a value is refused and when the answer is worked out. The screen edits
// text(current()) with the field editor, hands the key that ended the edit to Apply and shows the rest.
#include <string>
#include <vector>

#include "calc/calculators.h"

namespace skykit::calc {

enum class FormKey { kEnter, kEsc, kUp, kDown, kHelp, kOther };

class FormState {
 public:
  enum class Outcome {
    kEditing,   // go on editing text(current())
    kRefused,   // the value is not allowed: error tone, message() on the status row, the same field again
    kAnswered,  // answer() is new (its refusal says when the problem has no solution)
    kHelp,      // show the form's help, then edit the same field again
    kLeave,     // back to the menu
  };

  explicit FormState(const Calculator& calculator);

  int current() const { return current_; }
  // The typed text of field i (without the editor's fill).
  std::string& text(int i) { return texts_[static_cast<std::size_t>(i)]; }
  const std::string& text(int i) const { return texts_[static_cast<std::size_t>(i)]; }
  const Answer& answer() const { return answer_; }
  // What the status row says after kRefused.
  const std::string& message() const { return message_; }

  // Up and Down move to the field above or below (a value typed is checked first; a blank field may be
  // left); Enter checks the field, works out the answer once every value it needs is there, and moves
  // to the next field (from the last to the first).
  Outcome Apply(FormKey key, const RunwayLookup& lookup = {});

 private:
  bool Allowed(int i) const;
  // Allowed (or blank, where that may be), else the range goes to message().
  bool Check(int i, bool blank_allowed);
  void Compute(const RunwayLookup& lookup);

  const Calculator& calculator_;
  std::vector<std::string> texts_;
  int current_ = 0;
  Answer answer_;
  std::string message_;
};

}  // namespace skykit::calc
