// What SKMEMMGR reports of a machine: each drive, port and the sound as the machine holds them.
#include "memmgr/pc_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace skykit::memmgr {
namespace {

class NamedSink : public pc::AudioSink {
 public:
  void Tone(double, std::uint64_t, std::uint64_t) override {}
  std::string Describe() const override { return "the sound card"; }
};

TEST(PcReport, DrivesInLetterOrderWithTheirFoldersAndFreeSpace) {
  testing::TempDir dir;
  pc::Machine machine;
  std::filesystem::create_directories(dir.path() / "c");
  std::filesystem::create_directories(dir.path() / "d");
  machine.drives.Map('D', dir.path() / "d");
  machine.drives.Map('C', dir.path() / "c");
  machine.drives.SetFreeSpaceOverride('C', 1234567);
  machine.drives.SetFreeSpaceOverride('D', 0);
  const auto lines = DriveLines(machine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].letter, 'C');
  EXPECT_EQ(lines[0].folder, (dir.path() / "c").string());
  EXPECT_EQ(lines[0].free, "1,234,567 bytes free");
  EXPECT_EQ(lines[1].letter, 'D');
  EXPECT_EQ(lines[1].free, "0 bytes free");
}

TEST(PcReport, EachPortSaysWhereItPrintsAndTheSettingsPortIsMarked) {
  pc::Machine machine;
  machine.printers.Map(1, "/tmp/lpt1.prn");
  machine.printers.MapCommand(3, {"lpr", "-o", "raw"});
  console::SuiteSettings settings;
  settings.printer_type = "HPL";
  settings.printer_port = "LPT3:";
  settings.video_card = "CGA";
  NamedSink card;
  machine.speaker.AddSink(&card);
  const auto lines = DeviceLines(machine, settings);
  machine.speaker.RemoveSink(&card);
  struct Row {
    std::size_t index;
    const char* label;
    const char* value;
  } rows[] = {
      {0, "Video card", "CGA: runway diagrams at 320 x 200 in four colours"},
      {1, "Text screen", "colour, 80 x 25"},
      {2, "Printer", "an HP LaserJet on LPT3:"},
      {3, "LPT1:", "prints to the file /tmp/lpt1.prn"},
      {4, "LPT2:", "no printer: not ready"},
      {5, "LPT3: *", "prints through the command lpr -o raw"},
      {6, "Sound", "the PC speaker, heard through the sound card"},
      {7, "Mouse", "a mouse with buttons"},
  };
  ASSERT_EQ(lines.size(), std::size(rows));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(lines[r.index].label, r.label);
    EXPECT_EQ(lines[r.index].value, r.value);
  }
}

TEST(PcReport, WithoutASoundOutputTheToneIsOnlyTimed) {
  pc::Machine machine;
  machine.mouse.set_installed(false);
  console::SuiteSettings settings;
  settings.video_card = "VGA";
  const auto lines = DeviceLines(machine, settings);
  EXPECT_EQ(lines[0].value, "VGA: runway diagrams at 640 x 350 in sixteen colours");
  EXPECT_EQ(lines[6].value, "the PC speaker: timed, not heard (no sound output)");
  EXPECT_EQ(lines[7].value, "none");
}

TEST(PcReport, NumbersAndLongTexts) {
  EXPECT_EQ(Thousands(0), "0");
  EXPECT_EQ(Thousands(999), "999");
  EXPECT_EQ(Thousands(1000), "1,000");
  EXPECT_EQ(Thousands(2147483647), "2,147,483,647");
  EXPECT_EQ(FitText("/short", 10), "/short");
  EXPECT_EQ(FitText("/home/pilot/skykit/demo/C", 16), "/hom...it/demo/C");
  EXPECT_EQ(FitText("/home/pilot/skykit/demo/C", 16).size(), 16u);
}

}  // namespace
}  // namespace skykit::memmgr
