#include "school/navaids.h"

#include <algorithm>

#include "airdb/position.h"
#include "airportdb/airpos.h"
#include "console/basic/numbers.h"
#include "locator/near_airport.h"
#include "pc/ascii.h"

namespace skykit::school {
namespace {

// Columns of NAVAIDS.DAT, 1-based as the file's layout names them.
struct Column {
  std::size_t first;
  std::size_t width;
};
constexpr Column kIdent{1, 5};
constexpr Column kName{7, 30};
constexpr Column kType{38, 6};
constexpr Column kFrequency{45, 7};
constexpr Column kLatitude{53, 10};
constexpr Column kLongitude{64, 11};

std::string_view Field(std::string_view line, Column c) {
  if (line.size() < c.first - 1) return {};
  return pc::text::Trim(line.substr(c.first - 1, c.width));
}

std::optional<locator::GeoPosition> Position(std::string_view line, Column lat, Column lon) {
  const std::string_view a = Field(line, lat);
  const std::string_view b = Field(line, lon);
  if (a.empty() || b.empty()) return std::nullopt;
  return locator::GeoPosition{.lat = console::Val(a), .lon = console::Val(b)};
}

}  // namespace

std::vector<Navaid> ParseNavaids(std::string_view file) {
  std::vector<Navaid> out;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < kLongitude.first - 1 + kLongitude.width) continue;
    const auto position = Position(line, kLatitude, kLongitude);
    const std::string_view ident = Field(line, kIdent);
    if (!position || ident.empty()) continue;
    out.push_back({.ident = pc::text::Upper(ident),
                   .name = std::string(Field(line, kName)),
                   .type = pc::text::Upper(Field(line, kType)),
                   .frequency = std::string(Field(line, kFrequency)),
                   .position = *position});
  }
  return out;
}

bool IsVor(const Navaid& navaid) { return navaid.type == "VOR" || navaid.type == "VORDME" || navaid.type == "VORTAC"; }

std::optional<locator::GeoPosition> AirportPosition(std::string_view airpos, int number) {
  const auto record = airportdb::AirposRecordOf(airpos, number);
  if (!record) return std::nullopt;
  return locator::GeoPosition{record->lat_deg, record->lon_deg};
}

std::vector<NearVor> VorsNear(const std::vector<Navaid>& navaids, const locator::GeoPosition& home) {
  std::vector<NearVor> near;
  for (const Navaid& n : navaids) {
    if (!IsVor(n)) continue;
    const double nm = locator::DistanceNm(home, n.position);
    if (nm <= kNearVorNm) near.push_back({n, nm});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const NearVor& a, const NearVor& b) { return a.distance_nm < b.distance_nm; });
  if (near.size() > kMostDrillVors) near.resize(kMostDrillVors);
  return near;
}

void IdentRound::Answer(bool right) {
  if (queue_.empty()) return;
  ++asked_;
  const int ident = queue_.front();
  queue_.pop_front();
  if (right) {
    ++right_;
    return;
  }
  queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(std::min(kComeBackAfter, queue_.size())), ident);
}

}  // namespace skykit::school
