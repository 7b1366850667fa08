// Links planted at every name the suite's writers use beside a file (the scratch names they will try
// next, and the standby and scratch names older versions used): the links' target outside stays byte
// for byte as it was, and the file written is a plain file, not a link.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "locator/find_fixture.h"
#include "logbook/log_files.h"
#include "pc/ascii.h"
#include "suite/demo.h"
#include "suite/launchers.h"
#include "suite/logbook_cli.h"
#include "support/planted_links.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

namespace fs = std::filesystem;

// Runs four writers (the logbook import, SKFIND, the launcher installer and the demo
// configuration) in folders where links to an outside file wait at the names they may use. Each
// test plants its links before the writer runs, then checks that the results are regular files
// with the new content. The fixture owns the outside file and compares its text when it is
// destroyed, so a test has no need to check that itself.
constexpr const char* kOwn = "the user's own file, never to be written by the suite\n";

class PlantedLinks : public ::testing::Test {
 protected:
  PlantedLinks() { outside_ = outside_dir_.Write("own.txt", kOwn); }
  // Runs even when an ASSERT has ended the test early, and the folder is still there because
  // members are destroyed after this body.
  ~PlantedLinks() override { EXPECT_EQ(outside_dir_.Read("own.txt"), kOwn) << "written through a link"; }

  // symlink_status looks at the name itself. status would follow a link to own.txt and call it
  // regular, hiding the very failure looked for. An absent file fails too, as its type is
  // not_found.
  static void ExpectPlainFile(const fs::path& file) {
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular) << file;
  }

  TempDir outside_dir_;  // beside no drive: what a link planted in a drive points at
  fs::path outside_;
};

TEST_F(PlantedLinks, TheLogbookImportWritesItsDayLogsAndTotalsAsPlainFiles) {
  SessionWithSettings s;
  s.Write("SKY/ADV/LOGTOTAL", "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0\r\n");
  // Month, day, year: the same day as the CSV's 2026-03-01.
  const std::string day = logbook::DayBaseName(3, 1, 2026);
  const fs::path csv =
      s.dir().Write("flights.csv",
                    "Date,From,To,Via,Dual/Solo,X-Country,Day/Nite,FLIGHT TIME TOTAL,Number Landings,"
                    "Number ILS Approach,Aircraft ID\n2026-03-01,KSFO,KOAK,,SOLO,NO,DAY,1.5,2,1,C172\n");
  const fs::path adv = s.drive_c() / "SKY" / "ADV";
  // The day log's scratch names replace its extension (.LOG gives .$LO and .~LO), while LOGTOTAL
  // has none and gains one.
  PlantLinksBeside(adv, {"LOGTOTAL", day + ".LOG"}, {"LOGTOTAL.$", "LOGTOTAL.~", day + ".$LO", day + ".~LO"}, outside_);
  ::setenv("XDG_CONFIG_HOME", (s.dir().path() / "no-config").c_str(), 1);
  EXPECT_EQ(suite::LogbookMain({"import", csv.string(), "--drive", "C=" + s.drive_c().string(), "--cwd", "C:\\SKY"}),
            0);
  ExpectPlainFile(adv / "LOGTOTAL");
  ExpectPlainFile(adv / (day + ".LOG"));
  // Shows that the import did write the flight; a plain file alone would not prove it.
  EXPECT_NE(s.Read("SKY/ADV/" + day + ".LOG").find("KSFO"), std::string::npos);
}

TEST_F(PlantedLinks, SkFindWritesItsFourFilesAsPlainFiles) {
  FindSession s;
  // Differs from the text expected at the end, so an untouched file cannot pass. The name is
  // padded to eight characters before the dot, as LAUNCH is below.
  s.Write("FS4/CF.FS4", "MYMODE  .\r\n");
  s.Write("FS4/CF.BAK", "OLDMODE .\r\n");
  const std::vector<std::string> files = {"LAUNCH.MOD", "CONFIG.AD1", "CF.FS4", "CF.BAK"};
  PlantLinksBeside(s.drive_c() / "FS4", files, {}, outside_);
  EXPECT_EQ(s.Run("SKFIND", "n20{Enter}yyy").program, "SKLINK");
  for (const std::string& f : files) ExpectPlainFile(s.drive_c() / "FS4" / f);
  EXPECT_EQ(s.Read("FS4/CF.FS4"), "LAUNCH  .\r\n");
}

TEST_F(PlantedLinks, TheLaunchersAreWrittenAsPlainFiles) {
  TempDir bin;
  std::vector<std::string> scripts;
  // The scripts carry the programs' names in lower case, and the links must match them exactly
  // where file names are case-sensitive.
  for (const std::string& program : suite::LauncherPrograms()) scripts.push_back(pc::text::Lower(program));
  std::vector<std::string> old_names;
  for (const std::string& script : scripts) old_names.push_back(script + ".new");
  PlantLinksBeside(bin.path(), scripts, old_names, outside_);
  std::string error;
  ASSERT_TRUE(suite::InstallLaunchers(bin.path(), "/usr/bin/skykit", &error)) << error;
  for (const std::string& script : scripts) {
    ExpectPlainFile(bin.path() / script);
    EXPECT_NE(bin.Read(script).find("/usr/bin/skykit"), std::string::npos);
  }
}

TEST_F(PlantedLinks, TheConfigurationFileIsWrittenAsAPlainFile) {
  TempDir home;
  // The file already exists, so the writer is tested on replacing a configuration, not only on
  // making one.
  const fs::path config = home.Write("skykit/config", "--lpt1 /tmp/printer\n");
  PlantLinksBeside(config.parent_path(), {"config"}, {"config.new"}, outside_);
  suite::DemoLayout layout;
  layout.drive_c = home.path() / "demo" / "C";
  std::string error;
  ASSERT_TRUE(suite::WriteDemoConfig(config, layout, &error)) << error;
  ExpectPlainFile(config);
  EXPECT_NE(home.Read("skykit/config").find("--drive C=" + layout.drive_c.string()), std::string::npos);
}

}  // namespace
}  // namespace skykit::testing
