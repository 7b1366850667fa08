// Writes the suite's airport data base (AIRPORT.DAT, RECORD.IDX, A.IDX .. Z.IDX) from a CSV made by
// make_csv.js (content/airports/airports.csv). North and East come from latitude and longitude through
// PROJ with the grid of grid.proj, the same definition SKLINK uses for the way back.
//
//   airportpack GRID_FILE CSV_FILE OUT_DIR
//
// The output depends on nothing but the CSV and the grid: two runs give the same bytes.
#include <proj.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace skykit::airportpack {
namespace {

namespace fs = std::filesystem;

constexpr int kRecordBytes = 274;
constexpr int kFirstNumber = 2;
// SKFIND refuses airport numbers above 9998, so no airport may be numbered higher.
constexpr int kMaxNumber = 9998;
constexpr double kEarthRadiusNm = 3440.065;
constexpr double kGridPeriod = 65536;
// The zero of the mode file's coordinate encoding (not the projection's origin).
constexpr double kGridCentre = 16384;

struct Field {
  const char* key;
  int width;
};
// In record order; offsets follow from the widths.
constexpr std::array<Field, 20> kFields{{{"name", 20},       {"state", 2},       {"altitude", 5},  {"heading", 3},
                                         {"north", 10},      {"east", 10},       {"mainScenery", 13},
                                         {"asdScenery", 13}, {"hazards", 25},    {"fuel", 15},     {"atis", 6},
                                         {"tower", 6},       {"vorName", 15},    {"vorFreq", 6},   {"beaconName", 15},
                                         {"beaconFreq", 6},  {"ilsFreq", 6},     {"nav2Freq", 6},  {"notes", 50},
                                         {"alternate", 42}}};

int WidthOf(const std::string& key) {
  for (const Field& f : kFields) {
    if (key == f.key) return f.width;
  }
  throw std::logic_error("no field " + key);
}

struct Airport {
  int number = 0;
  std::string ident;
  std::string name;
  std::string state;
  std::string altitude;
  double lat = 0;
  double lon = 0;
  std::string iata;
  std::string municipality;
  bool scheduled = false;
  double north = 0;
  double east = 0;
};

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// One CSV record: fields separated by commas, a field in double quotes may hold commas, quotes ("")
// and line breaks.
std::optional<std::vector<std::string>> ReadCsvRecord(std::istream& in) {
  std::vector<std::string> fields(1);
  bool quoted = false, any = false;
  for (int c; (c = in.get()) != EOF;) {
    any = true;
    if (quoted) {
      if (c == '"') {
        if (in.peek() == '"') {
          fields.back() += static_cast<char>(in.get());
        } else {
          quoted = false;
        }
      } else {
        fields.back() += static_cast<char>(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      fields.back() += static_cast<char>(c);
    }
  }
  if (quoted) Fail("a quoted field is not closed");
  if (!any) return std::nullopt;
  return fields;
}

bool IsPackText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

double ParseDegrees(const std::string& text, double limit, const std::string& where) {
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || std::fabs(value) > limit) {
    Fail(where + ": \"" + text + "\" is not a latitude or longitude");
  }
  return value;
}

std::vector<Airport> ReadCsv(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail("cannot read " + file.string());
  auto header = ReadCsvRecord(in);
  if (!header) Fail(file.string() + " is empty");
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < header->size(); ++i) column[(*header)[i]] = i;
  const char* needed[] = {"number",        "ident",     "name",         "state",        "elevation_ft",
                          "latitude_deg", "longitude_deg", "iata_code", "municipality", "scheduled_service"};
  for (const char* n : needed) {
    if (!column.count(n)) Fail(file.string() + " has no column " + n);
  }
  std::vector<Airport> airports;
  int line = 1;
  while (auto row = ReadCsvRecord(in)) {
    ++line;
    if (row->size() == 1 && row->front().empty()) continue;
    const std::string where = file.string() + ":" + std::to_string(line);
    if (row->size() != header->size()) Fail(where + ": " + std::to_string(row->size()) + " fields, not " + std::to_string(header->size()));
    auto get = [&](const char* name) { return (*row)[column[name]]; };
    Airport a;
    a.number = kFirstNumber + static_cast<int>(airports.size());
    if (get("number") != std::to_string(a.number)) Fail(where + ": airport number " + get("number") + ", expected " + std::to_string(a.number));
    if (a.number > kMaxNumber) Fail(where + ": airport numbers stop at " + std::to_string(kMaxNumber));
    a.ident = get("ident");
    a.name = get("name");
    a.state = get("state");
    a.altitude = get("elevation_ft");
    a.lat = ParseDegrees(get("latitude_deg"), 90, where);
    a.lon = ParseDegrees(get("longitude_deg"), 180, where);
    a.iata = get("iata_code");
    a.municipality = get("municipality");
    a.scheduled = get("scheduled_service") == "yes";
    for (const std::string* text : {&a.ident, &a.name, &a.state, &a.altitude, &a.iata, &a.municipality}) {
      if (!IsPackText(*text)) Fail(where + ": \"" + *text + "\" is not plain ASCII");
    }
    if (a.ident.empty() || a.name.empty()) Fail(where + ": an airport needs an identifier and a name");
    if (static_cast<int>(a.name.size()) > WidthOf("name")) Fail(where + ": the name \"" + a.name + "\" is longer than 20");
    if (!std::regex_match(a.state, std::regex("[A-Z][A-Z]"))) Fail(where + ": the state \"" + a.state + "\" is not two letters");
    if (!std::regex_match(a.altitude, std::regex("(-?[0-9]+)?")) || static_cast<int>(a.altitude.size()) > WidthOf("altitude")) {
      Fail(where + ": the elevation \"" + a.altitude + "\" is not whole feet of at most 5 characters");
    }
    airports.push_back(std::move(a));
  }
  return airports;
}

std::string ReadGridDefinition(const fs::path& file) {
  std::ifstream in(file);
  if (!in) Fail("cannot read " + file.string());
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("+proj", 0) != 0) continue;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
  }
  Fail(file.string() + " holds no +proj line");
}

// The grid values go through the text of 6 decimals first, so a coordinate is the same number
// whichever way the pack is made.
double SixDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return std::strtod(text, nullptr);
}

void Project(const std::string& definition, std::vector<Airport>& airports) {
  PJ_CONTEXT* ctx = proj_context_create();
  PJ* grid = proj_create(ctx, definition.c_str());
  if (!grid) {
    proj_context_destroy(ctx);
    Fail("PROJ refuses the grid \"" + definition + "\"");
  }
  std::string error;
  for (Airport& a : airports) {
    PJ_COORD out = proj_trans(grid, PJ_FWD, proj_coord(proj_torad(a.lon), proj_torad(a.lat), 0, 0));
    if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) || out.xy.x == HUGE_VAL) {
      error = a.ident + ": PROJ cannot place " + std::to_string(a.lat) + " " + std::to_string(a.lon);
      break;
    }
    a.east = SixDecimals(out.xy.x);
    a.north = SixDecimals(out.xy.y);
    // The mode file stores (coordinate - 16384) as a signed 16.16 number, so only this range is a
    // distinct place; beyond it an airport would come back as somewhere else.
    auto in_range = [](double v) { return v >= kGridCentre - kGridPeriod / 2 && v < kGridCentre + kGridPeriod / 2; };
    if (!in_range(a.north) || !in_range(a.east)) {
      error = a.ident + " " + a.name + " lies beyond the simulator grid";
      break;
    }
  }
  proj_destroy(grid);
  proj_context_destroy(ctx);
  if (!error.empty()) Fail(error);
}

// 4 decimals of the value's exact binary value, a half rounded up.
std::string FourDecimals(double value) {
  char exact[128];
  std::snprintf(exact, sizeof exact, "%.70f", value);
  std::string text = exact;
  std::size_t point = text.find('.');
  bool up = text[point + 5] >= '5';
  text.resize(point + 5);
  for (std::size_t i = text.size(); up && i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] == '9') {
      text[i] = '0';
    } else {
      ++text[i];
      up = false;
    }
  }
  if (up) text.insert(text.begin(), '1');
  return text;
}

// The 10-character field: the value as the mode-file decoder gives it back (0 .. 65536), 4 decimals.
std::string GridText(double value) {
  double wrapped = std::fmod(std::fmod(value, kGridPeriod) + kGridPeriod, kGridPeriod);
  std::string text = FourDecimals(wrapped);
  if (std::strtod(text.c_str(), nullptr) >= kGridPeriod) text = "0.0000";
  return text;
}

std::string Replace(const std::string& text, const char* pattern, const char* with) {
  return std::regex_replace(text, std::regex(pattern), with);
}

std::string Tidy(std::string text) {
  text = Replace(text, "\\s+", " ");
  text = Replace(text, " ?/ ?", "/");
  text = Replace(text, " +,", ",");
  text = Replace(text, "/+", "/");
  text = Replace(text, "^[ /,-]+|[ /,-]+$", "");
  // Words that cannot end a text that was cut short.
  text = Replace(text, "(?:[ /-]+(?:OF|AT|THE|AND|&|-))+$", "");
  return Replace(text, "^\\s+|\\s+$", "");
}

// Cuts at the last word boundary that fits, unless that would keep too little.
std::string CutAtWord(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  std::string cut = text.substr(0, width + 1);
  std::size_t at = cut.find_last_of(" /-");
  std::string keep = at != std::string::npos && at >= width / 2 ? cut.substr(0, at) : text.substr(0, width);
  return Tidy(keep);
}

// Joins the parts with spaces, leaving out trailing parts (and finally cutting at a word) until the
// text fits.
std::string FitParts(const std::vector<std::string>& parts, std::size_t width) {
  std::vector<std::string> kept;
  for (const auto& p : parts) {
    if (!p.empty()) kept.push_back(p);
  }
  auto joined = [&] {
    std::string s;
    for (std::size_t i = 0; i < kept.size(); ++i) s += (i ? " " : "") + kept[i];
    return s;
  };
  while (kept.size() > 1 && joined().size() > width) kept.pop_back();
  return CutAtWord(joined(), width);
}

double DistanceNm(const Airport& p, const Airport& q) {
  const double rad = M_PI / 180;
  double d_lat = (q.lat - p.lat) * rad;
  double d_lon = (q.lon - p.lon) * rad;
  double h = std::pow(std::sin(d_lat / 2), 2) + std::cos(p.lat * rad) * std::cos(q.lat * rad) * std::pow(std::sin(d_lon / 2), 2);
  return 2 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

// The nearest other airport of the pack, so the alternate always names an airport the pilot can look
// up by its number; its distance in whole nautical miles, a half rounded up.
std::string Alternate(const std::vector<Airport>& airports, std::size_t i) {
  std::optional<std::size_t> best;
  double best_nm = INFINITY;
  for (std::size_t j = 0; j < airports.size(); ++j) {
    if (j == i) continue;
    double nm = DistanceNm(airports[i], airports[j]);
    if (nm < best_nm) {
      best = j;
      best_nm = nm;
    }
  }
  if (!best) return "";
  double whole = std::floor(best_nm);
  if (best_nm - whole >= 0.5) whole += 1;
  const Airport& alt = airports[*best];
  return FitParts({alt.name, "#" + std::to_string(alt.number), std::to_string(static_cast<long>(whole)) + " NM"},
                  WidthOf("alternate"));
}

std::string Notes(const Airport& a) {
  std::string id = a.ident + (!a.iata.empty() && a.iata != a.ident ? " (" + a.iata + ")" : "");
  return FitParts({id, a.municipality, a.scheduled ? "- SCHEDULED SERVICE" : ""}, WidthOf("notes"));
}

// Fields the data has no source for (the heading: the data set has no runways; sceneries, hazards,
// fuel and every frequency) stay blank.
std::string Record(const std::vector<Airport>& airports, std::size_t i) {
  const Airport& a = airports[i];
  const std::map<std::string, std::string> fields{
      {"name", a.name},           {"state", a.state},     {"altitude", a.altitude},
      {"north", GridText(a.north)}, {"east", GridText(a.east)}, {"notes", Notes(a)},
      {"alternate", Alternate(airports, i)},
  };
  std::string record;
  for (const Field& f : kFields) {
    auto it = fields.find(f.key);
    std::string text = it == fields.end() ? "" : it->second;
    if (static_cast<int>(text.size()) > f.width) Fail(std::string(f.key) + " \"" + text + "\" is wider than its field");
    text.resize(static_cast<std::size_t>(f.width), ' ');
    record += text;
  }
  return record;
}

std::string Index(const std::vector<int>& values) {
  std::string bytes;
  for (int v : values) {
    auto u = static_cast<unsigned>(v) & 0xffffu;
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Fail("cannot write " + file.string());
}

// Airport n is AIRPORT.DAT record n and RECORD.IDX record n holds n; record 1 of RECORD.IDX is the
// highest record in use and record 1 of AIRPORT.DAT a blank filler, so browsing to number 1 shows the
// last airport. Each letter index lists, in number order, the airports whose name begins with its
// letter, after its record 1 (its count + 1). All 26 are written, empty ones too.
void WritePack(const std::vector<Airport>& airports, const fs::path& out) {
  std::string dat(kRecordBytes, ' ');
  std::vector<int> record_idx{std::max(1, kFirstNumber + static_cast<int>(airports.size()) - 1)};
  std::array<std::vector<int>, 26> by_letter;
  for (std::size_t i = 0; i < airports.size(); ++i) {
    dat += Record(airports, i);
    record_idx.push_back(airports[i].number);
    char first = airports[i].name[0];
    if (first >= 'A' && first <= 'Z') by_letter[static_cast<std::size_t>(first - 'A')].push_back(airports[i].number);
  }
  fs::create_directories(out);
  WriteFile(out / "AIRPORT.DAT", dat);
  WriteFile(out / "RECORD.IDX", Index(record_idx));
  for (std::size_t l = 0; l < by_letter.size(); ++l) {
    std::vector<int> values{1 + static_cast<int>(by_letter[l].size())};
    values.insert(values.end(), by_letter[l].begin(), by_letter[l].end());
    WriteFile(out / (std::string(1, static_cast<char>('A' + l)) + ".IDX"), Index(values));
  }
}

}  // namespace
}  // namespace skykit::airportpack

int main(int argc, char** argv) {
  using namespace skykit::airportpack;
  if (argc != 4) {
    std::cerr << "usage: airportpack GRID_FILE CSV_FILE OUT_DIR\n";
    return 2;
  }
  try {
    std::vector<Airport> airports = ReadCsv(argv[2]);
    Project(ReadGridDefinition(argv[1]), airports);
    WritePack(airports, argv[3]);
    std::cout << "airport pack: " << airports.size() << " airports written to " << argv[3] << "\n";
  } catch (const std::exception& e) {
    std::cerr << "airportpack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
