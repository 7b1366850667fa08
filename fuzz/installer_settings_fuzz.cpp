// The settings file the installer writes, from any simulator path the pilot can type and any answers to
// its questions, reads back as written: every program of the suite starts from it.
#include <string>

#include "console/settings.h"
#include "fuzz_drive.h"
#include "setup/setup_rules.h"

namespace {

using namespace skykit;

// Input: the install drive, the answers to the card, printer, port and version questions (a byte each),
// then the path as typed (characters the path field takes, at most its 34).
void RunOnce(fuzz::InputCutter in) {
  const std::string drive = std::string(1, static_cast<char>('A' + in.Byte() % 26)) + ":";
  const std::string video = in.Byte() % 2 ? "CGA" : "EGA";
  static const char* const kPrinters[] = {"IBM", "EPS", "HPL"};
  const std::string printer = kPrinters[in.Byte() % 3];
  const std::string port = "LPT" + std::to_string(1 + in.Byte() % 3) + ":";
  const std::string version = std::to_string(3 + in.Byte() % 3);
  std::string field;
  for (char ch : in.Piece(34)) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b >= 32 && b != 127) field += ch;
  }
  const std::string typed = setup::CleanPath(field);
  const std::string fs_path = typed.empty() ? drive + "\\SKY\\ADV\\" : setup::WithBackslash(typed);
  if (!typed.empty() && !setup::HasDrive(typed)) return;  // the installer asks again

  const console::SuiteSettings written = setup::InstallerSettings(drive, fs_path, version, video, printer, port);
  const console::SuiteSettings read = console::ParseSettings(console::FormatSettings(written));
  if (read.home_dir != written.home_dir || read.adventure_dir != written.adventure_dir ||
      read.simulator_dir != written.simulator_dir || read.airport_dir != written.airport_dir ||
      read.aircraft_dir != written.aircraft_dir || read.user_name != written.user_name ||
      read.text_color != written.text_color || read.background_color != written.background_color ||
      read.sim_version != written.sim_version || read.video_card != written.video_card ||
      read.printer_type != written.printer_type || read.printer_port != written.printer_port) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunOnce(fuzz::InputCutter(data, size));
  return 0;
}
