// LAUNCH.MOD images of any length and content: decoding for display and patching.
#include <string>

#include "locator/modefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> image(data, data + size);
  (void)skykit::locator::DecodeLaunchMode(image);
  skykit::locator::LaunchAirport airport;
  airport.name = "MEIGS";
  airport.north = "17352.0";
  airport.east = "16678.0";
  airport.heading = "360";
  (void)skykit::locator::PatchLaunchMode(image, airport);
  return 0;
}
