#pragma once
// The airport of the data base nearest a mode's position, by the simulator's own North/East grid.
#include <optional>
#include <string>

#include "console/console.h"

namespace skykit::modes {

// One grid unit in nautical miles: the grid is a conformal projection scaled to about 256 m a unit
// (true at 40 degrees north; within a few per cent over the lower 48 states).
inline constexpr double kNmPerGridUnit = 256.0 / 1852.0;

double GridDistanceNm(double north_a, double east_a, double north_b, double east_b);

struct NearestAirport {
  int number = 0;
  std::string name;  // as stored, trailing blanks removed
  std::string state;
  double distance_nm = 0;
};

// Every airport RECORD.IDX numbers, read from AIRPORT.DAT; nullopt when the data base is missing or
// holds none. Nothing is created or written.
std::optional<NearestAirport> FindNearestAirport(console::Console& console, const std::string& airport_dir,
                                                 double north, double east);

}  // namespace skykit::modes
