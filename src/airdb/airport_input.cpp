#include "airdb/airport_input.h"

#include <cstdio>

#include "airdb/fields.h"
#include "console/basic/numbers.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace skykit::airdb {
namespace {

using airportdb::AirportRecord;

std::string Get(const AirportValues& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : std::string(pc::text::Trim(it->second));
}

std::string Refused(const FieldSpec& field, const std::string& typed) {
  if (typed.empty()) return AllowedText(field) + " (it is needed)";
  return "\"" + typed + "\" is refused. " + AllowedText(field);
}

bool IsIdentifier(std::string_view word) {
  if (word.empty() || word.size() > static_cast<std::size_t>(airportdb::kIdentWidth) || !pc::text::IsLetter(word[0])) {
    return false;
  }
  for (char c : word) {
    if (!pc::text::IsLetterOrDigit(c)) return false;
  }
  return true;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// OurAirports files an airport under its country and a region "US-IL"; the pack's state is the
// region's code for the United States and Canada, MX for Mexico, the country's code elsewhere.
std::string StateOf(std::string_view country, std::string_view region) {
  const std::string c = pc::text::Upper(country);
  const std::string r = pc::text::Upper(region);
  if ((c == "US" || c == "CA") && r.size() == 5 && r.compare(0, 3, c + "-") == 0) return r.substr(3);
  return c;
}

}  // namespace

std::string FittedName(std::string_view name) {
  std::string upper = pc::text::Upper(pc::text::Trim(name));
  constexpr std::size_t kWidth = 20;
  if (upper.size() <= kWidth) return upper;
  const auto cut = upper.rfind(' ', kWidth);
  upper.resize(cut != std::string::npos && cut > 0 ? cut : kWidth);
  return std::string(pc::text::TrimRight(upper));
}

std::variant<PreparedAirport, std::string> PrepareAirport(const AirportValues& values) {
  const auto fields = AirportFields();
  AirportRecord record;
  std::string notes = Get(values, "notes");
  if (const std::string ident = pc::text::Upper(Get(values, "ident")); !ident.empty()) {
    if (!IsIdentifier(ident)) {
      return "\"" + ident + "\" is refused. Identifier: 1 to 6 letters and digits, beginning with a letter";
    }
    notes = notes.empty() ? ident : ident + " " + notes;
  }
  for (int i = 0; i < airportdb::kFieldCount; ++i) {
    if (i == airportdb::kNorth || i == airportdb::kEast) continue;
    const FieldSpec& field = fields[static_cast<std::size_t>(i)];
    const std::string typed = i == airportdb::kNotes ? notes : Get(values, field.key);
    const auto checked = CheckField(field, typed);
    if (!checked) return Refused(field, typed);
    record.fields[static_cast<std::size_t>(i)] = *checked;
    record.fields[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(field.width), ' ');
  }
  std::string lat = Get(values, "lat"), lon = Get(values, "lon");
  const std::string both = Get(values, "position");
  const std::string north = Get(values, "north"), east = Get(values, "east");
  const bool by_geo = !lat.empty() || !lon.empty() || !both.empty();
  const bool by_grid = !north.empty() || !east.empty();
  if (by_geo == by_grid) {
    return std::string("The position is the latitude and longitude, or North and East: one of the two.");
  }
  std::optional<Placed> placed;
  if (by_geo) {
    std::optional<GeoPosition> geo;
    if (!both.empty()) {
      geo = ParsePosition(both);
      if (!geo) return Refused(fields[kAirportPositionField], both);
    } else {
      const auto la = ParseLatitude(lat);
      const auto lo = ParseLongitude(lon);
      if (!la) return "\"" + lat + "\" is refused. Latitude: as 41 58.7N, or 41.9786 (south below 0)";
      if (!lo) return "\"" + lon + "\" is refused. Longitude: as 087 54.4W, or -87.9048 (west below 0)";
      geo = GeoPosition{*la, *lo};
    }
    placed = PlaceGeo(*geo);
    if (!placed) return FormatPosition(*geo) + " lies beyond the simulator's grid.";
  } else {
    const auto n = CheckField(fields[airportdb::kNorth], north);
    if (!n) return Refused(fields[airportdb::kNorth], north);
    const auto e = CheckField(fields[airportdb::kEast], east);
    if (!e) return Refused(fields[airportdb::kEast], east);
    placed = PlaceGrid(console::Val(*n), console::Val(*e));
    if (!placed) return "North " + north + " East " + east + " cannot be turned into a latitude and longitude.";
  }
  record.field(airportdb::kNorth) = GridText(placed->grid.north);
  record.field(airportdb::kEast) = GridText(placed->grid.east);
  for (auto f : {airportdb::kNorth, airportdb::kEast}) {
    record.field(f).resize(static_cast<std::size_t>(fields[static_cast<std::size_t>(f)].width), ' ');
  }
  return PreparedAirport{record, *placed};
}

std::optional<AirportColumns> AirportColumns::FromHeader(const std::vector<std::string>& header, std::string* error) {
  AirportColumns out;
  out.columns_ = logbook::CsvColumns(header);
  auto has = [&out](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
      if (!out.columns_.Has(n)) return false;
    }
    return true;
  };
  if (has({"name", "latitude_deg", "longitude_deg", "ident", "iso_region", "iso_country"})) {
    out.ourairports_ = true;
    return out;
  }
  if (has({"name", "state"}) && (has({"latitude", "longitude"}) || has({"north", "east"}))) return out;
  *error =
      "the first line names neither OurAirports' columns (name, ident, iso_country, iso_region, latitude_deg, "
      "longitude_deg, elevation_ft) nor those of `skykit airport export` (name, state, elev, latitude, longitude ...)";
  return std::nullopt;
}

std::string AirportColumns::Cell(const logbook::CsvLine& line, std::string_view column) const {
  return pc::Utf8ToCp437(pc::text::Trim(columns_.Get(line, column)));
}

AirportValues AirportColumns::Values(const logbook::CsvLine& line) const {
  AirportValues v;
  if (ourairports_) {
    v["name"] = FittedName(Cell(line, "name"));
    v["state"] = StateOf(Cell(line, "iso_country"), Cell(line, "iso_region"));
    v["elev"] = Cell(line, "elevation_ft");
    for (std::string_view column : {"gps_code", "ident", "local_code"}) {
      const std::string ident = pc::text::Upper(Cell(line, column));
      if (!IsIdentifier(ident)) continue;
      v["ident"] = ident;
      break;
    }
    v["notes"] = Cell(line, "name").substr(0, 50 - (v["ident"].empty() ? 0 : v["ident"].size() + 1));
    v["lat"] = Cell(line, "latitude_deg");
    v["lon"] = Cell(line, "longitude_deg");
    return v;
  }
  for (const FieldSpec& f : AirportFields()) {
    if (f.kind != FieldKind::kPosition) v[std::string(f.key)] = Cell(line, f.key);
  }
  // The export's rows carry both forms of the position; North and East, to a ten-thousandth of a grid
  // unit, are the finer, and a row without them is placed by its latitude and longitude.
  if (Cell(line, "north").empty() && Cell(line, "east").empty()) {
    v.erase("north");
    v.erase("east");
    v["lat"] = Cell(line, "latitude");
    v["lon"] = Cell(line, "longitude");
  }
  return v;
}

std::vector<std::string> ExportHeader() {
  std::vector<std::string> header = {"number"};
  for (const FieldSpec& f : AirportFields()) {
    if (f.kind != FieldKind::kPosition) header.emplace_back(f.key);
  }
  header.insert(header.end(), {"latitude", "longitude", "variation", "ident"});
  return header;
}

std::vector<std::string> ExportRow(int number, const AirportRecord& record, const std::optional<GeoPosition>& geo,
                                   const std::optional<double>& variation) {
  std::vector<std::string> row = {std::to_string(number)};
  for (const std::string& field : record.fields) row.push_back(pc::Cp437ToUtf8(pc::text::Trim(field)));
  row.push_back(geo ? Fixed(geo->lat, 5) : "");
  row.push_back(geo ? Fixed(geo->lon, 5) : "");
  row.push_back(variation ? Fixed(*variation, 1) : "");
  row.push_back(airportdb::NotesIdent(record).value_or(""));
  return row;
}

}  // namespace skykit::airdb
