#include "airdb/edit_form.h"

#include <utility>

#include "console/key_codes.h"
#include "pc/ascii.h"

namespace skykit::airdb {
namespace {

namespace ascii = console::ascii;
namespace scan = console::scan;
using console::ExitKey;

std::string Trimmed(std::string_view text) { return std::string(pc::text::Trim(text, pc::text::kBlanks)); }

}  // namespace

EditForm::EditForm(std::span<const FieldSpec> fields, std::vector<std::string> stored, Derive derive)
    : fields_(fields), stored_(std::move(stored)), derive_(std::move(derive)) {
  stored_.resize(fields_.size());
  for (std::string& s : stored_) s = Trimmed(s);
  texts_ = stored_;
}

bool EditForm::Take(int i, std::string_view typed) {
  const auto k = static_cast<std::size_t>(i);
  const std::string value = Trimmed(typed);
  texts_[k] = value;
  if (value == stored_[k] && !(value.empty() && fields_[k].required)) {
    refusal_.clear();
    return true;
  }
  const auto checked = CheckField(fields_[k], value);
  if (!checked) {
    refusal_ = AllowedText(fields_[k]);
    return false;
  }
  texts_[k] = *checked;
  if (derive_) {
    if (auto why = derive_(texts_, i)) {
      refusal_ = *why;
      return false;
    }
  }
  refusal_.clear();
  return true;
}

EditStep EditForm::Save() {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const bool as_stored = texts_[i] == stored_[i] && !(texts_[i].empty() && fields_[i].required);
    if (as_stored || CheckField(fields_[i], texts_[i])) continue;
    current_ = static_cast<int>(i);
    refusal_ = AllowedText(fields_[i]);
    return EditStep::kRefused;
  }
  return EditStep::kSave;
}

EditStep EditForm::Apply(int exit, std::string_view typed) {
  if (exit == ascii::kEsc) return EditStep::kLeave;
  if (exit == ExitKey(scan::F(1))) {
    texts_[static_cast<std::size_t>(current_)] = Trimmed(typed);
    return EditStep::kHelp;
  }
  const bool forward = exit == ascii::kEnter || exit == ExitKey(scan::kDown);
  const bool back = exit == ExitKey(scan::kUp) || exit == ExitKey(scan::kTab);  // Shift+Tab
  const bool save = exit == ExitKey(scan::F(10));
  if (!forward && !back && !save) return EditStep::kStay;
  if (!Take(current_, typed)) return EditStep::kRefused;
  const int count = static_cast<int>(fields_.size());
  if (save || (exit == ascii::kEnter && current_ == count - 1)) return Save();
  current_ = (current_ + (forward ? 1 : count - 1)) % count;
  return EditStep::kMoved;
}

}  // namespace skykit::airdb
