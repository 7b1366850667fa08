#pragma once
// The airport pack's side files beside AIRPORT.DAT, read only: AIRPOS.DAT (each airport's reference
// point, magnetic variation and identifiers) and NAVAIDS.DAT (the navaids). Text bytes in code page
// 437, lines ending in CR LF.
//
// Their layouts: airportdb/airpos.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airpos.h"
#include "console/console.h"

namespace skykit::plan {

inline constexpr int kAirposRecordLength = airportdb::kAirposRecordLength;
inline constexpr int kNavaidLineLength = airportdb::kNavaidLineLength;
inline constexpr const char* kAirposFileName = airportdb::kAirposFileName;
inline constexpr const char* kNavaidsFileName = airportdb::kNavaidsFileName;

// The side files' records as airportdb reads them.
using AirportPosition = airportdb::AirposRecord;
using Navaid = airportdb::NavaidLine;

// One AIRPOS.DAT record; nothing for a blank record or one whose position is not two numbers in range.
inline std::optional<AirportPosition> DecodeAirportPosition(std::string_view record) {
  return airportdb::DecodeAirpos(record);
}
// The record of airport `number` in the file's bytes; nothing when the file is shorter.
inline std::optional<AirportPosition> AirportPositionIn(std::string_view file, int number) {
  return airportdb::AirposRecordOf(file, number);
}
// One NAVAIDS.DAT line; nothing when its identifier is blank or its position is not two numbers in range.
inline std::optional<Navaid> DecodeNavaid(std::string_view line) { return airportdb::DecodeNavaidLine(line); }
// Every readable line of the file, in file order.
inline std::vector<Navaid> DecodeNavaids(std::string_view file) { return airportdb::DecodeNavaidLines(file); }

// The files of an airport directory ("C:\SKY\AIRPORT\"), read once when first needed. A file that is
// not there reads as empty (nothing is created).
class SideFiles {
 public:
  SideFiles(console::Console& console, std::string airport_dir) : console_(console), dir_(std::move(airport_dir)) {}

  std::optional<AirportPosition> Position(int airport_number);
  const std::vector<Navaid>& Navaids();
  // The navaids whose identifier is `ident` (upper case, whole).
  std::vector<Navaid> NavaidsNamed(std::string_view ident);

 private:
  std::string Load(const char* name);

  console::Console& console_;
  std::string dir_;
  std::optional<std::string> airpos_;
  std::optional<std::vector<Navaid>> navaids_;
};

}  // namespace skykit::plan
