#pragma once
// The points of a route as the pilot names them: an airport of the data base by its number, the
// beginning of its name or its identifier (the airport search the other programs share), or a navaid
// of the navaid file by its identifier. A navaid that shares its identifier with an airport is named
// with its kind after the identifier ("ORD VOR"); of several navaids of one identifier the one nearest
// the route's previous point is meant.
//
// An airport's position is its reference point in the side file; an airport without one there (added
// by the airport records program to an older data base) is placed by its North and East through the
// simulator grid, with its variation unknown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airportdb.h"
#include "airportdb/search.h"
#include "console/console.h"
#include "plan/navlog.h"
#include "plan/side_files.h"

namespace skykit::plan {

// The planner's search: the whole typed text (up to 20 characters) is the name key, numbers 1-9998.
extern const airportdb::SearchConstants kPlanSearch;

// One of several points a text could mean, for the pilot to choose from.
struct PointChoice {
  std::string text;   // what to type to mean this one: the airport's number, or "OBK VORTAC"
  std::string shown;  // one line: "    6  CHICAGO MIDWAY INTL, IL  KMDW"
};

struct PointLookup {
  enum class Outcome {
    kFound,       // point
    kSeveral,     // choices: the text means more than one point
    kNotFound,    // nearest: the texts of the points nearest in spelling
    kNoPosition,  // the airport has neither a reference point nor usable North and East
  };
  Outcome outcome = Outcome::kNotFound;
  std::optional<RoutePoint> point;
  std::vector<PointChoice> choices;
  std::vector<std::string> nearest;
  std::string message;  // what the pilot is told (code page 437), for every outcome but kFound
};

class PointFinder {
 public:
  PointFinder(console::Console& console, const std::string& airport_dir);

  // `previous` is the route's point before this one, when there is one.
  PointLookup Find(std::string_view typed, const RoutePoint* previous = nullptr);
  // Airport `number` as a route point; nothing when there is no such airport or it has no position.
  std::optional<RoutePoint> Airport(int number);
  // The airport record of the last airport found (for LAUNCH.MOD).
  std::optional<airportdb::AirportRecord> Record(int number);
  // The texts nearest `typed` in spelling among the airports' names and identifiers and the navaids'
  // identifiers, best first.
  std::vector<std::string> Nearest(std::string_view typed, std::size_t count = 5);

 private:
  PointLookup FindNavaid(std::string_view ident, std::string_view kind, const RoutePoint* previous);
  PointLookup NotFound(std::string_view typed);

  console::Console& console_;
  airportdb::AirportFiles files_;
  SideFiles side_;
};

// A navaid as a route point.
RoutePoint NavaidPoint(const Navaid& navaid);
// The kind word a navaid is named with ("VOR" for a VOR, a VOR-DME and a VORTAC; "NDB" for an NDB and
// an NDB-DME; otherwise its type) and whether a typed kind word names its type.
bool KindNames(std::string_view kind, std::string_view type);
// Edit distance (insertions, deletions, substitutions) between two texts.
int EditDistance(std::string_view a, std::string_view b);

}  // namespace skykit::plan
