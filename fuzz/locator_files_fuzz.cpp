// The scenery designer's CONFIG.AD1 and name.SC1 and the simulator's CF.FS4 as SKFIND reads them: the
// memory sizes, the scenery's reference point against the airport's, the padded scenery name and the
// start-up file's first item.
#include <string>

#include "console/basic/numbers.h"
#include "fuzz_drive.h"
#include "locator/modefile.h"
#include "locator/scenery_rules.h"
#include "locator/startup_file.h"

namespace {

using namespace skykit;

std::int32_t Int32At(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at + 4) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return static_cast<std::int32_t>(v);
}

// Input: CONFIG.AD1 length (2 bytes), .SC1 length (2), found name length (1) and name, the airport's
// north and east texts (a length byte each), CONFIG.AD1, the .SC1 file, then CF.FS4.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t config_length = in.Word();
  const std::size_t scenery_length = in.Word();
  const std::string_view found = in.Piece(in.Byte() % 16);
  const std::string_view north_text = in.Piece(in.Byte() % 16);
  const std::string_view east_text = in.Piece(in.Byte() % 16);
  std::string config(in.Piece(config_length));
  const std::string_view scenery = in.Piece(scenery_length);
  const std::string_view start_up = in.Rest();

  // CONFIG.AD1: a short file reads as zero bytes.
  std::string sizes = config.size() > locator::kStaticSizeOffset ? config.substr(locator::kStaticSizeOffset, 6) : "";
  sizes.resize(6, '\0');
  auto byte = [&sizes](std::size_t i) { return static_cast<std::uint8_t>(sizes[i]); };
  const double current_static = locator::ReadSize(byte(0), byte(1));
  const double current_dynamic = locator::ReadSize(byte(2), byte(3));
  const double current_third = locator::ReadSize(byte(4), byte(5));

  // name.SC1: too short to hold a reference point is no match.
  const double north = console::Val(north_text);
  const double east = console::Val(east_text);
  if (scenery.size() >= locator::kSceneryNorthOffset + 4) {
    const double scenery_east = console::Val(locator::DecodeCoordinate(Int32At(scenery, locator::kSceneryEastOffset)));
    const double scenery_north =
        console::Val(locator::DecodeCoordinate(Int32At(scenery, locator::kSceneryNorthOffset)));
    (void)locator::SceneryMatches(north, east, scenery_north, scenery_east);
  }
  const std::string padded = locator::PaddedSceneryName(found);
  const std::string base = locator::SceneryBase(padded);
  if (padded.size() != 12) __builtin_trap();  // the width CONFIG.AD1 holds

  const double required = locator::RequiredSize(static_cast<std::int64_t>(scenery.size()));
  if (required < locator::kStaticLimit) {
    for (double size : {required, current_static, current_dynamic, current_third}) {
      if (locator::WriteSize(size).size() != 2) __builtin_trap();
    }
  }

  (void)locator::FirstStartUpItem(start_up);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(fuzz::InputCutter(data, size));
  return 0;
}
