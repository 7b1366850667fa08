// The runway side file RWYENDS.DAT the airport pack writes beside the data base, of any content, with
// an AIRPORT.DAT of any content: SKLINK's nearest pack airport and its runway nearest the heading.
#include <string>

#include "fuzz_drive.h"
#include "locator/near_airport.h"

namespace {

using namespace skykit;

// Input: the heading (2 bytes), north and east (2 bytes each, in grid units), the length of AIRPORT.DAT
// (2 bytes), AIRPORT.DAT, then RWYENDS.DAT.
void RunOnce(fuzz::InputCutter in) {
  const int heading = in.Word() % 720 - 180;
  const double north = in.Word();
  const double east = in.Word();
  const std::size_t dat_length = in.Word();
  fuzz::PutFile("SKY/AIRPORT.DAT", in.Piece(dat_length));
  const std::string ends(in.Rest());
  fuzz::PutFile("SKY/RWYENDS.DAT", ends);
  (void)locator::NearestRunway(std::string_view(ends).substr(0, locator::kRunwayEndsRecordLength), heading);
  console::Console c(fuzz::ScratchMachine());
  (void)locator::FindNearAirport(c, "C:\\SKY\\", north, east, heading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
