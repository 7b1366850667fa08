#include "school/navaids.h"

#include <algorithm>

#include "airportdb/airpos.h"
#include "locator/near_airport.h"
#include "pc/ascii.h"

namespace skykit::school {
std::vector<Navaid> ParseNavaids(std::string_view file) {
  std::vector<Navaid> out;
  for (airportdb::NavaidLine& n : airportdb::DecodeNavaidLines(file)) {
    out.push_back({.ident = pc::text::Upper(n.ident),
                   .name = std::move(n.name),
                   .type = pc::text::Upper(n.type),
                   .frequency = std::move(n.frequency),
                   .position = {.lat = n.lat_deg, .lon = n.lon_deg}});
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
