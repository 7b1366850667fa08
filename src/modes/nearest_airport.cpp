/*
 * Finds the airport closest to a grid position by going through the whole data base in memory.
 * FindNearestAirport follows each index entry to its record and keeps the one with the smallest
 * GridDistanceNm. It gives nullopt when either file cannot be read or no entry leads to a record.
 */
#include "modes/nearest_airport.h"

#include <cmath>

#include "airportdb/airportdb.h"
#include "console/basic/numbers.h"
#include "console/files.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"

namespace skykit::modes {

double GridDistanceNm(double north_a, double east_a, double north_b, double east_b) {
  // Straight-line distance on the grid: 30 units north and 40 east make 50 units, about 6.9 nm.
  return std::hypot(north_a - north_b, east_a - east_b) * kNmPerGridUnit;
}

std::optional<NearestAirport> FindNearestAirport(console::Console& console, const std::string& airport_dir,
                                                 double north, double east) {
  airportdb::AirportFiles files(console, airport_dir);
  pc::Drives& drives = console.machine().drives;
  // Whole-file reads: a scan of every airport, where a lookup per number would open both files
  // thousands of times.
  auto index = pc::ReadDriveFileAtMost(drives, files.Path("RECORD.IDX"),
                                       airportdb::kMaxAirportRecords * airportdb::kIndexRecordLength);
  auto data = pc::ReadDriveFileAtMost(drives, files.Path("AIRPORT.DAT"), airportdb::kMaxAirportFileBytes);
  if (!index || !data) return std::nullopt;
  constexpr std::size_t kRecord = airportdb::kAirportRecordLength;
  constexpr std::size_t kEntry = airportdb::kIndexRecordLength;
  std::optional<NearestAirport> best;
  // The airport number is its place in the index, counted from 1; the scan starts at number 2. An
  // incomplete entry at the end is left out by the size test.
  for (std::size_t number = 2; number * kEntry <= index->size(); ++number) {
    const int record = console::Cvi(std::string_view(*index).substr((number - 1) * kEntry, kEntry));
    // Records count from 1. Zero, negative numbers and records past the end of the data are
    // skipped, which keeps the substr below in range.
    if (record < 1 || static_cast<std::size_t>(record) * kRecord > data->size()) continue;
    const airportdb::AirportRecord airport = airportdb::DecodeAirportRecord(
        std::string_view(*data).substr((static_cast<std::size_t>(record) - 1) * kRecord, kRecord));
    const double nm = GridDistanceNm(north, east, console::Val(airport.field(airportdb::kNorth)),
                                     console::Val(airport.field(airportdb::kEast)));
    // On equal distances the airport with the lower number stays.
    if (best && nm >= best->distance_nm) continue;
    best = NearestAirport{.number = static_cast<int>(number),
                          .name = std::string(pc::text::TrimRight(airport.name())),
                          .state = std::string(pc::text::TrimRight(airport.state())),
                          .distance_nm = nm};
  }
  return best;
}

}  // namespace skykit::modes
