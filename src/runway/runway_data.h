#pragma once
// runway.dat, the stored runway diagrams (one 128-byte record per airport number, beside the airport
// data base), and the order and first layout the entry gives the runways typed in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "runway/diagram/diagram.h"

namespace skykit::runway {

constexpr int kRunwayRecordLength = 128;
constexpr int kMaxRunways = 7;
constexpr int kMaxRunwayLength = 32767;

// The working table is the diagram's: number, length, start (x1, y1) and far end (x2, y2), and so are
// the rules of a runway's number.
using diagram::HeadingRadians;
using diagram::ReciprocalNumber;
using diagram::Runway;
using diagram::RunwaySet;

// One record of runway.dat as bytes. Only what a caller sets changes; everything else (the slots after
// k, bytes 78-127) goes back to the file as it was read.
class RunwayRecord {
 public:
  RunwayRecord();
  explicit RunwayRecord(std::string_view bytes);  // cut or zero-padded to 128 bytes

  int Count() const;         // byte 0
  bool HasDiagram() const;   // a count of 1-7
  Runway Slot(int i) const;  // i = 1..7: number, length, x1, y1 (the end is computed)
  void SetCount(int k);
  // Number, length and start point. A runway on its true line is stored by the start from which
  // its number's heading reaches the same midpoint, as the pack stores it.
  void SetSlot(int i, const Runway& runway);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Record `airport_number` of `path` (a record past the end reads as zeros); the file is created empty
// when missing, as a random-access open does.
RunwayRecord ReadRunways(console::Console& console, std::string_view path, int airport_number);
// Writes record `airport_number` (the file grows when needed).
void WriteRunways(console::Console& console, std::string_view path, int airport_number, const RunwayRecord& record);
// Bytes 78-127 as the airport pack writes them: "TH", the turn of the diagram's plane (tenths of a
// degree east, 16-bit), per slot the number and length an entry belongs to, the true heading in
// tenths of a degree and the start end's letter, then the 16-bit sum of bytes 78-123. Bytes that do
// not carry the mark and the sum (a diagram the pilot made, a file system's leftovers) hold nothing.
struct TrueHeadingEntry {
  int number = 0;
  int length = 0;
  int tenths = 0;  // true heading, 0-3599
  char letter = ' ';
};
struct TrueHeadings {
  int turn_tenths = 0;
  std::vector<TrueHeadingEntry> entries;  // slot order, 7 of them
};
std::optional<TrueHeadings> ReadTrueHeadings(const RunwayRecord& record);

// Gives each runway of `set` the true line of the entry that belongs to it (the entry of its own slot
// when number and length agree, else the first entry not yet taken that does): its heading in the
// plane and its letter, turned about the point half its length along its number's heading from its
// start, where the pack put the runway's true midpoint. A runway no entry belongs to (entered again
// by the pilot) keeps its number's heading.
void ApplyTrueHeadings(RunwaySet& set, const TrueHeadings& headings);

// The k runways of a record with their end points, on their true lines where the record has them.
RunwaySet RunwaysOf(const RunwayRecord& record);

// Longest first; runways of equal length keep their order.
void SortLongestFirst(RunwaySet& set);
// Centred on the origin, side by side a tenth of the longest length apart.
void InitialLayout(RunwaySet& set);

}  // namespace skykit::runway
