#include "console/basic/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace skykit::console {
namespace {

TEST(Val, ReadsTheNumberAtTheStartOfATextAsValDoes) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},
      {"  12abc", 12},
      {"1 2", 12},  // blanks inside a number are skipped
      {"1\t2\n3", 123},
      {" -3", -3},
      {"+5", 5},
      {"-", 0},
      {".", 0},
      {"abc", 0},
      {".5", 0.5},
      {"-.25", -0.25},
      {"12.34.56", 12.34},
      {"12,5", 12},
      {"1.5E3", 1500},
      {"1.5e-2", 0.015},
      {"2D2", 200},
      {"2d+2", 200},
      {"1 E 2", 100},
      {"1E", 1},  // an exponent letter without digits adds nothing
      {"1E+", 1},
      {"00012", 12},
      {"4", 4},
      {"&HFF", 255},
      {"&hff", 255},
      {"&HFFFF", -1},  // &H constants are 16-bit signed
      {"&H8000", -32768},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&H100000000", 0},
      {"&O17", 15},
      {"&17", 15},
      {"&H", 0},
      {"1E400", DBL_MAX},  // overflow gives machine infinity
      {"-1E400", -DBL_MAX},
      {"1E-400", 0},
      {"1E99999999999999999999", DBL_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VAL(\"" << c.text << "\")");
    EXPECT_DOUBLE_EQ(Val(c.text), c.value);
  }
}

// A number and the text a formatter prints for it.
template <typename Number>
struct Printed {
  Number value;
  const char* text;
};

// Each number printed by `format` as its text; `kind` names the numbers in the trace.
template <typename Number>
void ExpectPrints(std::string (*format)(Number), const char* kind, std::initializer_list<Printed<Number>> cases) {
  for (const Printed<Number>& c : cases) {
    SCOPED_TRACE(testing::Message() << kind << " " << c.value);
    EXPECT_EQ(format(c.value), c.text);
  }
}

TEST(FormatSingle, PrintsSevenDigitsAndSwitchesToEAsBasicDoes) {
  ExpectPrints<float>(FormatSingle, "single",
                      {
                          {0.0f, "0"},
                          {-0.0f, "0"},
                          {5.0f, "5"},
                          {-5.0f, "-5"},
                          {0.5f, ".5"},
                          {-0.25f, "-.25"},
                          {0.1f, ".1"},
                          {1.0f / 3.0f, ".3333333"},
                          {2.0f / 3.0f, ".6666667"},
                          {2.04f, "2.04"},
                          {12.75f, "12.75"},
                          {123.45f, "123.45"},
                          {100000.0f, "100000"},
                          {9999999.0f, "9999999"},  // seven digits still fit
                          {1e7f, "1E+07"},
                          {12345678.0f, "1.234568E+07"},
                          {0.01f, ".01"},
                          {1e-7f, ".0000001"},  // seven digit places after the point
                          {1e-8f, "1E-08"},
                          {1.5e-7f, "1.5E-07"},
                          {1.0f / 300.0f, "3.333333E-03"},
                          {-1.0f / 300.0f, "-3.333333E-03"},
                          {3.4e38f, "3.4E+38"},
                          {9999999.6f, "1E+07"},  // rounding carries into an eighth digit
                          {std::numeric_limits<float>::infinity(), "3.402823E+38"},
                      });
}

TEST(FormatDouble, PrintsSixteenDigitsAndSwitchesToDAsBasicDoes) {
  ExpectPrints<double>(FormatDouble, "double",
                       {
                           {0.0, "0"},
                           {5.0, "5"},
                           {-0.5, "-.5"},
                           {0.1, ".1"},
                           {0.1 + 0.2, ".3"},
                           {1.0 / 3.0, ".3333333333333333"},
                           {static_cast<double>(2.04f), "2.039999961853027"},  // a single widened to a double
                           {12.75, "12.75"},
                           {123.45, "123.45"},
                           {1e15, "1000000000000000"},
                           {1e16, "1D+16"},
                           {1e-16, ".0000000000000001"},
                           {1e-17, "1D-17"},
                           {1.5e20, "1.5D+20"},
                           {-2.5e-20, "-2.5D-20"},
                           {1e300, "1D+300"},
                           {std::numeric_limits<double>::infinity(), "1.797693134862316D+308"},
                           {-std::numeric_limits<double>::infinity(), "-1.797693134862316D+308"},
                           {std::numeric_limits<double>::quiet_NaN(), "0"},
                       });
}

TEST(StrNumber, LeavesTheSignPlaceBlankForZeroOrMore) {
  EXPECT_EQ(StrNumber(5), " 5");
  EXPECT_EQ(StrNumber(-5), "-5");
  EXPECT_EQ(StrNumber(0), " 0");
  EXPECT_EQ(StrNumber(0.5), " .5");
  EXPECT_EQ(StrNumber(-0.25), "-.25");
  EXPECT_EQ(StrNumber(12.75), " 12.75");
  EXPECT_EQ(StrSingle(1e7f), " 1E+07");
  EXPECT_EQ(StrSingle(-1e7f), "-1E+07");
}

// `count` doubles of both signs by turns and of magnitudes 1E-40 to 1E+41, the same ones for a seed.
std::vector<double> SpreadDoubles(std::uint64_t seed, int count) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    values.push_back((i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random)));
  }
  return values;
}

TEST(FormatDouble, ReadsBackThroughValToSixteenDigits) {
  for (const double value : SpreadDoubles(20240611, 2000)) {
    const std::string text = FormatDouble(value);
    SCOPED_TRACE(testing::Message() << text);
    EXPECT_NEAR(Val(text), value, std::fabs(value) * 1e-15);
    if (std::fabs(value) > 1e-30 && std::fabs(value) < 1e30) {  // well inside the single range
      const float single = static_cast<float>(value);
      EXPECT_NEAR(Val(FormatSingle(single)), single, std::fabs(single) * 1e-6);
    }
  }
}

// The 16-digit printed form of these values is not the value typed: 8.2 prints 8.199999999999999, and
// a text file written with it reads back a different number.
TEST(FormatShortest, WritesTheFewestDigitsThatReadBackAsTheSameDouble) {
  const Printed<double> cases[] = {
      {8.2, "8.2"},
      {0.07, ".07"},  // the 16-digit form is 7.000000000000001D-02
      {9.7, "9.7"},
      {64.1, "64.1"},
      {99.9, "99.9"},                     // 99.90000000000001
      {0.1 + 0.2, ".30000000000000004"},  // needs a 17th digit to read back
      {1.0 / 3.0, ".3333333333333333"},
      {-0.5, "-.5"},
      {0.0, "0"},
      {12.75, "12.75"},
      {1234.0, "1234"},
      {1e15, "1000000000000000"},
      {1e16, "1D+16"},
      {1e-17, "1D-17"},
      {1.5e20, "1.5D+20"},
      {-2.5e-20, "-2.5D-20"},
      {std::numeric_limits<double>::infinity(), "1.7976931348623157D+308"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const Printed<double>& c : cases) {
    SCOPED_TRACE(testing::Message() << "double " << c.text);
    EXPECT_EQ(FormatShortest(c.value), c.text);
    if (std::isfinite(c.value)) {
      EXPECT_EQ(Val(FormatShortest(c.value)), c.value);
    }
  }
  EXPECT_EQ(StrShortest(8.2), " 8.2");
  EXPECT_EQ(StrShortest(-0.25), "-.25");
}

TEST(FormatShortest, EveryWrittenDoubleReadsBackExactly) {
  for (const double value : SpreadDoubles(20261222, 5000)) {
    const std::string text = FormatShortest(value);
    ASSERT_EQ(Val(text), value) << text;
    ASSERT_EQ(text.find(' '), std::string::npos) << text;
  }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbourAsCintDoes) {
  struct Case {
    double value;
    double rounded;
  };
  const Case cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},  {0.5, 0},      {1.5, 2},
      {2.4, 2}, {2.6, 3}, {-0.4, 0},  {55.88, 56}, {-55.88, -56}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CINT(" << c.value << ")");
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
  }
}

TEST(Cint, ReportsOverflowOutsideTheIntegerRange) {
  EXPECT_EQ(Cint(32767.4), 32767);
  EXPECT_EQ(Cint(-32768.5), -32768);  // the even neighbour is still in range
  EXPECT_EQ(Cint(32767.5), std::nullopt);
  EXPECT_EQ(Cint(-32768.6), std::nullopt);
  EXPECT_EQ(Cint(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(Clng(2147483646.5), 2147483646);
  EXPECT_EQ(Clng(2147483647.5), std::nullopt);
  EXPECT_EQ(Clng(-2147483648.0), -2147483647 - 1);
}

TEST(IntFloorAndFix, DifferForNegativeFractions) {
  struct Case {
    double value;
    double int_value;
    double fix_value;
  };
  const Case cases[] = {
      {-1.5, -2, -1}, {1.5, 1, 1}, {-2, -2, -2}, {1.99, 1, 1}, {-0.01, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(IntFloor(c.value), c.int_value);
    EXPECT_EQ(Fix(c.value), c.fix_value);
  }
}

}  // namespace
}  // namespace skykit::console
