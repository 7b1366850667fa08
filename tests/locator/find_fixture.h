#pragma once
// A ready SKFIND installation on a session's C: drive: the settings, SKMENU.EXE and SKLINK.EXE, the
// simulator sample files in C:\FS4 and a small airport data base whose airports the tests name.
#include <filesystem>
#include <string>

#include "airportdb/test_db.h"
#include "locator/modefile.h"
#include "support/session.h"

namespace skykit::testing {

// Airport numbers of the fixture data base.
namespace fixture {
constexpr int kAdak = 2;
constexpr int kAlbuquerque = 3;
constexpr int kChicagoExecutive = 5;
constexpr int kMidway = 6;
constexpr int kOHare = 7;
constexpr int kGary = 9;
constexpr int kErie = 12;
constexpr int kErieCounty = 13;
constexpr int kErin = 14;
constexpr int kMeigs = 20;  // kMeigsField, with radios
constexpr int kBadCoordinates = 21;
constexpr int kZanesville = 34;
}  // namespace fixture

// Meigs Field, Chicago's lakefront, as the fixture data base holds it, radios and all: what SKFIND
// patches into LAUNCH.MOD for a flight from it.
inline const locator::LaunchAirport kMeigsField{.name = "MEIGS FIELD",
                                                .state = "IL",
                                                .altitude = "593",
                                                .heading = "180",
                                                .north = "17190.83",
                                                .east = "16672.49",
                                                .atis = "118.5",
                                                .vor_frequency = "107.9",
                                                .nav2_frequency = "110.2",
                                                .beacon_frequency = "350"};

inline airportdb::AirportRecord& AddAirport(TestDb& db, int number, const std::string& name, const std::string& state,
                                            const std::string& north, const std::string& east,
                                            const std::string& heading = "360", const std::string& altitude = "600") {
  auto& r = db.Add(number, name, state);
  r.field(airportdb::kNorth) = north;
  r.field(airportdb::kEast) = east;
  r.field(airportdb::kHeading) = heading;
  r.field(airportdb::kAltitude) = altitude;
  return r;
}

inline TestDb FixtureDb() {
  using namespace fixture;
  TestDb db;
  AddAirport(db, kAdak, "ADAK", "AK", "32631.8789", "61424.0136");
  AddAirport(db, kAlbuquerque, "ALBUQUERQUE INTL", "NM", "14886.8470", "9950.4650");
  AddAirport(db, kChicagoExecutive, "CHICAGO EXECUTIVE", "IL", "17302.0266", "16577.4823");
  AddAirport(db, kMidway, "CHICAGO MIDWAY INTL", "IL", "17159.9041", "16626.8738", "310", "620");
  AddAirport(db, kOHare, "CHICAGO O'HARE INTL", "IL", "17243.1388", "16576.8068");
  AddAirport(db, kGary, "GARY CHICAGO INTL", "IN", "17087.3867", "16738.0942");
  AddAirport(db, kErie, "ERIE INTL TOM RIDGE", "PA", "17413.5559", "19073.0017");
  AddAirport(db, kErieCounty, "ERIE COUNTY", "PA", "17400.0000", "19000.0000");
  AddAirport(db, kErin, "ERIN FIELD", "WI", "17800.0000", "16000.0000");
  const locator::LaunchAirport& m = kMeigsField;
  auto& meigs = AddAirport(db, kMeigs, m.name, m.state, m.north, m.east, m.heading, m.altitude);
  meigs.field(airportdb::kAtis) = m.atis;
  meigs.field(airportdb::kVorFrequency) = m.vor_frequency;
  meigs.field(airportdb::kNav2Frequency) = m.nav2_frequency;
  meigs.field(airportdb::kBeaconFrequency) = m.beacon_frequency;
  AddAirport(db, kBadCoordinates, "BAD COORDS", "IL", "50", "16000");
  AddAirport(db, kZanesville, "ZANESVILLE MUNI", "OH", "16441.6152", "18587.9641");
  return db;
}

inline void InstallAirports(Session& s, const TestDb& db) {
  db.WriteTo([&s](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
}

inline void InstallFind(Session& s, const TestDb& db = FixtureDb()) {
  s.InstallSettings();
  s.InstallProgramFiles({"SKMENU.EXE", "SKLINK.EXE"});
  s.InstallContent("sim", "FS4");
  InstallAirports(s, db);
}

// A session on that installation, with `db` as its airport data base.
struct FindSession : Session {
  explicit FindSession(const TestDb& db = FixtureDb()) { InstallFind(*this, db); }
};

// The installation with one of its files taken away again (a path below C:, "FS4/CF.FS4").
inline void InstallFindWithout(Session& s, const std::string& missing) {
  InstallFind(s);
  EXPECT_TRUE(std::filesystem::remove(s.drive_c() / missing)) << missing << " was not installed";
}

// A scenery file with its reference point (and `size` bytes in all).
inline std::string SceneryFile(const std::string& north, const std::string& east, std::size_t size) {
  std::string bytes(size, '\0');
  auto put = [&bytes](std::size_t offset, std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(26, locator::EncodeCoordinate(east));
  put(30, locator::EncodeCoordinate(north));
  return bytes;
}

// Meigs Field confirmed, both questions answered YES; the single matching scenery (CHICAGO) then asks
// about its memory.
constexpr const char* kFlyFromMeigs = "n20{Enter}yy";

}  // namespace skykit::testing
