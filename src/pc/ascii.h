#pragma once
// Byte-text helpers for code page 437 texts. Only the ASCII letters a-z and A-Z change case and count
// as letters, whatever the host's locale: bytes 128-255 are box, accented and Greek characters that the
// PC's own upper-casing leaves alone.
#include <string>
#include <string_view>
#include <vector>

namespace skykit::pc::text {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsLetterOrDigit(char c) { return IsLetter(c) || IsDigit(c); }
// Blanks as DOS texts have them: space and tab.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Space, tab and the line and page controls (what a line read leaves at either end).
constexpr bool IsWhite(char c) { return IsBlank(c) || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// A control byte: 0-31 and 127.
constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 32) : c; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c + 32) : c; }

inline void UpperInPlace(std::string& s) {
  for (char& c : s) c = ToUpper(c);
}
inline std::string Upper(std::string_view s) {
  std::string out(s);
  UpperInPlace(out);
  return out;
}
inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ToLower(c);
  return out;
}
// Compares two texts as the PC's case-insensitive names do (ASCII letters only).
constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToUpper(a[i]) != ToUpper(b[i])) return false;
  }
  return true;
}
constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Trims the bytes of `set` (blanks by default) from either or both ends. The views point into `s`.
constexpr std::string_view TrimRight(std::string_view s, std::string_view set = " ") {
  const auto end = s.find_last_not_of(set);
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}
constexpr std::string_view TrimLeft(std::string_view s, std::string_view set = " ") {
  const auto start = s.find_first_not_of(set);
  return start == std::string_view::npos ? std::string_view{} : s.substr(start);
}
constexpr std::string_view Trim(std::string_view s, std::string_view set = " ") {
  return TrimLeft(TrimRight(s, set), set);
}
// Takes the first line off `rest` and returns it without its '\n'; `rest` keeps what follows the
// '\n' (nothing when the line had none). A text whose lines all end in '\n' is taken whole by
// `while (!rest.empty()) TakeLine(rest);`, its empty lines included.
constexpr std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}
// The lines of `text`, each without its '\n'; a text whose lines all end in '\n' has no empty last one.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) lines.push_back(TakeLine(text));
  return lines;
}
// The sets the suite trims most: blanks, and blanks with line controls.
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhite = " \t\r\n\f\v";
// Space and every control byte below it (0-31; not 127), as the command line skips them.
inline constexpr std::string_view kSpaceAndControls{
    "\0\1\2\3\4\5\6\7\10\11\12\13\14\15\16\17\20\21\22\23\24\25\26\27\30\31\32\33\34\35\36\37 ", 33};
static_assert([] {
  for (std::size_t i = 0; i < kSpaceAndControls.size(); ++i) {
    if (kSpaceAndControls[i] != static_cast<char>(i)) return false;
  }
  return kSpaceAndControls.size() == 33;
}());

}  // namespace skykit::pc::text
