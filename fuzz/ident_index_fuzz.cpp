// IDENT.IDX of any content (the identifier index the airport pack writes beside the data base): a
// lookup by any identifier ends in a record number the data base holds, or in none.
#include <string>

#include "airportdb/airportdb.h"
#include "fuzz_drive.h"

namespace {

using namespace skykit;

// Input: the identifier (1 byte length, then its bytes), the length of AIRPORT.DAT (2 bytes) and of
// RECORD.IDX (2 bytes), AIRPORT.DAT, RECORD.IDX, then IDENT.IDX.
void RunOnce(fuzz::InputCutter in) {
  const std::string ident(in.Piece(in.Byte() % 12));
  const std::size_t dat_length = in.Word();
  const std::size_t index_length = in.Word();
  fuzz::PutFile("SKY/AIRPORT.DAT", in.Piece(dat_length));
  fuzz::PutFile("SKY/RECORD.IDX", in.Piece(index_length));
  fuzz::PutFile("SKY/IDENT.IDX", in.Rest());
  console::Console c(fuzz::ScratchMachine());
  airportdb::AirportFiles files(c, "C:\\SKY\\");
  if (auto number = airportdb::LookUpIdent(files, ident)) {
    airportdb::AirportRecord record;
    (void)files.LoadAirport(*number, record, airportdb::NamePeriods::kKeep);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
