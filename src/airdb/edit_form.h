#pragma once
// The rules of the record editor's form without its screen: the texts of the fields, the one being
// edited, and what each way out of the field editor does. A typed value is checked before the cursor
// leaves its field and every value again before the record is saved; a refused one keeps the cursor
// there and names what is allowed. A value left as it was stored is taken as it stands, so that a
// record the pack wrote can be changed in one field without retyping the others.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "airdb/fields.h"

namespace skykit::airdb {

enum class EditStep {
  kStay,     // the same field again
  kMoved,    // the value was taken and another field is current
  kRefused,  // error tone, refusal() on the status row, the same (or the first refused) field again
  kHelp,     // F1: the form's help, then the same field
  kSave,     // every value taken: confirm and write
  kLeave,    // Esc: nothing is written
};

class EditForm {
 public:
  // After a value of field `taken` is accepted: the other fields that follow from it (the position's
  // other form), or a refusal.
  using Derive = std::function<std::optional<std::string>(std::vector<std::string>& texts, int taken)>;

  // `stored`: the record's values (blank for a new record), one for each field.
  EditForm(std::span<const FieldSpec> fields, std::vector<std::string> stored, Derive derive = {});

  int current() const { return current_; }
  const std::string& text(int i) const { return texts_[static_cast<std::size_t>(i)]; }
  const std::vector<std::string>& texts() const { return texts_; }
  const std::string& refusal() const { return refusal_; }

  // The field editor ended on `exit` (Enter, Esc, or console::ExitKey of a scan code) with `typed` in
  // the current field. Enter and Down take it and move on (Enter on the last field saves, as F10
  // does); Up and Shift+Tab move back; the moves wrap.
  EditStep Apply(int exit, std::string_view typed);

 private:
  bool Take(int i, std::string_view typed);  // false: refused, with refusal_ set
  EditStep Save();

  std::span<const FieldSpec> fields_;
  std::vector<std::string> stored_;
  std::vector<std::string> texts_;
  Derive derive_;
  int current_ = 0;
  std::string refusal_;
};

}  // namespace skykit::airdb
