#include "airportdb/airpos.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "pc/ascii.h"

namespace skykit::airportdb {

namespace {

// A fixed-column number: the field without its blanks one whole number ("-3.4", "140"), read the same
// whatever the locale; nothing for a blank field or anything else.
std::optional<double> FieldNumber(std::string_view line, std::size_t at, std::size_t width) {
  if (line.size() <= at) return std::nullopt;
  std::string_view field = pc::text::Trim(line.substr(at, width));
  if (field.starts_with('+')) field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  double v = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Word(std::string_view line, std::size_t at, std::size_t width) {
  if (line.size() <= at) return {};
  return std::string(pc::text::Trim(line.substr(at, width)));
}

bool InRange(double lat, double lon) { return std::abs(lat) <= 90 && std::abs(lon) <= 180; }

}  // namespace

std::string AirposRecord::MainIdent() const {
  if (!icao.empty()) return icao;
  if (!local.empty()) return local;
  return iata;
}

std::optional<AirposRecord> DecodeAirpos(std::string_view record) {
  if (record.size() < static_cast<std::size_t>(kAirposRecordLength - 2)) return std::nullopt;
  auto number = [&](std::size_t at, std::size_t width) { return FieldNumber(record, at, width); };
  const auto lat = number(0, 10);
  const auto lon = number(10, 11);
  if (!lat || !lon || !InRange(*lat, *lon)) return std::nullopt;
  auto word = [&](std::size_t at) { return Word(record, at, 6); };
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

std::optional<NavaidLine> DecodeNavaidLine(std::string_view line) {
  NavaidLine n{
      .ident = Word(line, 0, 5), .name = Word(line, 6, 30), .type = Word(line, 37, 6), .frequency = Word(line, 44, 7)};
  const auto lat = FieldNumber(line, 52, 10);
  const auto lon = FieldNumber(line, 63, 11);
  if (n.ident.empty() || !lat || !lon || !InRange(*lat, *lon)) return std::nullopt;
  n.lat_deg = *lat;
  n.lon_deg = *lon;
  n.variation_deg = FieldNumber(line, 75, 6);
  return n;
}

std::vector<NavaidLine> DecodeNavaidLines(std::string_view file) {
  std::vector<NavaidLine> out;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (auto n = DecodeNavaidLine(line)) out.push_back(std::move(*n));
    if (end == std::string_view::npos) break;
    file.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace skykit::airportdb
