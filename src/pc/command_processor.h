#pragma once
// The PC's command processor: runs one command line at a time over the machine's drives and returns
// when it has finished. It knows the few commands the installer hands it: CD (CHDIR), RD (RMDIR), a
// drive change ("D:"), and a suite pack, a zip archive carrying an .EXE name, which "runs" by
// unpacking itself into the current directory. Output may be thrown away with "> NUL". The line is
// parsed here and never handed to a host shell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives.h"

namespace skykit::pc {

// How one command line ended. exit_code is 0 on success (the DOS ERRORLEVEL); output is what the
// command wrote to the screen (empty when redirected to NUL).
struct CommandResult {
  int exit_code = 0;
  std::string output;
  bool ok() const { return exit_code == 0; }
};

// Pieces of a command line: the command word, its argument text and the redirection target.
struct CommandLine {
  std::string command;   // upper case, as typed before the first blank, "\" or "."
  std::string argument;  // the rest, trimmed
  std::string redirect;  // upper case target after ">", empty when none
};
CommandLine ParseCommandLine(std::string_view line);

class CommandProcessor {
 public:
  // Limits that keep a damaged or hostile pack from filling the host disk.
  static constexpr std::uint64_t kMaxPackEntryBytes = 64ull << 20;
  static constexpr std::uint64_t kMaxPackTotalBytes = 256ull << 20;
  // As many entries as a zip archive counts without its 64-bit extension: the suite's packs hold a few
  // hundred, and a pack of millions of empty names would only fill the host's directories.
  static constexpr std::size_t kMaxPackEntries = 65535;

  explicit CommandProcessor(Drives& drives) : drives_(drives) {}

  CommandResult Run(std::string_view line);

  // Every line run so far, in order (for tests and diagnostics).
  const std::vector<std::string>& history() const { return history_; }

 private:
  CommandResult Execute(const CommandLine& cmd);
  CommandResult ChangeDirectory(const std::string& argument);
  CommandResult RemoveDirectory(const std::string& argument);
  CommandResult RunProgram(const CommandLine& cmd);
  CommandResult UnpackPack(const std::string& bytes);

  Drives& drives_;
  std::vector<std::string> history_;
};

}  // namespace skykit::pc
