#pragma once
// Keys from SDL's keyboard events as a PC keyboard would deliver them: BIOS key words (scan code << 8 |
// character, IBM PC/AT Technical Reference scan code tables) and the shift/lock flag byte. Pure, so
// the whole table is tested without a window.
//
// SDL reports a key twice when it types a character: SDL_KEYDOWN with the key and modifiers, then
// SDL_TEXTINPUT with the text the layout made of it. Keys without text (arrows, F keys), and every key
// held with Ctrl or Alt, are mapped from the key event; plain typing is taken from the text, so that
// the user's own layout and dead keys decide the character. A key event that gives a word makes the
// host drop the text that follows it, so that nothing arrives twice.
#include <SDL_keyboard.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace skykit::hosts {

struct SdlKeyAction {
  enum class Kind {
    kNone,        // nothing: a modifier alone, or a key the PC keyboard has no word for
    kText,        // wait for the SDL_TEXTINPUT that follows
    kWord,        // deliver `word`
    kDiskChange,  // Alt-1 .. Alt-3: the installer's "put disk N in the drive" (`disk`)
    kScreenshot,  // Ctrl-Alt-S: write the window's picture to a PNG file
    kFullscreen,  // Ctrl-Alt-F: switch between window and full screen
  };
  Kind kind = Kind::kNone;
  std::uint16_t word = 0;
  int disk = 0;

  static SdlKeyAction None() { return {}; }
  static SdlKeyAction Text() { return {Kind::kText, 0, 0}; }
  static SdlKeyAction Word(std::uint16_t w) { return {Kind::kWord, w, 0}; }
  static SdlKeyAction Disk(int n) { return {Kind::kDiskChange, 0, n}; }
  static SdlKeyAction Of(Kind k) { return {k, 0, 0}; }
  bool operator==(const SdlKeyAction&) const = default;
};

// What a key press means. `mod` is SDL's modifier state at the press (SDL_Keysym::mod), which also
// carries the Num Lock state for the keypad. AltGr (KMOD_MODE) counts as typing, not as Alt.
SdlKeyAction MapSdlKey(SDL_Keycode sym, std::uint16_t mod);

// The key words for the text of an SDL_TEXTINPUT event (UTF-8): one word a character, with the scan
// code of the US key that types it; characters code page 437 lacks are left out. `swap_case` swaps
// the case of the letters A-Z, for when the PC's Caps Lock bit differs from the real lock (a program
// cleared it): the BIOS makes letters by its own bit.
std::vector<std::uint16_t> MapSdlText(std::string_view utf8, bool swap_case = false);

// Whether text arriving with these modifiers is typing (false: it belongs to a Ctrl or Alt key
// already mapped from its key event).
bool TextIsTyping(std::uint16_t mod);

// The BIOS flag byte after SDL's modifier state went from `last_mod` to `mod`. Shift, Ctrl and Alt
// are the real keys' states. A lock bit follows the real lock when that changes (the user pressed
// the lock key, here or in another window); otherwise it keeps its value in `previous`, so that a
// program's own setting of it stands, as on a PC. Insert is the BIOS's own toggle and kept as it is.
std::uint8_t KeyFlagsFor(std::uint16_t mod, std::uint16_t last_mod, std::uint8_t previous);

// The modifier bits of the three locks.
constexpr std::uint16_t kSdlLockMods = KMOD_CAPS | KMOD_NUM | KMOD_SCROLL;

}  // namespace skykit::hosts
