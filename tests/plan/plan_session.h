#pragma once
// An installation for the planner's sessions: the settings, the sample airport pack with this planner's
// side files (tests/plan/plan_fixture.h) or the full pack, a small aircraft data base, the simulator's
// sample files and the program files SKPLAN hands over to.
#include <algorithm>
#include <map>
#include <string>

#include "airportdb/airportdb.h"
#include "console/files.h"
#include "plan/plan_fixture.h"
#include "support/session.h"

namespace skykit::testing {

// The sample pack's airport numbers by identifier (its IDENT.IDX).
inline std::map<std::string, int> SampleNumbers(const Session& s) {
  std::map<std::string, int> numbers;
  for (const auto& e : airportdb::DecodeIdentIndex(s.Read("SKY/AIRPORT/IDENT.IDX"))) numbers.emplace(e.ident, e.number);
  return numbers;
}

// AIRPOS.DAT for the sample pack: the fixture airports placed, every other record blank.
inline std::string FixtureAirpos(const Session& s) {
  const std::map<std::string, int> numbers = SampleNumbers(s);
  const int count = airportdb::DecodeIndex(s.Read("SKY/AIRPORT/RECORD.IDX")).at(0);
  std::string file;
  for (int n = 1; n <= count; ++n) {
    std::string record = BlankAirposRecord();
    for (const FixtureAirport& a : kFixtureAirports) {
      if (numbers.at(a.icao) == n) record = AirposRecord(a.lat, a.lon, a.variation, a.icao, a.iata, a.iata);
    }
    file += record;
  }
  return file;
}

// An aircraft data base as the installer and the aircraft records program lay it out: its dummy
// (number 2, usable fuel only) and two Cessnas with their cruise figures.
inline void InstallAircraft(Session& s) {
  struct Aircraft {
    int number;
    const char* name;
    const char* fuel;
    const char* tas;
    const char* burn;
  } fleet[] = {
      {2, "SKYHAWK 172N", "42", "", ""}, {3, "CESSNA 182", "88", "140", "13"}, {4, "CESSNA 172", "53", "110", "8.5"}};
  std::string data(236, ' ');
  std::string index = console::Mki(4);
  for (const Aircraft& a : fleet) {
    std::string record(236, ' ');
    auto put = [&record](std::size_t offset, std::string_view text) { record.replace(offset, text.size(), text); };
    put(0, a.name);
    put(96, a.fuel);
    put(101, a.tas);
    put(107, a.burn);
    data += record;
    index += console::Mki(a.number);
  }
  index.resize(9999 * 2, '\0');
  s.Write("SKY/AIRCRAFT/RECORD.IDX", index);
  s.Write("SKY/AIRCRAFT/AIRCRAFT.DAT", data);
}

// The settings, the programs SKPLAN hands over to, the simulator's sample files and the aircraft.
inline void InstallPlannerSuite(Session& s) {
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE", "SKLINK.EXE", "SKPLAN.EXE"});
  s.InstallContent("sim", "FS4");
  InstallAircraft(s);
}

inline void InstallPlanner(Session& s) {
  InstallPlannerSuite(s);
  s.InstallContent("airports/sample", "SKY/AIRPORT");
  s.Write("SKY/AIRPORT/AIRPOS.DAT", FixtureAirpos(s));
  s.Write("SKY/AIRPORT/NAVAIDS.DAT", FixtureNavaids());
}

// The full pack the build generates (the one the distribution disks carry), with its own AIRPOS.DAT and
// NAVAIDS.DAT, where the installer lays it: \SKY\AIRPORT.
inline void InstallPlannerOnPack(Session& s) {
  InstallPlannerSuite(s);
  s.InstallFolder(AirportPackDir(), "SKY/AIRPORT");
}

}  // namespace skykit::testing
