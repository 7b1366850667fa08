#pragma once
// The navigation log of a route: one leg between each two points, worked out on the WGS84 ellipsoid
// (initial true course and distance of the geodesic) and through the wind triangle, the way a pilot
// works it out on the E6B. Pure functions of their arguments.
//
// Conventions, as on the chart and the E6B:
//   - courses and headings true or magnetic in degrees, shown 001 to 360 (a course of north is 360);
//   - magnetic variation east positive, west negative; magnetic = true - variation (Chicago's is
//     about -3, so a true course of 090 is a magnetic course of 093);
//   - winds as the direction they blow from (true, as forecast aloft) and their speed in knots;
//   - the wind correction angle negative to the left; heading = course + wind correction angle;
//   - distances in nautical miles (1,852 m), speeds in knots, times in minutes, fuel in US gallons.
#include <optional>
#include <string>
#include <vector>

#include "calc/e6b.h"

namespace skykit::plan {

inline constexpr double kMetresPerNm = 1852.0;

enum class PointKind { kAirport, kNavaid };

// One point of a route: an airport of the data base or a navaid of the navaid file.
struct RoutePoint {
  PointKind kind = PointKind::kAirport;
  int airport_number = 0;   // airports only
  std::string ident;        // "KMDW", "OBK"; empty when the point has none
  std::string name;         // code page 437, as the data base holds it (trailing blanks removed)
  std::string state;        // airports
  std::string navaid_type;  // navaids: "VOR", "VORTAC", "NDB", ...
  std::string frequency;    // navaids: "113.00" (MHz) or "415" (kHz)
  double lat_deg = 0;
  double lon_deg = 0;
  std::optional<double> variation_deg;  // nullopt: not known
  std::optional<double> elevation_ft;   // airports
  // The position was worked out from the record's North and East through the simulator grid (an
  // airport without a reference point in the side file).
  bool from_grid = false;

  // What the log calls the point: its identifier, else the start of its name.
  std::string Label() const;
  // A VOR of any kind (VOR, VOR-DME, VORTAC): what NAV 1 can be tuned to.
  bool IsVor() const;
};

struct Performance {
  double tas_kt = 0;
  std::optional<double> burn_gph;
  std::optional<double> usable_gal;
};

// Shown values: whole degrees 1-360 for courses and headings, whole degrees for the wind correction
// angle, whole knots and minutes. Each is the exact value rounded, so each is within half a unit of it.
struct Leg {
  int from = 0;  // indices into the route's points
  int to = 0;
  double distance_nm = 0;
  double true_course_deg = 0;  // initial course of the geodesic, 0 up to 360
  double variation_deg = 0;    // the leg's: its starting point's, else its end's, else 0
  bool variation_known = false;
  double magnetic_course_deg = 0;
  calc::Wind wind;
  // Nothing when no heading holds the course against the wind (the crosswind is as strong as the
  // airspeed, or the wind blows the aircraft backwards).
  std::optional<calc::WindSolution> solution;
  double magnetic_heading_deg = 0;
  double time_min = 0;
  std::optional<double> fuel_gal;

  bool Flyable() const { return solution.has_value(); }
  int ShownTrueCourse() const;
  int ShownMagneticCourse() const;
  int ShownWca() const;
  int ShownMagneticHeading() const;
  int ShownGroundSpeed() const;
  int ShownMinutes() const;
};

struct NavLog {
  std::vector<Leg> legs;
  double distance_nm = 0;
  // The sum of the legs' shown minutes, as the log's time column adds up on paper.
  int minutes = 0;
  std::optional<double> trip_fuel_gal;
  int reserve_min = 0;
  std::optional<double> reserve_fuel_gal;
  std::optional<double> required_fuel_gal;  // trip + reserve
  std::optional<double> usable_fuel_gal;

  // Every leg can be flown against its wind.
  bool Flyable() const;
  // The fuel required fits the usable fuel; nothing when either is not known.
  std::optional<bool> FuelFits() const;
};

// A whole degree 1-360 for an angle (0 and 360 are both north, shown as 360).
int CompassDegrees(double degrees);

// Initial true course (0 up to 360) and distance of the WGS84 geodesic between two points.
struct Geodesic {
  double true_course_deg = 0;
  double distance_nm = 0;
};
Geodesic Inverse(double lat1_deg, double lon1_deg, double lat2_deg, double lon2_deg);

// The log of a route of two or more points. `leg_winds` holds one wind per leg (missing entries are
// calm); `reserve_min` the reserve flown at cruise burn.
NavLog ComputeLog(const std::vector<RoutePoint>& points, const std::vector<calc::Wind>& leg_winds,
                  const Performance& performance, int reserve_min);

}  // namespace skykit::plan
