#pragma once
// The aircraft data base in the aircraft directory, read only: RECORD.IDX (aircraft number -> record of
// AIRCRAFT.DAT, 2-byte records, record 1 the highest record in use) and AIRCRAFT.DAT (236-byte records
// of twenty text fields), as the installer creates it and the aircraft records program keeps it. The
// planner needs the name and three figures: usable fuel (field 10, US gallons), cruise true airspeed
// (field 11, knots) and fuel burn at cruise (field 12, gallons per hour).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace skykit::plan {

inline constexpr int kAircraftRecordLength = 236;
inline constexpr int kAircraftFieldCount = 20;
// The fields' widths in record order (name, engines, registration, engine maker, horsepower, gross
// weight, manufacturer, year, equipment, usable fuel, cruise TAS, burn, stall speed, range, ceiling,
// last inspection, seats, airframe time, notes, remarks).
inline constexpr std::array<int, kAircraftFieldCount> kAircraftFieldWidths = {20, 2, 5, 15, 5, 5,  15, 4, 25, 5,
                                                                              6,  6, 3, 4,  5, 10, 3,  6, 50, 42};
static_assert([] {
  int sum = 0;
  for (int w : kAircraftFieldWidths) sum += w;
  return sum == kAircraftRecordLength;
}());

struct AircraftRecord {
  int number = 0;
  std::array<std::string, kAircraftFieldCount> fields;  // blanks at the end removed

  const std::string& name() const { return fields[0]; }
  const std::string& registration() const { return fields[2]; }
  std::optional<double> usable_fuel_gal() const;
  std::optional<double> cruise_tas_kt() const;
  std::optional<double> burn_gph() const;
};

AircraftRecord DecodeAircraftRecord(std::string_view bytes, int number);

// Every aircraft the number index points at, by number. Empty when the data base is not there; a
// number pointing past AIRCRAFT.DAT is skipped.
std::vector<AircraftRecord> ReadAircraftBase(console::Console& console, const std::string& aircraft_dir);

// The aircraft a typed text names: the one whose name is the text (blanks and case aside), else those
// whose names begin with it, or the one whose number it is.
std::vector<AircraftRecord> FindAircraft(const std::vector<AircraftRecord>& fleet, std::string_view typed);

}  // namespace skykit::plan
