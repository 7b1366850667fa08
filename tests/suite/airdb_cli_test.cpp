// `skykit airport` and `skykit aircraft` at the host: what they print, the files they leave, what SKUTIL's
// check says of them and what SKRUNWAY then finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "airdb/base_fixture.h"
#include "airportdb/test_db.h"
#include "runway/runway_lookup.h"
#include "suite/airdb_cli.h"
#include "support/case_name.h"
#include "support/grid_proj.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

// What one command leaves behind: its exit status and the two streams, kept apart so that a test
// can demand a silent standard output while it looks for the reason of a refusal on standard
// error.
struct Said {
  int status;
  std::string out;
  std::string err;
};

class AirdbCli : public ::testing::Test {
 protected:
  AirdbCli() {
    s_.InstallSettings();
    BaseFixture::InstallBases(s_.drive_c());
    // Points the configuration folder at a path the fixture does not make, so the settings of
    // whoever runs the tests do not leak into the commands. The variable belongs to the whole
    // process and stays set after the test.
    setenv("XDG_CONFIG_HOME", (s_.dir().path() / "no-config").c_str(), 1);
  }
  Said Run(const char* command, std::vector<std::string> args) {
    // The list is taken by value, so kLakeside stays whole for its other users. The drive and the
    // current folder go behind the test's own arguments, which leaves the subcommand in first
    // place.
    args.insert(args.end(), {"--drive", "C=" + s_.drive_c().string(), "--cwd", "C:\\SKY"});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = std::string(command) == "airport" ? suite::AirportMain(args) : suite::AircraftMain(args);
    // Reading the captured text also ends the capture. Both have to end before the next call,
    // since Google Test allows only one capture at a time for a stream.
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, ::testing::internal::GetCapturedStderr()};
  }
  // Records are 274 bytes long and count from 1: record 45 starts at byte 44 * 274 = 12056.
  std::string AirportRecord(int record) { return s_.ReadPart("SKY/AIRPORT/AIRPORT.DAT", (record - 1) * 274u, 274); }
  void ExpectClean() {
    EXPECT_TRUE(bases_.Check().Clean()) << BaseReader::Findings(bases_.Check());
    EXPECT_TRUE(bases_.Check(false).Clean()) << BaseReader::Findings(bases_.Check(false));
  }
  // s_ has to stay declared ahead of bases_, whose initializer asks it for the drive's path. Both
  // exist before the constructor body installs the data base files.
  Session s_;
  BaseReader bases_{s_.drive_c()};
};

// The subcommand, then options and values in pairs. The refusal test relies on the pairs: it finds
// an option and overwrites the element after it.
const std::vector<std::string> kLakeside = {"add",      "--name", "Lakeside Strip", "--state", "IL",         "--lat",
                                            "41 58.7N", "--lon",  "087 54.4W",      "--elev",  "650",        "--ident",
                                            "KLKS",     "--atis", "127.25",         "--notes", "Grass 18/36"};

TEST_F(AirdbCli, AnAirportAddedWithLatitudeAndLongitudeIsWhereTheGridPutsItAndSkRunwayFindsIt) {
  const Said added = Run("airport", kLakeside);
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "9499\n");
  const std::string record = AirportRecord(45);
  // Degrees and minutes become signed decimal degrees: 41 58.7N is 41 + 58.7 / 60 = 41.9783, and
  // 087 54.4W is -87.9067 because west is negative. The result is asserted and not just expected,
  // as the lines below dereference it.
  const auto proj = ProjGrid(41 + 58.7 / 60, -(87 + 54.4 / 60));
  ASSERT_TRUE(proj);
  EXPECT_NEAR(std::stod(record.substr(30, 10)), proj->first, 1.0);   // North
  EXPECT_NEAR(std::stod(record.substr(40, 10)), proj->second, 1.0);  // East
  EXPECT_EQ(record.substr(116, 6), "127.25");
  ExpectClean();
  // A lower-case beginning of the name and the identifier must both lead to the record. The
  // expected name is in capitals and padded with six blanks to 20 characters; the callback looks
  // on the screen for the number the command printed.
  ExpectSkRunwayFinds(s_, {"lakesi", "KLKS"}, "LAKESIDE STRIP      ", [this] { EXPECT_EQ(s_.Text(1, 74, 4), "9499"); });
}

// Lakeside Strip's addition with one option's value changed (or the option added), and what the refusal
// names.
struct RefusedValue {
  const char* why;
  std::vector<std::string> change;  // option, value: replaced or added
  const char* named;
};
// Google Test finds this through the argument's namespace and prints the option and its value when
// a case fails, instead of the bytes of the struct.
void PrintTo(const RefusedValue& r, std::ostream* os) { *os << r.change[0] << " " << r.change[1]; }

class AirdbCliRefused : public AirdbCli, public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(AirdbCliRefused, ARefusedValueNamesWhatIsAllowedAndAddsNothing) {
  const RefusedValue& r = GetParam();
  const std::string before = s_.Read("SKY/AIRPORT/AIRPORT.DAT");
  std::vector<std::string> args = kLakeside;
  // An option already in kLakeside has its value replaced, so --atis 140.00 takes the place of
  // 127.25. One that is not there, such as --north, is appended, which leaves --lat and --lon
  // standing beside it and makes the clash that case needs.
  const auto at = std::find(args.begin(), args.end(), r.change[0]);
  if (at == args.end()) {
    args.insert(args.end(), r.change.begin(), r.change.end());
  } else {
    *(at + 1) = r.change[1];
  }
  const Said said = Run("airport", args);
  EXPECT_EQ(said.status, 2);
  EXPECT_NE(said.err.find(r.named), std::string::npos) << said.err;
  EXPECT_EQ(said.out, "");
  EXPECT_EQ(s_.Read("SKY/AIRPORT/AIRPORT.DAT"), before);
  EXPECT_FALSE(s_.Exists("SKY/AIRPORT/AIRPOS.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    AirdbCli, AirdbCliRefused,
    ::testing::Values(
        RefusedValue{
            "an ATIS above the band", {"--atis", "140.00"}, "\"140.00\" is refused. ATIS: 118.00 to 136.99 MHz"},
        RefusedValue{"no such state", {"--state", "ZZ"}, "State: a state, province or country code of the pack"},
        RefusedValue{"an identifier with a digit first", {"--ident", "9ABC"}, "Identifier: 1 to 6 letters and digits"},
        RefusedValue{"the identifier of O'Hare", {"--ident", "KORD"}, "KORD is the identifier of airport 10 already."},
        RefusedValue{
            "both forms of the position", {"--north", "17191"}, "latitude and longitude, or North and East: one"},
        RefusedValue{"a latitude past the pole", {"--lat", "91 00.0N"}, "\"91 00.0N\" is refused. Latitude"},
        RefusedValue{"an option of no field", {"--runway", "18"}, "unknown option: --runway"}),
    ByWhy());

// Two good rows come ahead of two bad ones, so an import that wrote as it read would already have
// added the first two by the time it met KORD. Both bad rows must be named in the one run.
TEST_F(AirdbCli, AnImportIsAllOrNothingAndNamesEveryRefusedRow) {
  const std::string header =
      "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\",\"continent\","
      "\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\",\"gps_code\",\"iata_code\","
      "\"local_code\"\n";
  const std::string good =
      "1,\"K3CK\",\"small_airport\",\"Lake In The Hills Airport\",42.2068,-88.3230,888,\"NA\",\"US\",\"US-IL\","
      "\"Lake In The Hills\",\"no\",\"K3CK\",\"\",\"3CK\"\n"
      "2,\"KDPA\",\"medium_airport\",\"DuPage Airport\",41.9078,-88.2486,758,\"NA\",\"US\",\"US-IL\","
      "\"West Chicago\",\"no\",\"KDPA\",\"DPA\",\"DPA\"\n";
  const std::string bad =
      "3,\"KORD\",\"large_airport\",\"Chicago O'Hare International Airport\",41.9786,-87.9048,680,\"NA\",\"US\","
      "\"US-IL\",\"Chicago\",\"yes\",\"KORD\",\"ORD\",\"ORD\"\n"
      "4,\"EGLL\",\"large_airport\",\"London Heathrow Airport\",51.4706,-0.461941,83,\"EU\",\"GB\",\"GB-ENG\","
      "\"London\",\"yes\",\"EGLL\",\"LHR\",\"\"\n";
  const std::string file = (s_.dir().path() / "airports.csv").string();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the command opens it.
  std::ofstream(file) << header << good << bad;
  const std::string before = s_.Read("SKY/AIRPORT/RECORD.IDX");
  const Said refused = Run("airport", {"import", file});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("line 4 (CHICAGO O'HARE): KORD is the identifier of airport 10 already."),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("line 5 (LONDON HEATHROW): \"GB\" is refused. State"), std::string::npos);
  EXPECT_NE(refused.err.find("Nothing was added."), std::string::npos);
  EXPECT_EQ(s_.Read("SKY/AIRPORT/RECORD.IDX"), before);

  std::ofstream(file) << header << good;
  const Said imported = Run("airport", {"import", file});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The numbers begin at 9499, as for a first addition, so the refused import has used up none.
  EXPECT_EQ(imported.out, "9499 LAKE IN THE HILLS\n9500 DUPAGE AIRPORT\n");
  EXPECT_EQ(AirportRecord(45).substr(182, 30), "K3CK Lake In The Hills Airport");
  EXPECT_EQ(bases_.Ident("KDPA"), 9500);
  EXPECT_EQ(bases_.Found("DUPAGE"), std::vector<int>{9500});
  ExpectClean();
}

TEST_F(AirdbCli, AnExportedAirportImportedIntoAnotherDataBaseIsTheSameRecord) {
  ASSERT_EQ(Run("airport", kLakeside).status, 0);
  const Said exported = Run("airport", {"export", "--format", "csv"});
  ASSERT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out.substr(0, 30), "number,name,state,elev,heading");
  // The line end in front ties the match to the start of a row. It is not part of the row, hence
  // own + 2 where the row is cut out.
  const auto own = exported.out.find("\r\n9499,LAKESIDE STRIP,IL,650,");
  ASSERT_NE(own, std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("\r\n10,CHICAGO O'HARE INTL,IL,680,"), std::string::npos);
  const std::string record = AirportRecord(45);

  // The second drive gets the same bases, so the import arrives at number 9499 and record 45 again
  // and the whole 274 bytes can be compared.
  SessionWithSettings other;
  BaseFixture::InstallBases(other.drive_c());
  const std::string file = (other.dir().path() / "lakeside.csv").string();
  // The header with its line end, then everything from Lakeside's row to the end of the export.
  // The single line of output expected below holds only while Lakeside is the last row.
  std::ofstream(file) << exported.out.substr(0, exported.out.find("\r\n") + 2) << exported.out.substr(own + 2);
  // Run adds the drive of s_, so the arguments for the other drive are put together by hand.
  std::vector<std::string> args = {"import", file, "--drive", "C=" + other.drive_c().string(), "--cwd", "C:\\SKY"};
  ::testing::internal::CaptureStdout();
  const int status = suite::AirportMain(args);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "9499 LAKESIDE STRIP\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(other.ReadPart("SKY/AIRPORT/AIRPORT.DAT", 44 * 274u, 274), record);
}

TEST_F(AirdbCli, DeleteTakesANumberOrAnIdentifier) {
  ASSERT_EQ(Run("airport", kLakeside).status, 0);
  const Said by_ident = Run("airport", {"delete", "klks"});
  EXPECT_EQ(by_ident.status, 0) << by_ident.err;
  EXPECT_EQ(by_ident.out, "Airport 9499 (LAKESIDE STRIP) is deleted.\n");
  EXPECT_EQ(bases_.Found("LAKESI"), std::vector<int>{});
  ExpectClean();
  EXPECT_EQ(Run("airport", {"delete", "12"}).out, "Airport 12 (CIUDAD DE MEXICO) is deleted.\n");
  EXPECT_EQ(bases_.Ident("MMMX"), std::nullopt);
  ExpectClean();
  const Said again = Run("airport", {"delete", "12"});
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("There is no airport 12."), std::string::npos);
  // Both numbers are free again: the pilot's own range first.
  EXPECT_EQ(Run("airport", kLakeside).out, "9499\n");
}

// Not a test of the AirdbCli fixture, which would install the ordinary bases; here the data base
// files come from EveryNumberTaken.
TEST(AirdbCliFull, AFullDataBaseSaysSo) {
  SessionWithSettings s;
  EveryNumberTaken().WriteTo(
      [&s](const std::string& name, const std::string& bytes) { s.Write("SKY/AIRPORT/" + name, bytes); });
  setenv("XDG_CONFIG_HOME", (s.dir().path() / "no-config").c_str(), 1);
  std::vector<std::string> args = kLakeside;
  args.insert(args.end(), {"--drive", "C=" + s.drive_c().string(), "--cwd", "C:\\SKY"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(suite::AirportMain(args), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("The airport data base is full"), std::string::npos);
}

TEST_F(AirdbCli, AircraftAreAddedListedAndExported) {
  const Said added = Run("aircraft", {"add", "--name", "Piper Cub", "--engines", "1", "--cruise", "65", "--burn", "4.5",
                                      "--fuel", "12", "--manufacturer", "Piper"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, "3\n");
  const Said listed = Run("aircraft", {"list"});
  EXPECT_EQ(listed.out,
            "   2  SKYHAWK 172N          N1090  CESSNA           - kt, - gal/h\n"
            "   3  PIPER CUB                    PIPER            65 kt, 4.5 gal/h\n");
  const Said exported = Run("aircraft", {"export"});
  EXPECT_EQ(exported.out.substr(0, exported.out.find("\r\n")),
            "number,name,engines,registration,engine-maker,horsepower,gross-weight,manufacturer,year,equipment,fuel,"
            "cruise,burn,stall,range,ceiling,inspection,seats,total-time,notes,remarks");
  // Empty fields keep their commas: 20 of them for the 21 columns of the header, with PIPER in
  // place 8 and 12, 65 and 4.5 in places 11 to 13.
  EXPECT_NE(exported.out.find("\r\n3,PIPER CUB,1,,,,,PIPER,,,12,65,4.5,,,,,,,,\r\n"), std::string::npos);
  const Said refused = Run("aircraft", {"add", "--name", "Wright Flyer", "--year", "1899"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("\"1899\" is refused. Year: 1903 to 2099"), std::string::npos);
  ExpectClean();
}

}  // namespace
}  // namespace skykit::testing
