#include "airportdb/airpos.h"

#include <cmath>
#include <cstdlib>

#include "pc/ascii.h"

namespace skykit::airportdb {

std::optional<AirposRecord> DecodeAirpos(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kAirposRecordLength - 2)) return std::nullopt;
  // A field of one whole number, blanks around it; nothing for a blank field or anything else.
  auto number = [&](std::size_t at, std::size_t width) -> std::optional<double> {
    const std::string field(pc::text::Trim(record.substr(at, width)));
    if (field.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
  };
  const auto lat = number(0, 10);
  const auto lon = number(10, 11);
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return std::nullopt;
  auto word = [&](std::size_t at) { return std::string(pc::text::Trim(record.substr(at, 6))); };
  return AirposRecord{.lat_deg = *lat,
                      .lon_deg = *lon,
                      .variation_deg = number(21, 6),
                      .icao = word(27),
                      .iata = word(33),
                      .local = word(39)};
}

std::optional<AirposRecord> AirposRecordOf(std::string_view file, int number) {
  if (number < 1) return std::nullopt;
  const auto length = static_cast<std::size_t>(kAirposRecordLength);
  const std::size_t at = static_cast<std::size_t>(number - 1) * length;
  if (file.size() < at + length) return std::nullopt;
  return DecodeAirpos(file.substr(at, length));
}

}  // namespace skykit::airportdb
