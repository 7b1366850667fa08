// SKCALC headless: the menu bar, a form where Enter computes and a changed value computes again, a
// value out of range refused with the error tone and its range on the status row, F1's help and Esc.
#include <gtest/gtest.h>

#include <string>

#include "support/help_check.h"
#include "support/session.h"
#include "support/tones.h"

namespace skykit::testing {
namespace {

// From the bar's first title: Wind, its first item.
const std::string kWindTriangle = "{Enter}{Enter}";

TEST(SkCalc, MenuBarEndsWithQuit) {
  SessionWithSettings s;
  s.Start("SKCALC");
  EXPECT_EQ(s.Row(1).substr(0, 50), " CALCULATOR:  Wind  Airspeed  Flight  Convert  Qui");
  EXPECT_TRUE(Contains(s.Row(10), "P I L O T ' S   C A L C U L A T O R"));
  EXPECT_TRUE(Contains(s.Row(25), "F1 Help"));
  s.Type("{Left}{Enter}");  // Quit
  EXPECT_TRUE(Contains(s.Row(3), "SKYKIT Main Menu")) << s.Screen();
  s.Type("{Down}{Enter}");  // DOS
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.end().kind, EndKind::kExitToDos);
}

TEST(SkCalc, EnterComputesAndAChangedValueComputesAgain) {
  SessionWithSettings s;
  s.Start("SKCALC", kWindTriangle + "90{Enter}100{Enter}360{Enter}20{Enter}");
  EXPECT_TRUE(Contains(s.Row(4), " Wind Triangle ")) << s.Screen();
  EXPECT_EQ(s.Text(11, 13, 40), "Wind correction       -11.5 deg (left)  ");
  EXPECT_EQ(s.Text(12, 13, 30), "True heading          78.5 deg");
  EXPECT_EQ(s.Text(13, 13, 29), "Ground speed          98.0 kt");
  EXPECT_EQ(s.Attr(13, 35), 0x71);  // blue on light grey
  // The true airspeed changed to 150 (typed over it from the field's start): Enter computes anew.
  s.Type("{Down}150{Enter}");
  EXPECT_EQ(s.Text(13, 13, 30), "Ground speed          148.7 kt");
  EXPECT_EQ(s.Text(7, 35, 8), "150_____");
}

TEST(SkCalc, AValueOutOfRangeIsRefusedWithItsRange) {
  SessionWithSettings s;
  s.Start("SKCALC", kWindTriangle + "400{Enter}");
  EXPECT_THAT(s.Tones(), LastToneHz(1600));
  EXPECT_EQ(s.Text(25, 1, 24), " Allowed: 0 to 360 deg  ");
  EXPECT_EQ(s.Attr(25, 2), 0x1F);  // the pilot's colours from PARM.OVL
  EXPECT_EQ(s.Text(6, 35, 8), "400_____");
  EXPECT_EQ(s.Text(11, 13, 20), std::string(20, ' '));  // no answer
  // Edited again, the same field (typed over, the rest cleared with Ctrl-End): a good value goes on.
  s.Type("90{Ctrl+End}{Enter}");
  EXPECT_TRUE(Contains(s.Row(25), "Enter computes")) << s.Screen();
  EXPECT_EQ(s.Text(6, 35, 8), "90______");
}

TEST(SkCalc, F1ShowsTheFormsHelpAndEscPutsTheFormBack) {
  SessionWithSettings s;
  s.Start("SKCALC", kWindTriangle + "90");
  ExpectHelpThenTheScreenBack(
      s, {"Help: Wind Triangle (Esc returns)", "The heading to fly and the ground speed on a true course."});
  // F1 on the menu bar: the calculator's own help.
  s.Type("{Esc}{F1}");
  EXPECT_TRUE(Contains(s.Screen(), "Help: Pilot's Calculator")) << s.Screen();
}

TEST(SkCalc, AConversionFillsTheOtherUnits) {
  SessionWithSettings s;
  s.Start("SKCALC", "{Left}{Left}{Enter}{Enter}100{Enter}");  // Convert, Speed
  EXPECT_EQ(s.Text(7, 35, 8), "115.08__") << s.Screen();
  EXPECT_EQ(s.Text(8, 35, 8), "185.2___");
}

}  // namespace
}  // namespace skykit::testing
