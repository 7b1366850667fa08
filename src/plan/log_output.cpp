#include "plan/log_output.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "logbook/csv.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace skykit::plan {
namespace {

constexpr char kEsc = 27;
constexpr char kFormFeed = 12;
constexpr double kMetresPerFoot = 0.3048;

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string Fixed(double value, int decimals) { return Format("%.*f", decimals, value); }

// "41 47.2N", "087 45.1W": degrees and decimal minutes, as on the chart.
std::string Angle(double degrees, int degree_digits, char positive, char negative) {
  const double magnitude = std::fabs(degrees);
  int whole = static_cast<int>(magnitude);
  double minutes = std::round((magnitude - whole) * 600.0) / 10.0;
  if (minutes >= 60.0) {
    ++whole;
    minutes -= 60.0;
  }
  return Format("%0*d %04.1f%c", degree_digits, whole, minutes, degrees < 0 ? negative : positive);
}

std::string PointName(const RoutePoint& p) {
  if (p.kind == PointKind::kNavaid) return p.name + " " + p.navaid_type + " " + p.frequency;
  return p.state.empty() ? p.name : p.name + ", " + p.state;
}

std::string Route(const ResolvedPlan& plan) {
  if (plan.points.empty()) return "";
  return plan.points.front().Label() + " - " + plan.points.back().Label();
}

std::string Cut(std::string text) {
  if (text.size() > static_cast<std::size_t>(kLogWidth)) text.resize(static_cast<std::size_t>(kLogWidth));
  return std::string(pc::text::TrimRight(text));
}

std::string Gallons(double gal) { return Fixed(gal, 1) + " gal"; }

std::string LegRow(const ResolvedPlan& plan, std::size_t k) {
  const Leg& leg = plan.log.legs[k];
  const std::string var = VariationText(leg.variation_deg) + (leg.variation_known ? " " : "*");
  std::string row = Format("%3zu %-6.6s %-6.6s %03d %6s %03d %-7s", k + 1,
                           plan.points[static_cast<std::size_t>(leg.from)].Label().c_str(),
                           plan.points[static_cast<std::size_t>(leg.to)].Label().c_str(), leg.ShownTrueCourse(),
                           var.c_str(), leg.ShownMagneticCourse(), WindText(leg.wind).c_str());
  if (!leg.Flyable()) return row + Format(" --- --- %6.1f  wind too strong", leg.distance_nm);
  row += Format(" %+3d %03d %6.1f %3d %4d", leg.ShownWca(), leg.ShownMagneticHeading(), leg.distance_nm,
                leg.ShownGroundSpeed(), leg.ShownMinutes());
  if (leg.fuel_gal) row += Format(" %5.1f", *leg.fuel_gal);
  return row;
}

std::vector<std::string> Notes(const ResolvedPlan& plan) {
  std::vector<std::string> notes;
  for (std::size_t k = 0; k < plan.log.legs.size(); ++k) {
    const Leg& leg = plan.log.legs[k];
    if (!leg.variation_known) {
      notes.push_back(Format("* Leg %zu: the variation at %s and %s is not known; 0 is used.", k + 1,
                             plan.points[static_cast<std::size_t>(leg.from)].Label().c_str(),
                             plan.points[static_cast<std::size_t>(leg.to)].Label().c_str()));
    }
    if (!leg.Flyable()) {
      notes.push_back(Format("Leg %zu: the wind %s kt is too strong for %.0f kt TAS on course %03d.", k + 1,
                             WindText(leg.wind).c_str(), plan.performance.tas_kt, leg.ShownTrueCourse()));
    }
  }
  for (const RoutePoint& p : plan.points) {
    if (p.from_grid) {
      notes.push_back(p.Label() + " has no reference point in AIRPOS.DAT: placed by its North and East.");
    }
  }
  return notes;
}

std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Code page 437 text as XML character data.
std::string Xml(std::string_view cp437) { return XmlEscaped(pc::Cp437ToUtf8(cp437)); }

}  // namespace

std::string VariationText(double variation_deg) {
  const std::string magnitude = Fixed(std::fabs(variation_deg), 1);
  if (magnitude == "0.0") return magnitude;
  return magnitude + (variation_deg < 0 ? "W" : "E");
}

std::vector<std::string> LogLines(const ResolvedPlan& plan, std::string_view title) {
  std::vector<std::string> lines;
  const NavLog& log = plan.log;
  lines.push_back(Cut("NAVIGATION LOG " + Route(plan) + (title.empty() ? "" : "   plan " + std::string(title))));
  std::string aircraft = plan.aircraft.empty() ? "" : plan.aircraft + "   ";
  aircraft += "TAS " + Fixed(plan.performance.tas_kt, 0) + " kt";
  if (plan.performance.burn_gph) aircraft += "   burn " + Fixed(*plan.performance.burn_gph, 1) + " gal/h";
  if (plan.altitude_ft) aircraft += "   cruise " + std::to_string(*plan.altitude_ft) + " ft";
  lines.push_back(Cut(aircraft));
  lines.push_back("");
  lines.push_back("LEG FROM   TO     TC    VAR  MC  WIND    WCA MH    DIST  GS TIME  FUEL");
  for (std::size_t k = 0; k < log.legs.size(); ++k) lines.push_back(LegRow(plan, k));
  std::string total = Format("    TOTAL %45.1f", log.distance_nm);
  if (log.Flyable()) {
    total += Format(" %8d", log.minutes);
    if (log.trip_fuel_gal) total += Format(" %5.1f", *log.trip_fuel_gal);
  }
  lines.push_back(total);
  lines.push_back("");
  if (log.Flyable()) {
    lines.push_back(Format("Time en route %d min (%d:%02d)", log.minutes, log.minutes / 60, log.minutes % 60));
    if (log.required_fuel_gal) {
      std::string fuel = "Fuel: trip " + Gallons(*log.trip_fuel_gal) + " + reserve " + std::to_string(log.reserve_min) +
                         " min " + Gallons(*log.reserve_fuel_gal) + " = required " + Gallons(*log.required_fuel_gal);
      lines.push_back(Cut(fuel));
      if (log.usable_fuel_gal) {
        lines.push_back("Usable fuel " + Gallons(*log.usable_fuel_gal) + (*log.FuelFits() ? ": it fits." : ""));
      }
      if (log.FuelFits() == false) {
        lines.push_back(Cut("WARNING: the fuel required, " + Gallons(*log.required_fuel_gal) + ", exceeds the usable " +
                            Gallons(*log.usable_fuel_gal) + "."));
      }
    }
  } else {
    lines.push_back("The route cannot be flown against its winds: no time or fuel.");
  }
  lines.push_back("");
  lines.push_back("POINTS");
  for (const RoutePoint& p : plan.points) {
    std::string line = Format("%-6.6s %-34.34s %s %s", p.Label().c_str(), PointName(p).c_str(),
                              Angle(p.lat_deg, 2, 'N', 'S').c_str(), Angle(p.lon_deg, 3, 'E', 'W').c_str());
    lines.push_back(Cut(line));
  }
  const std::vector<std::string> notes = Notes(plan);
  if (!notes.empty()) lines.push_back("");
  for (const std::string& note : notes) lines.push_back(Cut(note));
  return lines;
}

std::string PrintedLog(const std::vector<std::string>& lines, std::string_view printer_type) {
  std::string reset;
  std::string eject;
  if (printer_type == "EPS" || printer_type == "IBM") {
    reset = {kEsc, '@'};
    eject = {kFormFeed};
  } else if (printer_type == "HPL") {
    reset = eject = {kEsc, 'E'};
  } else {
    return "";
  }
  std::string out = reset;
  for (const std::string& line : lines) out += line + "\r\n";
  return out + eject;
}

std::string LogCsv(const ResolvedPlan& plan) {
  using logbook::CsvRow;
  std::string out = CsvRow({"leg", "from", "to", "distance_nm", "true_course", "variation", "magnetic_course", "wca",
                            "magnetic_heading", "ground_speed_kt", "time_min", "fuel_gal"});
  for (std::size_t k = 0; k < plan.log.legs.size(); ++k) {
    const Leg& leg = plan.log.legs[k];
    std::vector<std::string> row = {std::to_string(k + 1), plan.points[static_cast<std::size_t>(leg.from)].Label(),
                                    plan.points[static_cast<std::size_t>(leg.to)].Label(), Fixed(leg.distance_nm, 1),
                                    std::to_string(leg.ShownTrueCourse()),
                                    // Not known: left blank, not written as a variation of 0.
                                    leg.variation_known ? Fixed(leg.variation_deg, 1) : "",
                                    std::to_string(leg.ShownMagneticCourse()), "", "", "", "", ""};
    if (leg.Flyable()) {
      row[7] = std::to_string(leg.ShownWca());
      row[8] = std::to_string(leg.ShownMagneticHeading());
      row[9] = std::to_string(leg.ShownGroundSpeed());
      row[10] = std::to_string(leg.ShownMinutes());
      if (leg.fuel_gal) row[11] = Fixed(*leg.fuel_gal, 1);
    }
    out += CsvRow(row);
  }
  std::vector<std::string> total(12);
  total[0] = "total";
  if (!plan.points.empty()) {
    total[1] = plan.points.front().Label();
    total[2] = plan.points.back().Label();
  }
  total[3] = Fixed(plan.log.distance_nm, 1);
  if (plan.log.Flyable()) {
    total[10] = std::to_string(plan.log.minutes);
    if (plan.log.trip_fuel_gal) total[11] = Fixed(*plan.log.trip_fuel_gal, 1);
  }
  return out + CsvRow(total);
}

std::string GpxRoute(const ResolvedPlan& plan) {
  const std::string route = Xml(Route(plan));
  std::string desc = Fixed(plan.log.distance_nm, 1) + " NM";
  if (plan.log.Flyable()) desc += ", " + std::to_string(plan.log.minutes) + " min";
  desc += " at " + Fixed(plan.performance.tas_kt, 0) + " kt TAS";
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"SKYKIT Flight Planner\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <metadata>\n    <name>" +
      route + "</name>\n    <desc>" + desc +
      "</desc>\n  </metadata>\n"
      "  <rte>\n    <name>" +
      route + "</name>\n    <desc>" + desc + "</desc>\n";
  for (const RoutePoint& p : plan.points) {
    out += Format("    <rtept lat=\"%.6f\" lon=\"%.6f\">\n", p.lat_deg, p.lon_deg);
    if (p.elevation_ft) out += "      <ele>" + Fixed(*p.elevation_ft * kMetresPerFoot, 1) + "</ele>\n";
    // GPX writes degrees from 0 up to 360: a west variation of 3.4 is 356.6.
    if (p.variation_deg) out += "      <magvar>" + Fixed(calc::NormalizeDegrees(*p.variation_deg), 1) + "</magvar>\n";
    out += "      <name>" + Xml(p.Label()) + "</name>\n";
    out += "      <desc>" + Xml(PointName(p)) + "</desc>\n";
    out += std::string("      <type>") + (p.kind == PointKind::kAirport ? "Airport" : "Navaid") + "</type>\n";
    out += "    </rtept>\n";
  }
  return out + "  </rte>\n</gpx>\n";
}

std::string FlightGearRoute(const ResolvedPlan& plan) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PropertyList>\n  <version type=\"int\">2</version>\n";
  auto airport = [&](const char* element, const RoutePoint& p) {
    out += std::string("  <") + element + ">\n";
    if (!p.ident.empty()) out += "    <airport type=\"string\">" + Xml(p.ident) + "</airport>\n";
    out += std::string("  </") + element + ">\n";
  };
  if (!plan.points.empty()) {
    airport("departure", plan.points.front());
    airport("destination", plan.points.back());
  }
  out += "  <route>\n";
  for (std::size_t k = 0; k < plan.points.size(); ++k) {
    const RoutePoint& p = plan.points[k];
    const bool first = k == 0;
    const bool last = k + 1 == plan.points.size();
    // A point without an identifier is a position alone; FlightGear finds the others by identifier near
    // their position.
    out += Format("    <wp n=\"%zu\">\n", k);
    out += std::string("      <type type=\"string\">") + (p.ident.empty() ? "basic" : "navaid") + "</type>\n";
    if (first) out += "      <departure type=\"bool\">true</departure>\n";
    if (last) out += "      <approach type=\"bool\">true</approach>\n";
    if (!first && !last && plan.altitude_ft) {
      out += "      <alt-restrict type=\"string\">at</alt-restrict>\n";
      out += Format("      <altitude-ft type=\"double\">%d</altitude-ft>\n", *plan.altitude_ft);
    }
    out += "      <ident type=\"string\">" + Xml(p.Label()) + "</ident>\n";
    out +=
        Format("      <lon type=\"double\">%.6f</lon>\n      <lat type=\"double\">%.6f</lat>\n", p.lon_deg, p.lat_deg);
    out += "    </wp>\n";
  }
  return out + "  </route>\n</PropertyList>\n";
}

}  // namespace skykit::plan
