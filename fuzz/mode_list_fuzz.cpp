// The simulator's mode files as SKMODES lists them: a .MOD of any content (most of the simulator's
// sizes), CF.FS4 of any content, the checks, the decoded fields and what each action would refuse.
#include <filesystem>
#include <string>

#include "console/settings.h"
#include "fuzz_drive.h"
#include "modes/mode_files.h"

namespace {

using namespace skykit;

// Input: the size the mode file is cut or padded to (1 byte: 518, 526 or as it comes), the length of
// CF.FS4 (1 byte), CF.FS4, then the mode file.
void RunOnce(fuzz::InputCutter in) {
  const std::uint8_t sizing = in.Byte();
  const std::string start_up(in.Piece(in.Byte()));
  std::string mode(in.Rest());
  if (sizing % 3 == 0) mode.resize(locator::kVersion3ModeSize, ' ');
  if (sizing % 3 == 1) mode.resize(locator::kVersion4ModeSize, ' ');
  const std::filesystem::path folder = fuzz::ScratchDrive() / "SKY" / "FS";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  fuzz::PutFile("SKY/FS/ANY.MOD", mode);
  fuzz::PutFile("SKY/FS/CF.FS4", start_up);
  console::Console c(fuzz::ScratchMachine());
  console::SuiteSettings settings;
  settings.simulator_dir = "C:\\SKY\\FS\\";
  settings.adventure_dir = "C:\\SKY\\FS\\";
  const std::string item = modes::CurrentStartUpItem(c, settings.simulator_dir);
  for (const modes::ModeEntry& entry : modes::ListModes(c, settings)) {
    (void)modes::CheckText(entry.check, entry.size);
    for (modes::ModeAction action : {modes::ModeAction::kMakeStartUp, modes::ModeAction::kCopy,
                                     modes::ModeAction::kRename, modes::ModeAction::kDelete}) {
      (void)modes::RefusalFor(action, entry, item);
    }
  }
  (void)modes::CheckModeImage(mode);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
