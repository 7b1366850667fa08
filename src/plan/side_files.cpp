#include "plan/side_files.h"

#include "airportdb/airportdb.h"
#include "airportdb/airpos.h"
#include "console/files.h"
#include "pc/ascii.h"

namespace skykit::plan {

std::string SideFiles::Load(const char* name) {
  const std::string path = dir_ + name;
  if (!console_.FileExists(path)) return {};
  // Both side files hold one line or record per airport or navaid: at most 32,768 of 84 bytes.
  return console::ReadBinaryFile(console_, path, airportdb::kMaxAirportRecords * 84);
}

std::optional<AirportPosition> SideFiles::Position(int airport_number) {
  if (!airpos_) airpos_ = Load(kAirposFileName);
  return AirportPositionIn(*airpos_, airport_number);
}

const std::vector<Navaid>& SideFiles::Navaids() {
  if (!navaids_) navaids_ = DecodeNavaids(Load(kNavaidsFileName));
  return *navaids_;
}

std::vector<Navaid> SideFiles::NavaidsNamed(std::string_view ident) {
  std::vector<Navaid> out;
  for (const Navaid& n : Navaids()) {
    if (n.ident == ident) out.push_back(n);
  }
  return out;
}

}  // namespace skykit::plan
