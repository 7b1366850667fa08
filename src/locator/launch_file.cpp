#include "locator/launch_file.h"

#include <algorithm>

namespace skykit::locator {

namespace {
constexpr int kReadOnly = 0;
constexpr int kReadWrite = 2;
}  // namespace

void SoundNotOpened(console::Console& console) { console.Sound(100, 2); }

bool ReadLaunchMode(console::Console& console, const std::string& simulator_dir, LaunchModeView& view) {
  const std::string path = simulator_dir + kLaunchModeName;
  console::FileResult file = console.FileOpen(path + '\0', kReadOnly);
  if (file.err != 0) {
    SoundNotOpened(console);
    return false;
  }
  std::string image(static_cast<std::size_t>(console.FileSize(file.handle)), '\0');
  console::TransferResult got = console.FileRead(file.handle, image);
  console.FileClose(file.handle);
  image.resize(static_cast<std::size_t>(std::max(got.count, 0)));
  view = DecodeLaunchMode(image);
  return true;
}

PatchOutcome PatchLaunchModeFile(console::Console& console, const std::string& simulator_dir,
                                 const LaunchAirport& airport) {
  const std::string path = simulator_dir + kLaunchModeName;
  console::FileResult file = console.FileOpen(path + '\0', kReadWrite);
  if (file.err != 0) {
    SoundNotOpened(console);
    return PatchOutcome::NotOpened;
  }
  std::string image(kVersion4ModeSize, '\0');
  console::TransferResult got = console.FileRead(file.handle, image);
  if (got.count < static_cast<int>(kVersion4ModeSize)) {
    console.ErrorTone();
    console.FileClose(file.handle);
    return PatchOutcome::TooShort;
  }
  PatchLaunchMode(image, airport);
  // Only the first 526 bytes go back, and the codec has changed none of them but the named fields;
  // whatever a longer file holds beyond them is not touched.
  console.FileSeek(file.handle, 1);
  console.FileWrite(file.handle, image);
  console.FileClose(file.handle);
  return PatchOutcome::Done;
}

}  // namespace skykit::locator
