#pragma once
// The one key vocabulary of the programs: the scan codes an extended key reports (INKEY$'s second
// byte, KeyOrClick::scan, EditField's negative exit codes), the characters of the control keys, and the
// character-class bits of EditField and FindCharClass. The codes themselves live once, in pc/keys.h.
#include "pc/ascii.h"
#include "pc/keys.h"

namespace skykit::console {

namespace scan = pc::keys::scan;
namespace ascii = pc::keys::ascii;

// Character-class bits (EditField's class mask, FindCharClass's mask).
namespace chars {
constexpr int kLetters = 0x01;  // A-Z, a-z
constexpr int kDigits = 0x02;   // 0-9
constexpr int kOther = 0x04;    // other printable ASCII (punctuation)
constexpr int kControl = 0x08;  // 0-31 and 127
constexpr int kHigh = 0x10;     // 128-255
constexpr int kSpace = 0x20;    // the blank
constexpr int kAlphanumeric = kLetters | kDigits;
constexpr int kPrintable = kLetters | kDigits | kOther | kSpace;
constexpr int kAny = kPrintable | kHigh;

// The one class a character belongs to.
constexpr int ClassOf(char c) {
  if (pc::text::IsLetter(c)) return kLetters;
  if (pc::text::IsDigit(c)) return kDigits;
  if (c == ' ') return kSpace;
  if (pc::text::IsControl(c)) return kControl;
  if (static_cast<unsigned char>(c) >= 128) return kHigh;
  return kOther;
}
}  // namespace chars

// EditField's exit codes: Enter, Esc, or minus the scan code of another extended key.
constexpr int ExitKey(int scan_code) { return -scan_code; }

}  // namespace skykit::console
