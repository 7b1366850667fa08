#include "plan/plan_form.h"

#include <array>

#include "calc/calculators.h"
#include "console/key_codes.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

constexpr std::array<std::string_view, kPointRows> kPointLabels = {
    "Departure",  "Waypoint 1", "Waypoint 2", "Waypoint 3", "Waypoint 4",
    "Waypoint 5", "Waypoint 6", "Waypoint 7", "Waypoint 8", "Destination"};

std::vector<FormField> MakeFields() {
  std::vector<FormField> fields;
  for (int row = 0; row < kPointRows; ++row) {
    const int screen_row = kFirstPointRow + row;
    fields.push_back({{PlanField::kPoint, row}, screen_row, kPointCol, kPointWidth, PointRowLabel(row), kLabelCol});
    if (row != kDestinationRow) {
      fields.push_back({{PlanField::kLegWind, row}, screen_row, kLegWindCol, kWindWidth, "", 0});
    }
  }
  fields.push_back({{PlanField::kAircraft}, kAircraftRow, kPointCol, kAircraftWidth, "Aircraft", kLabelCol});
  fields.push_back({{PlanField::kTas}, kAircraftRow, 43, kFigureWidth, "TAS", 39});
  fields.push_back({{PlanField::kBurn}, kAircraftRow, 55, kFigureWidth, "Burn", 50});
  fields.push_back({{PlanField::kFuel}, kAircraftRow, 67, kFigureWidth, "Fuel", 62});
  fields.push_back({{PlanField::kAltitude}, kCruiseRow, kPointCol, kFigureWidth, "Altitude", kLabelCol});
  fields.push_back({{PlanField::kWind}, kCruiseRow, 43, kWindWidth, "Wind", 38});
  fields.push_back({{PlanField::kReserve}, kCruiseRow, 67, kReserveWidth, "Reserve", 59});
  return fields;
}

}  // namespace

const std::vector<FormField>& FormFields() {
  static const std::vector<FormField> fields = MakeFields();
  return fields;
}

int FieldIndex(FieldId id) {
  const auto& fields = FormFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].id == id) return static_cast<int>(i);
  }
  return 0;
}

std::string_view PointRowLabel(int row) { return kPointLabels[static_cast<std::size_t>(row)]; }

std::string& TextOf(PlanText& plan, FieldId id) {
  switch (id.kind) {
    case PlanField::kPoint: return plan.points[static_cast<std::size_t>(id.row)];
    case PlanField::kLegWind: return plan.leg_winds[static_cast<std::size_t>(id.row)];
    case PlanField::kWind: return plan.wind;
    case PlanField::kAircraft: return plan.aircraft;
    case PlanField::kTas: return plan.tas;
    case PlanField::kBurn: return plan.burn;
    case PlanField::kFuel: return plan.fuel;
    case PlanField::kAltitude: return plan.altitude;
    case PlanField::kReserve: break;
  }
  return plan.reserve;
}

const std::string& TextOf(const PlanText& plan, FieldId id) { return TextOf(const_cast<PlanText&>(plan), id); }

std::optional<std::string_view> RangeRefusal(FieldId id, std::string_view text) {
  if (pc::text::Trim(text).empty()) return std::nullopt;
  // A text its field cannot read is refused with the field's range.
  const auto unless = [](bool read, std::string_view range) -> std::optional<std::string_view> {
    if (read) return std::nullopt;
    return range;
  };
  switch (id.kind) {
    case PlanField::kPoint:
    case PlanField::kAircraft: return std::nullopt;
    case PlanField::kLegWind:
    case PlanField::kWind: return unless(calc::ParseWind(text).has_value(), kWindRange);
    case PlanField::kTas: return unless(ParseTas(text).has_value(), kTasRange);
    case PlanField::kBurn: return unless(ParseBurn(text).has_value(), kBurnRange);
    case PlanField::kFuel: return unless(ParseFuel(text).has_value(), kFuelRange);
    case PlanField::kAltitude: return unless(ParseAltitude(text).has_value(), kAltitudeRange);
    case PlanField::kReserve: break;
  }
  return unless(ParseReserve(text).has_value(), kReserveRange);
}

FormKey FormKeyFor(int exit_code) {
  namespace scan = console::scan;
  using console::ExitKey;
  if (exit_code == console::ascii::kEnter || exit_code == ExitKey(scan::kDown)) return FormKey::kNext;
  if (exit_code == ExitKey(scan::kUp) || exit_code == ExitKey(scan::kTab)) return FormKey::kPrevious;
  if (exit_code == ExitKey(scan::F(1))) return FormKey::kHelp;
  if (exit_code == ExitKey(scan::F(2))) return FormKey::kLog;
  if (exit_code == console::ascii::kEsc || exit_code == ExitKey(scan::F(10))) return FormKey::kMenu;
  return FormKey::kNone;
}

void FormCursor::Next(const PlanText& plan) {
  const FieldId left = field().id;
  current_ = (current_ + 1) % static_cast<int>(FormFields().size());
  const bool blank_waypoint = left.kind == PlanField::kPoint && left.row > 0 && left.row < kDestinationRow &&
                              pc::text::Trim(TextOf(plan, left)).empty();
  if (blank_waypoint) current_ = (current_ + 1) % static_cast<int>(FormFields().size());
}

void FormCursor::Previous() {
  const int count = static_cast<int>(FormFields().size());
  current_ = (current_ + count - 1) % count;
}

}  // namespace skykit::plan
