/*
 * Turns a decoded flight mode into the argument list for a host simulator and converts positions
 * between the mode's grid and latitude and longitude through PROJ. A setting text becomes a
 * LinkSettings, of which one copy is kept for the whole process; BuildLinkCommand does not read
 * that copy but works on the settings passed to it. It converts the position first, then fills in
 * either FlightGear's options or the words of the configured command. A separate folder search
 * picks the FlightGear aircraft.
 */
#include "locator/link_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "console/basic/numbers.h"
#include "locator/private/proj_library.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/visible_text.h"

namespace skykit::locator {

namespace {

// The airport pack's grid, from tools/airportpack/grid.proj (the build passes its +proj line in).
constexpr const char* kGridDefinition = SKYKIT_GRID_DEFINITION;
// The mode file's coordinates are kept modulo 65536 around its encoding's zero at 16384.
constexpr double kGridPeriod = 65536;
// 16384 + 32768 = 49152. Values from here on stand for negative ones, so the signed range runs
// from -16384 up to, but not including, 49152.
constexpr double kGridSignedTop = 16384 + kGridPeriod / 2;

std::string Degrees(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  return buffer;
}

void ReplaceAll(std::string& word, std::string_view key, std::string_view value) {
  // The search goes on behind the inserted value, so a value that contains its own key is not
  // expanded again and the loop ends.
  for (auto at = word.find(key); at != std::string::npos; at = word.find(key, at + value.size())) {
    word.replace(at, key.size(), value);
  }
}

}  // namespace

LinkSettings ParseLinkSettings(std::string_view bytes) {
  LinkSettings out;
  while (!bytes.empty()) {
    const auto end = bytes.find_first_of("\r\n");
    std::string_view line = TrimBlanksAndControls(bytes.substr(0, end));
    // Without a line end the rest is used up whole; npos + 1 would wrap to 0 and the loop would
    // never finish. A CR LF pair yields an extra empty line, which is skipped below.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    // Upper case serves the comparison only; the command text is cut from the line as written.
    const std::string upper = pc::text::Upper(line);
    if (upper == "FLIGHTGEAR") {
      out.kind = LinkSettings::Kind::kFlightGear;
    } else if (upper.rfind("COMMAND=", 0) == 0 && !TrimBlanksAndControls(line.substr(8)).empty()) {
      out.kind = LinkSettings::Kind::kCommand;
      out.command_line = std::string(TrimBlanksAndControls(line.substr(8)));
    }
    // The first line that counts settles it: an unknown word, or COMMAND= with nothing after it,
    // leaves kNone.
    break;
  }
  return out;
}

namespace {
LinkSettings& LinkSetting() {
  static LinkSettings settings;
  return settings;
}
}  // namespace

void SetLinkSettings(LinkSettings settings) { LinkSetting() = std::move(settings); }

const LinkSettings& CurrentLinkSettings() { return LinkSetting(); }

// A quote only switches quoting on or off and is dropped, so it may stand inside a word: a"b c"d e
// gives "ab cd" and "e". There is no escape character, and an unclosed quote runs to the end of
// the line.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;  // "" is an empty argument
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

namespace {

// One conversion through the grid: PJ_INV from (east, north) to (longitude, latitude) in radians, PJ_FWD
// the other way; nullopt when PROJ cannot be opened or cannot convert the point.
std::optional<PJ_COORD> ThroughGrid(PJ_DIRECTION direction, double a, double b) {
  const ProjLibrary* proj = OpenProjLibrary();
  if (proj == nullptr) return std::nullopt;
  PJ_CONTEXT* context = proj->context_create();
  PJ* grid = proj->create(context, kGridDefinition);
  std::optional<PJ_COORD> out;
  if (grid) {
    PJ_COORD c = proj->trans(grid, direction, proj->coord(a, b, 0, 0));
    // PROJ reports a failed point by an error number or infinite coordinates, so both are tested.
    // xy and lp share one union, which lets the same test serve both directions.
    if (proj->error_number(grid) == 0 && std::isfinite(c.xy.x) && std::isfinite(c.xy.y)) out = c;
    // The projection was created in the context, so it is released first.
    proj->destroy(grid);
  }
  proj->context_destroy(context);
  return out;
}

// LAUNCH.MOD's title as a host command takes it: UTF-8 text without a control byte, its code page 437
// letters converted and any control byte written as \xNN.
std::string PrintableTitle(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) {
    const std::string_view one(&c, 1);
    out += pc::text::IsControl(c) ? pc::text::Visible(one) : pc::Cp437ToUtf8(one);
  }
  return out;
}

}  // namespace

std::optional<GeoPosition> GridToGeo(double north, double east) {
  // Folds the upper part back to the signed range the projection works with: 60000 becomes -5536.
  if (north >= kGridSignedTop) north -= kGridPeriod;
  if (east >= kGridSignedTop) east -= kGridPeriod;
  const auto geo = ThroughGrid(PJ_INV, east, north);
  if (!geo) return std::nullopt;
  // The library is known to open here, since ThroughGrid has just used it.
  const ProjLibrary* proj = OpenProjLibrary();
  return GeoPosition{proj->to_degrees(geo->lp.phi), proj->to_degrees(geo->lp.lam)};
}

std::optional<GridPosition> GeoToGrid(double lat, double lon) {
  const ProjLibrary* proj = OpenProjLibrary();
  // Negated range tests refuse NaN as well.
  if (proj == nullptr || !(lat >= -90 && lat <= 90) || !(lon >= -180 && lon <= 180)) return std::nullopt;
  const auto grid = ThroughGrid(PJ_FWD, proj->to_radians(lon), proj->to_radians(lat));
  if (!grid) return std::nullopt;
  // PROJ's y is north and its x is east, the reverse of GridPosition's order.
  const GridPosition p{grid->xy.y, grid->xy.x};
  // Only the signed range of the mode file's encoding is a place of its own; beyond it a position
  // would come back as somewhere else.
  auto in_range = [](double v) { return v >= kGridSignedTop - kGridPeriod && v < kGridSignedTop; };
  if (!in_range(p.north) || !in_range(p.east)) return std::nullopt;
  return p;
}

std::vector<std::string> BuildLinkCommand(const LinkSettings& settings, const LaunchModeView& mode,
                                          const LinkStart& start) {
  const double north = console::Val(mode.north);
  const double east = console::Val(mode.east);
  const std::optional<GeoPosition> geo = GridToGeo(north, east);
  // When the position cannot be converted both texts stay empty, and {lat} and {lon} are replaced
  // by nothing.
  const std::string lat = geo ? Degrees(geo->lat) : std::string{};
  const std::string lon = geo ? Degrees(geo->lon) : std::string{};
  const std::string heading = mode.heading_exact.empty() ? mode.heading : mode.heading_exact;
  const std::string altitude = start.altitude_ft.empty() ? mode.altitude : start.altitude_ft;
  switch (settings.kind) {
    case LinkSettings::Kind::kNone: return {};
    case LinkSettings::Kind::kFlightGear: {
      // fgfs starts on the ground unless told otherwise; with a runway it sits on its threshold.
      std::vector<std::string> words{"fgfs", "--aircraft=" + start.fg_aircraft};
      // Both are needed; an airport without a runway falls back to position and heading.
      if (!start.airport.empty() && !start.runway.empty()) {
        words.insert(words.end(), {"--airport=" + start.airport, "--runway=" + start.runway});
      } else {
        words.insert(words.end(), {"--lat=" + lat, "--lon=" + lon, "--heading=" + heading});
      }
      return words;
    }
    case LinkSettings::Kind::kCommand: break;
  }
  std::vector<std::string> words = SplitCommandLine(settings.command_line);
  // Trimmed before conversion, or control bytes at either end would be written out as \xNN.
  const std::string title = PrintableTitle(TrimBlanksAndControls(mode.title));
  for (auto& w : words) {
    ReplaceAll(w, "{lat}", lat);
    ReplaceAll(w, "{lon}", lon);
    ReplaceAll(w, "{north}", mode.north);
    ReplaceAll(w, "{east}", mode.east);
    ReplaceAll(w, "{heading}", heading);
    ReplaceAll(w, "{altitude}", altitude);
    ReplaceAll(w, "{aircraft}", mode.aircraft);
    ReplaceAll(w, "{title}", title);
  }
  return words;
}

std::string FlightGearAircraft(std::string_view mode_aircraft,
                               const std::vector<std::filesystem::path>& aircraft_dirs) {
  // Stand-ins for the mode's five aircraft, most alike first; the c172p comes with every FlightGear.
  struct StandIn {
    const char* mode;
    std::vector<const char*> names;
  };
  // The mode names must match what ShowAircraft returns; any other text, such as "FS3 Mode", gets
  // the fallback.
  static const StandIn kStandIns[] = {
      {"Cessna", {"c172p"}},
      {"Lear Jet", {"Learjet-35A", "CitationX", "Citation-II", "Citation-Bravo"}},
      {"Sailplane", {"ask21", "ASK21", "ask13", "bocian", "sgs233"}},
      {"Sopwith", {"sopwithCamel", "Camel", "SE5a"}},
      {"Xpmental", {"bluebird", "ufo"}},
  };
  for (const StandIn& s : kStandIns) {
    if (mode_aircraft != s.mode) continue;
    for (const char* name : s.names) {
      const std::string file = std::string(name) + "-set.xml";
      for (const auto& dir : aircraft_dirs) {
        std::error_code ec;
        // A missing or unreadable folder sets ec and is passed over. increment(ec) sets ec afresh
        // before the condition reads it, so an entry without the file does not end the search.
        for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec)) {
          if (std::filesystem::is_regular_file(it->path() / file, ec)) return name;
        }
      }
    }
  }
  return "c172p";
}

std::vector<std::filesystem::path> FlightGearAircraftDirs() {
  std::vector<std::filesystem::path> dirs;
  if (const char* list = std::getenv("FG_AIRCRAFT")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      // Empty entries are dropped: /a::/b gives /a and /b.
      if (colon != 0) dirs.emplace_back(std::string(rest.substr(0, colon)));
      rest.remove_prefix(colon == std::string_view::npos ? rest.size() : colon + 1);
    }
  }
  if (const char* root = std::getenv("FG_ROOT")) dirs.push_back(std::filesystem::path(root) / "Aircraft");
  dirs.emplace_back("/usr/share/games/flightgear/Aircraft");
  if (const char* home = std::getenv("HOME")) dirs.push_back(std::filesystem::path(home) / ".fgfs" / "Aircraft");
  return dirs;
}

}  // namespace skykit::locator
