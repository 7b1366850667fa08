// The calculator forms' rules without a screen: values as typed, what each key does, and the answers
// of the table's calculators.
#include "calc/form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/calculators.h"

namespace skykit::calc {
namespace {

// Returns the first calculator, menu by menu, whose menu_item equals the text exactly. The
// reference points into what Menus() hands back, so that table has to outlive the call; the forms
// built from it in these tests rely on this too.
const Calculator& Find(std::string_view menu_item) {
  for (const CalcMenu& m : Menus()) {
    for (const Calculator& c : m.items) {
      if (c.menu_item == menu_item) return c;
    }
  }
  // ADD_FAILURE records the failure but does not return, so a reference is still owed. The first
  // item of the first menu stands in, which needs both lists to be non-empty; the test then runs
  // on with the wrong form.
  ADD_FAILURE() << "no calculator " << menu_item;
  return Menus().front().items.front();
}

// A text is taken whole or not at all, and nullopt marks the refusal. Minutes fields read
// hours:minutes, so 1:30 is 1 x 60 + 30 = 90, while the same text in a plain number field is
// refused.
TEST(CalcValue, ParsesWhatThePilotTypes) {
  struct Row {
    const char* text;
    FieldKind kind;
    std::optional<double> value;
  } rows[] = {
      {"90", FieldKind::kNumber, 90},
      {" 29.92 ", FieldKind::kNumber, 29.92},
      {"-15", FieldKind::kNumber, -15},
      {"+3", FieldKind::kNumber, 3},
      {".5", FieldKind::kNumber, 0.5},
      {"", FieldKind::kNumber, std::nullopt},
      {"-", FieldKind::kNumber, std::nullopt},
      {"1.2.3", FieldKind::kNumber, std::nullopt},
      {"12a", FieldKind::kNumber, std::nullopt},  // not read as 12, as BASIC's VAL would
      {"1:30", FieldKind::kMinutes, 90},
      {"0:05", FieldKind::kMinutes, 5},
      {"1:75", FieldKind::kMinutes, std::nullopt},  // minutes past 59
      {"1:5", FieldKind::kMinutes, std::nullopt},   // minutes take two digits
      {"-1:30", FieldKind::kMinutes, std::nullopt},
      {"1:+5", FieldKind::kMinutes, std::nullopt},
      {"1:30", FieldKind::kNumber, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("'") + r.text + "'");
    EXPECT_EQ(ParseValue(r.text, r.kind), r.value);
  }
}

// Rounding comes before the text is laid out: -0.04 rounds to zero and must then lose its sign.
// FieldText keeps at most two decimals here and drops trailing zeros, so 60 stays "60".
TEST(CalcValue, ShowsAnswersWithoutNegativeZero) {
  EXPECT_EQ(OneDecimal(-0.04), "0.0");
  EXPECT_EQ(OneDecimal(-11.537), "-11.5");
  EXPECT_EQ(HoursMinutes(1.5), "1:30");
  // 0.9999 h is 59.994 minutes, which rounds to 60 and has to carry into the hour instead of
  // showing 0:60.
  EXPECT_EQ(HoursMinutes(0.9999), "1:00");
  EXPECT_EQ(FieldText(115.0779), "115.08");
  EXPECT_EQ(FieldText(60), "60");
}

// Types the texts into the fields in turn, each ended by Enter.
FormState::Outcome TypeAll(FormState& form, const std::vector<std::string>& texts, const RunwayLookup& lookup = {}) {
  FormState::Outcome last = FormState::Outcome::kEditing;
  for (const std::string& t : texts) {
    // Replaces the field's whole text. Apply's Enter then moves to the next field, so the texts
    // land in field order; after a refusal the form stays put and the next text overwrites the
    // refused one. Only the last outcome is returned.
    form.text(form.current()) = t;
    last = form.Apply(FormKey::kEnter, lookup);
  }
  return last;
}

TEST(CalcForm, EnterComputesOnceEveryValueIsThereAndAgainAfterAChange) {
  FormState form(Find("Heading & Ground Speed"));
  // Three of the four values are in, so Enter only moves on; the fourth completes the set and
  // brings the answer.
  EXPECT_EQ(TypeAll(form, {"90", "100", "360"}), FormState::Outcome::kEditing);
  EXPECT_EQ(form.current(), 3);
  EXPECT_EQ(TypeAll(form, {"20"}), FormState::Outcome::kAnswered);
  ASSERT_EQ(form.answer().lines.size(), 3u);
  EXPECT_EQ(form.answer().lines[0].value, "-11.5 deg (left)");
  EXPECT_EQ(form.answer().lines[2].value, "98.0 kt");
  EXPECT_EQ(form.current(), 0);  // from the last value back to the first
  // A changed speed and Enter again: a new answer.
  form.Apply(FormKey::kDown);
  // Down moved from the course to the airspeed, so the single text replaces 100 by 150 and the
  // other three values stand. The correction is now asin(20 / 150), and 150 x its cosine is 148.7
  // kt.
  EXPECT_EQ(TypeAll(form, {"150"}), FormState::Outcome::kAnswered);
  EXPECT_EQ(form.answer().lines[2].value, "148.7 kt");
}

TEST(CalcForm, EachKeyOnAField) {
  struct Row {
    const char* why;
    int start;          // the field edited
    const char* typed;  // its text when the key comes
    FormKey key;
    FormState::Outcome outcome;
    int now;  // the field edited next
  } rows[] = {
      {"Down checks and moves", 0, "90", FormKey::kDown, FormState::Outcome::kEditing, 1},
      {"Up moves back", 2, "90", FormKey::kUp, FormState::Outcome::kEditing, 1},
      {"Up stays on the first", 0, "90", FormKey::kUp, FormState::Outcome::kEditing, 0},
      {"Down stays on the last", 3, "5", FormKey::kDown, FormState::Outcome::kEditing, 3},
      {"a blank field may be left", 1, "", FormKey::kDown, FormState::Outcome::kEditing, 2},
      {"a course over 360 is refused", 0, "361", FormKey::kDown, FormState::Outcome::kRefused, 0},
      {"text is refused", 1, "fast", FormKey::kEnter, FormState::Outcome::kRefused, 1},
      {"Enter on a blank field is refused", 1, "", FormKey::kEnter, FormState::Outcome::kRefused, 1},
      {"Esc leaves whatever was typed", 0, "999", FormKey::kEsc, FormState::Outcome::kLeave, 0},
      {"F1 asks for the help", 2, "", FormKey::kHelp, FormState::Outcome::kHelp, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    FormState form(Find("Heading & Ground Speed"));
    // A blank field may be left with Down, so this many presses on a fresh form reach the field
    // under test without any values.
    for (int i = 0; i < r.start; ++i) form.Apply(FormKey::kDown);
    form.text(form.current()) = r.typed;
    EXPECT_EQ(form.Apply(r.key), r.outcome);
    EXPECT_EQ(form.current(), r.now);
  }
  // The refusal's message is built from the field's own limits and unit, so a change to the course
  // field's range in the table changes this text.
  FormState form(Find("Heading & Ground Speed"));
  form.text(0) = "400";
  form.Apply(FormKey::kEnter);
  EXPECT_EQ(form.message(), "Allowed: 0 to 360 deg");
}

// Whichever unit was typed last is the source, even though the others still hold the earlier
// result. 100 km/h is 53.9957 kt, which two decimals turn into "54" in the knots field.
TEST(CalcForm, AConversionFillsTheOtherUnitsFromTheOneTyped) {
  const Calculator& speed = Find("Speed");
  FormState form(speed);
  form.text(0) = "100";
  EXPECT_EQ(form.Apply(FormKey::kEnter), FormState::Outcome::kAnswered);
  EXPECT_EQ(form.text(1), "115.08");
  EXPECT_EQ(form.text(2), "185.2");
  EXPECT_EQ(form.current(), 0);  // stays on the unit typed
  // The fields passed over hold the filled-in values, which must pass the same check on Down as
  // typed ones.
  form.Apply(FormKey::kDown);
  form.Apply(FormKey::kDown);
  form.text(2) = "100";
  form.Apply(FormKey::kEnter);
  EXPECT_EQ(form.text(0), "54");
}

// The fields are wind direction, wind speed, runway number and airport number. A 0 for the runway
// means none given, so the form asks the lookup for the airport's runways.
TEST(CalcForm, RunwayWindFromTheAirportsRunwaysOnFile) {
  // Stands in for the runway file: airport 4 is known and every other number gives nullopt. The
  // name is padded with blanks on purpose, as the answer's label must come out trimmed.
  const RunwayLookup meigs = [](int number) -> std::optional<AirportRunways> {
    if (number != 4) return std::nullopt;
    return AirportRunways{.name = "MERRILL C MEIGS     ", .numbers = {18}};
  };
  FormState form(Find("Runway Wind"));
  EXPECT_EQ(TypeAll(form, {"330", "15", "0", "4"}, meigs), FormState::Outcome::kAnswered);
  ASSERT_EQ(form.answer().lines.size(), 2u);
  EXPECT_EQ(form.answer().lines[0].label, "MERRILL C MEIGS");
  // One number on file, 18, stands for both ends of the runway, so the reciprocal 36 is listed as
  // well.
  EXPECT_EQ(form.answer().lines[0].value, "18 36");
  // Wind 330 is 30 degrees left of runway 36: 15 x cos 30 = 13.0 along and 15 x sin 30 = 7.5
  // across. On 18 the same wind would be a tailwind.
  EXPECT_EQ(form.answer().lines[1].value, "36: head 13.0, cross 7.5 left");

  FormState unknown(Find("Runway Wind"));
  // The outcome is not checked here; the reason for having no result is read from the answer's
  // refusal.
  TypeAll(unknown, {"330", "15", "0", "5"}, meigs);
  EXPECT_EQ(unknown.answer().refusal, "Airport 5 has no runways on file (draw them in SKRUNWAY)");
  FormState none(Find("Runway Wind"));
  TypeAll(none, {"330", "15", "0", "0"}, meigs);
  EXPECT_EQ(none.answer().refusal, "Give a runway number or an airport number");
}

TEST(CalcForm, EveryCalculatorAnswersItsExample) {
  // One example per form (the figures of e6b_test's sources), typed as a pilot would.
  struct Row {
    const char* item;
    // One text per field, in field order, since a form with a blank left does not answer. A time
    // may be typed as 1:45 or as plain minutes: "180" is 3 hours, giving 270 / 3 = 90 kt.
    std::vector<std::string> typed;
    std::string first_answer;
  } rows[] = {
      {"Find the Wind", {"0", "127.32", "347.56", "160"}, "310.0 deg"},
      {"True Airspeed & Mach", {"150", "10000", "-4.81"}, "174.1 kt"},
      {"Density Altitude", {"6000", "13"}, "7147 ft"},
      {"Pressure Altitude", {"1165", "30.10"}, "1000 ft"},
      {"Time En Route", {"210", "140"}, "1:30 (90.0 min)"},
      {"Distance Flown", {"120", "1:45"}, "210.0 nm"},
      {"Ground Speed", {"270", "180"}, "90.0 kt"},
      {"Fuel Used", {"1:30", "10"}, "15.0 gal"},
      {"Endurance", {"40", "8"}, "5:00 (300.0 min)"},
      {"Climb Gradient", {"400", "120"}, "200.0 ft/nm"},
      {"Climb Rate", {"200", "120"}, "400.0 ft/min"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    FormState form(Find(r.item));
    EXPECT_EQ(TypeAll(form, r.typed), FormState::Outcome::kAnswered);
    // Stops before lines[0] is read from an empty list, and prints the refusal, which tells why
    // there is no line.
    ASSERT_FALSE(form.answer().lines.empty()) << form.answer().refusal;
    EXPECT_EQ(form.answer().lines[0].value, r.first_answer);
  }
}

}  // namespace
}  // namespace skykit::calc
