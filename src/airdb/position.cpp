#include "airdb/position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "airportdb/airpos.h"
#include "pc/ascii.h"
#include "pc/printers.h"

namespace skykit::airdb {
namespace {

using pc::text::IsDigit;

constexpr double kGridPeriod = 65536;
constexpr double kGridSignedTop = 16384 + kGridPeriod / 2;

// Upper case, with the degree, minute and second marks (code page 437's F8h among them) and commas as
// blanks.
std::string Plain(std::string_view text) {
  std::string out = pc::text::Upper(text);
  for (char& c : out) {
    if (c == '\xF8' || c == '\'' || c == '"' || c == ',' || c == '\t') c = ' ';
  }
  return out;
}

// Digits with at most one decimal point (and a digit somewhere); `point_allowed` false: digits only.
std::optional<double> Unsigned(std::string_view word, bool point_allowed) {
  if (word.empty() || word.size() > 12) return std::nullopt;
  int points = 0, digits = 0;
  for (char c : word) {
    if (c == '.') {
      ++points;
    } else if (IsDigit(c)) {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > (point_allowed ? 1 : 0)) return std::nullopt;
  return std::strtod(std::string(word).c_str(), nullptr);
}

std::optional<double> Coordinate(std::string_view typed, char positive, char negative, double limit) {
  std::string text = Plain(typed);
  int sign = 0;  // from a hemisphere letter
  std::string_view body = pc::text::Trim(text);
  if (!body.empty() && (body.front() == positive || body.front() == negative)) {
    sign = body.front() == positive ? 1 : -1;
    body.remove_prefix(1);
  } else if (!body.empty() && (body.back() == positive || body.back() == negative)) {
    sign = body.back() == positive ? 1 : -1;
    body.remove_suffix(1);
  }
  std::vector<std::string> words = pc::SplitCommandWords(body);
  if (words.empty() || words.size() > 3) return std::nullopt;
  if (words[0][0] == '-' || words[0][0] == '+') {
    if (sign != 0) return std::nullopt;
    sign = words[0][0] == '-' ? -1 : 1;
    words[0].erase(0, 1);
  }
  if (sign == 0) sign = 1;
  const std::size_t last = words.size() - 1;
  std::vector<double> parts;
  for (std::size_t i = 0; i < words.size(); ++i) {
    auto v = Unsigned(words[i], i == last);
    if (!v) return std::nullopt;
    parts.push_back(*v);
  }
  double value = parts[0];
  if (parts.size() >= 2) {
    if (parts[1] >= 60) return std::nullopt;
    value += parts[1] / 60;
  }
  if (parts.size() == 3) {
    if (parts[2] >= 60) return std::nullopt;
    value += parts[2] / 3600;
  }
  if (value > limit) return std::nullopt;
  return sign * value;
}

}  // namespace

std::optional<double> ParseLatitude(std::string_view text) { return Coordinate(text, 'N', 'S', 90); }
std::optional<double> ParseLongitude(std::string_view text) { return Coordinate(text, 'E', 'W', 180); }

std::optional<GeoPosition> ParsePosition(std::string_view typed) {
  const std::string text = Plain(typed);
  const auto ns = text.find_first_of("NS");
  const auto ew = text.find_first_of("EW");
  std::string lat, lon;
  if (ns == std::string::npos && ew == std::string::npos) {
    const std::vector<std::string> words = pc::SplitCommandWords(text);
    if (words.size() != 2) return std::nullopt;
    lat = words[0];
    lon = words[1];
  } else {
    if (ns == std::string::npos || ew == std::string::npos || ew < ns) return std::nullopt;
    // "N41 58.7 W087 54.4": the letters lead each half; "41 58.7N 087 54.4W": they end them.
    const bool leading = pc::text::Trim(std::string_view(text).substr(0, ns)).empty();
    const auto split = leading ? ew : ns + 1;
    lat = text.substr(0, split);
    lon = text.substr(split);
  }
  auto la = ParseLatitude(lat);
  auto lo = ParseLongitude(lon);
  if (!la || !lo) return std::nullopt;
  return GeoPosition{*la, *lo};
}

std::string FormatPosition(const GeoPosition& p) {
  auto part = [](double value, int degree_digits, char positive, char negative) {
    const long long hundredths = std::llround(std::abs(value) * 6000);
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld %05.2f%c", degree_digits, hundredths / 6000,
                  static_cast<double>(hundredths % 6000) / 100, value < 0 ? negative : positive);
    return std::string(text);
  };
  return part(p.lat, 2, 'N', 'S') + " " + part(p.lon, 3, 'E', 'W');
}

std::string FormatVariation(std::optional<double> east) {
  if (!east) return "unknown";
  char text[32];
  const double tenths = std::round(std::abs(*east) * 10) / 10;
  std::snprintf(text, sizeof text, "%.1f%s", tenths, tenths == 0 ? "" : (*east < 0 ? "W" : "E"));
  return text;
}

std::string GridText(double value) {
  const double wrapped = std::fmod(std::fmod(value, kGridPeriod) + kGridPeriod, kGridPeriod);
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", wrapped);
  if (std::strtod(text, nullptr) >= kGridPeriod) return "0.0000";
  return text;
}

std::optional<Placed> PlaceGeo(const GeoPosition& geo) {
  const auto grid = locator::GeoToGrid(geo.lat, geo.lon);
  if (!grid) return std::nullopt;
  return Placed{geo, *grid};
}

std::optional<Placed> PlaceGrid(double north, double east) {
  if (!std::isfinite(north) || !std::isfinite(east)) return std::nullopt;
  auto signed_value = [](double v) {
    v = std::fmod(std::fmod(v, kGridPeriod) + kGridPeriod, kGridPeriod);
    return v >= kGridSignedTop ? v - kGridPeriod : v;
  };
  const locator::GridPosition grid{signed_value(north), signed_value(east)};
  const auto geo = locator::GridToGeo(grid.north, grid.east);
  if (!geo) return std::nullopt;
  return Placed{*geo, grid};
}

std::string EncodeAirpos(const AirportPosition& p) {
  char variation[16] = "      ";
  if (p.variation) std::snprintf(variation, sizeof variation, "%6.1f", *p.variation);
  char text[128];
  std::snprintf(text, sizeof text, "%10.5f%11.5f%6.6s%-6.6s%-6.6s%-6.6s%17s\r\n", p.geo.lat, p.geo.lon, variation,
                p.ident.c_str(), p.iata.c_str(), p.local.c_str(), "");
  std::string out(text);
  out.resize(kAirposRecordLength, ' ');
  return out;
}

std::string BlankAirpos() { return std::string(kAirposRecordLength - 2, ' ') + "\r\n"; }

std::optional<AirportPosition> DecodeAirpos(std::string_view record) {
  const auto r = airportdb::DecodeAirpos(record);
  if (!r) return std::nullopt;
  return AirportPosition{.geo = {r->lat_deg, r->lon_deg},
                         .variation = r->variation_deg,
                         .ident = r->icao,
                         .iata = r->iata,
                         .local = r->local};
}

}  // namespace skykit::airdb
