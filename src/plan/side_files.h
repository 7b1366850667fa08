#pragma once
// The airport pack's side files beside AIRPORT.DAT, read only: AIRPOS.DAT (each airport's reference
// point, magnetic variation and identifiers) and NAVAIDS.DAT (the navaids). Text bytes in code page
// 437, lines ending in CR LF.
//
// AIRPOS.DAT: see airportdb/airpos.h.
//
// NAVAIDS.DAT, one 84-byte line per navaid, sorted by identifier, then type:
//   cols  1-5   identifier        7-36   name                 38-43  type (VOR, VORDME, VORTAC, NDB,
//                                                                     NDBDME, DME, TACAN)
//        45-51  frequency, right aligned: MHz "113.00" for the VOR kinds, kHz "415" for the NDB kinds
//        53-62  latitude "%10.5f"    64-74  longitude "%11.5f"    76-81  variation "%6.1f" or blank
//        83-84  CR LF
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airpos.h"
#include "console/console.h"

namespace skykit::plan {

inline constexpr int kAirposRecordLength = airportdb::kAirposRecordLength;
inline constexpr int kNavaidLineLength = 84;
inline constexpr const char* kAirposFileName = airportdb::kAirposFileName;
inline constexpr const char* kNavaidsFileName = "NAVAIDS.DAT";

struct AirportPosition {
  double lat_deg = 0;
  double lon_deg = 0;
  std::optional<double> variation_deg;
  std::string icao;  // without padding
  std::string iata;
  std::string local;
  // The identifier the log names the airport by: ICAO, else local, else IATA.
  std::string MainIdent() const;
};

struct Navaid {
  std::string ident;
  std::string name;
  std::string type;
  std::string frequency;
  double lat_deg = 0;
  double lon_deg = 0;
  std::optional<double> variation_deg;
};

// One AIRPOS.DAT record; nothing for a blank record or one whose position is not two numbers in range.
std::optional<AirportPosition> DecodeAirportPosition(std::string_view record);
// The record of airport `number` in the file's bytes; nothing when the file is shorter.
std::optional<AirportPosition> AirportPositionIn(std::string_view file, int number);

// One NAVAIDS.DAT line; nothing when its identifier is blank or its position is not two numbers in range.
std::optional<Navaid> DecodeNavaid(std::string_view line);
// Every readable line of the file, in file order.
std::vector<Navaid> DecodeNavaids(std::string_view file);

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
