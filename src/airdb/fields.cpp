#include "airdb/fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "airdb/position.h"
#include "pc/ascii.h"

namespace skykit::airdb {
namespace {

using enum FieldKind;
using pc::text::IsDigit;

// The grid's signed range, as the mode file holds it, and its wrapped form as AIRPORT.DAT keeps it.
constexpr double kGridLow = -16384;
constexpr double kGridHigh = 65535.9999;

constexpr std::array<FieldSpec, 21> kAirport{{
    {"name", "Airport", 20, kName, 0, 0, true},
    {"state", "State", 2, kState, 0, 0, true},
    {"elev", "Altitude", 5, kWhole, -1000, 29000, true, "feet"},
    {"heading", "Heading", 3, kWhole, 0, 360, false, "degrees"},
    // The position is needed as North and East or as latitude and longitude: either of the two.
    {"north", "North", 10, kGrid, kGridLow, kGridHigh},
    {"east", "East", 10, kGrid, kGridLow, kGridHigh},
    {"main-scenery", "Main scenery", 13, kUpper},
    {"asd-scenery", "A&SD scenery", 13, kUpper},
    {"hazards", "Hazards", 25, kText},
    {"fuel", "Fuel available", 15, kUpper},
    {"atis", "ATIS", 6, kMegahertz, 118.00, 136.99},
    {"tower", "Tower", 6, kMegahertz, 118.00, 136.99},
    {"vor", "VOR name/ID", 15, kUpper},
    {"vor-freq", "VOR frequency", 6, kMegahertz, 108.00, 117.95},
    {"beacon", "Beacon name", 15, kUpper},
    {"beacon-freq", "Beacon frequency", 6, kKilohertz, 190, 1750},
    {"ils", "ILS frequency", 6, kMegahertz, 108.10, 111.95},
    {"nav2", "NAV 2 frequency", 6, kMegahertz, 108.00, 117.95},
    {"notes", "Notes", 50, kText},
    {"alternate", "Alternate airport", 42, kText},
    {"position", "Latitude/longitude", 20, kPosition},
}};

constexpr std::array<FieldSpec, kAircraftFieldCount> kAircraft{{
    {"name", "Aircraft", 20, kName, 0, 0, true},
    {"engines", "Engines", 2, kWhole, 0, 12},
    {"registration", "Registration", 5, kUpper},
    {"engine-maker", "Engine maker", 15, kUpper},
    {"horsepower", "Horsepower", 5, kWhole, 0, 99999, false, "hp"},
    {"gross-weight", "Maximum gross weight", 5, kWhole, 0, 99999, false, "lb"},
    {"manufacturer", "Manufacturer", 15, kUpper},
    {"year", "Year", 4, kWhole, 1903, 2099},
    {"equipment", "Equipment", 25, kUpper},
    {"fuel", "Usable fuel", 5, kDecimal, 0, 99999, false, "US gallons"},
    {"cruise", "Cruise true airspeed", 6, kDecimal, 0, 9999, false, "knots"},
    {"burn", "Fuel burn at cruise", 6, kDecimal, 0, 9999, false, "gallons per hour"},
    {"stall", "Stall speed", 3, kWhole, 0, 999, false, "knots"},
    {"range", "Range", 4, kWhole, 0, 9999, false, "nautical miles"},
    {"ceiling", "Service ceiling", 5, kWhole, 0, 99999, false, "feet"},
    {"inspection", "Last inspection", 10, kDate},
    {"seats", "Seats", 3, kWhole, 1, 999},
    {"total-time", "Airframe total time", 6, kDecimal, 0, 999999, false, "hours"},
    {"notes", "Notes", 50, kText},
    {"remarks", "Remarks", 42, kText},
}};

constexpr std::string_view kStates[] = {
    // The United States and DC
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY", "LA",
    "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR",
    "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY",
    // Canada
    "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT",
    // Mexico and the Caribbean
    "MX", "PR", "VI", "AG", "AI", "AW", "BB", "BL", "BQ", "BS", "CU", "CW", "DM", "DO", "GD", "GP", "HT", "JM", "KN",
    "KY", "LC", "MF", "MQ", "SX", "TC", "TT", "VC", "VG"};

bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7F && u != 0xFF;
  });
}

// A plain decimal number: an optional sign, digits, at most one point; nullopt for anything else.
std::optional<double> Number(std::string_view text, int* decimals) {
  std::size_t at = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  int digits = 0, points = 0;
  *decimals = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] == '.') {
      ++points;
    } else if (IsDigit(text[i])) {
      ++digits;
      if (points) ++*decimals;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1 || digits > 12) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string Shown(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::optional<std::string> Date(std::string_view text) {
  int part[3] = {0, 0, 0};
  int k = 0, digits = 0;
  for (char c : text) {
    if (c == '/' || c == '-') {
      if (digits == 0 || ++k > 2) return std::nullopt;
      digits = 0;
    } else if (IsDigit(c) && digits < 4) {
      part[k] = part[k] * 10 + (c - '0');
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  const int month = part[0], day = part[1], year = part[2];
  if (k != 2 || digits != 4 || year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
  char out[40];
  std::snprintf(out, sizeof out, "%02d/%02d/%04d", month, day, year);
  return std::string(out);
}

}  // namespace

std::span<const FieldSpec> AirportFields() { return kAirport; }
std::span<const FieldSpec> AircraftFields() { return kAircraft; }

int AircraftFieldOffset(int field) {
  int offset = 0;
  for (int i = 0; i < field; ++i) offset += kAircraft[static_cast<std::size_t>(i)].width;
  return offset;
}

bool IsStateCode(std::string_view code) {
  return std::find(std::begin(kStates), std::end(kStates), code) != std::end(kStates);
}

int FieldIndex(std::span<const FieldSpec> fields, std::string_view key) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> CheckField(const FieldSpec& f, std::string_view typed) {
  const std::string text(pc::text::Trim(typed, pc::text::kBlanks));
  if (text.empty()) {
    if (f.required) return std::nullopt;
    return std::string();
  }
  const auto fits = [&f](std::string out) -> std::optional<std::string> {
    if (out.size() > static_cast<std::size_t>(f.width)) return std::nullopt;
    return out;
  };
  if (!Printable(text)) return std::nullopt;
  int decimals = 0;
  switch (f.kind) {
    case kText: return fits(text);
    case kUpper: return fits(pc::text::Upper(text));
    case kName: {
      if (!pc::text::IsLetter(text[0])) return std::nullopt;
      return fits(pc::text::Upper(text));
    }
    case kState: {
      const std::string code = pc::text::Upper(text);
      if (!IsStateCode(code)) return std::nullopt;
      return code;
    }
    case kWhole:
    case kKilohertz: {
      const auto v = Number(text, &decimals);
      if (!v || text.find('.') != std::string::npos || *v < f.min || *v > f.max) return std::nullopt;
      return fits(Shown(*v, 0));
    }
    case kDecimal: {
      const auto v = Number(text, &decimals);
      if (!v || *v < f.min || *v > f.max) return std::nullopt;
      return fits(Shown(*v, decimals));
    }
    case kMegahertz: {
      const auto v = Number(text, &decimals);
      // Three decimals at most (118.275): the field keeps the first two, as the pack does.
      if (!v || decimals > 3 || *v < f.min - 1e-9 || *v > f.max + 1e-9) return std::nullopt;
      return Shown(*v, 3).substr(0, static_cast<std::size_t>(f.width));
    }
    case kGrid: {
      const auto v = Number(text, &decimals);
      if (!v || *v < f.min || *v > f.max) return std::nullopt;
      return GridText(*v);
    }
    case kDate: return Date(text);
    case kPosition: {
      const auto p = ParsePosition(text);
      if (!p) return std::nullopt;
      return FormatPosition(*p);
    }
  }
  return std::nullopt;
}

std::string AllowedText(const FieldSpec& f) {
  const std::string blank = f.required ? "" : ", or blank";
  const std::string label(f.label);
  const std::string unit = f.unit.empty() ? "" : " " + std::string(f.unit);
  switch (f.kind) {
    case kText:
    case kUpper: return label + ": up to " + std::to_string(f.width) + " characters";
    case kName: return label + ": up to " + std::to_string(f.width) + " characters, beginning with a letter";
    case kState: return label + ": a state, province or country code of the pack (IL, ON, MX, PR ...)";
    case kWhole:
    case kDecimal:
    case kKilohertz:
      return label + ": " + Shown(f.min, 0) + " to " + Shown(f.max, 0) + (f.kind == kKilohertz ? " kHz" : unit) + blank;
    case kMegahertz: return label + ": " + Shown(f.min, 2) + " to " + Shown(f.max, 2) + " MHz" + blank;
    case kGrid: return label + ": -16384 to 65535.9999 (simulator units)";
    case kDate: return label + ": a date as MM/DD/YYYY" + blank;
    case kPosition: return label + ": as 41 58.7N 087 54.4W, or 41.9786 -87.9048";
  }
  return label;
}

}  // namespace skykit::airdb
