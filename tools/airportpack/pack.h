#pragma once
// The airport pack made from the source tables of content/airports (airports.csv and runways.csv,
// written by make_csv.js from the SQLite data base): which airports go in, the name each is filed
// under, its record fields, its runway diagram, and the files the readers use.
//
// Files written into the pack folder:
//   AIRPORT.DAT, RECORD.IDX, A.IDX .. Z.IDX   the airport data base
//   RUNWAY.DAT    128-byte runway records, record n = airport n (k = 0 where there is no diagram);
//                 bytes 78-127 hold each runway's true heading and letter (RunwayTrueBytes)
//   IDENT.IDX     8-byte records sorted by identifier: 6 characters (upper case, blank padded) and
//                 the airport number (16-bit little-endian); ICAO, IATA and local identifiers
//   RWYENDS.DAT   112-byte records, record n = airport n: for each RUNWAY.DAT slot, its start end and
//                 its far end as 3 characters of identifier ("10L") and 3 digits of true heading ("090")
//                 followed by 2 blanks; blanks where there is none. SKLINK names the runway with it.
//   AIRPOS.DAT    64-byte text lines, record n = airport n: reference point, magnetic variation and
//                 identifiers (AirposRecordBytes)
//   NAVAIDS.DAT   84-byte text lines, one per navaid, sorted by identifier, then type (NavaidLine)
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
constexpr int kAirposRecordBytes = 64;
constexpr int kNavaidLineBytes = 84;
// SKFIND accepts airport numbers 3 to 9998; the pack gives out 3 to 9498 and leaves the numbers
// from 9499 to the pilot's own airports.
constexpr int kFirstNumber = 3;
constexpr int kMaxNumber = 9498;
constexpr std::size_t kMaxAirports = kMaxNumber - kFirstNumber + 1;
constexpr int kMaxRunways = 7;
constexpr int kMinSmallRunwayFt = 2000;
// SKFIND's state search keeps at most this many airports of one state.
constexpr std::size_t kMaxPerState = 1153;
// Every state keeps at least this many of its small fields (all of them when it has fewer).
constexpr std::size_t kSmallFieldFloor = 10;
// Radios farther than this from the airport are not its own.
constexpr double kNavaidRangeNm = 40;
// An alternate's longest runway is at least this share of the airport's.
constexpr double kAlternateRunwayShare = 0.8;

// One row of airports.csv.
struct SourceAirport {
  long id = 0;
  std::string ident;  // the data's identifier: the ICAO code where there is one
  std::string iata;
  std::string local;
  std::string name;  // official name, ASCII
  std::string type;  // large_airport, medium_airport, small_airport, heliport, closed, ...
  double lat = 0;
  double lon = 0;
  std::string elevation_ft;
  std::string country;  // ISO code
  std::string region;   // ISO 3166-2 ("US-IL", "CA-ON")
  std::string city;
  int longest_ft = 0;
  std::optional<double> variation;  // degrees, east positive
  // The first frequency of each kind the data lists, MHz as written ("135.4").
  std::string atis;
  std::string awos;  // AWOS, ASOS or AWIS
  std::string tower;
  std::string ctaf;
  std::string unicom;
  std::string fuel;
};

// One row of runways.csv: one end of a runway, with the runway's length and state.
struct SourceRunwayEnd {
  long airport_id = 0;
  long runway_id = 0;
  int length_ft = 0;
  std::string surface;  // as the data spells it ("ASP", "TURF-G", "WATER")
  bool lighted = false;
  bool closed = false;
  std::string ident;  // "10L"
  std::optional<double> heading_true;
  bool has_position = false;
  double lat = 0;
  double lon = 0;
  int displaced_ft = 0;
};

// One row of navaids.csv.
struct SourceNavaid {
  std::string ident;
  std::string name;
  std::string type;  // VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN
  long frequency_khz = 0;
  double lat = 0;
  double lon = 0;
  std::optional<double> variation;
};

struct Source {
  std::vector<SourceAirport> airports;
  std::vector<SourceRunwayEnd> ends;
  std::vector<SourceNavaid> navaids;
};

// Throws std::runtime_error naming the file and line of a bad row. Without a navaid table the pack
// has no radios.
Source ReadSource(const std::filesystem::path& airports_csv, const std::filesystem::path& runways_csv,
                  const std::optional<std::filesystem::path>& navaids_csv = std::nullopt);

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
//
// The diagram's plane is turned by the airport's magnetic variation, so that its "north" is magnetic
// north and a runway drawn on its number's heading (n x 10) lies close to where it is. The start point
// is chosen so that the point half the length along the number's heading is the runway's true
// midpoint: a reader that knows only the number draws each runway about the right centre, and one that
// reads the true heading (bytes 78-127) turns the bar about that centre onto the true line.
struct PackRunway {
  int number = 0;           // 1-36, from the start end's identifier
  char letter = ' ';        // 'L', 'C', 'R' or ' '
  int length_ft = 0;        // 1-32767
  float x_ft = 0;           // start point, feet east of the airport reference point in the turned plane
  float y_ft = 0;           // feet north
  double true_heading = 0;  // degrees true from the start end towards the far end
  double start_lat = 0;     // the start end's threshold
  double start_lon = 0;
  std::string start_ident;
  int start_heading = 0;  // true, whole degrees
  std::string far_ident;  // empty when the data has one end only
  int far_heading = 0;
};

// A navaid of the airport's record, with its distance from the airport in nautical miles.
struct NearNavaid {
  const SourceNavaid* navaid = nullptr;
  double nm = 0;
};

struct PackAirport {
  const SourceAirport* src = nullptr;
  int number = 0;
  std::string name;
  std::string state;
  Grid::Point grid{};               // the record's North and East: the threshold of its longest open runway
  double frame_turn = 0;            // degrees east by which the diagram's plane is turned (the variation)
  std::vector<PackRunway> runways;  // open runways, longest first, at most 7
  int longest_open_ft = 0;
  bool has_tower = false;
  std::optional<NearNavaid> vor, nav2, ndb;
  std::string hazards;
  std::string alternate;  // see Alternates
};

// The state field: US states and Canadian provinces by their postal code, Mexico as "MX", the
// Caribbean's countries and territories by their country code. Empty when none of these.
std::string StateCode(const SourceAirport& a);

// The airports that go in, in the order they were chosen (which decides who keeps a name that two
// would share): every open large and medium airport, then small fields with a runway of at least
// 2,000 ft shared out among the states in proportion to each state's candidates, each state keeping
// at least kSmallFieldFloor of them, and within a state the fields a pilot is likeliest to fly first
// (a weather report or tower frequency, then a paved and lit runway, then the longer runway). At most
// `limit` in all and kMaxPerState of one state.
std::vector<const SourceAirport*> Select(const Source& source, const Grid& grid, std::size_t limit = kMaxAirports);

// How many of `seats` small fields each state gets, from each state's candidates and the room it
// has (at most its candidates, and what kMaxPerState leaves beside its large and medium airports):
// first one a round to every state up to kSmallFieldFloor, so that too few seats reach as many states
// as they can (the states with more candidates first); then in proportion to the candidates, each
// further seat to the state with the largest candidates / (2 x seats held + 1).
std::map<std::string, std::size_t> ShareOutSmallFields(const std::map<std::string, std::size_t>& candidates,
                                                       const std::map<std::string, std::size_t>& room,
                                                       std::size_t seats);

// The name a pilot would search for, made for the 20-character field: upper case, the city first
// where the official name does not start with it, chart abbreviations.
std::string PackName(const SourceAirport& a);

// The open runways of one airport from its ends' threshold coordinates (a local projection centred on
// the airport reference point, turned by `frame_turn` degrees), longest first, cut to 7.
std::vector<PackRunway> RunwaysOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends,
                                  double frame_turn = 0);

// What a pilot should know before landing, from the runway data and the field's elevation, in the
// 25-character field: closed runways, a runway under 2,500 ft, a field above 5,000 ft, water or turf
// runways, displaced thresholds; the most important first, those that do not fit left out.
std::string HazardsOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends);

// A frequency in megahertz for a 6-character field ("135.4" -> "135.40", "135.275" -> "135.27");
// empty when the text is no airband frequency.
std::string FrequencyField(const std::string& mhz);

// A navaid for a 15-character name field: its name cut to leave room for a blank and its
// identifier ("NORTHBROOK OBK").
std::string NavaidNameField(const SourceNavaid& n);

// The whole pack: chosen, named (unique), numbered by name from 3, with its runways and radios.
std::vector<PackAirport> BuildPack(const Source& source, const Grid& grid, std::size_t limit = kMaxAirports);

// The 274-byte AIRPORT.DAT record.
std::string AirportRecordBytes(const PackAirport& a);
std::string RunwayRecordBytes(const PackAirport& a);
std::string RunwayEndsRecordBytes(const PackAirport& a);
// The 64-byte AIRPOS.DAT record.
std::string AirposRecordBytes(const PackAirport& a);
// One 84-byte NAVAIDS.DAT line.
std::string NavaidLine(const SourceNavaid& n);
// Identifier -> airport number, every identifier once (ICAO before IATA before local).
std::map<std::string, int> IdentIndex(const std::vector<PackAirport>& pack);

// Writes every file of the pack into `out`, each beside its final name first, then renamed.
void WritePack(const std::vector<PackAirport>& pack, const std::vector<SourceNavaid>& navaids,
               const std::filesystem::path& out);

}  // namespace skykit::airportpack
