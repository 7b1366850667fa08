#pragma once
// The airports the installed FlightGear knows, from its own airport data ($FG_ROOT/Airports/apt.dat.gz):
// SKLINK names a runway to FlightGear only when FlightGear lists one there, because FlightGear halts
// at a dialogue, never starting the flight, when told a runway its data does not have (Debian's
// FlightGear carries older airport data than the pack: O'Hare's 10L is still "10" there).
//
// apt.dat rows used: "1" (a land airport: elevation, two unused fields, its identifier, its name),
// "16" (seaplane base) and "17" (heliport), which start an airport, and "100" (a land runway: width,
// surface, shoulder, smoothness, centre-line lights, edge lights, distance signs, then for each end its
// identifier, latitude, longitude and five more fields).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locator/link_command.h"

namespace skykit::locator {

struct FlightGearRunwayEnd {
  std::string ident;   // "10", "28R"
  GeoPosition at;      // the runway's end
  double heading = 0;  // true, towards the other end
};

struct FlightGearAirport {
  std::string ident;
  std::vector<FlightGearRunwayEnd> ends;
};

// Collects, line by line, the runway ends of the airports whose identifiers are wanted.
class AptDatReader {
 public:
  explicit AptDatReader(std::vector<std::string> wanted) : wanted_(std::move(wanted)) {}
  void Line(std::string_view line);
  // In the order of the wanted identifiers, those found.
  std::vector<FlightGearAirport> Found() const;

 private:
  std::vector<std::string> wanted_;
  std::vector<FlightGearAirport> found_;
  FlightGearAirport* current_ = nullptr;
};

// The runway ends of the wanted airports in an apt.dat file, compressed with gzip or not; nullopt when
// the file cannot be read.
std::optional<std::vector<FlightGearAirport>> ReadAptDat(const std::filesystem::path& file,
                                                         const std::vector<std::string>& wanted);

// FlightGear's data folder: $FG_ROOT, else where Debian installs it.
std::filesystem::path FlightGearRoot();

// A runway a start may be handed over by: its end no farther than this from the position, its heading
// within this of the start's.
inline constexpr double kFlightGearRunwayFt = 500;
inline constexpr double kFlightGearRunwayDegrees = 20;

struct FlightGearRunway {
  std::string airport;
  std::string runway;
};

// Of the airports (the first that has one), the runway whose end is nearest `at` within
// kFlightGearRunwayFt and whose heading is within kFlightGearRunwayDegrees of `heading`.
std::optional<FlightGearRunway> ChooseFlightGearRunway(const std::vector<FlightGearAirport>& airports,
                                                       const GeoPosition& at, double heading);

}  // namespace skykit::locator
