#include "pack.h"

#include <proj.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

namespace skykit::airportpack {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

constexpr double kEarthRadiusNm = 3440.065;
constexpr double kGridPeriod = 65536;
// The zero of the mode file's coordinate encoding, and the grid's centre for the selection.
constexpr double kGridZero = 16384;
constexpr double kGridCentre = 16383;

struct Field {
  const char* key;
  int width;
};
// In record order; offsets follow from the widths.
constexpr std::array<Field, 20> kFields{{{"name", 20},    {"state", 2},    {"altitude", 5},     {"heading", 3},
                                         {"north", 10},   {"east", 10},    {"mainScenery", 13}, {"asdScenery", 13},
                                         {"hazards", 25}, {"fuel", 15},    {"atis", 6},         {"tower", 6},
                                         {"vorName", 15}, {"vorFreq", 6},  {"beaconName", 15},  {"beaconFreq", 6},
                                         {"ilsFreq", 6},  {"nav2Freq", 6}, {"notes", 50},       {"alternate", 42}}};

std::size_t WidthOf(const std::string& key) {
  for (const Field& f : kFields) {
    if (key == f.key) return static_cast<std::size_t>(f.width);
  }
  throw std::logic_error("no field " + key);
}

// ---- CSV -------------------------------------------------------------------------------------------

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

class CsvTable {
 public:
  explicit CsvTable(const fs::path& file) : file_(file), in_(file, std::ios::binary) {
    if (!in_) Fail("cannot read " + file.string());
    auto header = ReadCsvRecord(in_);
    if (!header) Fail(file.string() + " is empty");
    width_ = header->size();
    for (std::size_t i = 0; i < header->size(); ++i) column_[(*header)[i]] = i;
  }
  void Require(std::initializer_list<const char*> names) const {
    for (const char* n : names) {
      if (!column_.count(n)) Fail(file_.string() + " has no column " + n);
    }
  }
  bool Next() {
    for (;;) {
      auto row = ReadCsvRecord(in_);
      ++line_;
      if (!row) return false;
      if (row->size() == 1 && row->front().empty()) continue;
      if (row->size() != width_)
        Fail(Where() + ": " + std::to_string(row->size()) + " fields, not " + std::to_string(width_));
      for (const std::string& f : *row) {
        if (!std::all_of(f.begin(), f.end(), [](char c) { return c >= 0x20 && c <= 0x7e; })) {
          Fail(Where() + ": \"" + f + "\" is not plain ASCII");
        }
      }
      row_ = std::move(*row);
      return true;
    }
  }
  const std::string& operator[](const char* name) const { return row_[column_.at(name)]; }
  std::string Where() const { return file_.string() + ":" + std::to_string(line_ + 1); }
  double Number(const char* name, double limit) const {
    const std::string& text = (*this)[name];
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || std::fabs(value) > limit) {
      Fail(Where() + ": " + name + " \"" + text + "\" is not a number up to " + std::to_string(limit));
    }
    return value;
  }
  std::optional<double> OptionalNumber(const char* name, double limit) const {
    if ((*this)[name].empty()) return std::nullopt;
    return Number(name, limit);
  }
  long Whole(const char* name, double limit) const {
    double v = Number(name, limit);
    if (v != std::floor(v)) Fail(Where() + ": " + name + " is not a whole number");
    return static_cast<long>(v);
  }

 private:
  fs::path file_;
  std::ifstream in_;
  std::map<std::string, std::size_t> column_;
  std::size_t width_ = 0;
  std::vector<std::string> row_;
  int line_ = 0;
};

// ---- text ------------------------------------------------------------------------------------------

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

std::string Replace(const std::string& text, const std::regex& pattern, const char* with) {
  return std::regex_replace(text, pattern, with);
}

std::string Tidy(std::string text) {
  static const std::regex blanks("\\s+"), slash(" ?/ ?"), comma(" +,"), slashes("/+"), ends("^[ /,-]+|[ /,-]+$"),
      dangling("(?:[ /-]+(?:OF|AT|THE|AND|&|-))+$");
  text = Replace(text, blanks, " ");
  text = Replace(text, slash, "/");
  text = Replace(text, comma, ",");
  text = Replace(text, slashes, "/");
  text = Replace(text, ends, "");
  // Words that cannot end a text that was cut short.
  text = Replace(text, dangling, "");
  return Replace(text, ends, "");
}

// Cuts at the last word boundary that fits, unless that would keep too little.
std::string CutAtWord(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  std::string cut = text.substr(0, width + 1);
  std::size_t at = cut.find_last_of(" /-");
  std::string keep = at != std::string::npos && at >= width / 2 ? cut.substr(0, at) : text.substr(0, width);
  return Tidy(keep);
}

struct Rule {
  std::regex pattern;
  const char* with;
};

// Chart-style abbreviations, always made.
const std::vector<Rule>& AlwaysRules() {
  static const std::vector<Rule> rules = [] {
    std::vector<std::pair<const char*, const char*>> table{
        {"\\bAIR NATIONAL GUARD BASE\\b", "ANGB"},
        {"\\bAIR NATIONAL GUARD\\b", "ANG"},
        {"\\bAIR FORCE BASE\\b", "AFB"},
        {"\\bAIR RESERVE BASE\\b", "ARB"},
        {"\\bAIR RESERVE STATION\\b", "ARS"},
        {"\\bJOINT RESERVE BASE\\b", "JRB"},
        {"\\bNAVAL AIR STATION\\b", "NAS"},
        {"\\bMARINE CORPS AIR STATION\\b", "MCAS"},
        {"\\bMARINE CORPS AIRFIELD\\b", "MCAF"},
        {"\\bARMY AIR ?FIELD\\b", "AAF"},
        {"\\bINTERNATIONAL\\b", "INTL"},
        {"\\bREGIONAL\\b", "RGNL"},
        {"\\bMUNICIPAL\\b", "MUNI"},
        {"\\bCOUNTY\\b", "CO"},
        {"\\bMEMORIAL\\b", "MEML"},
        {"\\bNATIONAL\\b", "NATL"},
        {"\\bMETROPOLITAN\\b", "METRO"},
        {"\\bAIRPORT\\b-?", ""},
        {"\\bAEROPUERTO\\b", ""},
        {"\\bAEROPORT\\b", ""},
        {"\\bINTERNACIONAL\\b", "INTL"},
    };
    std::vector<Rule> out;
    for (auto& [p, w] : table) out.push_back({std::regex(p), w});
    return out;
  }();
  return rules;
}

// Made only while a name is too long.
const std::vector<Rule>& LongRules() {
  static const std::vector<Rule> rules = [] {
    std::vector<std::pair<const char*, const char*>> table{
        {"\\bFIELD\\b", "FLD"},      {"\\bAIRFIELD\\b", "AFLD"},  {"\\bAIRPARK\\b", "APK"},
        {"\\bEXECUTIVE\\b", "EXEC"}, {"\\bAIR STATION\\b", "AS"}, {"\\bMOUNTAIN\\b", "MTN"},
        {"\\bSAINT\\b", "ST"},       {"\\bFORT\\b", "FT"},        {"\\bCENTER\\b", "CTR"},
        {"\\bVALLEY\\b", "VLY"},     {"\\bISLAND\\b", "IS"},      {"\\bINTERSTATE\\b", "INTST"},
        {"\\bLAKE\\b", "LK"},        {"\\bSPRINGS\\b", "SPGS"},   {"\\bNORTH\\b", "N"},
        {"\\bSOUTH\\b", "S"},        {"\\bEAST\\b", "E"},         {"\\bWEST\\b", "W"},
    };
    std::vector<Rule> out;
    for (auto& [p, w] : table) out.push_back({std::regex(p), w});
    return out;
  }();
  return rules;
}

// Applies the rules to all but the first `keep` characters (the city, or the first word: what the
// pilot types must stay as the data spells it).
std::string ApplyRules(const std::string& text, std::size_t keep, const std::vector<Rule>& rules) {
  std::string head = text.substr(0, keep), tail = text.substr(keep);
  for (const Rule& r : rules) tail = Replace(tail, r.pattern, r.with);
  return Tidy(head + tail);
}

// The clauses dropped, in this order, while a name is too long: what follows a slash, " - ", a comma
// or " AT ", each only when more than the head stays before it.
std::optional<std::string> DropClause(const std::string& name, std::size_t head) {
  for (const char* sep : {"/", " - ", ",", " AT "}) {
    std::size_t at = name.find(sep, head);
    if (at != std::string::npos && at > head) return name.substr(0, at);
  }
  return std::nullopt;
}

bool StartsWithWord(const std::string& text, const std::string& word) {
  return text.rfind(word, 0) == 0 &&
         (text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()])));
}

std::size_t FindWord(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool left = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    std::size_t end = at + word.size();
    bool right = end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
    if (left && right) return at;
  }
  return std::string::npos;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

std::string Join(const std::vector<std::string>& words, std::size_t from = 0) {
  std::string s;
  for (std::size_t i = from; i < words.size(); ++i) s += (s.empty() ? "" : " ") + words[i];
  return s;
}

bool IsKindWord(const std::string& word) {
  static const std::set<std::string> kinds{"INTL", "RGNL", "MUNI", "FLD",  "AFLD",  "AFB",  "NAS", "AAF", "CO",
                                           "EXEC", "ARB",  "ANGB", "MCAS", "METRO", "NATL", "AS",  "APK", "STRIP"};
  return kinds.count(word) > 0;
}

// Initials and "JR", "SR": the first words to go from a long name ("WILLIAM P. HOBBY").
bool IsInitial(const std::string& word) {
  std::string w = word;
  while (!w.empty() && w.back() == '.') w.pop_back();
  return (w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0]))) || w == "JR" || w == "SR";
}

// Fits `head` (the city, or the name's first word: what the pilot types, never changed), the words
// that stood `before` the city in the official name and those `after` it into `width`. While too
// long: chart abbreviations, clauses after "/" or " - " dropped, initials dropped, the words before
// the city dropped ("TED STEVENS"), the leading words after it dropped (keeping the last one that is
// not a kind of field, and the kind: "NEW YORK KENNEDY INTL"), the kind words dropped, a cut at a word.
std::string Fit(const std::string& head, const std::string& before, const std::string& after, std::size_t width) {
  std::string b = ApplyRules(before, 0, AlwaysRules()), f = ApplyRules(after, 0, AlwaysRules());
  auto joined = [&] { return Tidy(head + " " + b + " " + f); };
  auto fits = [&] { return joined().size() <= width; };
  if (!fits()) {
    b = ApplyRules(b, 0, LongRules());
    f = ApplyRules(f, 0, LongRules());
  }
  while (!fits()) {
    auto clause = DropClause(" " + f, 1);
    if (!clause) break;
    f = Tidy(*clause);
  }
  auto drop_initials = [&](std::string& text) {
    std::vector<std::string> w = Words(text), kept;
    for (const std::string& x : w) {
      if (!IsInitial(x)) kept.push_back(x);
    }
    text = Join(kept);
  };
  if (!fits()) {
    drop_initials(b);
    drop_initials(f);
  }
  std::vector<std::string> bw = Words(b);
  while (!fits() && !bw.empty()) {
    bw.erase(bw.begin());
    b = Join(bw);
  }
  std::vector<std::string> fw = Words(f);
  std::size_t last_name = fw.size();
  while (last_name > 0 && IsKindWord(fw[last_name - 1])) --last_name;
  while (!fits() && last_name > 1) {
    fw.erase(fw.begin());
    --last_name;
    f = Join(fw);
  }
  while (!fits() && !fw.empty() && IsKindWord(fw.back())) {
    fw.pop_back();
    f = Join(fw);
  }
  static const std::regex spaced_dash(" - ");
  return CutAtWord(Replace(joined(), spaced_dash, "-"), width);
}

std::string WithoutParentheses(const std::string& text) {
  static const std::regex parens("\\s*\\([^)]*\\)");
  return Tidy(Replace(text, parens, " "));
}

// "Naval Air Station Key West" is filed under its place, as charts do: "KEY WEST NAS".
std::optional<std::string> LeadingKind(const std::string& official, std::size_t width) {
  static const std::vector<std::pair<std::regex, const char*>> kinds{
      {std::regex("^NAVAL AIR STATION "), "NAS"}, {std::regex("^NAVAL AIR FACILITY "), "NAF"},
      {std::regex("^NAVAL STATION "), "NS"},      {std::regex("^MARINE CORPS AIR STATION "), "MCAS"},
      {std::regex("^AIR FORCE BASE "), "AFB"},
  };
  for (const auto& [re, kind] : kinds) {
    if (!std::regex_search(official, re)) continue;
    std::string place = Replace(official, re, "");
    place = place.substr(0, place.find('/'));
    std::vector<std::string> words = Words(place);
    if (words.empty()) continue;
    std::string fitted = Fit(words[0], "", Join(words, 1), width - std::strlen(kind) - 1);
    if (!fitted.empty()) return fitted + " " + kind;
  }
  return std::nullopt;
}

// The official name alone, made to fit (the name a record gets when its city-first name is taken).
std::string OfficialShortName(const SourceAirport& a, std::size_t width) {
  std::string official = WithoutParentheses(Upper(a.name));
  if (auto kind = LeadingKind(official, width)) return *kind;
  std::vector<std::string> words = Words(official);
  if (words.empty()) return "";
  std::string fitted = Fit(words[0], "", Join(words, 1), width);
  return fitted.empty() ? CutAtWord(official, width) : fitted;
}

std::string City(const SourceAirport& a) {
  std::string city = Upper(a.city);
  city = city.substr(0, city.find_first_of("/,("));
  return Tidy(city);
}

// ---- geometry --------------------------------------------------------------------------------------

double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
  const double rad = M_PI / 180;
  double d_lat = (lat2 - lat1) * rad;
  double d_lon = (lon2 - lon1) * rad;
  double h =
      std::pow(std::sin(d_lat / 2), 2) + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin(d_lon / 2), 2);
  return 2 * kEarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

// The grid values go through the text of 6 decimals first, so a coordinate is the same number
// whichever way the pack is made.
double SixDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  return std::strtod(text, nullptr);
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

// The runway number an end's identifier carries ("10L" -> 10, "9" -> 9); 0 when it has none.
int NumberOfIdent(const std::string& ident) {
  int n = 0;
  std::size_t i = 0;
  for (; i < ident.size() && i < 2 && std::isdigit(static_cast<unsigned char>(ident[i])); ++i)
    n = n * 10 + (ident[i] - '0');
  if (i == 0) return 0;
  if (n == 0) n = 36;
  return n >= 1 && n <= 36 ? n : 0;
}

int WholeDegrees(double heading) {
  long h = std::lround(heading);
  h = ((h % 360) + 360) % 360;
  return static_cast<int>(h);
}

// Feet east and north of a reference point, by an azimuthal equidistant projection centred on it.
class LocalPlane {
 public:
  LocalPlane(double lat, double lon) {
    char definition[160];
    std::snprintf(definition, sizeof definition, "+proj=aeqd +lat_0=%.9f +lon_0=%.9f +datum=WGS84 +units=ft", lat, lon);
    ctx_ = proj_context_create();
    pj_ = proj_create(ctx_, definition);
    if (!pj_) {
      proj_context_destroy(ctx_);
      Fail(std::string("PROJ refuses ") + definition);
    }
  }
  ~LocalPlane() {
    proj_destroy(pj_);
    proj_context_destroy(ctx_);
  }
  LocalPlane(const LocalPlane&) = delete;
  LocalPlane& operator=(const LocalPlane&) = delete;
  std::optional<std::pair<double, double>> Feet(double lat, double lon) const {
    PJ_COORD out = proj_trans(pj_, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
    if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) || out.xy.x == HUGE_VAL) return std::nullopt;
    return std::make_pair(out.xy.x, out.xy.y);
  }

 private:
  PJ_CONTEXT* ctx_ = nullptr;
  PJ* pj_ = nullptr;
};

// ---- files -----------------------------------------------------------------------------------------

std::string Index(const std::vector<int>& values) {
  std::string bytes;
  for (int v : values) {
    auto u = static_cast<unsigned>(v) & 0xffffu;
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

// A file replaced whole: written beside its name, synced, then renamed over it.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::path temp = file;
  temp += ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) Fail("cannot create " + temp.string());
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) Fail("cannot write " + temp.string());
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) Fail("cannot rename " + temp.string() + ": " + ec.message());
}

void PutFloat(std::string& out, std::size_t at, float value) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  for (int b = 0; b < 4; ++b) out[at + static_cast<std::size_t>(b)] = static_cast<char>((bits >> (8 * b)) & 0xff);
}

bool IsIcao(const std::string& ident) {
  return ident.size() == 4 && std::all_of(ident.begin(), ident.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The identifier the notes start with and SKLINK hands to the simulator.
std::string NotesIdent(const SourceAirport& a) {
  // The data's identifier is the ICAO code where there is one, else mostly the local one; an
  // identifier the data made up ("US-0165") gives way to the local code.
  std::string ident = Upper(a.ident);
  if (IsIcao(ident) || ident.find('-') == std::string::npos) return ident;
  std::string local = Upper(a.local);
  return local.empty() ? ident : local;
}

}  // namespace

// ---- source ----------------------------------------------------------------------------------------

Source ReadSource(const fs::path& airports_csv, const fs::path& runways_csv,
                  const std::optional<fs::path>& navaids_csv) {
  Source s;
  CsvTable airports(airports_csv);
  airports.Require({"id",        "ident",        "iata",    "local",  "name",   "type",       "latitude",
                    "longitude", "elevation_ft", "country", "region", "city",   "longest_ft", "variation",
                    "atis",      "awos",         "tower",   "ctaf",   "unicom", "fuel"});
  while (airports.Next()) {
    SourceAirport a;
    a.id = airports.Whole("id", 1e12);
    a.ident = airports["ident"];
    a.iata = airports["iata"];
    a.local = airports["local"];
    a.name = airports["name"];
    a.type = airports["type"];
    a.lat = airports.Number("latitude", 90);
    a.lon = airports.Number("longitude", 180);
    a.elevation_ft = airports["elevation_ft"];
    a.country = airports["country"];
    a.region = airports["region"];
    a.city = airports["city"];
    a.longest_ft = airports["longest_ft"].empty() ? 0 : static_cast<int>(airports.Whole("longest_ft", 1e6));
    a.variation = airports.OptionalNumber("variation", 180);
    a.atis = airports["atis"];
    a.awos = airports["awos"];
    a.tower = airports["tower"];
    a.ctaf = airports["ctaf"];
    a.unicom = airports["unicom"];
    a.fuel = airports["fuel"];
    if (a.ident.empty() || a.name.empty()) Fail(airports.Where() + ": an airport needs an identifier and a name");
    s.airports.push_back(std::move(a));
  }
  CsvTable runways(runways_csv);
  runways.Require({"airport_id", "runway_id", "length_ft", "surface", "lighted", "closed", "end_ident", "heading_true",
                   "latitude", "longitude", "displaced_ft"});
  while (runways.Next()) {
    SourceRunwayEnd e;
    e.airport_id = runways.Whole("airport_id", 1e12);
    e.runway_id = runways.Whole("runway_id", 1e12);
    e.length_ft = static_cast<int>(runways.Whole("length_ft", 1e6));
    e.surface = Upper(runways["surface"]);
    e.lighted = runways["lighted"] == "1";
    e.closed = runways["closed"] == "1";
    e.ident = Upper(runways["end_ident"]);
    e.heading_true = runways.OptionalNumber("heading_true", 720);
    std::optional<double> lat = runways.OptionalNumber("latitude", 90), lon = runways.OptionalNumber("longitude", 180);
    e.has_position = lat && lon;
    e.lat = lat.value_or(0);
    e.lon = lon.value_or(0);
    e.displaced_ft = runways["displaced_ft"].empty() ? 0 : static_cast<int>(runways.Number("displaced_ft", 1e5));
    s.ends.push_back(std::move(e));
  }
  if (!navaids_csv) return s;
  CsvTable navaids(*navaids_csv);
  navaids.Require({"ident", "name", "type", "frequency_khz", "latitude", "longitude", "variation"});
  while (navaids.Next()) {
    SourceNavaid n;
    n.ident = Upper(navaids["ident"]);
    n.name = navaids["name"];
    n.type = Upper(navaids["type"]);
    n.frequency_khz = std::lround(navaids.Number("frequency_khz", 1e7));
    n.lat = navaids.Number("latitude", 90);
    n.lon = navaids.Number("longitude", 180);
    n.variation = navaids.OptionalNumber("variation", 180);
    if (n.ident.empty()) Fail(navaids.Where() + ": a navaid needs an identifier");
    s.navaids.push_back(std::move(n));
  }
  return s;
}

// ---- grid ------------------------------------------------------------------------------------------

struct Grid::Impl {
  PJ_CONTEXT* ctx = nullptr;
  PJ* pj = nullptr;
};

Grid::Grid(const std::string& definition) : impl_(new Impl) {
  impl_->ctx = proj_context_create();
  impl_->pj = proj_create(impl_->ctx, definition.c_str());
  if (!impl_->pj) {
    proj_context_destroy(impl_->ctx);
    delete impl_;
    Fail("PROJ refuses the grid \"" + definition + "\"");
  }
}

Grid::~Grid() {
  proj_destroy(impl_->pj);
  proj_context_destroy(impl_->ctx);
  delete impl_;
}

std::optional<Grid::Point> Grid::Place(double lat, double lon) const {
  PJ_COORD out = proj_trans(impl_->pj, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) || out.xy.x == HUGE_VAL) return std::nullopt;
  Point p{SixDecimals(out.xy.y), SixDecimals(out.xy.x)};
  // The mode file stores (coordinate - 16384) as a signed 16.16 number, so only this range is a
  // distinct place; beyond it an airport would come back as somewhere else.
  auto in_range = [](double v) { return v >= kGridZero - kGridPeriod / 2 && v < kGridZero + kGridPeriod / 2; };
  if (!in_range(p.north) || !in_range(p.east)) return std::nullopt;
  return p;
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

// ---- selection and naming --------------------------------------------------------------------------

std::string StateCode(const SourceAirport& a) {
  static const std::set<std::string> caribbean{"PR", "VI", "AG", "AI", "AW", "BB", "BL", "BQ", "BS", "CU",
                                               "CW", "DM", "DO", "GD", "GP", "HT", "JM", "KN", "KY", "LC",
                                               "MF", "MQ", "MS", "SX", "TC", "TT", "VC", "VG"};
  const std::string country = Upper(a.country);
  if (country == "US" || country == "CA") {
    const std::string region = Upper(a.region);
    const std::string code = region.rfind(country + "-", 0) == 0 ? region.substr(3) : "";
    return code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
                   std::isupper(static_cast<unsigned char>(code[1]))
               ? code
               : "";
  }
  if (country == "MX") return "MX";
  return caribbean.count(country) ? country : "";
}

namespace {

using EndsMap = std::map<long, std::vector<const SourceRunwayEnd*>>;

EndsMap EndsByAirport(const Source& source) {
  EndsMap out;
  for (const SourceRunwayEnd& e : source.ends) out[e.airport_id].push_back(&e);
  return out;
}

const std::vector<const SourceRunwayEnd*>& EndsOf(const EndsMap& ends, long airport_id) {
  static const std::vector<const SourceRunwayEnd*> none;
  auto it = ends.find(airport_id);
  return it == ends.end() ? none : it->second;
}

bool StartsWithAny(const std::string& text, std::initializer_list<const char*> heads) {
  return std::any_of(heads.begin(), heads.end(), [&](const char* h) { return text.rfind(h, 0) == 0; });
}

// The data spells surfaces many ways ("ASP", "ASPH-G", "CONC", "CONCRETE", "PEM", "TURF-G", "GRASS / SOD").
bool IsPaved(const std::string& surface) {
  return StartsWithAny(surface, {"ASP", "CON", "PEM", "BIT", "TAR", "PAVED"});
}
bool IsTurf(const std::string& surface) {
  return surface.find("TURF") != std::string::npos || StartsWithAny(surface, {"GRASS", "GRS", "SOD"});
}
bool IsWater(const std::string& surface) { return StartsWithAny(surface, {"WAT"}); }

// What the runway rows say about a field as a whole.
struct RunwayFacts {
  int longest_open_ft = 0;
  bool paved_and_lit = false;
};

RunwayFacts FactsOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends) {
  RunwayFacts f;
  for (const SourceRunwayEnd* e : ends) {
    if (e->closed) continue;
    f.longest_open_ft = std::max(f.longest_open_ft, e->length_ft);
    f.paved_and_lit = f.paved_and_lit || (e->lighted && IsPaved(e->surface));
  }
  // A field the runway table does not describe keeps the length the airport table gives it.
  if (ends.empty()) f.longest_open_ft = a.longest_ft;
  return f;
}

bool HasWeatherOrTower(const SourceAirport& a) {
  return !FrequencyField(a.atis).empty() || !FrequencyField(a.awos).empty() || !FrequencyField(a.tower).empty();
}

struct Candidate {
  const SourceAirport* a;
  std::string state;
  bool big;
  bool large;
  bool weather_or_tower;
  bool paved_and_lit;
  int longest_open_ft;
};

// The field a pilot is likeliest to fly first comes first.
bool Likelier(const Candidate& x, const Candidate& y) {
  if (x.weather_or_tower != y.weather_or_tower) return x.weather_or_tower;
  if (x.paved_and_lit != y.paved_and_lit) return x.paved_and_lit;
  if (x.longest_open_ft != y.longest_open_ft) return x.longest_open_ft > y.longest_open_ft;
  return x.a->id < y.a->id;
}

}  // namespace

std::map<std::string, std::size_t> ShareOutSmallFields(const std::map<std::string, std::size_t>& candidates,
                                                       const std::map<std::string, std::size_t>& room,
                                                       std::size_t seats) {
  std::map<std::string, std::size_t> given;
  std::vector<std::string> states;
  for (const auto& [state, count] : candidates) {
    given[state] = 0;
    states.push_back(state);
  }
  std::stable_sort(states.begin(), states.end(),
                   [&](const std::string& x, const std::string& y) { return candidates.at(x) > candidates.at(y); });
  for (std::size_t round = 0; round < kSmallFieldFloor && seats > 0; ++round) {
    for (const std::string& state : states) {
      if (seats == 0) break;
      if (given[state] < std::min(kSmallFieldFloor, room.at(state)) && given[state] == round) {
        ++given[state];
        --seats;
      }
    }
  }
  while (seats > 0) {
    const std::string* best = nullptr;
    double best_quotient = 0;
    for (const std::string& state : states) {
      if (given[state] >= room.at(state)) continue;
      double quotient = static_cast<double>(candidates.at(state)) / static_cast<double>(2 * given[state] + 1);
      if (!best || quotient > best_quotient) {
        best = &state;
        best_quotient = quotient;
      }
    }
    if (!best) break;
    ++given[*best];
    --seats;
  }
  return given;
}

std::vector<const SourceAirport*> Select(const Source& source, const Grid& grid, std::size_t limit) {
  const EndsMap ends = EndsByAirport(source);
  std::vector<Candidate> bigs, smalls;
  for (const SourceAirport& a : source.airports) {
    const bool big = a.type == "large_airport" || a.type == "medium_airport";
    if (!big && a.type != "small_airport") continue;  // heliports, balloon ports, seaplane bases, closed fields
    const RunwayFacts facts = FactsOf(a, EndsOf(ends, a.id));
    if (!big && facts.longest_open_ft < kMinSmallRunwayFt) continue;
    Candidate c{&a,
                StateCode(a),
                big,
                a.type == "large_airport",
                HasWeatherOrTower(a),
                facts.paved_and_lit,
                facts.longest_open_ft};
    // A name must begin with a letter to be found: the name searches go by letter index.
    const std::string name = PackName(a);
    if (c.state.empty() || name.empty() || name[0] < 'A' || name[0] > 'Z' || !grid.Place(a.lat, a.lon)) continue;
    (big ? bigs : smalls).push_back(c);
  }
  std::sort(bigs.begin(), bigs.end(), [](const Candidate& x, const Candidate& y) {
    if (x.large != y.large) return x.large;
    return Likelier(x, y);
  });
  std::sort(smalls.begin(), smalls.end(), Likelier);
  // SKFIND's state search holds at most 1,153 airports of one state.
  std::map<std::string, std::size_t> per_state;
  std::vector<const SourceAirport*> out;
  for (const Candidate& c : bigs) {
    if (out.size() == limit) return out;
    if (per_state[c.state] >= kMaxPerState) continue;
    ++per_state[c.state];
    out.push_back(c.a);
  }
  std::map<std::string, std::size_t> candidates, room;
  for (const Candidate& c : smalls) {
    ++candidates[c.state];
    room[c.state] = std::min(candidates[c.state], kMaxPerState - std::min(kMaxPerState, per_state[c.state]));
  }
  std::map<std::string, std::size_t> seats = ShareOutSmallFields(candidates, room, limit - out.size());
  for (const Candidate& c : smalls) {
    if (seats[c.state] == 0) continue;
    --seats[c.state];
    out.push_back(c.a);
  }
  return out;
}

std::string PackName(const SourceAirport& a) {
  constexpr std::size_t width = 20;
  std::string official = WithoutParentheses(Upper(a.name));
  const std::string city = City(a);
  if (city.empty() || StartsWithWord(official, city)) return OfficialShortName(a, width);
  // A place whose name is a number ("108 Mile") cannot lead: the searches go by initial letter.
  if (city.size() > width - 4 || !std::isalpha(static_cast<unsigned char>(city[0]))) return OfficialShortName(a, width);
  // The city moves to the front: "Gary Chicago International" is "CHICAGO GARY INTL", "Ted Stevens
  // Anchorage International" (too long so) "ANCHORAGE INTL", "Chicago/Rockford International" with the
  // city Chicago "CHICAGO ROCKFORD".
  std::size_t at = FindWord(official, city);
  std::string fitted = at == std::string::npos
                           ? Fit(city, "", official, width)
                           : Fit(city, official.substr(0, at), official.substr(at + city.size()), width);
  return fitted.empty() ? OfficialShortName(a, width) : fitted;
}

namespace {

constexpr double kDegrees = M_PI / 180;

double Normalized(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360 : d;
}

// (x, y) of a plane whose north is true north, in the plane turned by `turn` degrees east.
std::pair<double, double> Turned(double x, double y, double turn) {
  const double c = std::cos(turn * kDegrees), s = std::sin(turn * kDegrees);
  return {x * c - y * s, x * s + y * c};
}

// The runway number an end carries, or the one its heading gives when its identifier has none.
int NumberOf(const SourceRunwayEnd* e) {
  int n = NumberOfIdent(e->ident);
  if (n == 0 && e->heading_true) n = (WholeDegrees(*e->heading_true) + 5) / 10;
  if (n == 0) n = 36;
  return std::clamp(n, 1, 36);
}

char LetterOf(const std::string& ident) {
  if (ident.size() < 2 || !std::isdigit(static_cast<unsigned char>(ident[0]))) return ' ';
  const char last = ident.back();
  return last == 'L' || last == 'C' || last == 'R' ? last : ' ';
}

}  // namespace

std::vector<PackRunway> RunwaysOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends,
                                  double frame_turn) {
  // The ends of each runway, in the table's order.
  std::vector<std::pair<long, std::vector<const SourceRunwayEnd*>>> by_runway;
  for (const SourceRunwayEnd* e : ends) {
    auto it = std::find_if(by_runway.begin(), by_runway.end(), [&](const auto& r) { return r.first == e->runway_id; });
    if (it == by_runway.end()) {
      by_runway.push_back({e->runway_id, {e}});
    } else {
      it->second.push_back(e);
    }
  }
  LocalPlane plane(a.lat, a.lon);
  std::vector<PackRunway> out;
  for (auto& [id, list] : by_runway) {
    if (list.front()->length_ft < 1 || list.front()->closed) continue;
    // The start point is the end that carries the runway's number; the lower number is taken, as a
    // diagram is read (runway 4, not 22). An end without a position cannot start a diagram.
    std::stable_sort(list.begin(), list.end(), [&](auto* x, auto* y) {
      if (x->has_position != y->has_position) return x->has_position;
      return NumberOf(x) < NumberOf(y);
    });
    const SourceRunwayEnd* start = list.front();
    const SourceRunwayEnd* far = list.size() > 1 ? list[1] : nullptr;
    if (!start->has_position) continue;
    auto s = plane.Feet(start->lat, start->lon);
    if (!s) continue;
    PackRunway r;
    r.number = NumberOf(start);
    r.letter = LetterOf(start->ident);
    r.length_ft = std::min(start->length_ft, 32767);
    double mid_x, mid_y;
    std::optional<std::pair<double, double>> e =
        far && far->has_position ? plane.Feet(far->lat, far->lon) : std::nullopt;
    const double apart = e ? std::hypot(e->first - s->first, e->second - s->second) : 0;
    if (apart > 1) {
      // Some runways' ends are older than their lengths (an extension), and a few lengths belong to
      // another runway (two runways' lengths swapped): the length is kept unless the ends are more
      // than half of it nearer or farther apart, and then the ends are taken.
      if (std::fabs(apart - r.length_ft) > 0.5 * r.length_ft)
        r.length_ft = static_cast<int>(std::min(std::lround(apart), 32767L));
      r.true_heading = Normalized(std::atan2(e->first - s->first, e->second - s->second) / kDegrees);
      mid_x = (s->first + e->first) / 2;
      mid_y = (s->second + e->second) / 2;
    } else {
      // One end known: the runway runs from it on its heading (the other end's reversed, or the
      // number's turned back to true north).
      if (start->heading_true) {
        r.true_heading = Normalized(*start->heading_true);
      } else if (far && far->heading_true) {
        r.true_heading = Normalized(*far->heading_true + 180);
      } else {
        r.true_heading = Normalized(r.number * 10 + frame_turn);
      }
      mid_x = s->first + r.length_ft / 2.0 * std::sin(r.true_heading * kDegrees);
      mid_y = s->second + r.length_ft / 2.0 * std::cos(r.true_heading * kDegrees);
    }
    const double half = r.length_ft / 2.0;
    auto [mx, my] = Turned(mid_x, mid_y, frame_turn);
    r.x_ft = static_cast<float>(mx - half * std::sin(r.number * 10 * kDegrees));
    r.y_ft = static_cast<float>(my - half * std::cos(r.number * 10 * kDegrees));
    r.start_lat = start->lat;
    r.start_lon = start->lon;
    r.start_ident = start->ident.substr(0, 3);
    r.start_heading = WholeDegrees(r.true_heading);
    if (far) {
      r.far_ident = far->ident.substr(0, 3);
      r.far_heading = WholeDegrees(r.true_heading + 180);
    }
    out.push_back(std::move(r));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const PackRunway& x, const PackRunway& y) { return x.length_ft > y.length_ft; });
  if (out.size() > kMaxRunways) out.resize(kMaxRunways);
  return out;
}

std::string HazardsOf(const SourceAirport& a, const std::vector<const SourceRunwayEnd*>& ends) {
  bool closed = false, short_runway = false, water = false, turf = false, displaced = false;
  for (const SourceRunwayEnd* e : ends) {
    if (e->closed) {
      closed = true;
      continue;
    }
    short_runway = short_runway || (e->length_ft > 0 && e->length_ft < 2500);
    water = water || IsWater(e->surface);
    turf = turf || IsTurf(e->surface);
    displaced = displaced || e->displaced_ft > 0;
  }
  char* end = nullptr;
  const double elevation = std::strtod(a.elevation_ft.c_str(), &end);
  const bool high = !a.elevation_ft.empty() && *end == '\0' && elevation > 5000;
  const std::pair<bool, const char*> items[] = {{closed, "CLSD RWY"}, {short_runway, "SHORT RWY"},
                                                {high, "HIGH FIELD"}, {water, "WATER"},
                                                {turf, "TURF"},       {displaced, "DSPL THR"}};
  std::string out;
  for (const auto& [present, text] : items) {
    if (!present) continue;
    std::string next = out.empty() ? text : out + ", " + text;
    if (next.size() <= WidthOf("hazards")) out = next;
  }
  return out;
}

std::string FrequencyField(const std::string& mhz) {
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(mhz.c_str(), &end);
  if (mhz.empty() || *end != '\0' || errno != 0 || !(v >= 108 && v < 137)) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return std::string(text).substr(0, 6);
}

namespace {

// Names unique within the pack: the airport chosen first keeps its name; a later one gets its
// official name, then a name with its identifier.
void MakeNamesUnique(std::vector<PackAirport>& pack) {
  std::set<std::string> taken;
  for (PackAirport& p : pack) {
    std::vector<std::string> tries{p.name, OfficialShortName(*p.src, 20)};
    const std::string ident = NotesIdent(*p.src);
    for (const std::string& base : {p.name, tries[1]}) {
      std::string cut = CutAtWord(base, 20 - ident.size() - 1);
      tries.push_back(cut + " " + ident);
    }
    std::string chosen;
    for (const std::string& t : tries) {
      if (!t.empty() && !taken.count(t)) {
        chosen = t;
        break;
      }
    }
    for (int k = 2; chosen.empty(); ++k) {
      std::string suffix = " " + std::to_string(k);
      std::string t = p.name.substr(0, 20 - suffix.size()) + suffix;
      if (!taken.count(t)) chosen = t;
    }
    p.name = chosen;
    taken.insert(chosen);
  }
}

// The nearest other airport of the pack that can take what lands here: its longest runway at least
// 80 % of this one's and, for an airport with a tower, one with a tower too. It always names an
// airport the pilot can look up by its number; its distance in whole nautical miles, a half rounded
// up. Blank when no airport of the pack qualifies.
std::vector<std::string> Alternates(const std::vector<PackAirport>& pack) {
  std::vector<std::size_t> by_lat(pack.size());
  for (std::size_t i = 0; i < pack.size(); ++i) by_lat[i] = i;
  std::sort(by_lat.begin(), by_lat.end(), [&](std::size_t x, std::size_t y) {
    return pack[x].src->lat < pack[y].src->lat || (pack[x].src->lat == pack[y].src->lat && x < y);
  });
  std::vector<std::size_t> place(pack.size());
  for (std::size_t k = 0; k < by_lat.size(); ++k) place[by_lat[k]] = k;
  std::vector<std::string> out(pack.size());
  for (std::size_t i = 0; i < pack.size(); ++i) {
    const SourceAirport& a = *pack[i].src;
    const double needed = kAlternateRunwayShare * pack[i].longest_open_ft;
    std::optional<std::size_t> best;
    double best_nm = INFINITY;
    auto consider = [&](std::size_t j) {
      if (pack[j].longest_open_ft < needed || (pack[i].has_tower && !pack[j].has_tower)) return;
      double nm = DistanceNm(a.lat, a.lon, pack[j].src->lat, pack[j].src->lon);
      if (nm < best_nm || (nm == best_nm && best && pack[j].number < pack[*best].number)) {
        best = j;
        best_nm = nm;
      }
    };
    // A degree of latitude is 60 nm: the scan stops where the latitude alone is farther.
    for (std::size_t k = place[i] + 1; k < by_lat.size() && (pack[by_lat[k]].src->lat - a.lat) * 60 <= best_nm; ++k)
      consider(by_lat[k]);
    for (std::size_t k = place[i]; k-- > 0 && (a.lat - pack[by_lat[k]].src->lat) * 60 <= best_nm;) consider(by_lat[k]);
    if (!best) continue;
    double whole = std::floor(best_nm);
    if (best_nm - whole >= 0.5) whole += 1;
    const PackAirport& alt = pack[*best];
    std::vector<std::string> parts{alt.name, "#" + std::to_string(alt.number),
                                   std::to_string(static_cast<long>(whole)) + " NM"};
    while (parts.size() > 1 && Join(parts).size() > WidthOf("alternate")) parts.pop_back();
    out[i] = CutAtWord(Join(parts), WidthOf("alternate"));
  }
  return out;
}

bool IsVor(const SourceNavaid& n) { return n.type == "VOR" || n.type == "VOR-DME" || n.type == "VORTAC"; }
bool IsNdb(const SourceNavaid& n) { return n.type == "NDB" || n.type == "NDB-DME"; }

// The airport's two nearest VORs and its nearest NDB within kNavaidRangeNm.
void NearNavaids(PackAirport& p, const std::vector<SourceNavaid>& navaids) {
  std::vector<NearNavaid> vors;
  const SourceAirport& a = *p.src;
  for (const SourceNavaid& n : navaids) {
    if (std::fabs(n.lat - a.lat) * 60 > kNavaidRangeNm) continue;
    const bool vor = IsVor(n) && n.frequency_khz >= 108000 && n.frequency_khz < 118000;
    const bool ndb = IsNdb(n) && n.frequency_khz >= 118 && n.frequency_khz < 1800;
    if (!vor && !ndb) continue;
    const double nm = DistanceNm(a.lat, a.lon, n.lat, n.lon);
    if (nm > kNavaidRangeNm) continue;
    auto nearer = [&](const std::optional<NearNavaid>& held) {
      return !held || nm < held->nm || (nm == held->nm && n.ident < held->navaid->ident);
    };
    if (vor) vors.push_back({&n, nm});
    if (ndb && nearer(p.ndb)) p.ndb = NearNavaid{&n, nm};
  }
  std::stable_sort(vors.begin(), vors.end(), [](const NearNavaid& x, const NearNavaid& y) {
    return x.nm < y.nm || (x.nm == y.nm && x.navaid->ident < y.navaid->ident);
  });
  // A VOR listed twice (VOR-DME and TACAN at one site under one identifier) is one radio.
  vors.erase(std::unique(vors.begin(), vors.end(),
                         [](const NearNavaid& x, const NearNavaid& y) {
                           return x.navaid->ident == y.navaid->ident &&
                                  x.navaid->frequency_khz == y.navaid->frequency_khz;
                         }),
             vors.end());
  if (!vors.empty()) p.vor = vors[0];
  if (vors.size() > 1) p.nav2 = vors[1];
}

std::string MegahertzText(long khz) {
  char text[48];
  std::snprintf(text, sizeof text, "%ld.%02ld", khz / 1000, (khz % 1000) / 10);
  return text;
}

std::string Notes(const SourceAirport& a) {
  std::string notes = NotesIdent(a) + " " + a.name;
  if (notes.size() > WidthOf("notes")) notes.resize(WidthOf("notes"));
  while (!notes.empty() && notes.back() == ' ') notes.pop_back();
  return notes;
}

std::string Elevation(const SourceAirport& a) {
  if (a.elevation_ft.empty()) return "";
  char* end = nullptr;
  double v = std::strtod(a.elevation_ft.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return "";
  std::string text = std::to_string(std::lround(v));
  return text.size() <= WidthOf("altitude") ? text : "";
}

}  // namespace

std::string NavaidNameField(const SourceNavaid& n) {
  const std::size_t width = WidthOf("vorName");
  if (n.ident.size() + 2 > width) return n.ident.substr(0, width);
  std::string name = CutAtWord(Tidy(Upper(n.name)), width - n.ident.size() - 1);
  return name.empty() ? n.ident : name + " " + n.ident;
}

std::vector<PackAirport> BuildPack(const Source& source, const Grid& grid, std::size_t limit) {
  limit = std::min(limit, kMaxAirports);
  std::vector<const SourceAirport*> chosen = Select(source, grid, limit);
  const EndsMap ends = EndsByAirport(source);
  std::vector<PackAirport> pack;
  for (const SourceAirport* a : chosen) {
    PackAirport p;
    p.src = a;
    p.name = PackName(*a);
    p.state = StateCode(*a);
    p.frame_turn = a->variation.value_or(0);
    const std::vector<const SourceRunwayEnd*>& own = EndsOf(ends, a->id);
    p.runways = RunwaysOf(*a, own, p.frame_turn);
    p.longest_open_ft = FactsOf(*a, own).longest_open_ft;
    p.has_tower = !FrequencyField(a->tower).empty();
    p.hazards = HazardsOf(*a, own);
    NearNavaids(p, source.navaids);
    // On the runway: the threshold of the longest open runway, where the data places it.
    std::optional<Grid::Point> at;
    if (!p.runways.empty()) at = grid.Place(p.runways.front().start_lat, p.runways.front().start_lon);
    p.grid = at ? *at : *grid.Place(a->lat, a->lon);
    pack.push_back(std::move(p));
  }
  MakeNamesUnique(pack);
  std::stable_sort(pack.begin(), pack.end(), [](const PackAirport& x, const PackAirport& y) {
    return x.name < y.name || (x.name == y.name && x.src->id < y.src->id);
  });
  for (std::size_t i = 0; i < pack.size(); ++i) pack[i].number = kFirstNumber + static_cast<int>(i);
  std::vector<std::string> alternates = Alternates(pack);
  for (std::size_t i = 0; i < pack.size(); ++i) pack[i].alternate = std::move(alternates[i]);
  return pack;
}

namespace {

std::string FirstFrequency(std::initializer_list<const std::string*> texts) {
  for (const std::string* t : texts) {
    if (std::string f = FrequencyField(*t); !f.empty()) return f;
  }
  return "";
}

}  // namespace

std::string AirportRecordBytes(const PackAirport& p) {
  const SourceAirport& a = *p.src;
  std::string heading;
  if (!p.runways.empty()) heading = std::to_string(p.runways.front().start_heading);
  std::string fuel = Upper(a.fuel).substr(0, WidthOf("fuel"));
  std::map<std::string, std::string> fields{
      {"name", p.name},
      {"state", p.state},
      {"altitude", Elevation(a)},
      {"heading", heading},
      {"north", GridText(p.grid.north)},
      {"east", GridText(p.grid.east)},
      {"hazards", p.hazards},
      {"fuel", Tidy(fuel)},
      // A weather report where there is no ATIS; the tower, else the common traffic frequency.
      {"atis", FirstFrequency({&a.atis, &a.awos})},
      {"tower", FirstFrequency({&a.tower, &a.ctaf, &a.unicom})},
      {"notes", Notes(a)},
      {"alternate", p.alternate},
  };
  if (p.vor) {
    fields["vorName"] = NavaidNameField(*p.vor->navaid);
    fields["vorFreq"] = FrequencyField(MegahertzText(p.vor->navaid->frequency_khz));
  }
  if (p.nav2) fields["nav2Freq"] = FrequencyField(MegahertzText(p.nav2->navaid->frequency_khz));
  if (p.ndb) {
    fields["beaconName"] = NavaidNameField(*p.ndb->navaid);
    fields["beaconFreq"] = std::to_string(p.ndb->navaid->frequency_khz);
  }
  std::string record;
  for (const Field& f : kFields) {
    auto it = fields.find(f.key);
    std::string text = it == fields.end() ? "" : it->second;
    if (text.size() > static_cast<std::size_t>(f.width))
      Fail(std::string(f.key) + " \"" + text + "\" is wider than its field");
    text.resize(static_cast<std::size_t>(f.width), ' ');
    record += text;
  }
  return record;
}

namespace {

// Bytes 78-127 of a RUNWAY.DAT record, which the record's own readers leave alone:
//   78-79    "TH"
//   80-81    the turn of the diagram's plane, tenths of a degree east (16-bit signed)
//   82-123   per runway slot i (0-6), 6 bytes at 82 + 6 i: the runway number and length (16-bit) the
//            entry belongs to, the true heading from the start end in tenths of a degree (16-bit,
//            0-3599) and the letter of the start end ('L', 'C', 'R' or a blank)
//   124-125  the 16-bit sum of bytes 78-123, so that bytes a file system left there are not taken
//            for an entry
//   126-127  zero
// An entry whose number and length are not those of its slot describes a runway that has since been
// entered again by the pilot.
void PutTrueHeadings(std::string& out, const PackAirport& a) {
  auto put16 = [&](std::size_t at, long value) {
    const auto u = static_cast<std::uint16_t>(value);
    out[at] = static_cast<char>(u & 0xff);
    out[at + 1] = static_cast<char>(u >> 8);
  };
  out[78] = 'T';
  out[79] = 'H';
  put16(80, std::lround(a.frame_turn * 10));
  for (std::size_t i = 0; i < a.runways.size(); ++i) {
    const PackRunway& r = a.runways[i];
    const std::size_t at = 82 + 6 * i;
    out[at] = static_cast<char>(r.number);
    put16(at + 1, r.length_ft);
    put16(at + 3, std::lround(r.true_heading * 10) % 3600);
    out[at + 5] = r.letter;
  }
  unsigned sum = 0;
  for (std::size_t i = 78; i < 124; ++i) sum += static_cast<std::uint8_t>(out[i]);
  put16(124, static_cast<long>(sum & 0xffff));
}

}  // namespace

std::string RunwayRecordBytes(const PackAirport& a) {
  std::string out(kRunwayRecordBytes, '\0');
  out[0] = static_cast<char>(a.runways.size());
  for (std::size_t i = 0; i < a.runways.size(); ++i) {
    const PackRunway& r = a.runways[i];
    std::size_t at = 1 + 11 * i;
    out[at] = static_cast<char>(r.number);
    out[at + 1] = static_cast<char>(r.length_ft & 0xff);
    out[at + 2] = static_cast<char>((r.length_ft >> 8) & 0xff);
    PutFloat(out, at + 3, r.x_ft);
    PutFloat(out, at + 7, r.y_ft);
  }
  if (!a.runways.empty()) PutTrueHeadings(out, a);
  return out;
}

std::string RunwayEndsRecordBytes(const PackAirport& a) {
  std::string out(kRunwayEndsRecordBytes, ' ');
  auto put = [&](std::size_t slot, const std::string& ident, int heading) {
    if (ident.empty()) return;
    char text[8];
    std::snprintf(text, sizeof text, "%-3.3s%03d", ident.c_str(), heading);
    out.replace(slot * 8, 6, text, 6);
  };
  for (std::size_t i = 0; i < a.runways.size(); ++i) {
    put(2 * i, a.runways[i].start_ident, a.runways[i].start_heading);
    put(2 * i + 1, a.runways[i].far_ident, a.runways[i].far_heading);
  }
  return out;
}

namespace {

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Printed(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string VariationText(const std::optional<double>& variation) {
  return variation ? Printed("%6.1f", *variation) : std::string(6, ' ');
}

}  // namespace

std::string AirposRecordBytes(const PackAirport& a) {
  const SourceAirport& s = *a.src;
  std::string out = Printed("%10.5f", s.lat) + Printed("%11.5f", s.lon) + VariationText(s.variation) +
                    Padded(NotesIdent(s).substr(0, 6), 6) + Padded(Upper(s.iata).substr(0, 6), 6) +
                    Padded(Upper(s.local).substr(0, 6), 6);
  out = Padded(out, kAirposRecordBytes - 2) + "\r\n";
  if (out.size() != kAirposRecordBytes) Fail("the position of " + s.ident + " does not fit AIRPOS.DAT");
  return out;
}

std::string NavaidLine(const SourceNavaid& n) {
  std::string type = n.type;
  type.erase(std::remove(type.begin(), type.end(), '-'), type.end());
  const std::string frequency = IsNdb(n) ? std::to_string(n.frequency_khz) : MegahertzText(n.frequency_khz);
  std::string line = Padded(n.ident.substr(0, 5), 5) + " " + Padded(Tidy(Upper(n.name)).substr(0, 30), 30) + " " +
                     Padded(type.substr(0, 6), 6) + " " +
                     std::string(7 - std::min<std::size_t>(7, frequency.size()), ' ') + frequency.substr(0, 7) + " " +
                     Printed("%10.5f", n.lat) + " " + Printed("%11.5f", n.lon) + " " + VariationText(n.variation) +
                     " \r\n";
  if (line.size() != kNavaidLineBytes) Fail("navaid " + n.ident + " does not fit NAVAIDS.DAT");
  return line;
}

std::map<std::string, int> IdentIndex(const std::vector<PackAirport>& pack) {
  std::map<std::string, int> out;
  auto usable = [](const std::string& ident) {
    return !ident.empty() && ident.size() <= kIdentWidth &&
           std::all_of(ident.begin(), ident.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  };
  // The identifiers the notes start with (ICAO codes) first, then IATA codes, then local ones: an
  // identifier that is one airport's ICAO code and another's local code stands for the first.
  for (int kind = 0; kind < 3; ++kind) {
    for (const PackAirport& p : pack) {
      const std::string ident = kind == 0 ? NotesIdent(*p.src) : Upper(kind == 1 ? p.src->iata : p.src->local);
      if (usable(ident)) out.emplace(ident, p.number);
    }
  }
  return out;
}

// Airport n is AIRPORT.DAT record n and RECORD.IDX record n holds n. Record 1 of RECORD.IDX is the
// highest record in use and records 1 and 2 of AIRPORT.DAT are blank fillers: number 2 is left out
// (SKFIND accepts numbers from 3), and RECORD.IDX record 2 points at filler record 1 so that browsing
// steps over it instead of stopping. Each letter index lists, in number order, the airports whose name
// begins with its letter, after its record 1 (its count + 1). All 26 are written, empty ones too.
void WritePack(const std::vector<PackAirport>& pack, const std::vector<SourceNavaid>& navaids, const fs::path& out) {
  if (pack.size() > kMaxAirports) Fail("more airports than numbers up to " + std::to_string(kMaxNumber));
  const int highest = pack.empty() ? 1 : kFirstNumber + static_cast<int>(pack.size()) - 1;
  std::string dat(2 * kRecordBytes, ' ');
  std::vector<int> record_idx{highest, 1};
  std::array<std::vector<int>, 26> by_letter;
  std::string runway_dat(2 * kRunwayRecordBytes, '\0');
  std::string runway_ends(2 * kRunwayEndsRecordBytes, ' ');
  const std::string blank_position = std::string(kAirposRecordBytes - 2, ' ') + "\r\n";
  std::string airpos = blank_position + blank_position;
  for (std::size_t i = 0; i < pack.size(); ++i) {
    dat += AirportRecordBytes(pack[i]);
    record_idx.push_back(pack[i].number);
    char first = pack[i].name[0];
    if (first >= 'A' && first <= 'Z') by_letter[static_cast<std::size_t>(first - 'A')].push_back(pack[i].number);
    runway_dat += RunwayRecordBytes(pack[i]);
    runway_ends += RunwayEndsRecordBytes(pack[i]);
    airpos += AirposRecordBytes(pack[i]);
  }
  if (pack.empty()) record_idx.resize(1);
  std::string ident_idx;
  for (const auto& [ident, number] : IdentIndex(pack)) {
    std::string rec = ident;
    rec.resize(kIdentWidth, ' ');
    rec += Index({number});
    ident_idx += rec;
  }
  std::vector<const SourceNavaid*> sorted;
  for (const SourceNavaid& n : navaids) sorted.push_back(&n);
  std::stable_sort(sorted.begin(), sorted.end(), [](const SourceNavaid* x, const SourceNavaid* y) {
    return std::tie(x->ident, x->type, x->lat, x->lon) < std::tie(y->ident, y->type, y->lat, y->lon);
  });
  std::string navaid_lines;
  for (const SourceNavaid* n : sorted) navaid_lines += NavaidLine(*n);
  fs::create_directories(out);
  WriteFile(out / "AIRPORT.DAT", dat);
  WriteFile(out / "RECORD.IDX", Index(record_idx));
  for (std::size_t l = 0; l < by_letter.size(); ++l) {
    std::vector<int> values{1 + static_cast<int>(by_letter[l].size())};
    values.insert(values.end(), by_letter[l].begin(), by_letter[l].end());
    WriteFile(out / (std::string(1, static_cast<char>('A' + l)) + ".IDX"), Index(values));
  }
  WriteFile(out / "RUNWAY.DAT", runway_dat);
  WriteFile(out / "RWYENDS.DAT", runway_ends);
  WriteFile(out / "IDENT.IDX", ident_idx);
  WriteFile(out / "AIRPOS.DAT", airpos);
  WriteFile(out / "NAVAIDS.DAT", navaid_lines);
}

}  // namespace skykit::airportpack
