#include "hosts/sdl/sdl_keys.h"

#include <array>

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/keys.h"

namespace skykit::hosts {
namespace {

namespace keys = pc::keys;

// The words a key gives alone, with Shift, with Ctrl and with Alt (0: the BIOS has none).
struct Words {
  std::uint16_t plain, shift, ctrl, alt;
};

struct Mods {
  bool shift, ctrl, alt, num;
};

Mods ModsOf(std::uint16_t mod) {
  bool alt_gr = (mod & KMOD_MODE) != 0;
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, !alt_gr && (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

// Ctrl before Alt before Shift, as the BIOS tests them.
SdlKeyAction Pick(const Words& w, const Mods& m) {
  std::uint16_t word = m.ctrl ? w.ctrl : m.alt ? w.alt : m.shift ? w.shift : w.plain;
  return word == 0 ? SdlKeyAction::None() : SdlKeyAction::Word(word);
}

// The grey cursor block: character E0h, Alt forms with character 00h.
struct GreyKey {
  SDL_Keycode sym;
  Words words;
};
constexpr std::array<GreyKey, 10> kGreyKeys = {{
    {SDLK_UP, {keys::kUp, keys::kUp, keys::kCtrlUp, 0x9800}},
    {SDLK_DOWN, {keys::kDown, keys::kDown, keys::kCtrlDown, 0xA000}},
    {SDLK_LEFT, {keys::kLeft, keys::kLeft, keys::kCtrlLeft, 0x9B00}},
    {SDLK_RIGHT, {keys::kRight, keys::kRight, keys::kCtrlRight, 0x9D00}},
    {SDLK_HOME, {keys::kHome, keys::kHome, keys::kCtrlHome, 0x9700}},
    {SDLK_END, {keys::kEnd, keys::kEnd, keys::kCtrlEnd, 0x9F00}},
    {SDLK_PAGEUP, {keys::kPgUp, keys::kPgUp, keys::kCtrlPgUp, 0x9900}},
    {SDLK_PAGEDOWN, {keys::kPgDn, keys::kPgDn, keys::kCtrlPgDn, 0xA100}},
    {SDLK_INSERT, {keys::kIns, keys::kIns, 0x92E0, 0xA200}},
    {SDLK_DELETE, {keys::kDel, keys::kDel, 0x93E0, 0xA300}},
}};

// The numeric keypad: with Num Lock (or Shift without it) the digits, with the keypad's scan codes;
// otherwise the cursor keys of the 83-key keyboard, character 00h.
struct PadKey {
  SDL_Keycode sym;
  std::uint8_t scan;
  char digit;
  std::uint16_t ctrl;
};
constexpr std::array<PadKey, 11> kPadKeys = {{
    {SDLK_KP_7, 0x47, '7', 0x7700},
    {SDLK_KP_8, 0x48, '8', 0x8D00},
    {SDLK_KP_9, 0x49, '9', 0x8400},
    {SDLK_KP_4, 0x4B, '4', 0x7300},
    {SDLK_KP_5, 0x4C, '5', 0x8F00},
    {SDLK_KP_6, 0x4D, '6', 0x7400},
    {SDLK_KP_1, 0x4F, '1', 0x7500},
    {SDLK_KP_2, 0x50, '2', 0x9100},
    {SDLK_KP_3, 0x51, '3', 0x7600},
    {SDLK_KP_0, 0x52, '0', 0x9200},
    {SDLK_KP_PERIOD, 0x53, '.', 0x9300},
}};

struct OtherKey {
  SDL_Keycode sym;
  Words words;
};
constexpr std::array<OtherKey, 9> kOtherKeys = {{
    {SDLK_ESCAPE, {keys::kEsc, keys::kEsc, keys::kEsc, 0x0100}},
    {SDLK_RETURN, {keys::kEnter, keys::kEnter, 0x1C0A, 0x1C00}},
    {SDLK_BACKSPACE, {keys::kBackspace, keys::kBackspace, keys::kCtrlBackspace, 0x0E00}},
    {SDLK_TAB, {keys::kTab, keys::kShiftTab, 0x9400, 0xA500}},
    {SDLK_KP_ENTER, {0xE00D, 0xE00D, 0xE00A, 0xA600}},
    {SDLK_KP_DIVIDE, {0xE02F, 0xE02F, 0x9500, 0xA400}},
    {SDLK_KP_MULTIPLY, {0x372A, 0x372A, 0x9600, 0x3700}},
    {SDLK_KP_MINUS, {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},
    {SDLK_KP_PLUS, {0x4E2B, 0x4E2B, 0x9000, 0x4E00}},
}};

// F1-F10 scan 3Bh-44h, Shift 54h-5Dh, Ctrl 5Eh-67h, Alt 68h-71h; F11/F12 85h/86h, 87h/88h, 89h/8Ah,
// 8Bh/8Ch.
Words FunctionKeyWords(int n) {
  auto word = [](int scan) { return keys::Word(static_cast<std::uint8_t>(scan), 0); };
  if (n <= 10) return {keys::F(n), word(0x54 + n - 1), word(0x5E + n - 1), word(0x68 + n - 1)};
  return {keys::F(n), word(0x87 + n - 11), word(0x89 + n - 11), word(0x8B + n - 11)};
}

// Ctrl with a key of the main block that is not a letter: the few with a control character.
std::uint16_t CtrlPunctuation(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_2: return 0x0300;  // Ctrl-@: character 00h
    case SDLK_6: return 0x071E;
    case SDLK_MINUS: return 0x0C1F;
    case SDLK_LEFTBRACKET: return 0x1A1B;
    case SDLK_RIGHTBRACKET: return 0x1B1D;
    case SDLK_BACKSLASH: return 0x2B1C;
    case SDLK_SPACE: return keys::kSpace;
    default: return 0;
  }
}

// Alt with a key of the main block: its scan code and character 00h; the digit row has its own codes.
std::uint16_t AltMainBlock(SDL_Keycode sym) {
  if (sym >= SDLK_1 && sym <= SDLK_9) return keys::Word(static_cast<std::uint8_t>(0x78 + (sym - SDLK_1)), 0);
  switch (sym) {
    case SDLK_0: return 0x8100;
    case SDLK_MINUS: return 0x8200;
    case SDLK_EQUALS: return 0x8300;
    case SDLK_SPACE: return keys::kSpace;
    default: break;
  }
  if (sym > 0x20 && sym < 0x7F) {
    std::uint8_t scan = keys::Scan(keys::ForChar(static_cast<std::uint8_t>(sym)));
    if (scan != 0) return keys::Word(scan, 0);
  }
  return 0;
}

bool MainBlockCharacter(SDL_Keycode sym) { return sym >= 0x20 && sym < 0x7F; }

}  // namespace

SdlKeyAction MapSdlKey(SDL_Keycode sym, std::uint16_t mod) {
  Mods m = ModsOf(mod);

  if (m.ctrl && m.alt && sym == SDLK_s) return SdlKeyAction::Of(SdlKeyAction::Kind::kScreenshot);
  if (m.ctrl && m.alt && sym == SDLK_f) return SdlKeyAction::Of(SdlKeyAction::Kind::kFullscreen);
  if (m.alt && !m.ctrl && sym >= SDLK_1 && sym <= SDLK_3) return SdlKeyAction::Disk(static_cast<int>(sym - SDLK_0));

  for (const auto& k : kGreyKeys) {
    if (k.sym == sym) return Pick(k.words, m);
  }
  for (const auto& k : kOtherKeys) {
    if (k.sym == sym) return Pick(k.words, m);
  }
  for (const auto& k : kPadKeys) {
    if (k.sym != sym) continue;
    if (m.ctrl) return SdlKeyAction::Word(k.ctrl);
    if (m.alt) return SdlKeyAction::None();  // Alt with keypad digits composes a code; not kept
    if (m.num != m.shift) return SdlKeyAction::Word(keys::Word(k.scan, static_cast<std::uint8_t>(k.digit)));
    return SdlKeyAction::Word(keys::Word(k.scan, 0));
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Pick(FunctionKeyWords(static_cast<int>(sym - SDLK_F1) + 1), m);

  if (MainBlockCharacter(sym)) {
    if (m.ctrl) {
      if (sym >= SDLK_a && sym <= SDLK_z) return SdlKeyAction::Word(keys::Ctrl(static_cast<char>(sym)));
      std::uint16_t word = CtrlPunctuation(sym);
      return word == 0 ? SdlKeyAction::None() : SdlKeyAction::Word(word);
    }
    if (m.alt) {
      std::uint16_t word = AltMainBlock(sym);
      return word == 0 ? SdlKeyAction::None() : SdlKeyAction::Word(word);
    }
    return SdlKeyAction::Text();
  }
  // Keys of other layouts (SDL gives them keycodes above 7Fh) type through their text.
  if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 0x80 && !m.ctrl && !m.alt) return SdlKeyAction::Text();
  return SdlKeyAction::None();
}

std::vector<std::uint16_t> MapSdlText(std::string_view utf8, bool swap_case) {
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<std::uint8_t>(utf8[i]);
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + len > utf8.size()) break;
    char32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) cp = cp << 6 | (static_cast<std::uint8_t>(utf8[i + k]) & 0x3F);
    i += len;
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters come from key events
    if (swap_case && ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))) cp ^= 0x20;
    std::uint8_t byte = 0;
    if (pc::UnicodeToCp437(cp, byte)) words.push_back(keys::ForChar(byte));
  }
  return words;
}

bool TextIsTyping(std::uint16_t mod) {
  Mods m = ModsOf(mod);
  return !m.ctrl && !m.alt;
}

std::uint8_t KeyFlagsFor(std::uint16_t mod, std::uint16_t last_mod, std::uint8_t previous) {
  namespace f = pc::key_flags;
  struct Lock {
    std::uint16_t mod;
    std::uint8_t flag;
  };
  constexpr std::array<Lock, 3> kLocks = {{{KMOD_CAPS, f::kCaps}, {KMOD_NUM, f::kNum}, {KMOD_SCROLL, f::kScroll}}};
  std::uint8_t flags = previous & (f::kInsert | f::kCaps | f::kNum | f::kScroll);
  for (const auto& lock : kLocks) {
    if (((mod ^ last_mod) & lock.mod) == 0) continue;
    flags = static_cast<std::uint8_t>((mod & lock.mod) ? flags | lock.flag : flags & ~lock.flag);
  }
  if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) flags |= f::kAlt;
  if (mod & KMOD_CTRL) flags |= f::kCtrl;
  if (mod & KMOD_LSHIFT) flags |= f::kLeftShift;
  if (mod & KMOD_RSHIFT) flags |= f::kRightShift;
  return flags;
}

}  // namespace skykit::hosts
