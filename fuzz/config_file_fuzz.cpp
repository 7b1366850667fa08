// The user's configuration file of any content, read and taken as `skykit run`'s options: every line
// is an option or an error message, never a crash, and no file it names is read past its limit.
#include <string>
#include <vector>

#include "fuzz_drive.h"
#include "suite/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skykit;
  fuzz::PutFile("config", data, size);
  std::string error;
  std::vector<std::string> words = suite::ReadConfigFile(fuzz::ScratchDrive() / "config", &error);
  words.insert(words.begin(), "SKMENU");
  (void)suite::ParseRunOptions(words, &error);
  return 0;
}
