#pragma once
// AIRPOS.DAT, the airport pack's side file of reference points beside AIRPORT.DAT, read by the
// planner, the records programs and the ground school's drill alike.
//
// Record n = airport n, 64 bytes (records 1 and 2 blank, as in AIRPORT.DAT):
//   cols  1-10  reference point latitude, decimal degrees north, "%10.5f"
//        11-21  longitude, decimal degrees east, "%11.5f"
//        22-27  magnetic variation, degrees east, "%6.1f"; blank when not known
//        28-33  ICAO (or the main) identifier     34-39  IATA identifier     40-45  FAA / local identifier
//        46-62  blank                             63-64  CR LF
// A record of blanks is an airport without a known position.
#include <optional>
#include <string>
#include <string_view>

namespace skykit::airportdb {

inline constexpr int kAirposRecordLength = 64;
inline constexpr const char* kAirposFileName = "AIRPOS.DAT";

struct AirposRecord {
  double lat_deg = 0;
  double lon_deg = 0;
  std::optional<double> variation_deg;  // east positive
  std::string icao;                     // or the main identifier; without padding
  std::string iata;
  std::string local;
};

// One record; nullopt for a blank record, one cut short or one whose position is not two numbers in
// range.
std::optional<AirposRecord> DecodeAirpos(std::string_view record);
// Record `number` of the file's bytes; nullopt when the file is shorter or the record does not read.
std::optional<AirposRecord> AirposRecordOf(std::string_view file, int number);

}  // namespace skykit::airportdb
