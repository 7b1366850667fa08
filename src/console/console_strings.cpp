// String and date utilities, and the far record blocks.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "console/console.h"
#include "pc/ascii.h"

namespace skykit::console {
namespace {

// A digit counts its value; anything else in a digit position counts as 0.
int DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    // Positions past the end still count as digits, so a lone "7" read as two digits gives 70, not
    // 7.
    auto c = i < text.size() ? static_cast<unsigned char>(text[i]) : '0';
    value = value * 10 + (pc::text::IsDigit(static_cast<char>(c)) ? c - '0' : 0);
  }
  return value;
}

// Indexed by month minus 1. The longest name, September, sets the 9-character minimum in
// MonthName.
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// The part of a transfer of `count` bytes at signed byte position `start` that lies inside a block of
// `size` bytes.
struct Overlap {
  std::size_t skip = 0;   // bytes of the transfer before the block
  std::size_t count = 0;  // bytes that fall inside the block
};

// A transfer of 8 bytes at -3 into a 100-byte block gives skip 3 and count 5; at 96 it gives skip
// 0 and count 4. Without any overlap both stay 0.
Overlap OverlapOf(std::int64_t start, std::size_t count, std::size_t size) {
  Overlap out;
  // Adding 1 before negating keeps the lowest int64_t value from overflowing.
  std::uint64_t skip = start < 0 ? static_cast<std::uint64_t>(-(start + 1)) + 1 : 0;
  if (skip >= count) return out;
  std::uint64_t first = start < 0 ? 0 : static_cast<std::uint64_t>(start);
  if (first >= size) return out;
  out.skip = static_cast<std::size_t>(skip);
  out.count = static_cast<std::size_t>(std::min<std::uint64_t>(count - skip, size - first));
  return out;
}

// Byte position of record `index` (from 1), or nullopt when it cannot be represented.
std::optional<std::int64_t> RecordStart(std::size_t offset, int index, std::size_t record_size) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Larger values would turn negative in the signed casts below.
  if (offset > kMax || record_size > kMax) return std::nullopt;
  std::int64_t rel = 0;
  std::int64_t start = 0;
  // Widening index before subtracting 1 keeps the lowest int from overflowing. Offset 10, index 3
  // and size 16 give 10 + 2 * 16 = 42; an index below 1 gives a position before offset, possibly a
  // negative one.
  if (__builtin_mul_overflow(static_cast<std::int64_t>(index) - 1, static_cast<std::int64_t>(record_size), &rel))
    return std::nullopt;
  if (__builtin_add_overflow(static_cast<std::int64_t>(offset), rel, &start)) return std::nullopt;
  return start;
}

}  // namespace

// Only the first character of delimiter separates fields, and start counts from 1. In "a,b,,d"
// field 3 is empty, with start 5 and length 0. An empty delimiter is reported by length -1, while
// a field that does not exist leaves the result at its defaults.
FieldPos Console::FindField(std::string_view text, std::string_view delimiter, int n) {
  FieldPos out;
  if (delimiter.empty()) {
    out.length = -1;
    return out;
  }
  if (n < 1 || text.empty()) return out;
  char delim = delimiter.front();
  std::size_t begin = 0;
  for (int field = 1; field < n; ++field) {
    auto next = text.find(delim, begin);
    if (next == std::string_view::npos) return out;
    begin = next + 1;
  }
  auto end = text.find(delim, begin);
  if (end == std::string_view::npos) end = text.size();
  out.start = static_cast<int>(begin) + 1;
  out.length = static_cast<int>(end - begin);
  return out;
}

// Bit 2 of mode trims the right end and bit 1 the left, so 3 trims both and 0 changes nothing.
int Console::TrimControl(std::string& text, int mode) {
  std::string_view kept = text;
  if (mode & 2) kept = pc::text::TrimRight(kept, kControlsAndBlank);
  if (mode & 1) kept = pc::text::TrimLeft(kept, kControlsAndBlank);
  // kept is a view into text, so it is copied to a new string before text is replaced.
  text = std::string(kept);
  return static_cast<int>(text.size());
}

int Console::RemoveChars(std::string& text, std::string_view remove_set) {
  if (!remove_set.empty()) {
    // remove_set is a set of single characters, not a substring to search for.
    std::erase_if(text, [remove_set](char c) { return remove_set.find(c) != std::string_view::npos; });
  }
  return static_cast<int>(text.size());
}

void Console::UpperCase(std::string& text) { pc::text::UpperInPlace(text); }

void Console::ReverseText(std::string& text) { std::reverse(text.begin(), text.end()); }

int Console::FindCharClass(std::string_view text, int class_mask) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // One shared class bit is enough for a match. Positions count from 1, leaving 0 to mean that
    // nothing matched.
    if (class_mask & chars::ClassOf(text[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The buffer is overwritten in place and never resized, so old characters remain after a short
// name; the returned length says where the name ends. A buffer under 9 characters is left
// unchanged and gives 0.
int Console::MonthName(std::string& buffer, int month) {
  if (buffer.size() < 9) return 0;
  // Out-of-range months are clamped: 0 gives January and 13 gives December.
  std::string_view name = kMonths[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
  std::copy(name.begin(), name.end(), buffer.begin());
  return static_cast<int>(name.size());
}

int Console::DayOfWeek() const { return machine_.clock.Now().weekday; }

// Reads fixed positions, month then day then year, without looking at the separators. Only a text
// of exactly 10 characters has a four-digit year; "03/15/87" gives 3, 15 and 1987.
ParsedDate Console::ParseDate(std::string_view text) {
  ParsedDate out;
  out.month = DigitsAt(text, 0, 2);
  out.day = DigitsAt(text, 3, 2);
  out.year = DigitsAt(text, 6, text.size() == 10 ? 4 : 2);
  if (out.year <= 1900) out.year += 1900;
  return out;
}

int Console::ShiftRight(int value, int bits) {
  if (bits <= 0) return static_cast<std::int16_t>(value);
  if (bits >= 16) return 0;
  // Going through uint16_t shifts zeros in from the left: -2 is 0xFFFE, and one bit gives 32767.
  return static_cast<std::uint16_t>(value) >> bits;
}

// ---- Far record blocks: bytes outside the block read as zero and writes to them are dropped, so a
// wrong index can never reach memory the block does not own.

void FarBlock::GetFarRecord(std::size_t offset, int index, std::string& record) const {
  // Clearing first is what makes bytes outside the block read as zero, including when the position
  // cannot be represented.
  std::fill(record.begin(), record.end(), '\0');
  auto start = RecordStart(offset, index, record.size());
  if (!start) return;
  Overlap ov = OverlapOf(*start, record.size(), bytes_.size());
  auto from = bytes_.begin() + static_cast<std::ptrdiff_t>(*start + static_cast<std::int64_t>(ov.skip));
  std::copy(from, from + static_cast<std::ptrdiff_t>(ov.count), record.begin() + static_cast<std::ptrdiff_t>(ov.skip));
}

void FarBlock::PutFarRecord(std::size_t offset, int index, std::string_view record) {
  auto start = RecordStart(offset, index, record.size());
  if (!start) return;
  // The block never grows: a 16-byte record 3 at offset 0 starts at 32, so a 40-byte block takes
  // its first 8 bytes.
  Overlap ov = OverlapOf(*start, record.size(), bytes_.size());
  auto to = bytes_.begin() + static_cast<std::ptrdiff_t>(*start + static_cast<std::int64_t>(ov.skip));
  auto from = record.begin() + static_cast<std::ptrdiff_t>(ov.skip);
  std::copy(from, from + static_cast<std::ptrdiff_t>(ov.count), to);
}

// offset is in bytes but count is in 16-bit words.
void FarBlock::FillWords(std::size_t offset, std::size_t count, std::uint16_t value) {
  if (offset >= bytes_.size()) return;
  std::size_t room = bytes_.size() - offset;
  // Testing count against room first keeps count * 2 from overflowing.
  std::size_t n = count >= room ? room : std::min(count * 2, room);
  for (std::size_t i = 0; i < n; ++i) {
    // The low byte goes first, counted from offset. If the room is odd, the last byte gets a low
    // half: 0x0720 over 5 bytes gives 20 07 20 07 20.
    bytes_[offset + i] = static_cast<std::uint8_t>(i % 2 == 0 ? value & 0xFF : value >> 8);
  }
}

}  // namespace skykit::console
