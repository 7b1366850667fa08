#include "locator/near_airport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "airportdb/airportdb.h"
#include "console/basic/numbers.h"
#include "console/files.h"
#include "locator/link_command.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"

namespace skykit::locator {
namespace {

constexpr double kEarthRadiusNm = 3440.065;
// A grid unit is about 256 m, 0.14 nm, at the grid's true scale; the screen keeps the candidates
// that lie within a generous box before the exact distance is worked out.
constexpr double kScreenUnits = 40;

int Difference(int a, int b) {
  const int d = std::abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

}  // namespace

double DistanceNm(const GeoPosition& p, const GeoPosition& q) {
  const double rad = std::acos(-1.0) / 180;
  const double d_lat = (q.lat - p.lat) * rad, d_lon = (q.lon - p.lon) * rad;
  const double h = std::pow(std::sin(d_lat / 2), 2) +
                   std::cos(p.lat * rad) * std::cos(q.lat * rad) * std::pow(std::sin(d_lon / 2), 2);
  return 2 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

std::string NearestRunway(std::string_view ends_record, int heading) {
  std::string best;
  int best_diff = 999;
  for (std::size_t at = 0; at + 8 <= ends_record.size(); at += 8) {
    const std::string ident(pc::text::Trim(ends_record.substr(at, 3)));
    const std::string_view digits = ends_record.substr(at + 3, 3);
    if (ident.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    const int diff = Difference(std::atoi(std::string(digits).c_str()), heading);
    if (diff < best_diff) {
      best = ident;
      best_diff = diff;
    }
  }
  return best;
}

std::vector<std::string> AirportIdents(console::Console& console, const std::string& airport_dir, int number,
                                       const std::string& notes_ident) {
  airportdb::AirportFiles files(console, airport_dir);
  std::vector<std::string> idents;
  if (number >= 1 && console.FileExists(files.Path("AIRPOS.DAT"))) {
    constexpr std::size_t kPositionsLimit = airportdb::kMaxAirportRecords * kAirposRecordLength;
    const std::string positions =
        pc::ReadDriveFileAtMost(console.machine().drives, files.Path("AIRPOS.DAT"), kPositionsLimit).value_or("");
    const std::size_t at = static_cast<std::size_t>(number - 1) * kAirposRecordLength;
    if (at + kAirposRecordLength <= positions.size()) {
      // Columns 28-33 the ICAO (or main) identifier, 40-45 the FAA or local one.
      for (std::size_t column : {27u, 39u}) {
        std::string ident(pc::text::Trim(std::string_view(positions).substr(at + column, 6)));
        if (!ident.empty() && std::find(idents.begin(), idents.end(), ident) == idents.end()) idents.push_back(ident);
      }
    }
  }
  if (idents.empty() && !notes_ident.empty()) idents.push_back(notes_ident);
  return idents;
}

std::optional<NearAirport> FindNearAirport(console::Console& console, const std::string& airport_dir, double north,
                                           double east, int heading) {
  airportdb::AirportFiles files(console, airport_dir);
  if (!console.FileExists(files.Path("AIRPORT.DAT"))) return std::nullopt;
  const std::optional<GeoPosition> here = GridToGeo(north, east);
  if (!here) return std::nullopt;
  constexpr std::size_t kLength = airportdb::kAirportRecordLength;
  auto& drives = console.machine().drives;
  const auto read = pc::ReadDriveFileAtMost(drives, files.Path("AIRPORT.DAT"), airportdb::kMaxAirportFileBytes);
  if (!read) return std::nullopt;
  const std::string& dat = *read;
  std::optional<NearAirport> best;
  for (std::size_t r = 1; (r + 1) * kLength <= dat.size(); ++r) {
    const airportdb::AirportRecord rec =
        airportdb::DecodeAirportRecord(std::string_view(dat).substr(r * kLength, kLength));
    const double n = console::Val(rec.field(airportdb::kNorth)), e = console::Val(rec.field(airportdb::kEast));
    if (std::fabs(n - north) > kScreenUnits || std::fabs(e - east) > kScreenUnits) continue;
    const std::optional<GeoPosition> there = GridToGeo(n, e);
    if (!there) continue;
    const double nm = DistanceNm(*here, *there);
    if (nm > kNearAirportNm || (best && nm >= best->distance_nm)) continue;
    const std::string& notes = rec.field(airportdb::kNotes);
    const std::string ident = notes.substr(0, notes.find(' '));
    if (ident.empty()) continue;
    best = NearAirport{.number = static_cast<int>(r + 1),
                       .ident = ident,
                       .elevation = std::string(pc::text::Trim(rec.field(airportdb::kAltitude))),
                       .runway = "",
                       .distance_nm = nm};
  }
  if (best && console.FileExists(files.Path("RWYENDS.DAT"))) {
    constexpr std::size_t kEndsLimit = airportdb::kMaxAirportRecords * kRunwayEndsRecordLength;
    const auto read_ends = pc::ReadDriveFileAtMost(drives, files.Path("RWYENDS.DAT"), kEndsLimit);
    const std::string ends = read_ends.value_or(std::string());
    const std::size_t at = static_cast<std::size_t>(best->number - 1) * kRunwayEndsRecordLength;
    if (at + kRunwayEndsRecordLength <= ends.size()) {
      best->runway = NearestRunway(std::string_view(ends).substr(at, kRunwayEndsRecordLength), heading);
    }
  }
  return best;
}

}  // namespace skykit::locator
