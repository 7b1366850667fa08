// FlightGear's airport data (apt.dat, compressed with gzip or not) of any content, as SKLINK reads it
// for the pack airport's identifiers, and the runway it would hand over at a position near one found.
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "locator/flightgear_airports.h"

namespace {

using namespace skykit;

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Input: the heading (2 bytes, tenths of a degree from -360), the offset north and east of the first
// runway end found (1 byte each, thousandths of a degree from -0.128), the length of the wanted
// identifiers (1 byte), the identifiers (separated by blanks), then the file.
void RunOnce(fuzz::InputCutter in) {
  const double heading = in.Word() / 10.0 - 360;
  const double north = (in.Byte() - 128) / 1000.0;
  const double east = (in.Byte() - 128) / 1000.0;
  const std::size_t wanted_length = in.Byte();
  const std::vector<std::string> wanted = Words(in.Piece(wanted_length));
  fuzz::PutFile("SKY/apt.dat", in.Rest());
  const auto found = locator::ReadAptDat(fuzz::ScratchDrive() / "SKY/apt.dat", wanted);
  if (!found) return;
  if (found->size() > wanted.size()) __builtin_trap();
  locator::GeoPosition at{.lat = north, .lon = east};
  for (const auto& airport : *found) {
    if (airport.ends.empty()) continue;
    at.lat += airport.ends.front().at.lat;
    at.lon += airport.ends.front().at.lon;
    break;
  }
  (void)locator::ChooseFlightGearRunway(*found, at, heading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
