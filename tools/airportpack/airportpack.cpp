// Writes the suite's airport pack (AIRPORT.DAT, RECORD.IDX, A.IDX .. Z.IDX, RUNWAY.DAT, RWYENDS.DAT and
// IDENT.IDX) from the source tables of content/airports, made by make_csv.js. North and East come from
// latitude and longitude through PROJ with the grid of grid.proj, the same definition SKLINK uses for
// the way back.
//
//   airportpack GRID_FILE AIRPORTS_CSV RUNWAYS_CSV OUT_DIR
//
// The output depends on nothing but the tables and the grid: two runs give the same bytes.
#include <iostream>

#include "pack.h"

int main(int argc, char** argv) {
  using namespace skykit::airportpack;
  if (argc != 5) {
    std::cerr << "usage: airportpack GRID_FILE AIRPORTS_CSV RUNWAYS_CSV OUT_DIR\n";
    return 2;
  }
  try {
    Grid grid(ReadGridDefinition(argv[1]));
    Source source = ReadSource(argv[2], argv[3]);
    std::vector<PackAirport> pack = BuildPack(source, grid);
    WritePack(pack, argv[4]);
    std::size_t diagrams = 0, frequencies = 0;
    for (std::size_t i = 0; i < pack.size(); ++i) {
      diagrams += !pack[i].runways.empty();
      std::string record = AirportRecordBytes(pack[i]);
      frequencies += record.substr(116, 12).find_first_not_of(' ') != std::string::npos;
    }
    std::cout << "airport pack: " << pack.size() << " airports (" << diagrams << " with runway diagrams, "
              << frequencies << " with frequencies) written to " << argv[4] << "\n";
  } catch (const std::exception& e) {
    std::cerr << "airportpack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
