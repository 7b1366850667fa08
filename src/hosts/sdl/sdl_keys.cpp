#include "hosts/sdl/sdl_keys.h"

#include <array>
#include <optional>

#include "hosts/realtime/key_forms.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/keys.h"

namespace skykit::hosts {
namespace {

namespace keys = pc::keys;
namespace scan = pc::keys::scan;
namespace ascii = pc::keys::ascii;

struct Mods {
  bool shift, ctrl, alt, num;
};

Mods ModsOf(std::uint16_t mod) {
  bool alt_gr = (mod & KMOD_MODE) != 0;
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, !alt_gr && (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

SdlKeyAction WordOrNone(std::uint16_t word) { return word == 0 ? SdlKeyAction::None() : SdlKeyAction::Word(word); }

SdlKeyAction Pick(const KeyForms& forms, const Mods& m) { return WordOrNone(forms.With(m.shift, m.ctrl, m.alt)); }

constexpr std::uint16_t Alone(int scan_code) { return keys::Word(scan_code, 0); }

struct GreyKeySym {
  SDL_Keycode sym;
  GreyKey key;
};
constexpr std::array<GreyKeySym, 10> kGreyKeys = {{
    {SDLK_UP, GreyKey::kUp},
    {SDLK_DOWN, GreyKey::kDown},
    {SDLK_LEFT, GreyKey::kLeft},
    {SDLK_RIGHT, GreyKey::kRight},
    {SDLK_HOME, GreyKey::kHome},
    {SDLK_END, GreyKey::kEnd},
    {SDLK_PAGEUP, GreyKey::kPgUp},
    {SDLK_PAGEDOWN, GreyKey::kPgDn},
    {SDLK_INSERT, GreyKey::kIns},
    {SDLK_DELETE, GreyKey::kDel},
}};

// The numeric keypad: with Num Lock (or Shift without it) the digits, with the keypad's scan codes;
// otherwise the cursor keys of the 83-key keyboard, character 00h. With Ctrl: the Ctrl scan code alone.
struct PadKey {
  SDL_Keycode sym;
  int scan_code;
  char digit;
  int ctrl_scan_code;
};
constexpr std::array<PadKey, 11> kPadKeys = {{
    {SDLK_KP_7, scan::kHome, '7', scan::kCtrlHome},
    {SDLK_KP_8, scan::kUp, '8', scan::kCtrlUp},
    {SDLK_KP_9, scan::kPgUp, '9', scan::kCtrlPgUp},
    {SDLK_KP_4, scan::kLeft, '4', scan::kCtrlLeft},
    {SDLK_KP_5, scan::kPad5, '5', scan::kCtrlPad5},
    {SDLK_KP_6, scan::kRight, '6', scan::kCtrlRight},
    {SDLK_KP_1, scan::kEnd, '1', scan::kCtrlEnd},
    {SDLK_KP_2, scan::kDown, '2', scan::kCtrlDown},
    {SDLK_KP_3, scan::kPgDn, '3', scan::kCtrlPgDn},
    {SDLK_KP_0, scan::kIns, '0', scan::kCtrlIns},
    {SDLK_KP_PERIOD, scan::kDel, '.', scan::kCtrlDel},
}};

struct OtherKey {
  SDL_Keycode sym;
  KeyForms forms;
};
// The keypad's Enter and / are grey keys: scan code E0h, the character as the main block's.
constexpr std::array<OtherKey, 9> kOtherKeys = {{
    {SDLK_ESCAPE, {keys::kEsc, keys::kEsc, keys::kEsc, Alone(scan::kEsc)}},
    {SDLK_RETURN, {keys::kEnter, keys::kEnter, keys::Word(scan::kEnter, ascii::kLineFeed), Alone(scan::kEnter)}},
    {SDLK_BACKSPACE, {keys::kBackspace, keys::kBackspace, keys::kCtrlBackspace, Alone(scan::kBackspace)}},
    {SDLK_TAB, {keys::kTab, keys::kShiftTab, Alone(scan::kCtrlTab), Alone(scan::kAltTab)}},
    {SDLK_KP_ENTER,
     {keys::Word(keys::kGreyPrefix, ascii::kEnter), keys::Word(keys::kGreyPrefix, ascii::kEnter),
      keys::Word(keys::kGreyPrefix, ascii::kLineFeed), Alone(scan::kAltPadEnter)}},
    {SDLK_KP_DIVIDE,
     {keys::Word(keys::kGreyPrefix, '/'), keys::Word(keys::kGreyPrefix, '/'), Alone(scan::kCtrlPadSlash),
      Alone(scan::kAltPadSlash)}},
    {SDLK_KP_MULTIPLY,
     {keys::Word(scan::kPadStar, '*'), keys::Word(scan::kPadStar, '*'), Alone(scan::kCtrlPadStar),
      Alone(scan::kPadStar)}},
    {SDLK_KP_MINUS,
     {keys::Word(scan::kPadMinus, '-'), keys::Word(scan::kPadMinus, '-'), Alone(scan::kCtrlPadMinus),
      Alone(scan::kPadMinus)}},
    {SDLK_KP_PLUS,
     {keys::Word(scan::kPadPlus, '+'), keys::Word(scan::kPadPlus, '+'), Alone(scan::kCtrlPadPlus),
      Alone(scan::kPadPlus)}},
}};

// Ctrl with a key of the main block that is not a letter: the few with a control character.
std::uint16_t CtrlPunctuation(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_2: return CtrlWith('@');
    case SDLK_6: return CtrlWith('^');
    case SDLK_MINUS: return CtrlWith('_');
    case SDLK_LEFTBRACKET: return CtrlWith('[');
    case SDLK_RIGHTBRACKET: return CtrlWith(']');
    case SDLK_BACKSLASH: return CtrlWith('\\');
    case SDLK_SPACE: return keys::kSpace;
    default: return 0;
  }
}

// Alt with a key of the main block: its scan code and character 00h; the digit row has its own codes.
std::uint16_t AltMainBlock(SDL_Keycode sym) {
  if (sym == SDLK_SPACE) return keys::kSpace;
  return sym > ' ' && sym < 0x7F ? AltWith(static_cast<char>(sym)) : 0;
}

bool MainBlockCharacter(SDL_Keycode sym) { return sym >= 0x20 && sym < 0x7F; }

// The window's own chords: Ctrl-Alt-S, Ctrl-Alt-F, Alt-1 .. Alt-3.
std::optional<SdlKeyAction> HostChord(SDL_Keycode sym, const Mods& m) {
  if (m.ctrl && m.alt && sym == SDLK_s) return SdlKeyAction::Of(SdlKeyAction::Kind::kScreenshot);
  if (m.ctrl && m.alt && sym == SDLK_f) return SdlKeyAction::Of(SdlKeyAction::Kind::kFullscreen);
  if (m.alt && !m.ctrl && sym >= SDLK_1 && sym <= SDLK_3) return SdlKeyAction::Disk(static_cast<int>(sym - SDLK_0));
  return std::nullopt;
}

// The keys outside the main block: the grey block, Esc, Enter, Backspace, Tab, the keypad, F1-F12.
std::optional<SdlKeyAction> BlockKey(SDL_Keycode sym, const Mods& m) {
  for (const auto& k : kGreyKeys) {
    if (k.sym == sym) return Pick(GreyKeyForms(k.key), m);
  }
  for (const auto& k : kOtherKeys) {
    if (k.sym == sym) return Pick(k.forms, m);
  }
  for (const auto& k : kPadKeys) {
    if (k.sym != sym) continue;
    if (m.ctrl) return SdlKeyAction::Word(Alone(k.ctrl_scan_code));
    if (m.alt) return SdlKeyAction::None();  // Alt with keypad digits composes a code; not kept
    if (m.num != m.shift) return SdlKeyAction::Word(keys::Word(k.scan_code, k.digit));
    return SdlKeyAction::Word(Alone(k.scan_code));
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Pick(FunctionKeyForms(static_cast<int>(sym - SDLK_F1) + 1), m);
  return std::nullopt;
}

// A key of the main block: with Ctrl or Alt a word, otherwise typing (its text follows).
SdlKeyAction MainBlockKey(SDL_Keycode sym, const Mods& m) {
  if (m.ctrl) {
    if (sym >= SDLK_a && sym <= SDLK_z) return SdlKeyAction::Word(keys::Ctrl(static_cast<char>(sym)));
    return WordOrNone(CtrlPunctuation(sym));
  }
  if (m.alt) return WordOrNone(AltMainBlock(sym));
  return SdlKeyAction::Text();
}

}  // namespace

SdlKeyAction MapSdlKey(SDL_Keycode sym, std::uint16_t mod) {
  Mods m = ModsOf(mod);
  if (auto chord = HostChord(sym, m)) return *chord;
  if (auto key = BlockKey(sym, m)) return *key;
  if (MainBlockCharacter(sym)) return MainBlockKey(sym, m);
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
