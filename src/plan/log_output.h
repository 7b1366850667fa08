#pragma once
// A plan's navigation log in the forms it leaves the planner in: the lines of the kneeboard log (the
// screen, the printer and `skykit plan` show the same lines), the printer's bytes, CSV rows, a GPX 1.1
// route and a FlightGear route-manager file.
#include <string>
#include <string_view>
#include <vector>

#include "plan/route.h"

namespace skykit::plan {

// At most this many characters a line, so the log fits the screen's viewer and an 80-column page.
inline constexpr int kLogWidth = 72;

// The log (code page 437): a title, the aircraft and cruise, one row per leg, the totals, the fuel with
// the reserve against the usable fuel (and a warning when it does not fit), the points, and notes on
// what the figures rest on (a variation not known, a position from the grid, a leg the wind forbids).
std::vector<std::string> LogLines(const ResolvedPlan& plan, std::string_view title = "");

// Variation as the log writes it: "3.4W", "2.0E", "0.0".
std::string VariationText(double variation_deg);

// The printed page in the printer's codes for text: the reset first (ESC "@" for the Epson and IBM
// printers, ESC "E" for the LaserJet), the lines with CR LF, then the page put out (a form feed, the
// LaserJet's reset). Empty for a printer type the suite has no codes for: nothing is sent.
std::string PrintedLog(const std::vector<std::string>& lines, std::string_view printer_type);

// Header `leg,from,to,distance_nm,true_course,variation,magnetic_course,wca,magnetic_heading,
// ground_speed_kt,time_min,fuel_gal`, one row per leg, then the row whose leg is `total` (code page 437,
// CR LF). A leg the wind forbids has its heading, speed, time and fuel blank, and so have the totals.
std::string LogCsv(const ResolvedPlan& plan);

// The route as a GPX 1.1 document (UTF-8): metadata and one rte, a rtept per point with its magnetic
// variation where known.
std::string GpxRoute(const ResolvedPlan& plan);

// The route as FlightGear's route manager saves one (version 2 PropertyList, UTF-8): departure and
// destination airports, then a wp per point, the cruise altitude on the points between.
std::string FlightGearRoute(const ResolvedPlan& plan);

}  // namespace skykit::plan
