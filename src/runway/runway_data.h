#pragma once
// runway.dat, the stored runway diagrams (one 128-byte record per airport number, beside the airport
// data base), the working table of runways and the plane geometry shared by entry, placement and view.
#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace skykit::runway {

constexpr int kRunwayRecordLength = 128;
constexpr int kMaxRunways = 7;
constexpr int kMaxRunwayLength = 32767;

// One runway in the diagram plane (x east, y north, in feet): S = (x1, y1) carries the number, E the
// reciprocal.
struct Runway {
  int number = 0;  // 1-36, the heading in tens of degrees
  int length = 0;  // feet
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
};

struct RunwaySet {
  int k = 0;
  std::array<Runway, kMaxRunways> runways{};
};

// The number painted on the far end of runway n.
int ReciprocalNumber(int n);
// Heading of runway n in radians (n x 10 degrees).
float HeadingRadians(int n);
// E = S + length x (sin a, cos a), in single precision.
void SetEndFromStart(Runway& runway);

// One record of runway.dat as bytes. Only what a caller sets changes; everything else (the slots after
// k, bytes 78-127) goes back to the file as it was read.
class RunwayRecord {
 public:
  RunwayRecord();
  explicit RunwayRecord(std::string_view bytes);  // cut or zero-padded to 128 bytes

  int Count() const;                 // byte 0
  bool HasDiagram() const;           // a count of 1-7
  Runway Slot(int i) const;          // i = 1..7: number, length, x1, y1 (the end is computed)
  void SetCount(int k);
  void SetSlot(int i, const Runway& runway);  // number, length, x1, y1
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Record `airport_number` of `path` (a record past the end reads as zeros); the file is created empty
// when missing, as a random-access open does.
RunwayRecord ReadRunways(console::Console& console, std::string_view path, int airport_number);
// Writes record `airport_number` (the file grows when needed).
void WriteRunways(console::Console& console, std::string_view path, int airport_number, const RunwayRecord& record);
// The k runways of a record with their end points.
RunwaySet RunwaysOf(const RunwayRecord& record);

// Longest first; runways of equal length keep their order.
void SortLongestFirst(RunwaySet& set);
// Centred on the origin, side by side a tenth of the longest length apart.
void InitialLayout(RunwaySet& set);

// A pixel rectangle of a graphics screen (inclusive columns and rows).
struct PixelArea {
  int left;
  int top;
  int right;
  int bottom;
};

// How the entry routine maps the plane onto the drawing area: the square of side 2R around the origin
// fills the shorter side of the area.
struct PlaneScale {
  double s = 1;
  double x0 = 0;
  double y0 = 0;
  PixelArea area{};

  static PlaneScale ForLongest(const PixelArea& area, double longest);
  int Column(double x) const;
  int Row(double y) const;
};

}  // namespace skykit::runway
