// Outputs the user names (screen files, sound logs, recordings): a file is replaced whole and a device
// or a pipe is written to in place, never replaced, so `--wav /dev/null` or `--screen-out /dev/stdout`
// leave the device where it was, as root too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/scratch_file.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {

namespace fs = std::filesystem;

// The names in `folder`, scratch files included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFile, AFileIsReplacedWholeAndNothingIsLeftBeside) {
  testing::TempDir dir;
  const fs::path file = dir.Write("screen.txt", "an older screen, longer than the new one");
  std::string error;
  ASSERT_TRUE(WriteOutputFile(file, "new", &error)) << error;
  EXPECT_EQ(dir.Read("screen.txt"), "new");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"screen.txt"});
}

TEST(OutputFile, ALinkToAFileStaysALinkAndTheFileItNamesIsReplaced) {
  testing::TempDir dir;
  const fs::path file = dir.Write("logs/sound.log", "old");
  const fs::path link = dir.path() / "sound.log";
  fs::create_symlink(file, link);
  std::string error;
  ASSERT_TRUE(WriteOutputFile(link, "tones", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(dir.Read("logs/sound.log"), "tones");
}

TEST(OutputFile, ADeviceIsWrittenInPlaceAndStaysADevice) {
  std::string error;
  ASSERT_TRUE(WriteOutputFile("/dev/null", "a screen", &error)) << error;
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // A device that refuses the bytes is a failure named as such, and still the device.
  EXPECT_FALSE(WriteOutputFile("/dev/full", "a screen", &error));
  EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(OutputFile, AFolderThatIsNotThereIsNamedInTheFailure) {
  testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteOutputFile(dir.path() / "missing" / "screen.txt", "x", &error));
  EXPECT_NE(error.find("cannot write " + (dir.path() / "missing" / "screen.txt").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace skykit::pc
