#pragma once
// The pack airport SKLINK starts the simulator at: the one within 1 nm of LAUNCH.MOD's position, and
// its runway whose heading is nearest the mode's (from RWYENDS.DAT, which the pack generator writes
// beside the data base).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "locator/link_command.h"

namespace skykit::locator {

struct NearAirport {
  int number = 0;
  std::string ident;      // the first word of the record's notes (ICAO, or the local identifier)
  std::string elevation;  // the altitude field, trimmed
  std::string runway;     // "10L"; empty when the pack has no runway ends for it
  double distance_nm = 0;
};

// The great-circle distance between two positions, in nautical miles.
double DistanceNm(const GeoPosition& p, const GeoPosition& q);

inline constexpr double kNearAirportNm = 1.0;
inline constexpr int kRunwayEndsRecordLength = 112;

// The runway end of one RWYENDS.DAT record whose true heading is nearest `heading` (degrees);
// empty when the record lists none.
std::string NearestRunway(std::string_view ends_record, int heading);

// The identifiers another program may know airport `number` by, from AIRPOS.DAT (which the pack
// generator writes beside the data base): its ICAO (or main) identifier, then its FAA or local one,
// each once. Without AIRPOS.DAT or a position record: `notes_ident` alone.
inline constexpr int kAirposRecordLength = 64;
std::vector<std::string> AirportIdents(console::Console& console, const std::string& airport_dir, int number,
                                       const std::string& notes_ident);

// Scans the airport directory's AIRPORT.DAT for the nearest airport within 1 nm of (north, east);
// nullopt when there is none or the files are missing.
std::optional<NearAirport> FindNearAirport(console::Console& console, const std::string& airport_dir, double north,
                                           double east, int heading);

}  // namespace skykit::locator
