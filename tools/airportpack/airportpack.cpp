// Writes the suite's airport pack (AIRPORT.DAT, RECORD.IDX, A.IDX .. Z.IDX, RUNWAY.DAT, RWYENDS.DAT,
// IDENT.IDX, AIRPOS.DAT and NAVAIDS.DAT) from the source tables of content/airports, made by
// make_csv.js. North and East come from latitude and longitude through PROJ with the grid of
// grid.proj, the same definition SKLINK uses for the way back.
//
//   airportpack GRID_FILE AIRPORTS_CSV RUNWAYS_CSV NAVAIDS_CSV OUT_DIR
//
// The output depends on nothing but the tables and the grid: two runs give the same bytes. It ends
// with what the pack holds: how many airports have which fields, and the small fields of each state.
#include <iostream>
#include <map>

#include "pack.h"

namespace {

using namespace skykit::airportpack;

bool Filled(const std::string& record, std::size_t at, std::size_t width) {
  return record.substr(at, width).find_first_not_of(' ') != std::string::npos;
}

void PrintFigures(const std::vector<PackAirport>& pack) {
  std::size_t diagrams = 0, weather = 0, tower = 0, vor = 0, nav2 = 0, beacon = 0, hazards = 0;
  std::map<std::string, std::size_t> small;
  for (const PackAirport& p : pack) {
    const std::string record = AirportRecordBytes(p);
    diagrams += !p.runways.empty();
    weather += Filled(record, 116, 6);
    tower += Filled(record, 122, 6);
    vor += p.vor.has_value();
    nav2 += p.nav2.has_value();
    beacon += p.ndb.has_value();
    hazards += !p.hazards.empty();
    if (p.src->type == "small_airport") ++small[p.state];
  }
  std::cout << "  " << diagrams << " with runway diagrams, " << weather << " with ATIS or a weather report, " << tower
            << " with a tower, CTAF or UNICOM, " << vor << " with a VOR (" << nav2 << " with NAV 2), " << beacon
            << " with a beacon, " << hazards << " with hazards\n  small fields by state:";
  for (const auto& [state, count] : small) std::cout << " " << state << " " << count;
  std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: airportpack GRID_FILE AIRPORTS_CSV RUNWAYS_CSV NAVAIDS_CSV OUT_DIR\n";
    return 2;
  }
  try {
    Grid grid(ReadGridDefinition(argv[1]));
    Source source = ReadSource(argv[2], argv[3], argv[4]);
    std::vector<PackAirport> pack = BuildPack(source, grid);
    WritePack(pack, source.navaids, argv[5]);
    std::cout << "airport pack: " << pack.size() << " airports and " << source.navaids.size() << " navaids written to "
              << argv[5] << "\n";
    PrintFigures(pack);
  } catch (const std::exception& e) {
    std::cerr << "airportpack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
