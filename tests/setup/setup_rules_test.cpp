#include "setup/setup_rules.h"

#include <gtest/gtest.h>

#include "console/settings.h"

namespace skykit::setup {
namespace {

TEST(SetupRules, CommandLineSwitchSkipsTheSpaceTest) {
  const std::pair<const char*, bool> cases[] =
      {
          {"INSTALL,T", true},   {"install,t", true}, {"INSTALL, T ", true}, {"INSTALL,\tT\r", true},
          {"INSTALL,X", false},  {"INSTALL", false},  {"", false},           {"INSTALL,TT", false},
          {"INSTALL,T,X", true},  // only the second field counts
      };
  for (const auto& [line, skip] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(SkipSpaceCheck(line), skip);
  }
}

TEST(SetupRules, MoreThanTheRequiredFreeBytes) {
  EXPECT_FALSE(EnoughSpace(1'900'000));
  EXPECT_TRUE(EnoughSpace(1'900'001));
  EXPECT_FALSE(EnoughSpace(-1));  // an unusable drive
  EXPECT_FALSE(EnoughSpace(0));
}

TEST(SetupRules, SimulatorPathRules) {
  EXPECT_EQ(WithBackslash(CleanPath("  c:\\fs4 ")), "C:\\FS4\\");
  EXPECT_EQ(WithBackslash(CleanPath("C:\\FS4\\")), "C:\\FS4\\");
  const std::pair<const char*, bool> usable[] = {
      {"C:\\FS4", true},    {"C:\\", true},   {"C:", true},
      {"FS4", false},       {"\\FS4", false}, {"C:FS4", false},  // relative to C:'s current directory
      {"C:..\\FS4", false},
  };
  for (const auto& [path, ok] : usable) {
    SCOPED_TRACE(path);
    EXPECT_EQ(HasDrive(path), ok);
  }
  // Found by fuzzing the settings the installer writes: a quote would end the path's item in PARM.OVL.
  EXPECT_FALSE(HasDrive(CleanPath("c:\\fs\"4")));
  EXPECT_EQ(PathDrive("D:\\FS4\\"), "D:");
  EXPECT_EQ(SimulatorDirPart("C:\\FS4\\"), "\\FS4");
  EXPECT_EQ(SimulatorDirPart("C:\\SKY\\ADV\\"), "\\SKY\\ADV");
}

TEST(SetupRules, WhatTheModePackDialogueDoesWithATypedPath) {
  const struct {
    const char* typed;
    TypedPath path;
    const char* directory;  // as DOS looks it up
  } cases[] = {
      {"", TypedPath::kNone, ""},
      {"FS4", TypedPath::kNoDrive, "FS4"},
      {"C:FS4", TypedPath::kNoDrive, "C:FS4"},
      {"C:\\FS4", TypedPath::kUsable, "C:\\FS4"},
      {"C:\\FS4\\", TypedPath::kUsable, "C:\\FS4"},
      {"C:\\", TypedPath::kUsable, "C:\\"},  // the root keeps its backslash
      {"C:", TypedPath::kUsable, "C:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CheckTypedPath(c.typed), c.path);
    EXPECT_EQ(DirectoryAsTyped(c.typed), c.directory);
  }
}

TEST(SetupRules, SettingsFileLinesAsWritten) {
  auto s = InstallerSettings("C:", "C:\\FS4\\", "4", "EGA", "HPL", "LPT3:");
  EXPECT_EQ(console::FormatSettings(s),
            "\"C:\\SKY\\\",\"C:\\SKY\\ADV\\\",\"C:\\FS4\\\",\"C:\\SKY\\AIRPORT\\\",\"C:\\SKY\\AIRCRAFT\\\","
            "\"Baron VonFlightSim\",15,1,\"4\"\r\n"
            "\"EGA\",\"HPL\",\"LPT3:\"\r\n");
  auto transfer = InstallerSettings("D:", "D:\\SKY\\ADV\\", "3", "CGA", "IBM", "LPT1:");
  EXPECT_EQ(console::ParseSettings(console::FormatSettings(transfer)).simulator_dir, "D:\\SKY\\ADV\\");
}

TEST(SetupRules, CopyListGroupsAndDisks) {
  const auto& groups = CopyList();
  ASSERT_EQ(groups.size(), 6u);
  const int hd_disk[] = {1, 1, 2, 2, 3, 3};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(groups[i].hd_disk, hd_disk[i]);
  }
  // The packs that need not be on their disk.
  for (const auto& g : groups) {
    for (const auto& item : g.items) {
      std::string file = item.file;
      bool optional = file == "ADVSET1.EXE" || file == "TEXTSET.EXE";
      EXPECT_EQ(item.must_exist, !optional) << file;
    }
  }
}

TEST(SetupRules, DummyAircraftRecordFields) {
  std::string r = DummyAircraftRecord();
  ASSERT_EQ(r.size(), 236u);
  const struct {
    std::size_t offset, width;
    const char* value;
  } fields[] = {
      {0, 20, "SKYHAWK 172N"},
      {20, 2, "1"},
      {22, 5, "N1090"},
      {27, 15, "LYCOMBING"},
      {42, 10, ""},
      {52, 15, "CESSNA"},
      {67, 29, ""},
      {96, 5, "42"},
      {101, 12, ""},
      {113, 3, "37"},
      {116, 4, "532"},
      {120, 5, "12000"},
      {125, 13, ""},
      {138, 6, "4437"},
      {144, 50, ""},
      {194, 42, "DUMMY RECORD FOR INSTALL"},
  };
  for (const auto& f : fields) {
    std::string expected = f.value;
    expected.resize(f.width, ' ');
    EXPECT_EQ(r.substr(f.offset, f.width), expected) << "offset " << f.offset;
  }
}

}  // namespace
}  // namespace skykit::setup
