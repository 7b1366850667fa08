#pragma once
// SKCALC's calculators as data: each a small form of typed values (label, unit, allowed range) and the
// rule that turns them into the answer lines, over the pure functions of e6b.h. The screens and the
// tests read the same table.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/e6b.h"

namespace skykit::calc {

enum class FieldKind {
  kNumber,
  kMinutes,  // typed as minutes ("90") or hours and minutes ("1:30"); the value is in minutes
};

struct FieldSpec {
  std::string_view label;
  std::string_view unit;
  double min = 0;
  double max = 0;
  FieldKind kind = FieldKind::kNumber;
  int width = 8;  // characters the field editor gives the value
};

struct AnswerLine {
  std::string label;
  std::string value;
};

struct Answer {
  std::vector<AnswerLine> lines;
  std::string refusal;  // why there is no answer (the values are allowed, the problem has no solution)
  // Conversions only: new values for the other fields, indexed like the fields.
  std::vector<std::optional<double>> fills;
};

// An airport's runways as runway.dat holds them, for the runway wind.
struct AirportRunways {
  std::string name;
  std::vector<int> numbers;
};
using RunwayLookup = std::function<std::optional<AirportRunways>(int airport_number)>;

struct CalcInput {
  std::span<const double> values;  // one per field; a blank field is NaN
  int edited = 0;                  // the field Enter was pressed in
};

struct Calculator {
  std::string_view menu_item;  // the pull-down's entry
  std::string_view title;      // the form's window title
  std::vector<FieldSpec> fields;
  // kAll: the answer needs every field; kEdited: the field Enter was pressed in is converted to the
  // others (blank fields are allowed).
  enum class Needs { kAll, kEdited } needs = Needs::kAll;
  std::function<Answer(const CalcInput&, const RunwayLookup&)> compute;
  std::string_view help;  // F1's text, lines ending in '\n'
};

struct CalcMenu {
  std::string_view title;  // the menu bar's
  std::vector<Calculator> items;
};

// The menu bar's calculator titles, left to right (Quit follows them).
const std::vector<CalcMenu>& Menus();
// The help of the menu screen.
std::string_view MenuHelp();

// ---- Values as typed and shown

// A typed value: an optional sign, digits with at most one decimal point (or h:mm for minutes);
// nullopt for anything else, a blank text included.
std::optional<double> ParseValue(std::string_view text, FieldKind kind);
// A wind typed as DDD/SS: the direction it blows from, 0 to 360 degrees, and its speed, 0 to 250 knots
// (each a value as ParseValue reads it); nullopt for anything else.
std::optional<Wind> ParseWind(std::string_view text);
// "Allowed: 0 to 360 deg", for the status row.
std::string AllowedRange(const FieldSpec& field);
// One decimal, never "-0.0".
std::string OneDecimal(double value);
// Hours as "h:mm", rounded to the minute.
std::string HoursMinutes(double hours);
// A value as a field shows it after a conversion: up to two decimals, trailing zeros dropped.
std::string FieldText(double value);

}  // namespace skykit::calc
