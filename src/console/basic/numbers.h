#pragma once

// Numbers the way the programs' console statements treat them: reading a number out of a text (VAL),
// printing one (PRINT, STR$, WRITE #) and the rounding functions (CINT, CLNG, INT, FIX).
//
// Printed form, shared by every function below that makes text:
//   - The value is rounded (round-half-even on the exact binary value) to P significant digits, P = 7 for
//     single precision and 16 for double precision, and trailing zeros are dropped. This leaves n <= P
//     digits d1..dn and a decimal exponent E with value = 0.d1..dn x 10^E.
//   - Fixed form when it needs at most P digit places: 1 <= E <= P (integers and mixed numbers below
//     10^P), or E <= 0 and -E + n <= P (the zeros after the point count as digits). No digit stands
//     before the point of a value below 1: ".5", ".0000001", "-.25".
//   - Otherwise scaled form: d1, then "." and d2..dn when n > 1, then "E" (single) or "D" (double), the
//     exponent's sign and at least two exponent digits: "1E+07", "3.333333E-03", "1.5D+20", "1D-17".
//   - Zero (either sign) is "0"; a negative value gets a leading "-".
//   So a single 1E7 prints "1E+07", 9999999 prints "9999999", 1E-7 ".0000001" and 1E-8 "1E-08"; a double
//   1/3 prints ".3333333333333333" and 1E16 "1D+16".
// Values that BASIC cannot hold (infinities, NaN) never come out of these helpers' own arithmetic; when
// passed in, an infinity prints as the largest finite value of its precision and NaN as "0".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skykit::console {

// VAL: the numeric value at the start of a text, 0 when there is none. Blanks, tabs and line feeds are
// skipped wherever they stand ("1 2" is 12); then an optional sign, digits with an optional decimal point
// and an optional exponent (E or D, either case, with an optional sign). Reading stops at the first other
// character ("12abc" is 12). "&H" (hexadecimal) and "&O" or "&" (octal) read an integer: up to FFFF it is
// a 16-bit signed value (&HFFFF is -1), up to FFFFFFFF a 32-bit signed one, above that 0.
// A value too large for a double gives the largest double of its sign (BASIC's "machine infinity" after
// an overflow); one too small gives 0.
double Val(std::string_view text);

// The printed forms without any blank (WRITE #, and PRINT after its leading blank).
std::string FormatSingle(float value);
std::string FormatDouble(double value);

// A double in its shortest round-trip form: the fewest significant digits that read back (Val) as the very
// same double, laid out as above (fixed or "D" form; a 17th digit, when one is needed, gets a 17th place).
// 8.2 is "8.2" where the 16-digit form is "8.199999999999999", and .1 + .2 is ".30000000000000004". This is
// what the text files' WRITE # and the printed reports write, so that a value written and read back is
// the value that was written.
std::string FormatShortest(double value);

// STR$: the printed form with a blank where the sign goes for values of zero or more (" 5", "-5", " .5").
// StrNumber prints double precision, StrSingle single precision.
std::string StrNumber(double value);
std::string StrSingle(float value);
// STR$ of the shortest round-trip form.
std::string StrShortest(double value);

// Round to the nearest integer, halves to the even neighbour (CINT, CLNG): 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double value);

// CINT and CLNG: the rounded value when it fits the 16-bit or 32-bit integer, else nothing (BASIC's
// "Overflow").
std::optional<std::int16_t> Cint(double value);
std::optional<std::int32_t> Clng(double value);

// INT: the largest integer not above the value (INT(-1.5) = -2).
double IntFloor(double value);

// FIX: the value with its fraction cut off, towards zero (FIX(-1.5) = -1).
double Fix(double value);

}  // namespace skykit::console
