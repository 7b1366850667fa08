#pragma once
// The side files of the planner's tests, written in the layouts the airport pack writes them
// (AIRPOS.DAT's 64-byte records, NAVAIDS.DAT's 84-byte lines), with printf's own formats for the
// numbers. The positions are the pack's source table's; the variations are the World Magnetic Model's
// for 2025 rounded to a tenth (the pack's own figures may differ by a little; the tests hold only that
// the log uses what the file says).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace skykit::testing {

inline std::string AirposRecord(double lat, double lon, std::optional<double> variation, const char* icao,
                                const char* iata, const char* local) {
  char var[8] = "      ";
  if (variation) std::snprintf(var, sizeof var, "%6.1f", *variation);
  char record[80];
  std::snprintf(record, sizeof record, "%10.5f%11.5f%s%-6s%-6s%-6s%17s\r\n", lat, lon, var, icao, iata, local, "");
  return record;
}

inline std::string BlankAirposRecord() { return std::string(62, ' ') + "\r\n"; }

inline std::string NavaidLine(const char* ident, const char* name, const char* type, const char* frequency, double lat,
                              double lon, std::optional<double> variation) {
  char var[8] = "      ";
  if (variation) std::snprintf(var, sizeof var, "%6.1f", *variation);
  char line[100];
  std::snprintf(line, sizeof line, "%-5s %-30s %-6s %7s %10.5f %11.5f %s \r\n", ident, name, type, frequency, lat, lon,
                var);
  return line;
}

// Airports of the sample pack that the tests' AIRPOS.DAT places; the others have blank records.
struct FixtureAirport {
  const char* icao;
  const char* iata;
  double lat, lon;
  double variation;
};
inline constexpr FixtureAirport kFixtureAirports[] = {
    {"KMDW", "MDW", 41.785999, -87.752403, -3.4}, {"KORD", "ORD", 41.9786, -87.9048, -3.6},
    {"KPWK", "PWK", 42.114222, -87.901494, -3.7}, {"KGYY", "GYY", 41.617087, -87.413206, -3.2},
    {"KRFD", "RFD", 42.1954, -89.097198, -2.1},
};

// NAVAIDS.DAT, sorted by identifier then type. ORD is O'Hare's IATA identifier too; DPA and PWK are
// each two navaids of different kinds; the two ABC VORs lie far apart.
inline std::string FixtureNavaids() {
  return NavaidLine("ABC", "ABC EAST", "VOR", "110.20", 41.50000, -86.00000, -4.0) +
         NavaidLine("ABC", "ABC WEST", "VOR", "110.20", 41.50000, -95.00000, 1.0) +
         NavaidLine("CGT", "CHICAGO HEIGHTS", "VORTAC", "114.20", 41.51150, -87.57097, -3.3) +
         NavaidLine("DPA", "DUPAGE", "NDB", "338", 41.90000, -88.24000, std::nullopt) +
         NavaidLine("DPA", "DUPAGE", "VORDME", "108.40", 41.89100, -88.25300, -3.4) +
         NavaidLine("OBK", "NORTHBROOK", "VORTAC", "113.00", 42.22028, -87.95163, -3.0) +
         NavaidLine("ORD", "CHICAGO O'HARE", "VORDME", "113.90", 41.98887, -87.90495, -3.5);
}

}  // namespace skykit::testing
