#pragma once
// What SKLINK starts: the built-in FlightGear profile or any command line. The choice is the user's on the
// host computer (the --simulator option, from the skykit configuration file or the command line), never a
// file of the PC's drives: whatever a pack or a program can write there must not name a host program to
// run. A command line is split into words here and each word's placeholders are filled from LAUNCH.MOD,
// so a value can never become a second argument and nothing is ever handed to a shell.
//
// The setting's text; blank lines and lines starting with ";" are skipped, the first other line counts:
//   FLIGHTGEAR               fgfs on the ground: at the airport and runway of FlightGear's own data
//                            whose end lies at LAUNCH.MOD's position and points the mode's way
//                            (flightgear_airports.h), else at the position with its heading
//   COMMAND=program args...  words separated by blanks, "double quotes" keep blanks inside a word;
//                            {lat} {lon} {north} {east} {heading} {altitude} {aircraft} {title} are replaced
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locator/modefile.h"

namespace skykit::locator {

struct LinkSettings {
  enum class Kind { kNone, kFlightGear, kCommand };
  Kind kind = Kind::kNone;
  std::string command_line;  // kCommand: the text after "COMMAND="
};

LinkSettings ParseLinkSettings(std::string_view bytes);

// The simulator SKLINK starts in this process: set once by the command line before any program runs
// (tests set their own). Nothing is configured until then.
void SetLinkSettings(LinkSettings settings);
const LinkSettings& CurrentLinkSettings();

std::vector<std::string> SplitCommandLine(std::string_view line);

struct GeoPosition {
  double lat = 0;  // degrees north
  double lon = 0;  // degrees east (negative west)
};

// The simulator grid back to latitude and longitude: the inverse of the airport pack's projection
// (tools/airportpack/grid.proj: Lambert conformal conic, 40 N 88.5 W at North 16383 East 16383, about
// 256 m a unit). Decoded coordinates
// above the grid's signed range are taken as the negative values they stand for. nullopt when PROJ
// cannot do the conversion.
std::optional<GeoPosition> GridToGeo(double north, double east);

struct GridPosition {
  double north = 0;  // simulator units, signed: south and west of the grid's range are below 0
  double east = 0;
};

// Latitude and longitude (degrees, east positive) onto the grid: the airport pack's own projection.
// nullopt when PROJ cannot convert it or the position lies outside the range the mode file can hold
// (North and East from -16384 to 49152).
std::optional<GridPosition> GeoToGrid(double lat, double lon);

// What SKLINK found for the start besides the mode itself.
struct LinkStart {
  std::string airport;      // identifier of the pack airport within 1 nm of the position; empty if none
  std::string runway;       // its runway whose heading is nearest the mode's ("10L"); empty if unknown
  std::string altitude_ft;  // that airport's field elevation; empty: the mode's altitude
  std::string fg_aircraft = "c172p";
};

// The program and its arguments for a mode; empty when nothing is configured. The heading is the
// mode's, decoded exactly.
std::vector<std::string> BuildLinkCommand(const LinkSettings& settings, const LaunchModeView& mode,
                                          const LinkStart& start = {});

// The FlightGear aircraft for the mode's aircraft ("Cessna", "Lear Jet", ...): the first of its
// stand-ins that is installed (an Aircraft folder holding NAME-set.xml in one of its folders), the
// c172p when none is.
std::string FlightGearAircraft(std::string_view mode_aircraft, const std::vector<std::filesystem::path>& aircraft_dirs);
// Where FlightGear keeps aircraft on this host: $FG_AIRCRAFT (colon separated), $FG_ROOT/Aircraft,
// Debian's /usr/share/games/flightgear/Aircraft and ~/.fgfs/Aircraft.
std::vector<std::filesystem::path> FlightGearAircraftDirs();

}  // namespace skykit::locator
