#include "suite/demo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "support/temp_dir.h"

namespace skykit::suite {
namespace {

using skykit::testing::TempDir;

// Files below a folder, by their paths there.
void Put(const TempDir& dir, std::initializer_list<std::pair<const char*, const char*>> files) {
  for (const auto& [path, bytes] : files) dir.Write(path, bytes);
}

TEST(Demo, LaysOutTheSkyTreeSettingsProgramsAndContent) {
  TempDir content, data;
  Put(content, {{"sim/CF.FS4", "cf"},
                {"pack/AIRPORT.DAT", "apt"},
                {"pack/A.IDX", "a"},
                {"school/SKTXT1.CHP", "chapter"},
                {"logbook/SKLOGBK.HLP", "help"}});
  auto layout = LayOutDemo(data.path() / "demo", content.path(), nullptr, content.path() / "pack");
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->created);
  EXPECT_EQ(layout->drive_c, data.path() / "demo" / "C");
  EXPECT_EQ(layout->cwd, "C:\\SKY");
  EXPECT_EQ(data.Read("demo/C/SKY/PARM.OVL"),
            "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
            "\"Baron VonFlightSim\",15,1,\"4\"\r\n\"EGA\",\"EPS\",\"LPT1:\"\r\n");
  for (const char* dir : {"demo/C/SKY/ADV", "demo/C/SKY/AIRPORT", "demo/C/SKY/AIRCRAFT", "demo/C/FS4"}) {
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / dir)) << dir;
  }
  for (const char* program : {"SKMENU.EXE", "SKRUNWAY.EXE", "SKFIND.EXE", "SKLOGBK.EXE", "SKSCHOOL.EXE", "SKSETUP.EXE",
                              "SKLINK.EXE", "SKAIRDB.EXE", "SKPLAN.EXE"}) {
    EXPECT_TRUE(data.Exists(std::string("demo/C/SKY/") + program)) << program;
  }
  EXPECT_EQ(data.Read("demo/C/FS4/CF.FS4"), "cf");
  EXPECT_EQ(data.Read("demo/C/SKY/AIRPORT/AIRPORT.DAT"), "apt");
  EXPECT_EQ(data.Read("demo/C/SKY/AIRPORT/A.IDX"), "a");
  EXPECT_EQ(data.Read("demo/C/SKY/SKTXT1.CHP"), "chapter");
  EXPECT_EQ(data.Read("demo/C/SKY/SKLOGBK.HLP"), "help");
}

TEST(Demo, LaterRunsKeepThePilotsFilesAndAddNewContent) {
  TempDir content, data;
  content.Write("logbook/SKLOGBK.HLP", "help");
  ASSERT_TRUE(LayOutDemo(data.path(), content.path(), nullptr));
  data.Write("C/SKY/PARM.OVL", "changed by setup");
  data.Write("C/SKY/SKLOGBK.HLP", "edited");
  content.Write("school/SKTEST.QST", "questions");
  auto again = LayOutDemo(data.path(), content.path(), nullptr);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->created);
  EXPECT_EQ(data.Read("C/SKY/PARM.OVL"), "changed by setup");
  EXPECT_EQ(data.Read("C/SKY/SKLOGBK.HLP"), "edited");
  EXPECT_EQ(data.Read("C/SKY/SKTEST.QST"), "questions");
}

// A demo laid out by a build with an older airport pack kept its AIRPORT.DAT and indexes and gained
// the new pack's RUNWAY.DAT and IDENT.IDX beside them: an identifier then found another airport and
// the viewer drew that airport's runways. The old folder is set aside whole, the new pack laid in.
TEST(Demo, AStaleAirportPackIsSetAsideInsteadOfMixedWithTheNewPacksFiles) {
  TempDir content, data;
  Put(content, {{"pack/RECORD.IDX", "new numbers"},
                {"pack/AIRPORT.DAT", "new records"},
                {"pack/IDENT.IDX", "new idents"},
                {"pack/RUNWAY.DAT", "new diagrams"}});
  Put(data, {{"C/SKY/PARM.OVL", "installed"},
             {"C/SKY/AIRPORT/RECORD.IDX", "old numbers"},
             {"C/SKY/AIRPORT/AIRPORT.DAT", "old records"},
             {"C/SKY/AIRPORT/RUNWAY.DAT", "drawn by the pilot"},
             {"AIRPORT.OLD/RECORD.IDX", "set aside before"}});
  auto layout = LayOutDemo(data.path(), content.path(), nullptr, content.path() / "pack");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->airport_set_aside, data.path() / "AIRPORT.OLD.2");
  for (const char* file : {"RECORD.IDX", "AIRPORT.DAT", "IDENT.IDX", "RUNWAY.DAT"}) {
    EXPECT_EQ(data.Read(std::string("C/SKY/AIRPORT/") + file), content.Read(std::string("pack/") + file)) << file;
  }
  EXPECT_EQ(data.Read("AIRPORT.OLD.2/AIRPORT.DAT"), "old records");
  EXPECT_EQ(data.Read("AIRPORT.OLD.2/RUNWAY.DAT"), "drawn by the pilot");
  EXPECT_FALSE(data.Exists("AIRPORT.OLD.2/IDENT.IDX"));
  EXPECT_EQ(data.Read("AIRPORT.OLD/RECORD.IDX"), "set aside before");
  EXPECT_FALSE(data.Exists("AIRPORT.NEW"));
  EXPECT_EQ(data.Read("C/SKY/PARM.OVL"), "installed");

  // The next start finds the build's pack and changes nothing.
  auto again = LayOutDemo(data.path(), content.path(), nullptr, content.path() / "pack");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->airport_set_aside.empty());
  EXPECT_FALSE(data.Exists("AIRPORT.OLD.3"));
}

// The pilot's records and diagrams in the build's own pack stay; only missing files are added.
TEST(Demo, TheBuildsPackKeepsThePilotsChangesAndGainsMissingFiles) {
  TempDir content, data;
  Put(content, {{"pack/RECORD.IDX", "numbers"}, {"pack/AIRPORT.DAT", "records"}, {"pack/IDENT.IDX", "idents"}});
  Put(data, {{"C/SKY/AIRPORT/RECORD.IDX", "numbers"},
             {"C/SKY/AIRPORT/AIRPORT.DAT", "records edited"},
             {"C/SKY/AIRPORT/RUNWAY.DAT", "drawn by the pilot"}});
  auto layout = LayOutDemo(data.path(), content.path(), nullptr, content.path() / "pack");
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->airport_set_aside.empty());
  EXPECT_EQ(data.Read("C/SKY/AIRPORT/AIRPORT.DAT"), "records edited");
  EXPECT_EQ(data.Read("C/SKY/AIRPORT/RUNWAY.DAT"), "drawn by the pilot");
  EXPECT_EQ(data.Read("C/SKY/AIRPORT/IDENT.IDX"), "idents");
  EXPECT_FALSE(data.Exists("AIRPORT.OLD"));
}

TEST(Demo, MissingContentStillGivesAnInstallation) {
  TempDir data;
  auto layout = LayOutDemo(data.path(), data.path() / "no-content", nullptr);
  ASSERT_TRUE(layout);
  EXPECT_TRUE(data.Exists("C/SKY/PARM.OVL"));
  EXPECT_TRUE(data.Exists("C/SKY/SKMENU.EXE"));
}

TEST(Demo, ConfigurationPointsAtTheDemoAndKeepsOtherOptions) {
  TempDir dir;
  dir.Write("cfg/config", "--lpt1 /tmp/printer.out\n--host headless\n--drive C=/old/place\n--drive D=/data\n");
  DemoLayout layout;
  layout.drive_c = "/home/pilot/.local/share/skykit/demo/C";
  ASSERT_TRUE(WriteDemoConfig(dir.path() / "cfg/config", layout, nullptr));
  EXPECT_EQ(dir.Read("cfg/config"),
            "--lpt1 /tmp/printer.out\n--drive D=/data\n"
            "--drive C=/home/pilot/.local/share/skykit/demo/C\n--host terminal\n");
  TempDir fresh;
  ASSERT_TRUE(WriteDemoConfig(fresh.path() / "new/skykit/config", layout, nullptr));
  EXPECT_EQ(fresh.Read("new/skykit/config"), "--drive C=/home/pilot/.local/share/skykit/demo/C\n--host terminal\n");
}

// The demo's extras for the installer and the printer; a D: or an LPT1 the user set up stays theirs.
TEST(Demo, ConfigurationGivesTheDisksASecondDriveAndThePrinter) {
  DemoLayout layout;
  layout.drive_c = "/demo/C";
  layout.drive_d = "/demo/D";
  layout.lpt1 = "/demo/LPT1.PRN";
  layout.disks = {"/build/disks/HD1", "/build/disks/HD2", "/build/disks/HD3"};
  TempDir fresh;
  ASSERT_TRUE(WriteDemoConfig(fresh.path() / "config", layout, nullptr));
  EXPECT_EQ(fresh.Read("config"),
            "--drive C=/demo/C\n--drive D=/demo/D\n--disks /build/disks/HD1,/build/disks/HD2,/build/disks/HD3\n"
            "--lpt1 /demo/LPT1.PRN\n--host terminal\n");
  TempDir own;
  own.Write("config", "--lpt1 |lpr -o raw\n--drive D=/mine\n--disks /old/HD1\n");
  ASSERT_TRUE(WriteDemoConfig(own.path() / "config", layout, nullptr));
  EXPECT_EQ(own.Read("config"),
            "--lpt1 |lpr -o raw\n--drive D=/mine\n--drive C=/demo/C\n"
            "--disks /build/disks/HD1,/build/disks/HD2,/build/disks/HD3\n--host terminal\n");
}

TEST(Demo, LayoutHasASecondDriveWithASimulatorAndAPrinterFile) {
  TempDir data;
  auto layout =
      LayOutDemo(data.path(), data.path() / "no-content", nullptr, data.path() / "no-pack", {data.path() / "HD1"});
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->drive_d, data.path() / "D");
  EXPECT_TRUE(data.Exists("D/FS4/FS4.EXE"));
  EXPECT_EQ(layout->lpt1, data.path() / "LPT1.PRN");
  EXPECT_EQ(layout->disks, std::vector<std::filesystem::path>{data.path() / "HD1"});
}

}  // namespace
}  // namespace skykit::suite
