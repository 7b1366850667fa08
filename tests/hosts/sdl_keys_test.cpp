/*
 * Checks the translation of SDL keyboard input into what a PC program reads from its BIOS. A key
 * press with its modifiers becomes an action: a finished key word, a host command, nothing, or a
 * note that the character will come as text. That text is mapped separately, character by
 * character, to words of the same form. Further tests cover which modifiers let text count as
 * typing, and how the BIOS shift and lock flags follow the real keyboard while keeping what a
 * program changed.
 */
#include "hosts/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/keyboard.h"

namespace skykit::hosts {

// GoogleTest calls this to show an action in a failure message. It stands outside the unnamed
// namespace so that lookup through the argument's own namespace finds it.
void PrintTo(const SdlKeyAction& a, std::ostream* os) {
  // Indexed by the numeric value of the kind, so the names must keep the order of the enumeration,
  // and a new kind needs a name here or the index runs past the end.
  static const char* const kNames[] = {"none", "text", "word", "disk", "screenshot", "fullscreen"};
  *os << kNames[static_cast<int>(a.kind)];
  if (a.kind == SdlKeyAction::Kind::kWord) *os << " " << std::hex << a.word;
  if (a.kind == SdlKeyAction::Kind::kDiskChange) *os << " " << a.disk;
}

namespace {

using Kind = SdlKeyAction::Kind;
using A = SdlKeyAction;

// In a key word the high byte is the scan code and the low byte the character: 1C0Dh is Enter,
// scan code 1Ch with carriage return. The separate cursor keys carry E0h as their character, while
// the keypad has 38h ('8') or 0 with the same scan code 48h.
struct KeyRow {
  const char* name;
  SDL_Keycode sym;
  std::uint16_t mod;
  SdlKeyAction want;
};

// Expected words from the IBM PC/AT keyboard scan code tables (INT 16h function 10h).
const KeyRow kKeyRows[] = {
    {"Up", SDLK_UP, KMOD_NONE, A::Word(0x48E0)},
    {"Down", SDLK_DOWN, KMOD_NONE, A::Word(0x50E0)},
    {"Left", SDLK_LEFT, KMOD_NONE, A::Word(0x4BE0)},
    {"Right", SDLK_RIGHT, KMOD_NONE, A::Word(0x4DE0)},
    {"Ctrl-Down", SDLK_DOWN, KMOD_LCTRL, A::Word(0x91E0)},
    {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, A::Word(0x73E0)},
    {"Shift-Up is Up", SDLK_UP, KMOD_LSHIFT, A::Word(0x48E0)},
    {"Ctrl-Up", SDLK_UP, KMOD_LCTRL, A::Word(0x8DE0)},
    {"Alt-Left", SDLK_LEFT, KMOD_LALT, A::Word(0x9B00)},
    {"Ctrl-Right", SDLK_RIGHT, KMOD_RCTRL, A::Word(0x74E0)},
    {"Home", SDLK_HOME, KMOD_NONE, A::Word(0x47E0)},
    {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, A::Word(0x77E0)},
    {"End", SDLK_END, KMOD_NONE, A::Word(0x4FE0)},
    {"Ctrl-End", SDLK_END, KMOD_RCTRL, A::Word(0x75E0)},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, A::Word(0x49E0)},
    {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, A::Word(0x84E0)},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, A::Word(0x51E0)},
    {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, A::Word(0x76E0)},
    {"Ins", SDLK_INSERT, KMOD_NONE, A::Word(0x52E0)},
    {"Del", SDLK_DELETE, KMOD_NONE, A::Word(0x53E0)},
    {"F1", SDLK_F1, KMOD_NONE, A::Word(0x3B00)},
    {"Shift-F1", SDLK_F1, KMOD_RSHIFT, A::Word(0x5400)},
    {"Ctrl-F1", SDLK_F1, KMOD_LCTRL, A::Word(0x5E00)},
    {"Alt-F1", SDLK_F1, KMOD_LALT, A::Word(0x6800)},
    {"F2", SDLK_F2, KMOD_NONE, A::Word(0x3C00)},
    {"F3", SDLK_F3, KMOD_NONE, A::Word(0x3D00)},
    {"F4", SDLK_F4, KMOD_NONE, A::Word(0x3E00)},
    {"F5", SDLK_F5, KMOD_NONE, A::Word(0x3F00)},
    {"F6", SDLK_F6, KMOD_NONE, A::Word(0x4000)},
    {"F7", SDLK_F7, KMOD_NONE, A::Word(0x4100)},
    {"F8", SDLK_F8, KMOD_NONE, A::Word(0x4200)},
    {"F9", SDLK_F9, KMOD_NONE, A::Word(0x4300)},
    {"F10", SDLK_F10, KMOD_NONE, A::Word(0x4400)},
    {"Alt-F10", SDLK_F10, KMOD_LALT, A::Word(0x7100)},
    {"F11", SDLK_F11, KMOD_NONE, A::Word(0x8500)},
    {"F12", SDLK_F12, KMOD_NONE, A::Word(0x8600)},
    {"Shift-F12", SDLK_F12, KMOD_LSHIFT, A::Word(0x8800)},
    {"Alt-F12", SDLK_F12, KMOD_LALT, A::Word(0x8C00)},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, A::Word(0x011B)},
    {"Enter", SDLK_RETURN, KMOD_NONE, A::Word(0x1C0D)},
    {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, A::Word(0x1C0A)},
    {"Alt-Enter", SDLK_RETURN, KMOD_LALT, A::Word(0x1C00)},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, A::Word(0x0E08)},
    {"Ctrl-Backspace", SDLK_BACKSPACE, KMOD_LCTRL, A::Word(0x0E7F)},
    {"Tab", SDLK_TAB, KMOD_NONE, A::Word(0x0F09)},
    {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, A::Word(0x0F00)},
    {"Ctrl-A", SDLK_a, KMOD_LCTRL, A::Word(0x1E01)},
    {"Ctrl-Z", SDLK_z, KMOD_RCTRL, A::Word(0x2C1A)},
    {"Ctrl-C is a key", SDLK_c, KMOD_LCTRL, A::Word(0x2E03)},
    {"digit types through its text", SDLK_7, KMOD_NONE, A::Text()},
    {"Ctrl-Shift-C is Ctrl-C", SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, A::Word(0x2E03)},
    {"Ctrl-[", SDLK_LEFTBRACKET, KMOD_LCTRL, A::Word(0x1A1B)},
    {"Ctrl-1 has no word", SDLK_1, KMOD_LCTRL, A::None()},
    {"Alt-X", SDLK_x, KMOD_LALT, A::Word(0x2D00)},
    {"Alt-4", SDLK_4, KMOD_LALT, A::Word(0x7B00)},
    {"Alt-0", SDLK_0, KMOD_LALT, A::Word(0x8100)},
    {"Alt-1 changes disk", SDLK_1, KMOD_LALT, A::Disk(1)},
    {"Alt-3 changes disk", SDLK_3, KMOD_RALT, A::Disk(3)},
    {"letter types through its text", SDLK_a, KMOD_NONE, A::Text()},
    {"Shift-letter too", SDLK_a, KMOD_LSHIFT, A::Text()},
    {"Caps Lock does not stop typing", SDLK_q, KMOD_CAPS, A::Text()},
    {"space", SDLK_SPACE, KMOD_NONE, A::Text()},
    {"AltGr types", SDLK_q, KMOD_MODE | KMOD_RALT, A::Text()},
    {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, A::Word(0x4838)},
    {"keypad 8 without", SDLK_KP_8, KMOD_NONE, A::Word(0x4800)},
    {"Shift inverts Num Lock", SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, A::Word(0x4800)},
    {"Shift keypad 1 without Num Lock", SDLK_KP_1, KMOD_LSHIFT, A::Word(0x4F31)},
    {"keypad point", SDLK_KP_PERIOD, KMOD_NUM, A::Word(0x532E)},
    {"keypad Del", SDLK_KP_PERIOD, KMOD_NONE, A::Word(0x5300)},
    {"Ctrl keypad 5", SDLK_KP_5, KMOD_LCTRL, A::Word(0x8F00)},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, A::Word(0xE00D)},
    {"keypad slash", SDLK_KP_DIVIDE, KMOD_NONE, A::Word(0xE02F)},
    {"keypad minus", SDLK_KP_MINUS, KMOD_NUM, A::Word(0x4A2D)},
    {"Ctrl-Alt-S", SDLK_s, KMOD_LCTRL | KMOD_LALT, A::Of(Kind::kScreenshot)},
    {"Ctrl-Alt-F", SDLK_f, KMOD_LCTRL | KMOD_LALT, A::Of(Kind::kFullscreen)},
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, A::None()},
    {"Caps Lock alone", SDLK_CAPSLOCK, KMOD_CAPS, A::None()},
};

// The rows also fix which modifier wins: Ctrl-Shift-C gives the Ctrl word, and Ctrl with Alt gives
// a host command for S and F. Right Alt alone changes the disk with 3, but together with the mode
// bit it is AltGr and types.
TEST(SdlKeys, MapsKeyEventsToBiosWords) {
  for (const auto& row : kKeyRows) {
    EXPECT_EQ(MapSdlKey(row.sym, row.mod), row.want) << row.name;
  }
}

// An empty list means that the text produces no key at all.
struct TextRow {
  const char* text;
  std::vector<std::uint16_t> want;
};

// Text arrives as UTF-8 and gives one word per character, in order: "ab" becomes 1E61h and 3062h.
// A character in code page 437 but on no US key gets scan code 0, as é does with 0082h; one
// outside the code page is dropped.
TEST(SdlKeys, MapsTypedTextThroughCodePage437) {
  const TextRow rows[] = {
      {"a", {0x1E61}},      {"A", {0x1E41}},          {"1", {0x0231}},      {" ", {0x3920}},
      {"/", {0x352F}},      {"ab", {0x1E61, 0x3062}}, {"\u00e9", {0x0082}},  // é: code page 437 byte 82h, no US key
      {"\u00fc", {0x0081}},                                                  // ü
      {"\u20ac", {}},                                                        // the euro sign has no code page 437 byte
      {"\x7f", {}},
  };
  for (const auto& row : rows) EXPECT_EQ(MapSdlText(row.text), row.want) << row.text;
}

// Ctrl and Alt combinations already give their words through MapSdlKey, so text that comes with
// them must not count as typing, or one press could enter two keys.
TEST(SdlKeys, TextWithCtrlOrAltIsNotTyping) {
  EXPECT_TRUE(TextIsTyping(KMOD_NONE));
  EXPECT_TRUE(TextIsTyping(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  // AltGr sets the right Alt bit as well, so the mode bit has to be looked at before Alt is taken
  // as a reason to refuse the text.
  EXPECT_TRUE(TextIsTyping(KMOD_MODE | KMOD_RALT));  // AltGr
  EXPECT_FALSE(TextIsTyping(KMOD_LALT));
  EXPECT_FALSE(TextIsTyping(KMOD_RCTRL));
}

// A lock flag is taken from the keyboard only if that lock differs between last_mod and mod;
// otherwise the previous flag stays, so a value set by the program survives. Shift, Ctrl and Alt
// simply follow mod.
TEST(SdlKeys, LockBitsFollowTheRealLocksWhenTheyChange) {
  namespace f = pc::key_flags;
  constexpr std::uint16_t kAllLocks = KMOD_CAPS | KMOD_NUM | KMOD_SCROLL;
  struct Row {
    const char* name;
    std::uint16_t mod, last_mod;
    std::uint8_t previous, want;
  };
  // The first row passes a last_mod with each lock bit inverted, so all three count as changed:
  // the old Caps flag goes and Num is set. In the fourth row only Caps differs, so Num stays clear
  // although the real lock is on.
  const Row rows[] = {
      {"start: every lock as the keyboard has it", KMOD_NUM, KMOD_NUM ^ kAllLocks, f::kCaps, f::kNum},
      {"a program cleared Num Lock: it stays clear", KMOD_NUM, KMOD_NUM, 0, 0},
      {"the user pressed Num Lock", KMOD_NONE, KMOD_NUM, f::kNum, 0},
      {"Caps Lock pressed: Num keeps the program's value", KMOD_NUM | KMOD_CAPS, KMOD_NUM, 0, f::kCaps},
      {"Scroll Lock", KMOD_SCROLL, KMOD_NONE, 0, f::kScroll},
      {"Insert is the BIOS's own", KMOD_NONE, KMOD_NONE, f::kInsert | f::kCaps, f::kInsert | f::kCaps},
      {"left Shift", KMOD_LSHIFT, KMOD_NONE, 0, f::kLeftShift},
      {"right Shift and Ctrl", KMOD_RSHIFT | KMOD_LCTRL, KMOD_NONE, 0, f::kRightShift | f::kCtrl},
      {"Alt", KMOD_RALT, KMOD_NONE, 0, f::kAlt},
      {"AltGr is not Alt", KMOD_RALT | KMOD_MODE, KMOD_NONE, 0, 0},
      {"released keys clear their bits", KMOD_NONE, KMOD_LSHIFT, f::kAlt | f::kLeftShift, 0},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which one
  // failed.
  for (const auto& row : rows) EXPECT_EQ(KeyFlagsFor(row.mod, row.last_mod, row.previous), row.want) << row.name;
}

TEST(SdlKeys, CapsLockBitOfThePcDecidesTheLettersCase) {
  // With the flag set the case is swapped, not just raised: 'a' becomes 41h and 'Z' becomes 7Ah.
  // The scan codes stay the same, and the digit is untouched.
  EXPECT_EQ(MapSdlText("aZ1", true), (std::vector<std::uint16_t>{0x1E41, 0x2C7A, 0x0231}));
  EXPECT_EQ(MapSdlText("\u00e9", true), (std::vector<std::uint16_t>{0x0082}));  // only A-Z have a Caps form
}

}  // namespace
}  // namespace skykit::hosts
