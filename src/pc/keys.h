#pragma once
// BIOS key words (scan code << 8 | character) of the keys the suite uses, as an enhanced keyboard read
// (INT 16h function 10h) returns them. Grey cursor-block keys carry character E0h; the keypad's carry 00h.
#include <cstdint>
#include <optional>
#include <string_view>

namespace skykit::pc::keys {

constexpr std::uint16_t Word(std::uint8_t scan, std::uint8_t ch) {
  return static_cast<std::uint16_t>(scan << 8 | ch);
}
constexpr std::uint8_t Scan(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t Char(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }

constexpr std::uint8_t kGreyPrefix = 0xE0;

constexpr std::uint16_t kEsc = 0x011B;
constexpr std::uint16_t kEnter = 0x1C0D;
constexpr std::uint16_t kBackspace = 0x0E08;
constexpr std::uint16_t kCtrlBackspace = 0x0E7F;
constexpr std::uint16_t kTab = 0x0F09;
constexpr std::uint16_t kShiftTab = 0x0F00;
constexpr std::uint16_t kSpace = 0x3920;

// Grey block keys (enhanced form).
constexpr std::uint16_t kUp = 0x48E0;
constexpr std::uint16_t kDown = 0x50E0;
constexpr std::uint16_t kLeft = 0x4BE0;
constexpr std::uint16_t kRight = 0x4DE0;
constexpr std::uint16_t kHome = 0x47E0;
constexpr std::uint16_t kEnd = 0x4FE0;
constexpr std::uint16_t kPgUp = 0x49E0;
constexpr std::uint16_t kPgDn = 0x51E0;
constexpr std::uint16_t kIns = 0x52E0;
constexpr std::uint16_t kDel = 0x53E0;
constexpr std::uint16_t kCtrlLeft = 0x73E0;
constexpr std::uint16_t kCtrlRight = 0x74E0;
constexpr std::uint16_t kCtrlUp = 0x8DE0;
constexpr std::uint16_t kCtrlDown = 0x91E0;
constexpr std::uint16_t kCtrlHome = 0x77E0;
constexpr std::uint16_t kCtrlEnd = 0x75E0;
constexpr std::uint16_t kCtrlPgUp = 0x84E0;
constexpr std::uint16_t kCtrlPgDn = 0x76E0;

// F1-F10 have scan codes 3Bh-44h, F11 and F12 85h and 86h.
constexpr std::uint16_t F(int n) {
  return n <= 10 ? Word(static_cast<std::uint8_t>(0x3A + n), 0) : Word(static_cast<std::uint8_t>(0x85 + n - 11), 0);
}

// The key word a US keyboard gives for a typed character (scan 0 for characters without a key).
std::uint16_t ForChar(std::uint8_t ch);
// Ctrl with a letter A-Z: character 1-26 with the letter's scan code.
std::uint16_t Ctrl(char letter);

// The key word an 83-key read (INT 16h function 00h) reports: grey keys lose their E0h character, and
// the enhanced-only keys (F11, F12, Ctrl-Up ...) are not reported at all.
std::optional<std::uint16_t> AsStandardRead(std::uint16_t word);

}  // namespace skykit::pc::keys
