/*
 * Converts between the 128-byte records of stored runway diagrams and the table of runways with
 * end points that the screens work on. Reading goes through RunwaysOf, which unpacks the slots and
 * then turns the runways to their true headings if the record's tail passes its check. Writing
 * sets the count and the slots in a record read beforehand, so the tail survives a new drawing.
 * For a new entry the caller sorts first, then applies the true headings, then lays out, because
 * the layout uses the heading of each runway and replaces its coordinates.
 */
#include "runway/runway_data.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "console/basic/numbers.h"
#include "console/files.h"

namespace skykit::runway {
namespace {

// Slots count from 1 and follow the count byte. Each takes 11 bytes: number 1, length 2, x and y 4
// each. Slot 7 starts at 67 and ends at 77, just before the true heading data at 78.
std::size_t SlotOffset(int i) { return static_cast<std::size_t>(1 + 11 * (i - 1)); }

float GetSingle(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  // Builds the value from the highest byte down, as the file holds the lowest first. The unsigned
  // cast keeps a byte above 127 from spreading its sign over the rest.
  for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(b)]);
  return std::bit_cast<float>(v);
}

void PutSingle(std::string& bytes, std::size_t at, float value) {
  auto v = std::bit_cast<std::uint32_t>(value);
  for (int b = 0; b < 4; ++b) bytes[at + static_cast<std::size_t>(b)] = static_cast<char>(v >> (8 * b) & 0xFF);
}

}  // namespace

RunwayRecord::RunwayRecord() : bytes_(kRunwayRecordLength, '\0') {}

RunwayRecord::RunwayRecord(std::string_view bytes) : bytes_(bytes.substr(0, kRunwayRecordLength)) {
  bytes_.resize(kRunwayRecordLength, '\0');
}

// Read as unsigned, so a byte above 127 gives a large count that HasDiagram rejects, not a
// negative one.
int RunwayRecord::Count() const { return static_cast<std::uint8_t>(bytes_[0]); }

bool RunwayRecord::HasDiagram() const { return Count() >= 1 && Count() <= kMaxRunways; }

Runway RunwayRecord::Slot(int i) const {
  std::size_t at = SlotOffset(i);
  Runway r;
  r.number = static_cast<std::uint8_t>(bytes_[at]);
  r.length = console::Cvi(std::string_view(bytes_).substr(at + 1, 2));
  r.x1 = GetSingle(bytes_, at + 3);
  r.y1 = GetSingle(bytes_, at + 7);
  // Only the start is stored; the far end has to be worked out before the runway can be drawn.
  diagram::ComputeFarEnd(r);
  return r;
}

void RunwayRecord::SetCount(int k) { bytes_[0] = static_cast<char>(k & 0xFF); }

void RunwayRecord::SetSlot(int i, const Runway& r) {
  std::size_t at = SlotOffset(i);
  bytes_[at] = static_cast<char>(r.number & 0xFF);
  std::string len = console::Mki(r.length);
  bytes_[at + 1] = len[0];
  bytes_[at + 2] = len[1];
  float x = r.x1, y = r.y1;
  // Reverses what ApplyTrueHeadings does on reading. A 6000 ft runway 9 centred on (0, 0) with
  // heading 93 is stored with its start at about (-3000, 0), the start for heading 90. Storing the
  // true start would shift the midpoint at the next reading.
  if (r.heading) {
    const float a = HeadingRadians(r.number), half = static_cast<float>(r.length) / 2;
    x = (r.x1 + r.x2) / 2 - half * std::sin(a);
    y = (r.y1 + r.y2) / 2 - half * std::cos(a);
  }
  PutSingle(bytes_, at + 3, x);
  PutSingle(bytes_, at + 7, y);
}

RunwayRecord ReadRunways(console::Console& console, std::string_view path, int airport_number) {
  console::RandomFile file(console, path, kRunwayRecordLength);
  return RunwayRecord(file.Get(airport_number));
}

void WriteRunways(console::Console& console, std::string_view path, int airport_number, const RunwayRecord& record) {
  console::RandomFile file(console, path, kRunwayRecordLength);
  file.Put(airport_number, record.bytes());
}

std::optional<TrueHeadings> ReadTrueHeadings(const RunwayRecord& record) {
  const std::string& b = record.bytes();
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
  };
  unsigned sum = 0;
  for (std::size_t i = 78; i < 124; ++i) sum += static_cast<std::uint8_t>(b[i]);
  // The sum covers 46 bytes and so is at most 11730, which fits the 16-bit field without wrapping.
  if (b[78] != 'T' || b[79] != 'H' || static_cast<int>(sum & 0xFFFF) != u16(124)) return std::nullopt;
  TrueHeadings out{.turn_tenths = static_cast<std::int16_t>(u16(80))};
  for (std::size_t i = 0; i < kMaxRunways; ++i) {
    // Seven entries of 6 bytes from 82 on; the last ends at 123, right before the sum.
    const std::size_t at = 82 + 6 * i;
    out.entries.push_back({.number = static_cast<std::uint8_t>(b[at]),
                           .length = static_cast<std::int16_t>(u16(at + 1)),
                           .tenths = u16(at + 3),
                           .letter = b[at + 5]});
  }
  return out;
}

void ApplyTrueHeadings(RunwaySet& set, const TrueHeadings& headings) {
  // An entry serves one runway only, so two runways of equal number and length get different
  // entries.
  std::vector<bool> taken(headings.entries.size(), false);
  auto belongs = [&](std::size_t e, const Runway& r) {
    const TrueHeadingEntry& entry = headings.entries[e];
    return !taken[e] && entry.number == r.number && entry.length == r.length && entry.number >= 1 &&
           entry.tenths < 3600;
  };
  for (std::size_t i = 0; i < set.size(); ++i) {
    Runway& r = set[i];
    // The value taken.size() means no entry found yet; the search below runs only in that case and
    // stops at the first match.
    std::size_t e = i < taken.size() && belongs(i, r) ? i : taken.size();
    for (std::size_t k = 0; e == taken.size() && k < taken.size(); ++k) {
      if (belongs(k, r)) e = k;
    }
    if (e == taken.size()) continue;
    taken[e] = true;
    const TrueHeadingEntry& entry = headings.entries[e];
    const float half = static_cast<float>(r.length) / 2;
    // The midpoint must come from the number's heading and the old start, before either is
    // replaced below.
    const float mid_x = r.x1 + half * std::sin(HeadingRadians(r.number));
    const float mid_y = r.y1 + half * std::cos(HeadingRadians(r.number));
    float heading = static_cast<float>(entry.tenths - headings.turn_tenths) / 10;
    // Brings the heading back into the circle: 5 tenths with a turn of 20 gives -1.5, which
    // becomes 358.5.
    if (heading < 0) heading += 360;
    if (heading >= 360) heading -= 360;
    r.heading = heading;
    r.letter = entry.letter == 'L' || entry.letter == 'C' || entry.letter == 'R' ? entry.letter : ' ';
    const float a = HeadingRadians(r);
    r.x1 = mid_x - half * std::sin(a);
    r.y1 = mid_y - half * std::cos(a);
    diagram::ComputeFarEnd(r);
  }
}

RunwaySet RunwaysOf(const RunwayRecord& record) {
  RunwaySet set;
  if (!record.HasDiagram()) return set;
  for (int i = 1; i <= record.Count(); ++i) set.push_back(record.Slot(i));
  if (auto headings = ReadTrueHeadings(record)) ApplyTrueHeadings(set, *headings);
  return set;
}

void SortLongestFirst(RunwaySet& set) {
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (std::size_t i = 0; i + 1 < set.size(); ++i) {
      auto& a = set[i];
      auto& b = set[i + 1];
      // The strict comparison leaves equal lengths in place and lets the loop end. Each exchange
      // restarts the pass: 3000, 5000, 4000 becomes 5000, 3000, 4000 and then 5000, 4000, 3000.
      if (a.length < b.length) {
        std::swap(a, b);
        exchanged = true;
        break;
      }
    }
  }
}

void InitialLayout(RunwaySet& set) {
  if (set.empty()) return;
  float longest = 0;
  for (const auto& r : set) longest = std::max(longest, static_cast<float>(r.length));
  float c = static_cast<float>(set.size() - 1) / 2.0f;
  for (std::size_t i = 1; i <= set.size(); ++i) {
    auto& r = set[i - 1];
    float a = HeadingRadians(r);
    float half = static_cast<float>(r.length) / 2.0f;
    float offset = (static_cast<float>(i) - c) * longest / 10.0f;
    // Puts the midpoint on the x axis at the offset, with half the length to either side along the
    // heading.
    r.x1 = -half * std::sin(a) + offset;
    r.y1 = -half * std::cos(a);
    r.x2 = half * std::sin(a) + offset;
    r.y2 = half * std::cos(a);
  }
}

}  // namespace skykit::runway
