// The plan form's rules without a screen, key by key: what ends a field and what it does, the cursor's
// order (a blank waypoint's leg wind passed over), each field's refusals with their ranges.
#include "plan/plan_form.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"

namespace skykit::plan {
namespace {

using console::ExitKey;
namespace scan = console::scan;

// Enter and Esc are looked up by their ASCII codes, the other keys by ExitKey of a scan code. A
// key without a use in the form must give kNone, not the action of some other key.
TEST(PlanForm, EachKeyThatEndsAFieldDoesOneThing) {
  const struct {
    const char* key;
    int code;
    FormKey does;
  } rows[] = {
      {"Enter", console::ascii::kEnter, FormKey::kNext},
      {"Down", ExitKey(scan::kDown), FormKey::kNext},
      {"Up", ExitKey(scan::kUp), FormKey::kPrevious},
      {"Shift-Tab", ExitKey(scan::kTab), FormKey::kPrevious},
      {"F1", ExitKey(scan::F(1)), FormKey::kHelp},
      {"F2", ExitKey(scan::F(2)), FormKey::kLog},
      {"Esc", console::ascii::kEsc, FormKey::kMenu},
      {"F10", ExitKey(scan::F(10)), FormKey::kMenu},
      {"PgDn, which the form has no use for", ExitKey(scan::kPgDn), FormKey::kNone},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(FormKeyFor(r.code), r.does);
  }
}

TEST(PlanForm, TheCursorGoesDownThePointsAndPassesABlankWaypointsWind) {
  // Only points 0 and 1 have text, so waypoint 2 is the first blank one the cursor meets.
  PlanText plan;
  plan.points[0] = "KMDW";
  plan.points[1] = "OBK";
  FormCursor cursor;
  // One cursor runs through all the rows, each step starting where the last one ended, so the rows
  // can't be reordered or dropped singly.
  const struct {
    const char* reason;
    FieldId to;
  } steps[] = {
      {"the departure's leg wind", {PlanField::kLegWind, 0}},
      {"waypoint 1", {PlanField::kPoint, 1}},
      {"waypoint 1 has a point: its leg wind", {PlanField::kLegWind, 1}},
      {"waypoint 2", {PlanField::kPoint, 2}},
      {"waypoint 2 is blank: waypoint 3, not its wind", {PlanField::kPoint, 3}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.reason);
    // Next needs the plan because the text of the point decides the move: from point 1, OBK, it
    // goes to leg wind 1, but from the blank point 2 straight to point 3.
    cursor.Next(plan);
    EXPECT_EQ(cursor.field().id, s.to);
  }
  cursor.Go({PlanField::kPoint, kDestinationRow});
  cursor.Next(plan);
  EXPECT_EQ(cursor.field().id, FieldId{PlanField::kAircraft}) << "the destination has no leg wind";
  cursor.Go({PlanField::kReserve});
  cursor.Next(plan);
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
  EXPECT_EQ(cursor.field().id, (FieldId{PlanField::kPoint, 0})) << "from the last field to the first";
  cursor.Previous();
  EXPECT_EQ(cursor.field().id, FieldId{PlanField::kReserve}) << "and back";
}

TEST(PlanForm, EachFieldRefusesWhatIsOutOfItsRangeAndNeverABlank) {
  const struct {
    FieldId field;
    const char* text;
    // Empty when the text is accepted, otherwise the range message expected.
    std::optional<std::string_view> refusal;
  } rows[] = {
      {{PlanField::kPoint, 0}, "ANYTHING", std::nullopt},  // looked up, not ranged
      {{PlanField::kLegWind, 3}, "270/15", std::nullopt}, {{PlanField::kLegWind, 3}, "27015", kWindRange},
      {{PlanField::kWind}, "400/10", kWindRange},         {{PlanField::kTas}, "0", kTasRange},
      {{PlanField::kBurn}, "0.05", kBurnRange},           {{PlanField::kFuel}, "10000", kFuelRange},
      {{PlanField::kAltitude}, "-100", kAltitudeRange},   {{PlanField::kReserve}, "60", kReserveRange},
      {{PlanField::kReserve}, "   ", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    // Compares the whole optional, so an unexpected refusal fails as well as a missing one. Three
    // spaces count as blank and pass, though 60 is refused in the same field.
    EXPECT_EQ(RangeRefusal(r.field, r.text), r.refusal);
  }
}

TEST(PlanForm, FieldsStayInsideTheWindowAndNeverOverlap) {
  const auto& fields = FormFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FormField& f = fields[i];
    EXPECT_GE(f.col, kFormLeft);
    EXPECT_LE(f.col + f.width - 1, kFormRight);
    // Starting at i + 1 takes each pair once and never holds a field against itself.
    for (std::size_t j = i + 1; j < fields.size(); ++j) {
      const FormField& g = fields[j];
      if (g.row != f.row) continue;
      // Columns are inclusive: a field at column 17 of width 20 ends at 36, so a neighbour on its
      // row may start at 37. Either order passes, so the list needn't be sorted by column.
      EXPECT_TRUE(g.col > f.col + f.width - 1 || f.col > g.col + g.width - 1) << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace skykit::plan
