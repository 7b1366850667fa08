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
#include <vector>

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
  // The identifier a log names the airport by: ICAO, else local, else IATA.
  std::string MainIdent() const;
};

// One record; nullopt for a blank record, one cut short or one whose position is not two numbers in
// range.
std::optional<AirposRecord> DecodeAirpos(std::string_view record);
// Record `number` of the file's bytes; nullopt when the file is shorter or the record does not read.
std::optional<AirposRecord> AirposRecordOf(std::string_view file, int number);

// NAVAIDS.DAT, the pack's navaids beside AIRPOS.DAT, one 84-byte line per navaid, sorted by identifier,
// then type:
//   cols  1-5   identifier        7-36   name                 38-43  type (VOR, VORDME, VORTAC, NDB,
//                                                                     NDBDME, DME, TACAN)
//        45-51  frequency, right aligned: MHz "113.00" for the VOR kinds, kHz "415" for the NDB kinds
//        53-62  latitude "%10.5f"    64-74  longitude "%11.5f"    76-81  variation "%6.1f" or blank
//        83-84  CR LF
inline constexpr int kNavaidLineLength = 84;
inline constexpr const char* kNavaidsFileName = "NAVAIDS.DAT";

struct NavaidLine {
  std::string ident;
  std::string name;
  std::string type;
  std::string frequency;  // as written
  double lat_deg = 0;
  double lon_deg = 0;
  std::optional<double> variation_deg;
};

// One line (its CR LF or not); nullopt when its identifier is blank or its position is not two numbers
// in range.
std::optional<NavaidLine> DecodeNavaidLine(std::string_view line);
// Every line of the file that reads, in file order.
std::vector<NavaidLine> DecodeNavaidLines(std::string_view file);

}  // namespace skykit::airportdb
