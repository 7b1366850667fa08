// The checks every typed value passes before the record editor writes anything, and the positions as
// pilots type them, against charts' own figures and an independent run of the pack's grid.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "airdb/aircraft_book.h"
#include "airdb/fields.h"
#include "airdb/position.h"
#include "setup/setup_rules.h"
#include "support/grid_proj.h"

namespace skykit::airdb {
namespace {

const FieldSpec& Airport(std::string_view key) { return AirportFields()[FieldIndex(AirportFields(), key)]; }
const FieldSpec& Aircraft(std::string_view key) { return AircraftFields()[FieldIndex(AircraftFields(), key)]; }

TEST(FieldChecks, EachValueIsKeptAsTheFieldKeepsItOrRefused) {
  const struct {
    const char* reason;
    const FieldSpec& field;
    const char* typed;
    std::optional<std::string> kept;
  } rows[] = {
      {"a name is kept in upper case", Airport("name"), "lakeside strip", "LAKESIDE STRIP"},
      {"a name begins with a letter", Airport("name"), "4 WINDS", std::nullopt},
      {"a name is needed", Airport("name"), "  ", std::nullopt},
      {"a state of the pack", Airport("state"), "il", "IL"},
      {"a province", Airport("state"), "ON", "ON"},
      {"no such state", Airport("state"), "ZZ", std::nullopt},
      {"the lowest field", Airport("elev"), "-1000", "-1000"},
      {"below it", Airport("elev"), "-1001", std::nullopt},
      {"an elevation in whole feet", Airport("elev"), "650.5", std::nullopt},
      {"leading zeros dropped", Airport("elev"), "0650", "650"},
      {"heading 360", Airport("heading"), "360", "360"},
      {"heading past 360", Airport("heading"), "361", std::nullopt},
      {"no heading", Airport("heading"), "", ""},
      {"the ATIS band's bottom", Airport("atis"), "118", "118.00"},
      {"the ATIS band's top", Airport("atis"), "136.99", "136.99"},
      {"above the ATIS band", Airport("atis"), "137.00", std::nullopt},
      {"a navaid frequency is no ATIS", Airport("tower"), "117.95", std::nullopt},
      {"a 25 kHz channel, as the pack keeps it", Airport("tower"), "120.625", "120.62"},
      {"the VOR band's top", Airport("vor-freq"), "117.95", "117.95"},
      {"above the VOR band", Airport("vor-freq"), "117.96", std::nullopt},
      {"below the VOR band", Airport("nav2"), "107.95", std::nullopt},
      {"the ILS band's bottom", Airport("ils"), "108.10", "108.10"},
      {"below the ILS band", Airport("ils"), "108.05", std::nullopt},
      {"above the ILS band", Airport("ils"), "112.10", std::nullopt},
      {"a beacon's lowest", Airport("beacon-freq"), "190", "190"},
      {"below the beacons", Airport("beacon-freq"), "189", std::nullopt},
      {"a beacon's highest", Airport("beacon-freq"), "1750", "1750"},
      {"a beacon in MHz", Airport("beacon-freq"), "0.415", std::nullopt},
      {"North as the pack keeps it", Airport("north"), "17191", "17191.0000"},
      {"a negative East wrapped", Airport("east"), "-100.5", "65435.5000"},
      {"a note as typed", Airport("notes"), "KLKS Grass 18/36", "KLKS Grass 18/36"},
      {"no glider has engines", Aircraft("engines"), "0", "0"},
      {"a leap day", Aircraft("inspection"), "2/29/2024", "02/29/2024"},
      {"no leap day", Aircraft("inspection"), "02/29/2023", std::nullopt},
      {"a date in another order", Aircraft("inspection"), "2024-02-29", std::nullopt},
      {"before the Wright Flyer", Aircraft("year"), "1902", std::nullopt},
      {"fuel in tenths", Aircraft("fuel"), "42.5", "42.5"},
      {"a cruise speed too wide for its field", Aircraft("cruise"), "464.125", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.reason) + ": \"" + r.typed + "\"");
    EXPECT_EQ(CheckField(r.field, r.typed), r.kept);
  }
}

TEST(FieldChecks, ARefusalNamesWhatIsAllowed) {
  EXPECT_EQ(AllowedText(Airport("atis")), "ATIS: 118.00 to 136.99 MHz, or blank");
  EXPECT_EQ(AllowedText(Airport("ils")), "ILS frequency: 108.10 to 111.95 MHz, or blank");
  EXPECT_EQ(AllowedText(Airport("beacon-freq")), "Beacon frequency: 190 to 1750 kHz, or blank");
  EXPECT_EQ(AllowedText(Airport("heading")), "Heading: 0 to 360 degrees, or blank");
  EXPECT_EQ(AllowedText(Airport("elev")), "Altitude: -1000 to 29000 feet");
}

TEST(FieldChecks, TheWidthsAreTheRecordsOwn) {
  int airport = 0;
  for (int i = 0; i < 20; ++i) airport += AirportFields()[static_cast<std::size_t>(i)].width;
  EXPECT_EQ(airport, 274);
  EXPECT_EQ(AircraftFieldOffset(kAircraftFieldCount), 236);
  // The installer's dummy reads back field by field as the aircraft table names them.
  const AircraftFieldTexts dummy = DecodeAircraft(setup::DummyAircraftRecord());
  EXPECT_EQ(dummy[0], "SKYHAWK 172N");
  EXPECT_EQ(dummy[2], "N1090");
  EXPECT_EQ(dummy[12], "37");
  EXPECT_EQ(dummy[17], "4437");
  EXPECT_EQ(dummy[19], "DUMMY RECORD FOR INSTALL");
}

TEST(StarterFleet, EveryFigurePassesItsFieldsCheck) {
  for (const AircraftFieldTexts& aircraft : StarterFleet()) {
    SCOPED_TRACE(aircraft[0]);
    for (int i = 0; i < kAircraftFieldCount; ++i) {
      const FieldSpec& f = AircraftFields()[static_cast<std::size_t>(i)];
      EXPECT_EQ(CheckField(f, aircraft[static_cast<std::size_t>(i)]), aircraft[static_cast<std::size_t>(i)]) << f.key;
    }
  }
}

TEST(Positions, EveryWayAPilotWritesOneIsRead) {
  const struct {
    const char* typed;
    std::optional<std::pair<double, double>> degrees;
  } rows[] = {
      {"41 58.7N 087 54.4W", std::pair(41 + 58.7 / 60, -(87 + 54.4 / 60))},
      {"N41 58.7 W087 54.4", std::pair(41 + 58.7 / 60, -(87 + 54.4 / 60))},
      {"41.9786 -87.9048", std::pair(41.9786, -87.9048)},
      {"41.9786,-87.9048", std::pair(41.9786, -87.9048)},
      {"41.9786N 87.9048W", std::pair(41.9786, -87.9048)},
      {"41 58 42N 087 54 24W", std::pair(41 + 58 / 60.0 + 42 / 3600.0, -(87 + 54 / 60.0 + 24 / 3600.0))},
      {"21\xF8"
       "19.1'N 157\xF8"
       "55.5'W",
       std::pair(21 + 19.1 / 60, -(157 + 55.5 / 60))},  // degree marks
      {"18 26.3S 066 05.4E", std::pair(-(18 + 26.3 / 60), 66 + 5.4 / 60)},
      {"41 60.0N 087 54.4W", std::nullopt},   // sixty minutes
      {"91 00.0N 087 54.4W", std::nullopt},   // past the pole
      {"41.9786 -187.9", std::nullopt},       // past 180
      {"087 54.4W 41 58.7N", std::nullopt},   // longitude first
      {"-41 58.7N 087 54.4W", std::nullopt},  // a sign and a hemisphere
      {"41.9786", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    const auto p = ParsePosition(r.typed);
    ASSERT_EQ(p.has_value(), r.degrees.has_value());
    if (!p) continue;
    EXPECT_NEAR(p->lat, r.degrees->first, 1e-9);
    EXPECT_NEAR(p->lon, r.degrees->second, 1e-9);
  }
}

TEST(Positions, AreShownInDegreesAndMinutesAsChartsGiveThem) {
  EXPECT_EQ(FormatPosition({41.9786, -87.9048}), "41 58.72N 087 54.29W");
  EXPECT_EQ(FormatPosition({-18.43833, 66.09}), "18 26.30S 066 05.40E");
  EXPECT_EQ(FormatPosition({41.99999999, -87.0}), "42 00.00N 087 00.00W");  // minutes that round to 60
  EXPECT_EQ(FormatVariation(-3.46), "3.5W");
  EXPECT_EQ(FormatVariation(0.02), "0.0");
  EXPECT_EQ(FormatVariation(std::nullopt), "unknown");
}

// North and East against `proj` (proj-bin) run on the +proj line of tools/airportpack/grid.proj.
TEST(Positions, NorthAndEastAreWhereAnIndependentRunOfTheGridPutsThem) {
  for (const GeoPosition& p : {GeoPosition{41.9786, -87.9048}, GeoPosition{21.3187, -157.9224},
                               GeoPosition{61.1744, -149.9964}, GeoPosition{18.4394, -66.0018}}) {
    SCOPED_TRACE(FormatPosition(p));
    const auto proj = testing::ProjGrid(p.lat, p.lon);
    ASSERT_TRUE(proj);
    const auto placed = PlaceGeo(p);
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->grid.north, proj->first, 1e-3);
    EXPECT_NEAR(placed->grid.east, proj->second, 1e-3);
    // And back through SKLINK's way: the same place within a grid unit's hundredth.
    const auto back = PlaceGrid(placed->grid.north, placed->grid.east);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->geo.lat, p.lat, 1e-6);
    EXPECT_NEAR(back->geo.lon, p.lon, 1e-6);
  }
}

TEST(Positions, AnAirposRecordHoldsItsColumns) {
  const std::string record =
      EncodeAirpos({.geo = {41.97861, -87.90472}, .variation = -3.46, .ident = "KORD", .iata = "ORD", .local = "ORD"});
  ASSERT_EQ(record.size(), 64u);
  EXPECT_EQ(record.substr(0, 10), "  41.97861");
  EXPECT_EQ(record.substr(10, 11), "  -87.90472");
  EXPECT_EQ(record.substr(21, 6), "  -3.5");
  EXPECT_EQ(record.substr(27, 18), "KORD  ORD   ORD   ");
  EXPECT_EQ(record.substr(45, 19), std::string(17, ' ') + "\r\n");
  const auto back = DecodeAirpos(record);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->variation, -3.5);
  EXPECT_EQ(back->local, "ORD");
  EXPECT_EQ(DecodeAirpos(BlankAirpos()), std::nullopt);
  EXPECT_EQ(EncodeAirpos({.geo = {41.97861, -87.90472}}).substr(21, 6), "      ");  // variation unknown
}

}  // namespace
}  // namespace skykit::airdb
