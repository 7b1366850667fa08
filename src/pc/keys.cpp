#include "pc/keys.h"

#include <array>
#include <cctype>

namespace skykit::pc::keys {
namespace {

// Scan codes of the main block, US layout.
constexpr std::string_view kRow1 = "1234567890-=";      // 02h-0Dh
constexpr std::string_view kRow1Shift = "!@#$%^&*()_+";
constexpr std::string_view kRow2 = "qwertyuiop[]";      // 10h-1Bh
constexpr std::string_view kRow2Shift = "QWERTYUIOP{}";
constexpr std::string_view kRow3 = "asdfghjkl;'`";      // 1Eh-29h
constexpr std::string_view kRow3Shift = "ASDFGHJKL:\"~";
constexpr std::string_view kRow4 = "\\zxcvbnm,./";      // 2Bh-35h
constexpr std::string_view kRow4Shift = "|ZXCVBNM<>?";

std::uint8_t ScanOf(char c) {
  struct Row {
    std::string_view plain, shifted;
    std::uint8_t first;
  };
  static constexpr std::array<Row, 4> rows = {{{kRow1, kRow1Shift, 0x02},
                                               {kRow2, kRow2Shift, 0x10},
                                               {kRow3, kRow3Shift, 0x1E},
                                               {kRow4, kRow4Shift, 0x2B}}};
  for (const auto& row : rows) {
    if (auto p = row.plain.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(row.first + p);
    if (auto p = row.shifted.find(c); p != std::string_view::npos) return static_cast<std::uint8_t>(row.first + p);
  }
  return 0;
}

}  // namespace

std::uint16_t ForChar(std::uint8_t ch) {
  switch (ch) {
    case '\r': return kEnter;
    case 27: return kEsc;
    case 8: return kBackspace;
    case '\t': return kTab;
    case ' ': return kSpace;
    default: break;
  }
  if (ch >= 1 && ch <= 26) return Ctrl(static_cast<char>('A' + ch - 1));
  if (ch < 128) return Word(ScanOf(static_cast<char>(ch)), ch);
  return Word(0, ch);
}

std::uint16_t Ctrl(char letter) {
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return Word(ScanOf(lower), static_cast<std::uint8_t>(lower - 'a' + 1));
}

std::optional<std::uint16_t> AsStandardRead(std::uint16_t word) {
  std::uint8_t scan = Scan(word);
  if (Char(word) == kGreyPrefix && scan != 0) {
    switch (scan) {
      case 0x8D: case 0x91: return std::nullopt;  // Ctrl-Up and Ctrl-Down exist only on the enhanced read
      default: return Word(scan, 0);
    }
  }
  if (Char(word) == 0 && (scan == 0x85 || scan == 0x86)) return std::nullopt;  // F11, F12
  return word;
}

}  // namespace skykit::pc::keys
