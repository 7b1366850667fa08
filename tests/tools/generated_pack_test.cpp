// The full airport pack the build generates from content/airports, read back byte by byte as its
// readers read it: the runway diagrams against the source's runway ends, and public facts a pilot can
// check on a chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pack.h"
#include "support/temp_dir.h"
#include "tools/ellipsoid_feet.h"

namespace skykit::airportpack {
namespace {

using testing::ReadHostFile;

namespace fs = std::filesystem;
using testing::Offset;

constexpr double kDegrees = M_PI / 180;

int U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}
int S16(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }
float Float(const std::string& b, std::size_t at) {
  float f;
  std::memcpy(&f, b.data() + at, 4);  // little-endian host
  return f;
}
std::string Trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

struct Point {
  double x, y;
};
Point Along(Point p, double heading, double feet) {
  return {p.x + feet * std::sin(heading * kDegrees), p.y + feet * std::cos(heading * kDegrees)};
}
double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
double HeadingOff(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}
// Segments pq and rs cross or touch.
bool Meet(Point p, Point q, Point r, Point s) {
  auto side = [](Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  const double d1 = side(r, s, p), d2 = side(r, s, q), d3 = side(p, q, r), d4 = side(p, q, s);
  return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

// A runway as the viewer draws it from RUNWAY.DAT, and where the source's ends put it, in the
// diagram's (turned) plane.
struct Compared {
  Point drawn_start, drawn_far, true_start, true_far;
};

// RUNWAY.DAT's own reading: runway n on heading n x 10 from its start point. Where bytes 78-127 hold
// the runway's true heading (signature "TH", the sum of bytes 78-123 at 124), the bar is turned about
// the point half its length along heading n x 10 onto the true heading, in the plane turned by the
// variation of bytes 80-81.
struct DrawnRunway {
  Point start, far;
  double turn;
};
std::vector<DrawnRunway> Drawn(const std::string& rec) {
  std::vector<DrawnRunway> out;
  const int k = static_cast<std::uint8_t>(rec[0]);
  if (k < 1 || k > 7) return out;
  unsigned sum = 0;
  for (std::size_t i = 78; i < 124; ++i) sum += static_cast<std::uint8_t>(rec[i]);
  const bool marked = rec[78] == 'T' && rec[79] == 'H' && static_cast<int>(sum & 0xffff) == U16(rec, 124);
  const double turn = marked ? S16(rec, 80) / 10.0 : 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t at = 1 + 11 * static_cast<std::size_t>(i), slot = 82 + 6 * static_cast<std::size_t>(i);
    const int number = static_cast<std::uint8_t>(rec[at]), length = S16(rec, at + 1);
    const Point s{Float(rec, at + 3), Float(rec, at + 7)};
    double heading = number * 10;
    if (marked && static_cast<std::uint8_t>(rec[slot]) == number && S16(rec, slot + 1) == length) {
      heading = U16(rec, slot + 3) / 10.0 - turn;
    }
    const Point mid = Along(s, number * 10, length / 2.0);
    out.push_back({Along(mid, heading + 180, length / 2.0), Along(mid, heading, length / 2.0), turn});
  }
  return out;
}

struct Figures {
  std::size_t airports = 0, runways = 0, pairs = 0, false_crossings = 0;
  double median_far_ft = 0, median_heading = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The `count` airports of a pack with the longest runways, their diagrams against the runway ends of
// the source tables. An airport's source row is the one named by the identifier its notes start with.
Figures MeasureDiagrams(const fs::path& pack_dir, const fs::path& tables, std::size_t count) {
  const Source source = ReadSource(tables / "airports.csv", tables / "runways.csv");
  std::map<std::string, const SourceAirport*> by_ident;
  for (const SourceAirport& a : source.airports) by_ident.emplace(a.ident, &a);
  for (const SourceAirport& a : source.airports) by_ident.emplace(a.local, &a);
  std::map<long, std::vector<const SourceRunwayEnd*>> ends;
  for (const SourceRunwayEnd& e : source.ends) ends[e.airport_id].push_back(&e);

  const std::string dat = ReadHostFile(pack_dir / "AIRPORT.DAT"), runways = ReadHostFile(pack_dir / "RUNWAY.DAT"),
                    idents = ReadHostFile(pack_dir / "RWYENDS.DAT");
  struct Entry {
    std::size_t record;
    int longest;
  };
  std::vector<Entry> entries;
  for (std::size_t n = 3; n * 128 <= runways.size(); ++n) {
    const std::string rec = runways.substr((n - 1) * 128, 128);
    if (rec[0] >= 1 && rec[0] <= 7) entries.push_back({n, S16(rec, 2)});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& x, const Entry& y) { return x.longest > y.longest; });
  if (entries.size() > count) entries.resize(count);

  Figures f;
  std::vector<double> far_errors, heading_errors;
  for (const Entry& entry : entries) {
    const std::size_t n = entry.record;
    const std::string notes = dat.substr((n - 1) * 274 + 182, 50);
    auto src = by_ident.find(notes.substr(0, notes.find(' ')));
    if (src == by_ident.end()) continue;
    const SourceAirport& a = *src->second;
    std::vector<DrawnRunway> drawn = Drawn(runways.substr((n - 1) * 128, 128));
    std::vector<Compared> compared;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const std::string start_ident = Trimmed(idents.substr((n - 1) * 112 + 16 * i, 3));
      const std::string far_ident = Trimmed(idents.substr((n - 1) * 112 + 16 * i + 8, 3));
      const SourceRunwayEnd *start = nullptr, *far = nullptr;
      for (const SourceRunwayEnd* e : ends[a.id]) {
        if (e->has_position && e->ident.substr(0, 3) == start_ident) start = e;
      }
      for (const SourceRunwayEnd* e : ends[a.id]) {
        if (start && e->has_position && e->runway_id == start->runway_id && e->ident.substr(0, 3) == far_ident) far = e;
      }
      if (!start || !far) continue;
      auto turned = [&](const SourceRunwayEnd* e) {
        testing::Feet p = Offset(a.lat, a.lon, e->lat, e->lon);
        const double c = std::cos(drawn[i].turn * kDegrees), s = std::sin(drawn[i].turn * kDegrees);
        return Point{p.east * c - p.north * s, p.east * s + p.north * c};
      };
      compared.push_back({drawn[i].start, drawn[i].far, turned(start), turned(far)});
    }
    if (compared.empty()) continue;
    ++f.airports;
    for (const Compared& c : compared) {
      ++f.runways;
      far_errors.push_back(Distance(c.drawn_far, c.true_far));
      auto heading = [](Point p, Point q) { return std::atan2(q.x - p.x, q.y - p.y) / kDegrees; };
      heading_errors.push_back(HeadingOff(heading(c.drawn_start, c.drawn_far), heading(c.true_start, c.true_far)));
    }
    for (std::size_t i = 0; i < compared.size(); ++i) {
      for (std::size_t j = i + 1; j < compared.size(); ++j) {
        const Compared &p = compared[i], &q = compared[j];
        if (Meet(p.true_start, p.true_far, q.true_start, q.true_far)) continue;
        ++f.pairs;
        f.false_crossings += Meet(p.drawn_start, p.drawn_far, q.drawn_start, q.drawn_far);
      }
    }
  }
  f.median_far_ft = Median(far_errors);
  f.median_heading = Median(heading_errors);
  return f;
}

TEST(GeneratedPack, DiagramsOfTheLargestAirportsLieWhereTheirRunwaysAre) {
  const Figures f = MeasureDiagrams(testing::AirportPackDir(), testing::SourceDir() / "content/airports", 200);
  std::printf(
      "200 airports with the longest runways: %zu compared, %zu runways; median far-end error %.0f ft, median "
      "heading error %.2f degrees; %zu of %zu pairs that do not meet cross in the picture\n",
      f.airports, f.runways, f.median_far_ft, f.median_heading, f.false_crossings, f.pairs);
  EXPECT_GE(f.airports, 190u);  // the source has both ends of at least one runway of nearly all of them
  EXPECT_LT(f.median_far_ft, 100);
  EXPECT_LT(f.median_heading, 2);
  EXPECT_EQ(f.false_crossings, 0u);
}

// The records of the pack by the identifier their notes start with, and its navaids by identifier.
class PackFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dat = ReadHostFile(testing::AirportPackDir() / "AIRPORT.DAT");
    for (std::size_t at = 2 * 274; at + 274 <= dat.size(); at += 274) {
      const std::string rec = dat.substr(at, 274);
      records_[rec.substr(182, rec.find(' ', 182) - 182)] = rec;
    }
    const std::string navaids = ReadHostFile(testing::AirportPackDir() / "NAVAIDS.DAT");
    for (std::size_t at = 0; at + 84 <= navaids.size(); at += 84) {
      navaid_lines_.emplace(Trimmed(navaids.substr(at, 5)), navaids.substr(at, 84));
    }
  }
  std::string Field(const std::string& ident, std::size_t at, std::size_t width) {
    auto it = records_.find(ident);
    if (it == records_.end()) {
      ADD_FAILURE() << ident << " is not in the pack";
      return "";
    }
    return Trimmed(it->second.substr(at, width));
  }
  std::vector<std::string> NavaidLines(const std::string& ident) {
    std::vector<std::string> out;
    for (auto [it, end] = navaid_lines_.equal_range(ident); it != end; ++it) out.push_back(it->second);
    return out;
  }
  std::map<std::string, std::string> records_;
  std::multimap<std::string, std::string> navaid_lines_;
};

TEST_F(PackFacts, RadiosAsTheChartsGiveThem) {
  struct Case {
    const char* ident;
    std::size_t at, width;
    const char* expected;
    const char* what;
  } cases[] = {
      {"KORD", 122, 6, "126.90", "O'Hare's tower (the chart lists 120.75 and 126.9)"},
      {"KORD", 116, 6, "135.40", "O'Hare's ATIS"},
      {"KORD", 128, 15, "NORTHBROOK OBK", "O'Hare's nearest VOR: Northbrook VOR-DME, 11 NM north"},
      {"KORD", 143, 6, "113.00", "Northbrook's frequency"},
      {"KSFO", 128, 15, "SAN FRANCIS SFO", "San Francisco's VOR-DME on the field"},
      {"KSFO", 143, 6, "115.80", "SFO's frequency"},
      {"KSFO", 176, 6, "116.80", "NAV 2: Oakland VORTAC, the next nearest"},
      {"KOSH", 128, 15, "OSHKOSH OSH", "Oshkosh VORTAC"},
      {"KOSH", 143, 6, "111.80", "Oshkosh VORTAC's frequency"},
      {"KOSH", 170, 6, "", "ILS: no public-domain source"},
      {"KDEN", 76, 25, "HIGH FIELD", "Denver lies at 5,431 ft"},
  };
  for (const Case& c : cases) EXPECT_EQ(Field(c.ident, c.at, c.width), c.expected) << c.ident << ": " << c.what;
  ASSERT_EQ(NavaidLines("OSH").size(), 1u);
  EXPECT_EQ(NavaidLines("OSH")[0].substr(0, 52), "OSH   OSHKOSH                        VORTAC  111.80 ");
  ASSERT_EQ(NavaidLines("OBK").size(), 1u);
  EXPECT_EQ(NavaidLines("OBK")[0].substr(37, 6), "VORDME");
}

}  // namespace
}  // namespace skykit::airportpack
