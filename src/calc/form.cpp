#include "calc/form.h"

#include <cmath>
#include <limits>

namespace skykit::calc {

FormState::FormState(const Calculator& calculator) : calculator_(calculator), texts_(calculator.fields.size()) {}

bool FormState::Allowed(int i) const {
  const FieldSpec& field = calculator_.fields[static_cast<std::size_t>(i)];
  const std::optional<double> value = ParseValue(text(i), field.kind);
  return value && *value >= field.min && *value <= field.max;
}

bool FormState::Check(int i, bool blank_allowed) {
  if (Allowed(i) || (blank_allowed && text(i).find_first_not_of(' ') == std::string::npos)) return true;
  message_ = AllowedRange(calculator_.fields[static_cast<std::size_t>(i)]);
  return false;
}

void FormState::Compute(const RunwayLookup& lookup) {
  std::vector<double> values;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    values.push_back(
        ParseValue(texts_[i], calculator_.fields[i].kind).value_or(std::numeric_limits<double>::quiet_NaN()));
  }
  answer_ = calculator_.compute(CalcInput{.values = values, .edited = current_}, lookup);
  for (std::size_t i = 0; i < answer_.fills.size() && i < texts_.size(); ++i) {
    if (answer_.fills[i]) texts_[i] = FieldText(*answer_.fills[i]);
  }
}

FormState::Outcome FormState::Apply(FormKey key, const RunwayLookup& lookup) {
  const int count = static_cast<int>(texts_.size());
  switch (key) {
    case FormKey::kEsc: return Outcome::kLeave;
    case FormKey::kHelp: return Outcome::kHelp;
    case FormKey::kOther: return Outcome::kEditing;
    case FormKey::kUp:
    case FormKey::kDown:
      if (!Check(current_, true)) return Outcome::kRefused;
      current_ = key == FormKey::kUp ? std::max(current_ - 1, 0) : std::min(current_ + 1, count - 1);
      return Outcome::kEditing;
    case FormKey::kEnter: break;
  }
  if (!Check(current_, false)) return Outcome::kRefused;
  bool ready = true;
  if (calculator_.needs == Calculator::Needs::kAll) {
    for (int i = 0; i < count; ++i) ready = ready && Allowed(i);
  }
  const int edited = current_;
  if (ready) {
    Compute(lookup);
  } else {
    answer_ = {};
  }
  current_ = (edited + 1) % count;
  // A conversion stays on the value typed, so that it can be changed and converted again.
  if (calculator_.needs == Calculator::Needs::kEdited) current_ = edited;
  return ready ? Outcome::kAnswered : Outcome::kEditing;
}

}  // namespace skykit::calc
