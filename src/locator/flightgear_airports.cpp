#include "locator/flightgear_airports.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "locator/near_airport.h"
#include "pc/ascii.h"

namespace skykit::locator {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180;
constexpr std::size_t kMaxLine = 4096;

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t\r", at);
    if (end == std::string_view::npos) end = line.size();
    out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

std::optional<double> Number(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr double kFeetPerNm = 6076.12;

double FeetApart(const GeoPosition& a, const GeoPosition& b) { return DistanceNm(a, b) * kFeetPerNm; }

// The initial great-circle bearing from a to b, 0-360.
double Bearing(const GeoPosition& a, const GeoPosition& b) {
  const double d_lon = (b.lon - a.lon) * kRad;
  const double y = std::sin(d_lon) * std::cos(b.lat * kRad);
  const double x = std::cos(a.lat * kRad) * std::sin(b.lat * kRad) -
                   std::sin(a.lat * kRad) * std::cos(b.lat * kRad) * std::cos(d_lon);
  const double deg = std::atan2(y, x) / kRad;
  return deg < 0 ? deg + 360 : deg;
}

double HeadingOff(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void AptDatReader::Line(std::string_view line) {
  // Most of the file's rows are taxiways and signs: they are passed over by their row code alone.
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return;
  const std::string_view code = line.substr(start, line.find_first_of(" \t\r", start) - start);
  if (code != "1" && code != "16" && code != "17" && !(code == "100" && current_)) return;
  const std::vector<std::string_view> f = Fields(line);
  if (f[0] == "1" || f[0] == "16" || f[0] == "17") {
    current_ = nullptr;
    if (f.size() < 5) return;
    const std::string ident = pc::text::Upper(f[4]);
    if (std::find(wanted_.begin(), wanted_.end(), ident) == wanted_.end()) return;
    found_.push_back({ident, {}});
    current_ = &found_.back();
    return;
  }
  if (!current_ || f[0] != "100" || f.size() < 20) return;
  const auto lat1 = Number(f[9]), lon1 = Number(f[10]), lat2 = Number(f[18]), lon2 = Number(f[19]);
  if (!lat1 || !lon1 || !lat2 || !lon2) return;
  const GeoPosition one{*lat1, *lon1}, two{*lat2, *lon2};
  current_->ends.push_back({std::string(f[8]), one, Bearing(one, two)});
  current_->ends.push_back({std::string(f[17]), two, Bearing(two, one)});
}

std::vector<FlightGearAirport> AptDatReader::Found() const {
  std::vector<FlightGearAirport> out;
  for (const std::string& ident : wanted_) {
    for (const FlightGearAirport& a : found_) {
      if (a.ident == ident) {
        out.push_back(a);
        break;
      }
    }
  }
  return out;
}

std::optional<std::vector<FlightGearAirport>> ReadAptDat(const std::filesystem::path& file,
                                                         const std::vector<std::string>& wanted) {
  // zlib reads a file that is not compressed as it stands.
  gzFile in = gzopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  AptDatReader reader(wanted);
  std::string line;
  char block[8192];
  bool ok = true;
  for (;;) {
    const int n = gzread(in, block, sizeof block);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    std::string_view rest(block, static_cast<std::size_t>(n));
    // A row is a few hundred characters at most: what a longer one holds beyond that is dropped.
    auto keep = [&](std::string_view part) { line.append(part.substr(0, kMaxLine - std::min(kMaxLine, line.size()))); };
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      keep(rest.substr(0, end));
      reader.Line(line);
      line.clear();
    }
    keep(rest);
  }
  if (!line.empty()) reader.Line(line);
  gzclose(in);
  if (!ok) return std::nullopt;
  return reader.Found();
}

std::filesystem::path FlightGearRoot() {
  if (const char* root = std::getenv("FG_ROOT"); root && *root) return root;
  return "/usr/share/games/flightgear";
}

std::optional<FlightGearRunway> ChooseFlightGearRunway(const std::vector<FlightGearAirport>& airports,
                                                       const GeoPosition& at, double heading) {
  for (const FlightGearAirport& a : airports) {
    const FlightGearRunwayEnd* best = nullptr;
    double best_ft = kFlightGearRunwayFt;
    for (const FlightGearRunwayEnd& e : a.ends) {
      const double ft = FeetApart(at, e.at);
      if (ft <= best_ft && HeadingOff(e.heading, heading) <= kFlightGearRunwayDegrees) {
        best = &e;
        best_ft = ft;
      }
    }
    if (best) return FlightGearRunway{a.ident, best->ident};
  }
  return std::nullopt;
}

}  // namespace skykit::locator
