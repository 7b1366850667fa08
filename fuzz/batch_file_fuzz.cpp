// A batch file of any content run by the PC's command processor, with any parameters: its lines, the
// batch files it calls (itself included) and its redirections end, within the drive, and the number of
// commands one line runs stays within its cap.
#include <filesystem>
#include <string>

#include "fuzz_drive.h"
#include "pc/command_processor.h"

namespace {

using namespace skykit;

// Input: the parameters (1 byte length, then the text), then the batch file.
void RunOnce(fuzz::InputCutter in) {
  const std::string parameters(in.Piece(in.Byte() % 32));
  // A folder of its own each time: what the file's redirections wrote does not pile up.
  const std::filesystem::path folder = fuzz::ScratchDrive() / "BATCH";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "SUB");
  fuzz::PutFile("BATCH/F.BAT", in.Rest());
  pc::Drives drives;
  drives.Map('C', folder);
  drives.SetCurrentDrive('C');
  pc::CommandProcessor processor(drives);
  int programs = 0;
  processor.set_program_runner([&](const std::string&, const std::string&) -> std::optional<pc::CommandResult> {
    ++programs;
    return pc::CommandResult{0, ""};
  });
  (void)processor.Run("F " + parameters);
  if (processor.history().size() > static_cast<std::size_t>(pc::CommandProcessor::kMaxCommandsPerLine)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(fuzz::InputCutter(data, size));
  return 0;
}
