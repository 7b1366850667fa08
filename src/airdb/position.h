#pragma once
// Where an airport is: latitude and longitude as a pilot types them, the simulator's North and East
// worked out through the airport pack's own grid (SKLINK's conversion, tools/airportpack/grid.proj),
// and AIRPOS.DAT, the side file of reference points and magnetic variations beside the data base.
//
// (AIRPOS.DAT's layout: airportdb/airpos.h.)
#include <optional>
#include <string>
#include <string_view>

#include "airportdb/airpos.h"
#include "locator/link_command.h"

namespace skykit::airdb {

using locator::GeoPosition;

// One coordinate: decimal degrees ("41.9786", "-87.9048", "41.9786N"), degrees and decimal minutes
// ("41 58.7N", "087 54.4W") or degrees, minutes and seconds ("41 58 42N"); a hemisphere letter before
// or after, or a sign, but not both. Latitudes to 90, longitudes to 180; nullopt for anything else.
std::optional<double> ParseLatitude(std::string_view text);
std::optional<double> ParseLongitude(std::string_view text);
// Both in one text: "41 58.7N 087 54.4W", "N41 58.7 W087 54.4", "41.9786 -87.9048", "41.9786,-87.9048".
std::optional<GeoPosition> ParsePosition(std::string_view text);

// "41 58.72N 087 54.43W": degrees and minutes to a hundredth (under 20 m), as a chart gives them.
std::string FormatPosition(const GeoPosition& p);
// "3.2W", "0.5E", "0.0"; "unknown" for none.
std::string FormatVariation(std::optional<double> east_degrees);

// A grid coordinate as AIRPORT.DAT's North and East fields hold it: four decimals of the value the
// mode file gives back (0 to 65536), so that a negative coordinate is kept as its wrapped value.
std::string GridText(double value);

// The two forms of one position.
struct Placed {
  GeoPosition geo;
  locator::GridPosition grid;
};
// From latitude and longitude, or from North and East (either signed or as stored); nullopt when
// PROJ cannot convert it or it lies beyond the grid.
std::optional<Placed> PlaceGeo(const GeoPosition& geo);
std::optional<Placed> PlaceGrid(double north, double east);

inline constexpr int kAirposRecordLength = airportdb::kAirposRecordLength;
inline constexpr std::string_view kAirposFile = "AIRPOS.DAT";

struct AirportPosition {
  GeoPosition geo;
  std::optional<double> variation;  // degrees, east positive
  std::string ident;                // ICAO or the main identifier
  std::string iata;
  std::string local;
};

std::string EncodeAirpos(const AirportPosition& p);  // 64 bytes, CR LF at the end
std::string BlankAirpos();
// nullopt for a blank record, one cut short or one whose numbers do not read.
std::optional<AirportPosition> DecodeAirpos(std::string_view record);

}  // namespace skykit::airdb
