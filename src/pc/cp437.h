#pragma once
// Code page 437 is the character set of every text inside the suite. Unicode appears only at a host's
// edge and in UTF-8 source tables; these are the one pair of conversions between the two.
#include <cstdint>
#include <string>
#include <string_view>

namespace skykit::pc {

// The glyph a PC shows for a byte, including the graphic symbols of codes 0-31 and 127.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte for a Unicode character, or nullopt-like 0 with `found` false when code page 437 has none.
bool UnicodeToCp437(char32_t code_point, std::uint8_t& byte);

std::string Cp437ToUtf8(std::string_view cp437);
// The same for text bound for a host's terminal or file: the bytes of `line_ends` stay themselves, line
// ends there, where the PC draws them as glyphs (0Ah as a circle, 0Dh as a note).
std::string Cp437ToUtf8Lines(std::string_view cp437, std::string_view line_ends = "\n");
// Characters outside code page 437 become '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Shorthand for constant tables written in UTF-8 source: "\u2554" becomes byte 201.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp437(utf8); }

void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace skykit::pc
