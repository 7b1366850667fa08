// The airport pack's side files of any content: AIRPOS.DAT as the planner, SKAIRDB and the ground
// school read a record of it, and NAVAIDS.DAT as the planner and the navaid drill read it (the drill's
// VORs about the airport's reference point).
#include <string>
#include <vector>

#include "airdb/position.h"
#include "fuzz_drive.h"
#include "plan/side_files.h"
#include "school/navaids.h"

namespace {

using namespace skykit;

// A record SKAIRDB decodes is one it can write again, in its 64 bytes, and that reads back the same.
void CheckAirposRecord(std::string_view record) {
  const auto decoded = airdb::DecodeAirpos(record);
  if (!decoded) return;
  const std::string encoded = airdb::EncodeAirpos(*decoded);
  if (encoded.size() != static_cast<std::size_t>(airdb::kAirposRecordLength)) __builtin_trap();
  const auto again = airdb::DecodeAirpos(encoded);
  if (!again || airdb::EncodeAirpos(*again) != encoded) __builtin_trap();
}

// Input: the airport number (2 bytes), the length of AIRPOS.DAT (2 bytes), AIRPOS.DAT, then NAVAIDS.DAT.
void RunOnce(fuzz::InputCutter in) {
  const int number = in.Word();
  const std::size_t airpos_length = in.Word();
  const std::string_view airpos = in.Piece(airpos_length);
  const std::string_view navaids = in.Rest();

  (void)plan::AirportPositionIn(airpos, number);
  for (std::size_t at = 0; at < airpos.size(); at += airdb::kAirposRecordLength) {
    (void)plan::DecodeAirportPosition(airpos.substr(at, airdb::kAirposRecordLength));
    CheckAirposRecord(airpos.substr(at, airdb::kAirposRecordLength));
  }
  (void)plan::DecodeNavaids(navaids);

  const std::vector<school::Navaid> stations = school::ParseNavaids(navaids);
  if (const auto home = school::AirportPosition(airpos, number)) {
    const auto near = school::VorsNear(stations, *home);
    if (near.size() > school::kMostDrillVors) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
