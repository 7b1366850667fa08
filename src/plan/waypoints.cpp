#include "plan/waypoints.h"

#include <algorithm>
#include <numeric>

#include "airportdb/search.h"
#include "console/basic/numbers.h"
#include "console/files.h"
#include "locator/link_command.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

constexpr int kKeyLength = 20;

// The kind words a navaid may be named with after its identifier.
constexpr std::string_view kKindWords[] = {"VOR", "VORDME", "VORTAC", "NDB", "NDBDME", "DME", "TACAN"};

std::string Trimmed(std::string_view text) { return std::string(pc::text::Trim(text)); }

// Every match of a name scan, kept for the choice.
class Collect : public airportdb::SearchScreen {
 public:
  void Matched(int, const airportdb::SearchMatch& match, const airportdb::SearchMatch&) override {
    matches.push_back(match);
  }
  std::vector<airportdb::SearchMatch> matches;
};

std::string AirportLine(int number, std::string_view name, std::string_view state, std::string_view ident) {
  std::string number_text = std::to_string(number);
  number_text.insert(0, number_text.size() < 5 ? 5 - number_text.size() : 0, ' ');
  std::string line = number_text + "  " + std::string(pc::text::TrimRight(name)) + ", " + std::string(state);
  if (!ident.empty()) line += "  " + std::string(ident);
  return line;
}

std::string NavaidLine(const Navaid& n) { return n.ident + " " + n.type + "  " + n.name + "  " + n.frequency; }

// The distance used to pick the nearest of several navaids: great-circle enough for that.
double Apart(const RoutePoint& a, double lat, double lon) {
  return Inverse(a.lat_deg, a.lon_deg, lat, lon).distance_nm;
}

// How far a name is from the typed text: the edit distance to as many of its letters as were typed,
// from its beginning or from the beginning of any of its words ("MIDWY" is one letter from MIDWAY in
// CHICAGO MIDWAY INTL).
int NameCloseness(std::string_view typed, std::string_view name) {
  int best = EditDistance(typed, name.substr(0, std::min(name.size(), typed.size())));
  for (std::size_t at = name.find(' '); at != std::string_view::npos; at = name.find(' ', at + 1)) {
    const std::string_view word = name.substr(at + 1);
    best = std::min(best, EditDistance(typed, word.substr(0, std::min(word.size(), typed.size()))));
  }
  return best;
}

}  // namespace

const airportdb::SearchConstants kPlanSearch{
    .field_width = kKeyLength,
    .key_length = kKeyLength,
    .digits_only = true,
    .min_number = 1,
    .max_number = 9998,
    .other_is_not_found = true,
    .key_pauses_scan = false,
};

bool KindNames(std::string_view kind, std::string_view type) {
  if (kind == "VOR") return type.starts_with("VOR");
  if (kind == "NDB") return type.starts_with("NDB");
  return kind == type;
}

int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

RoutePoint NavaidPoint(const Navaid& n) {
  return {.kind = PointKind::kNavaid,
          .ident = n.ident,
          .name = n.name,
          .navaid_type = n.type,
          .frequency = n.frequency,
          .lat_deg = n.lat_deg,
          .lon_deg = n.lon_deg,
          .variation_deg = n.variation_deg};
}

PointFinder::PointFinder(console::Console& console, const std::string& airport_dir)
    : console_(console), files_(console, airport_dir), side_(console, files_.dir()) {}

std::optional<airportdb::AirportRecord> PointFinder::Record(int number) {
  if (number < 1 || !console_.FileExists(files_.Path("RECORD.IDX"))) return std::nullopt;
  airportdb::AirportRecord record;
  if (!files_.LoadAirport(number, record, airportdb::NamePeriods::kKeep)) return std::nullopt;
  return record;
}

std::optional<RoutePoint> PointFinder::Airport(int number) {
  const auto record = Record(number);
  if (!record) return std::nullopt;
  RoutePoint p{.kind = PointKind::kAirport,
               .airport_number = number,
               .name = Trimmed(record->name()),
               .state = Trimmed(record->state())};
  // Feet, below sea level too (Thermal, California, is -115).
  const std::string altitude = Trimmed(record->field(airportdb::kAltitude));
  const std::string_view digits = std::string_view(altitude).substr(altitude.starts_with('-') ? 1 : 0);
  if (!digits.empty() && pc::text::IsDigit(digits[0])) p.elevation_ft = console::Val(altitude);
  if (const auto position = side_.Position(number)) {
    p.lat_deg = position->lat_deg;
    p.lon_deg = position->lon_deg;
    p.variation_deg = position->variation_deg;
    p.ident = position->MainIdent();
  } else {
    const std::string north = Trimmed(record->field(airportdb::kNorth));
    const std::string east = Trimmed(record->field(airportdb::kEast));
    if (north.empty() || east.empty()) return std::nullopt;
    const auto geo = locator::GridToGeo(console::Val(north), console::Val(east));
    if (!geo) return std::nullopt;
    p.lat_deg = geo->lat;
    p.lon_deg = geo->lon;
    p.from_grid = true;
  }
  if (p.ident.empty()) p.ident = airportdb::NotesIdent(*record).value_or("");
  return p;
}

PointLookup PointFinder::FindNavaid(std::string_view ident, std::string_view kind, const RoutePoint* previous) {
  std::vector<Navaid> named = side_.NavaidsNamed(ident);
  if (!kind.empty()) {
    std::erase_if(named, [&](const Navaid& n) { return !KindNames(kind, n.type); });
  }
  PointLookup out;
  if (named.empty()) return out;
  // The kinds among them: one kind is one navaid (the nearest of that identifier), several are asked.
  std::vector<std::string> types;
  for (const Navaid& n : named) {
    if (std::find(types.begin(), types.end(), n.type) == types.end()) types.push_back(n.type);
  }
  if (types.size() > 1) {
    out.outcome = PointLookup::Outcome::kSeveral;
    for (const Navaid& n : named) out.choices.push_back({.text = n.ident + " " + n.type, .shown = NavaidLine(n)});
    out.message = std::string(ident) + " names " + std::to_string(types.size()) + " navaids: add its kind, e.g. " +
                  named.front().ident + " " + named.front().type;
    return out;
  }
  const Navaid* best = &named.front();
  if (previous) {
    for (const Navaid& n : named) {
      if (Apart(*previous, n.lat_deg, n.lon_deg) < Apart(*previous, best->lat_deg, best->lon_deg)) best = &n;
    }
  }
  out.outcome = PointLookup::Outcome::kFound;
  out.point = NavaidPoint(*best);
  return out;
}

PointLookup PointFinder::NotFound(std::string_view typed) {
  PointLookup out{.outcome = PointLookup::Outcome::kNotFound};
  out.nearest = Nearest(typed);
  out.message = "No airport or navaid " + std::string(typed);
  if (!out.nearest.empty()) {
    out.message += "; nearest:";
    for (std::size_t i = 0; i < out.nearest.size(); ++i) out.message += (i ? ", " : " ") + out.nearest[i];
  }
  return out;
}

PointLookup PointFinder::Find(std::string_view typed_text, const RoutePoint* previous) {
  const std::string typed = pc::text::Upper(pc::text::Trim(typed_text));
  if (typed.empty()) return {.outcome = PointLookup::Outcome::kNotFound, .message = "Nothing typed"};
  // "OBK VORTAC": a navaid of that kind only.
  if (const auto blank = typed.rfind(' '); blank != std::string::npos) {
    const std::string kind = typed.substr(blank + 1);
    if (std::find(std::begin(kKindWords), std::end(kKindWords), kind) != std::end(kKindWords)) {
      const std::string ident = Trimmed(typed.substr(0, blank));
      PointLookup navaid = FindNavaid(ident, kind, previous);
      return navaid.outcome == PointLookup::Outcome::kNotFound ? NotFound(typed) : navaid;
    }
  }
  const bool have_base = console_.FileExists(files_.Path("RECORD.IDX"));
  // The airport IDENT.IDX files under the text, 0 for none.
  int airport_ident = 0;
  if (have_base && pc::text::IsLetter(typed[0])) airport_ident = airportdb::LookUpIdent(files_, typed).value_or(0);
  PointLookup navaid = FindNavaid(typed, "", previous);
  if (navaid.outcome != PointLookup::Outcome::kNotFound) {
    if (airport_ident == 0) return navaid;
    // One identifier for an airport and a navaid: the pilot says which.
    PointLookup both{.outcome = PointLookup::Outcome::kSeveral};
    const auto airport = Record(airport_ident);
    both.choices.push_back(
        {.text = std::to_string(airport_ident),
         .shown = AirportLine(airport_ident, airport ? airport->name() : "", airport ? airport->state() : "", typed)});
    for (const Navaid& n : side_.NavaidsNamed(typed)) {
      both.choices.push_back({.text = n.ident + " " + n.type, .shown = NavaidLine(n)});
    }
    both.message =
        typed + " is an airport and a navaid: type the airport's number or, e.g., " + both.choices.back().text;
    return both;
  }
  if (!have_base) return NotFound(typed);
  airportdb::SearchState state;
  airportdb::AirportRecord current;
  Collect collect;
  airportdb::SearchAirports(files_, kPlanSearch, typed, state, current, &collect);
  if (state.match_count > 1) {
    // A name typed whole is that airport, even when longer names begin with it.
    for (const auto& m : collect.matches) {
      if (Trimmed(m.name) == typed) return Find(std::to_string(m.number), previous);
    }
    // So is an identifier typed whole (IDENT.IDX's airport), whether or not other airports' names begin
    // with it: MIA is Miami Intl as KMDW is Midway, at the host's command too, which cannot offer a choice.
    if (airport_ident != 0) return Find(std::to_string(airport_ident), previous);
    PointLookup several{.outcome = PointLookup::Outcome::kSeveral};
    for (const auto& m : collect.matches) {
      const auto position = side_.Position(m.number);
      several.choices.push_back(
          {.text = std::to_string(m.number),
           .shown = AirportLine(m.number, m.name, m.state, position ? position->MainIdent() : "")});
    }
    several.message = std::to_string(state.match_count) + " airports begin with " + typed + ": choose one";
    return several;
  }
  if (!state.Chosen()) return NotFound(typed);
  const int number = state.airport_number;
  if (auto point = Airport(number)) return {.outcome = PointLookup::Outcome::kFound, .point = std::move(point)};
  return {.outcome = PointLookup::Outcome::kNoPosition,
          .message = "Airport " + std::to_string(number) + " " + Trimmed(current.name()) +
                     " has no position: give it one in Airport Records"};
}

std::vector<std::string> PointFinder::Nearest(std::string_view typed_text, std::size_t count) {
  const std::string typed = pc::text::Upper(pc::text::Trim(typed_text));
  // One candidate per airport (its name and identifiers, the closest counts) and per navaid.
  struct Candidate {
    int distance;
    std::string text;
  };
  std::vector<Candidate> candidates;
  for (const Navaid& n : side_.Navaids()) {
    candidates.push_back({EditDistance(typed, n.ident), n.ident + " " + n.type + " (" + n.name + ")"});
  }
  if (console_.FileExists(files_.Path("RECORD.IDX")) && console_.FileExists(files_.Path("AIRPORT.DAT"))) {
    const std::vector<int> records = airportdb::DecodeIndex(
        console::ReadBinaryFile(console_, files_.Path("RECORD.IDX"), airportdb::kMaxAirportRecords * 2));
    const std::string data = console::ReadBinaryFile(
        console_, files_.Path("AIRPORT.DAT"),
        airportdb::kMaxAirportRecords * static_cast<std::size_t>(airportdb::kAirportRecordLength));
    std::vector<airportdb::IdentEntry> idents;
    if (console_.FileExists(files_.Path("IDENT.IDX"))) {
      idents = airportdb::DecodeIdentIndex(
          console::ReadBinaryFile(console_, files_.Path("IDENT.IDX"), airportdb::kMaxAirportRecords * 8 * 4));
    }
    std::vector<int> by_number(records.size() + 1, -1);  // the candidate of each airport number
    for (std::size_t n = 2; n <= records.size(); ++n) {
      const int record = records[n - 1];
      if (record < 1) continue;
      const std::size_t start = static_cast<std::size_t>(record - 1) * airportdb::kAirportRecordLength;
      if (data.size() < start + airportdb::kAirportRecordLength) continue;
      const std::string name = Trimmed(
          airportdb::DecodeAirportRecord(std::string_view(data).substr(start, airportdb::kAirportRecordLength)).name());
      if (name.empty()) continue;
      by_number[n] = static_cast<int>(candidates.size());
      candidates.push_back({NameCloseness(typed, name), name + " (" + std::to_string(n) + ")"});
    }
    for (const auto& e : idents) {
      if (e.number < 2 || static_cast<std::size_t>(e.number) >= by_number.size() || by_number[e.number] < 0) continue;
      Candidate& c = candidates[static_cast<std::size_t>(by_number[e.number])];
      c.distance = std::min(c.distance, EditDistance(typed, e.ident));
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  std::vector<std::string> out;
  for (std::size_t k = 0; k < candidates.size() && k < count; ++k) out.push_back(candidates[k].text);
  return out;
}

}  // namespace skykit::plan
