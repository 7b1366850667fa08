#include "pc/keys.h"

#include <array>

#include "pc/ascii.h"

namespace skykit::pc::keys {
namespace {

// Scan codes of the main block, US layout.
constexpr std::string_view kRow1 = "1234567890-=";  // 02h-0Dh
constexpr std::string_view kRow1Shift = "!@#$%^&*()_+";
constexpr std::string_view kRow2 = "qwertyuiop[]";  // 10h-1Bh
constexpr std::string_view kRow2Shift = "QWERTYUIOP{}";
constexpr std::string_view kRow3 = "asdfghjkl;'`";  // 1Eh-29h
constexpr std::string_view kRow3Shift = "ASDFGHJKL:\"~";
constexpr std::string_view kRow4 = "\\zxcvbnm,./";  // 2Bh-35h
constexpr std::string_view kRow4Shift = "|ZXCVBNM<>?";

std::uint8_t ScanOf(char c) {
  struct Row {
    std::string_view plain, shifted;
    std::uint8_t first;
  };
  static constexpr std::array<Row, 4> rows = {
      {{kRow1, kRow1Shift, 0x02}, {kRow2, kRow2Shift, 0x10}, {kRow3, kRow3Shift, 0x1E}, {kRow4, kRow4Shift, 0x2B}}};
  for (const auto& row : rows) {
    if (auto p = row.plain.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(row.first + p);
    if (auto p = row.shifted.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(row.first + p);
  }
  return 0;
}

}  // namespace

std::uint16_t ForChar(std::uint8_t ch) {
  switch (ch) {
    case ascii::kEnter: return kEnter;
    case ascii::kEsc: return kEsc;
    case ascii::kBackspace: return kBackspace;
    case ascii::kTab: return kTab;
    case ascii::kSpace: return kSpace;
    default: break;
  }
  if (ch >= 1 && ch <= 26) return Ctrl(static_cast<char>('A' + ch - 1));
  if (ch < 128) return Word(ScanOf(static_cast<char>(ch)), ch);
  return Word(0, ch);
}

std::uint16_t Ctrl(char letter) {
  char lower = text::ToLower(letter);
  return Word(ScanOf(lower), static_cast<std::uint8_t>(lower - 'a' + 1));
}

std::optional<std::uint16_t> AsStandardRead(std::uint16_t word) {
  const std::uint8_t code = Scan(word);
  if (Char(word) == kGreyPrefix && code != 0) {
    switch (code) {
      case scan::kCtrlUp:
      case scan::kCtrlDown: return std::nullopt;  // only the enhanced read has them
      default: return Word(code, 0);
    }
  }
  if (Char(word) == 0 && (code == scan::kF11 || code == scan::kF12)) return std::nullopt;
  return word;
}

}  // namespace skykit::pc::keys
