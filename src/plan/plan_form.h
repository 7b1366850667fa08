#pragma once
// The plan form's rules without a screen: where each field stands and how wide it is, the order the
// cursor visits them, what a key that ends the field editor does, and which texts a field refuses.
// The screen edits the current field with the field editor and hands the key it ended with to Apply.
//
//   row  4-13  the point rows: label, the typed point (20), what it was found to be, the leg's own wind
//   row 15     Aircraft (20), TAS (5), Burn (5), Fuel (5, usable)
//   row 17     Altitude (5), Wind for every leg (7), Reserve (2)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan_text.h"

namespace skykit::plan {

struct FormField {
  FieldId id;
  int row;
  int col;
  int width;
  std::string_view label;  // shown left of the field (points: their row's label, at kLabelCol)
  int label_col;
};

// The form's window interior and its columns.
inline constexpr int kFormTop = 3, kFormLeft = 3, kFormBottom = 20, kFormRight = 76;
inline constexpr int kLabelCol = 4, kPointCol = 17, kFoundCol = 38, kFoundWidth = 29, kLegWindCol = 69;
inline constexpr int kFirstPointRow = 4;
inline constexpr int kAircraftRow = 15, kFoundAircraftRow = 16, kCruiseRow = 17, kSummaryRow = 19;

// Every field in the cursor's order: each point row, then that row's leg wind (the destination has
// none), then aircraft, TAS, burn, fuel, altitude, wind and reserve.
const std::vector<FormField>& FormFields();
int FieldIndex(FieldId id);
std::string_view PointRowLabel(int row);

std::string& TextOf(PlanText& plan, FieldId id);
const std::string& TextOf(const PlanText& plan, FieldId id);

// Why a field's own text is refused (its allowed range), nothing when it may stand: blank always may;
// a point or an aircraft is looked up by the screen, not here.
std::optional<std::string_view> RangeRefusal(FieldId id, std::string_view text);

// The keys that end the field editor, by what they do.
enum class FormKey { kNext, kPrevious, kHelp, kLog, kMenu, kNone };
FormKey FormKeyFor(int exit_code);

class FormCursor {
 public:
  int current() const { return current_; }
  const FormField& field() const { return FormFields()[static_cast<std::size_t>(current_)]; }
  // The next field, from the last to the first; a blank waypoint's leg wind is passed over (a leg
  // starts only where there is a point).
  void Next(const PlanText& plan);
  void Previous();  // from the first to the last
  void Go(FieldId id) { current_ = FieldIndex(id); }

 private:
  int current_ = 0;
};

}  // namespace skykit::plan
