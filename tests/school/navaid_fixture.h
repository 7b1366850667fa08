#pragma once
// The navaid file and the airport positions of the ident drill's tests, written in the layouts the
// airport pack writes them: a few VORs about Chicago, one far away and a beacon, and a data base of
// four airports with their reference points.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "airportdb/test_db.h"
#include "locator/find_fixture.h"
#include "support/session.h"

namespace skykit::testing::navaid_fixture {

struct Station {
  const char* ident;
  const char* name;
  const char* type;
  const char* frequency;
  double lat, lon;
};

// Distances from Meigs Field (41.85861 N, 87.60750 W), worked out apart from the program: CGT 20.9 NM,
// OBK 26.6, DPA 33.3, ENW 46.5 (a beacon), GIJ 57.9, ABQ 988.7.
inline const std::vector<Station> kStations = {
    {"ABQ", "ALBUQUERQUE", "VORTAC", "113.20", 35.04372, -106.81636},
    {"CGT", "CHICAGO HEIGHTS", "VORTAC", "114.20", 41.51106, -87.57136},
    {"DPA", "DUPAGE", "VORDME", "108.40", 41.89094, -88.35122},
    {"ENW", "KENOSHA", "NDB", "370", 42.59575, -87.92797},
    {"GIJ", "GIPPER", "VORDME", "115.40", 41.76864, -86.31850},
    {"OBK", "NORTHBROOK", "VORTAC", "113.00", 42.22050, -87.95139},
};

// One 84-byte line of NAVAIDS.DAT.
inline std::string NavaidLine(const Station& s) {
  char line[128];
  std::snprintf(line, sizeof line, "%-5s %-30s %-6s %7s %10.5f %11.5f %6.1f \r\n", s.ident, s.name, s.type, s.frequency,
                s.lat, s.lon, -3.0);
  return line;
}

// One 64-byte record of AIRPOS.DAT; a record of blanks without a position.
inline std::string PositionRecord(double lat, double lon, const std::string& icao) {
  char rec[128];
  std::snprintf(rec, sizeof rec, "%10.5f%11.5f%6.1f%-6s%-6s%-6s%17s\r\n", lat, lon, -3.0, icao.c_str(), "", "", "");
  return rec;
}
inline std::string BlankPositionRecord() { return std::string(62, ' ') + "\r\n"; }

namespace airport {
constexpr int kMeigs = 2;
constexpr int kMidway = 3;
constexpr int kOHare = 4;
constexpr int kAdak = 5;
constexpr int kNoPosition = 6;
}  // namespace airport

// The data base, AIRPOS.DAT (the last airport without a position) and NAVAIDS.DAT in C:\SKY\AIRPORT.
inline void InstallNavaidPack(Session& s) {
  using namespace airport;
  TestDb db;
  AddAirport(db, kMeigs, kMeigsField.name, kMeigsField.state, kMeigsField.north, kMeigsField.east)
      .field(airportdb::kNotes) = "KCGX MEIGS FIELD";
  AddAirport(db, kMidway, "CHICAGO MIDWAY INTL", "IL", "17159.9041", "16626.8738").field(airportdb::kNotes) = "KMDW";
  AddAirport(db, kOHare, "CHICAGO O'HARE INTL", "IL", "17243.1388", "16576.8068").field(airportdb::kNotes) = "KORD";
  AddAirport(db, kAdak, "ADAK", "AK", "32631.8789", "61424.0136").field(airportdb::kNotes) = "PADK";
  AddAirport(db, kNoPosition, "OLD FIELD", "IL", "17000", "16000").field(airportdb::kNotes) = "OLD";
  InstallAirports(s, db);
  std::string idents;  // IDENT.IDX: sorted, an identifier padded to 6 and the airport's number
  for (const auto& [ident, number] : std::vector<std::pair<std::string, int>>{
           {"KCGX", kMeigs}, {"KMDW", kMidway}, {"KORD", kOHare}, {"OLD", kNoPosition}, {"PADK", kAdak}}) {
    idents += ident + std::string(6 - ident.size(), ' ') + airportdb::EncodeIndex({number});
  }
  s.Write("SKY/AIRPORT/IDENT.IDX", idents);
  // Record n is airport n: the first is the data base's blank filler.
  s.Write("SKY/AIRPORT/AIRPOS.DAT", BlankPositionRecord() + PositionRecord(41.85861, -87.60750, "KCGX") +
                                        PositionRecord(41.78597, -87.75242, "KMDW") +
                                        PositionRecord(41.97860, -87.90484, "KORD") +
                                        PositionRecord(51.87796, -176.64603, "PADK") + BlankPositionRecord());
  std::string navaids;
  for (const Station& st : kStations) navaids += NavaidLine(st);
  s.Write("SKY/AIRPORT/NAVAIDS.DAT", navaids);
}

// The simulator's files as SKFIND leaves them after a flight from `airport`: LAUNCH.MOD at its
// position, CF.FS4 naming LAUNCH.MOD.
inline void InstallFlightFrom(Session& s, const locator::LaunchAirport& airport) {
  s.InstallContent("sim", "FS4");
  std::string mode = s.Read("FS4/LAUNCH.MOD");
  if (locator::PatchLaunchMode(mode, airport) != locator::PatchOutcome::Done) ADD_FAILURE() << "LAUNCH.MOD not patched";
  s.Write("FS4/LAUNCH.MOD", mode);
  s.Write("FS4/CF.FS4", "LAUNCH  .\r\n");
}

inline void InstallFlightFromMeigs(Session& s) { InstallFlightFrom(s, kMeigsField); }

}  // namespace skykit::testing::navaid_fixture
