#pragma once
// The airport pack made from the source tables of content/airports (airports.csv and runways.csv,
// written by make_csv.js from the SQLite data base): which airports go in, the name each is filed
// under, its record fields, its runway diagram, and the files the readers use.
//
// Files written into the pack folder:
//   AIRPORT.DAT, RECORD.IDX, A.IDX .. Z.IDX   the airport data base
//   RUNWAY.DAT    128-byte runway records, record n = airport n (k = 0 where there is no diagram)
//   IDENT.IDX     8-byte records sorted by identifier: 6 characters (upper case, blank padded) and
//                 the airport number (16-bit little-endian); ICAO, IATA and local identifiers
//   RWYENDS.DAT   112-byte records, record n = airport n: for each RUNWAY.DAT slot, its start end and
//                 its far end as 3 characters of identifier ("10L") and 3 digits of true heading ("090")
//                 followed by 2 blanks; blanks where there is none. SKLINK names the runway with it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skykit::airportpack {

constexpr int kRecordBytes = 274;
constexpr int kRunwayRecordBytes = 128;
constexpr int kRunwayEndsRecordBytes = 112;
constexpr int kIdentRecordBytes = 8;
constexpr int kIdentWidth = 6;
// SKFIND accepts airport numbers 3 to 9998, so these are the numbers the pack gives out.
constexpr int kFirstNumber = 3;
constexpr int kMaxNumber = 9998;
constexpr std::size_t kMaxAirports = kMaxNumber - kFirstNumber + 1;
constexpr int kMaxRunways = 7;
constexpr int kMinSmallRunwayFt = 2000;
// SKFIND's state search keeps at most this many airports of one state.
constexpr std::size_t kMaxPerState = 1153;

// One row of airports.csv.
struct SourceAirport {
  long id = 0;
  std::string ident;  // the data's identifier: the ICAO code where there is one
  std::string iata;
  std::string local;
  std::string name;   // official name, ASCII
  std::string type;   // large_airport, medium_airport, small_airport, heliport, closed, ...
  double lat = 0;
  double lon = 0;
  std::string elevation_ft;
  std::string country;  // ISO code
  std::string region;   // ISO 3166-2 ("US-IL", "CA-ON")
  std::string city;
  int longest_ft = 0;
  std::string atis;
  std::string tower;
  std::string fuel;
};

// One row of runways.csv: one end of a runway.
struct SourceRunwayEnd {
  long airport_id = 0;
  long runway_id = 0;
  int length_ft = 0;
  std::string ident;  // "10L"
  double heading_true = 0;
  double lat = 0;
  double lon = 0;
};

struct Source {
  std::vector<SourceAirport> airports;
  std::vector<SourceRunwayEnd> ends;
};

// Throws std::runtime_error naming the file and line of a bad row.
Source ReadSource(const std::filesystem::path& airports_csv, const std::filesystem::path& runways_csv);

// The simulator grid of grid.proj (PROJ), owned for the length of one pack.
class Grid {
 public:
  explicit Grid(const std::string& definition);
  ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;
  struct Point {
    double north;
    double east;
  };
  // nullopt when PROJ cannot place it or it lies beyond the range the mode file can name.
  std::optional<Point> Place(double lat, double lon) const;

 private:
  struct Impl;
  Impl* impl_;
};

std::string ReadGridDefinition(const std::filesystem::path& file);

// A runway as RUNWAY.DAT holds it, with the ends' identifiers for RWYENDS.DAT.
struct PackRunway {
  int number = 0;     // 1-36, from the start end's identifier
  int length_ft = 0;  // 1-32767
  float x_ft = 0;     // start end's threshold, feet east of the airport reference point
  float y_ft = 0;     // feet north
  std::string start_ident;
  int start_heading = 0;  // true, whole degrees
  std::string far_ident;  // empty when the data has one end only
  int far_heading = 0;
};

struct PackAirport {
  const SourceAirport* src = nullptr;
  int number = 0;
  std::string name;
  std::string state;
  Grid::Point grid{};
  std::vector<PackRunway> runways;  // longest first, at most 7
  std::string alternate;            // the nearest other airport of the pack
};

// The state field: US states and Canadian provinces by their postal code, Mexico as "MX", the
// Caribbean's countries and territories by their country code. Empty when none of these.
std::string StateCode(const SourceAirport& a);

// The airports that go in, in the order they were chosen: open large and medium airports, then small
// ones with a runway of at least 2,000 ft, nearest the grid's centre first, at most `limit` and at
// most kMaxPerState of one state.
std::vector<const SourceAirport*> Select(const Source& source, const Grid& grid, std::size_t limit = kMaxAirports);

// The name a pilot would search for, made for the 20-character field: upper case, the city first
// where the official name does not start with it, chart abbreviations.
std::string PackName(const SourceAirport& a);

// The runways of one airport from its ends' threshold coordinates (a local projection centred on
// the airport reference point), longest first, cut to 7.
std::vector<PackRunway> RunwaysOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends);

// A frequency in megahertz for a 6-character field ("135.4" -> "135.40", "135.275" -> "135.27");
// empty when the text is no airband frequency.
std::string FrequencyField(const std::string& mhz);

// The whole pack: chosen, named (unique), numbered by name from 3, with its runways.
std::vector<PackAirport> BuildPack(const Source& source, const Grid& grid, std::size_t limit = kMaxAirports);

// The 274-byte AIRPORT.DAT record.
std::string AirportRecordBytes(const PackAirport& a);
std::string RunwayRecordBytes(const PackAirport& a);
std::string RunwayEndsRecordBytes(const PackAirport& a);
// Identifier -> airport number, every identifier once (ICAO before IATA before local).
std::map<std::string, int> IdentIndex(const std::vector<PackAirport>& pack);

// Writes every file of the pack into `out`, each beside its final name first, then renamed.
void WritePack(const std::vector<PackAirport>& pack, const std::filesystem::path& out);

}  // namespace skykit::airportpack
