#pragma once
// The airport record fields the mode file is patched from.
#include "airportdb/airportdb.h"
#include "locator/modefile.h"

namespace skykit::locator {

inline LaunchAirport ToLaunchAirport(const airportdb::AirportRecord& r) {
  using airportdb::Field;
  LaunchAirport a;
  a.name = r.field(Field::kName);
  a.state = r.field(Field::kState);
  a.altitude = r.field(Field::kAltitude);
  a.heading = r.field(Field::kHeading);
  a.north = r.field(Field::kNorth);
  a.east = r.field(Field::kEast);
  a.atis = r.field(Field::kAtis);
  a.vor_frequency = r.field(Field::kVorFrequency);
  a.nav2_frequency = r.field(Field::kNav2Frequency);
  a.beacon_frequency = r.field(Field::kBeaconFrequency);
  return a;
}

}  // namespace skykit::locator
