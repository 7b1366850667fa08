// LAUNCH.MOD of any content (and any simulator setting) makes SKLINK's command: the configured words,
// each with its placeholders filled from the mode file, never a word more (a value from the mode file
// cannot become a second argument).
#include <string>

#include "fuzz_drive.h"
#include "locator/link_command.h"
#include "locator/modefile.h"

namespace {

using namespace skykit;

// Input: the setting's length (2 bytes), the setting's text, then LAUNCH.MOD.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t cfg_length = in.Word();
  const std::string_view cfg = in.Piece(cfg_length);
  const std::string_view mode_bytes = in.Rest();
  const std::vector<std::uint8_t> image(mode_bytes.begin(), mode_bytes.end());

  const locator::LinkSettings settings = locator::ParseLinkSettings(cfg);
  const locator::LaunchModeView mode = locator::DecodeLaunchMode(image);
  const std::vector<std::string> command = locator::BuildLinkCommand(settings, mode);
  if (settings.kind == locator::LinkSettings::Kind::kCommand) {
    if (command.size() > locator::SplitCommandLine(settings.command_line).size()) __builtin_trap();
  }
  if (settings.kind == locator::LinkSettings::Kind::kNone && !command.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(fuzz::InputCutter(data, size));
  return 0;
}
