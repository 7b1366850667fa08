#include "plan/side_files.h"

#include "airportdb/airportdb.h"
#include "airportdb/airpos.h"
#include "calc/calculators.h"
#include "console/files.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

std::string_view Column(std::string_view line, std::size_t first_col, std::size_t width) {
  if (line.size() < first_col) return {};
  return pc::text::Trim(line.substr(first_col - 1, width));
}

bool InRange(double lat, double lon) { return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180; }

// A fixed-column number: the field without its blanks one decimal number ("-3.4", "140"); nothing for a
// blank field or anything else.
std::optional<double> FieldNumber(std::string_view field) { return calc::ParseValue(field, calc::FieldKind::kNumber); }

}  // namespace

std::string AirportPosition::MainIdent() const {
  if (!icao.empty()) return icao;
  if (!local.empty()) return local;
  return iata;
}

std::optional<AirportPosition> DecodeAirportPosition(std::string_view record) {
  const auto r = airportdb::DecodeAirpos(record);
  if (!r) return std::nullopt;
  return AirportPosition{.lat_deg = r->lat_deg,
                         .lon_deg = r->lon_deg,
                         .variation_deg = r->variation_deg,
                         .icao = r->icao,
                         .iata = r->iata,
                         .local = r->local};
}

std::optional<AirportPosition> AirportPositionIn(std::string_view file, int number) {
  if (number < 1) return std::nullopt;
  const std::size_t start = static_cast<std::size_t>(number - 1) * kAirposRecordLength;
  if (file.size() < start + kAirposRecordLength) return std::nullopt;
  return DecodeAirportPosition(file.substr(start, kAirposRecordLength));
}

std::optional<Navaid> DecodeNavaid(std::string_view line) {
  Navaid n{.ident = std::string(Column(line, 1, 5)),
           .name = std::string(Column(line, 7, 30)),
           .type = std::string(Column(line, 38, 6)),
           .frequency = std::string(Column(line, 45, 7))};
  const auto lat = FieldNumber(Column(line, 53, 10));
  const auto lon = FieldNumber(Column(line, 64, 11));
  if (n.ident.empty() || !lat || !lon || !InRange(*lat, *lon)) return std::nullopt;
  n.lat_deg = *lat;
  n.lon_deg = *lon;
  n.variation_deg = FieldNumber(Column(line, 76, 6));
  return n;
}

std::vector<Navaid> DecodeNavaids(std::string_view file) {
  std::vector<Navaid> out;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto n = DecodeNavaid(line)) out.push_back(std::move(*n));
    if (end == std::string_view::npos) break;
    file.remove_prefix(end + 1);
  }
  return out;
}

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
