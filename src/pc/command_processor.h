#pragma once
// The PC's command processor: runs one command line at a time over the machine's drives and returns
// when it has finished. It knows the few commands the installer hands it: CD (CHDIR), RD (RMDIR), a
// drive change ("D:"), and a suite pack, a zip archive carrying an .EXE name, which "runs" by
// unpacking itself into the current directory. A batch file (.BAT, such as disk 1's INSTALL.BAT)
// runs its lines in turn with %0-%9 replaced by its parameters, and a program file of the suite is
// started through the program runner the layers above give it. Output may be thrown away with
// "> NUL", written to a file with "> FILE" or added to its end with ">> FILE". The line is parsed here
// and never handed to a host shell.
#include <cstdint>
#include <functional>
#include <optional>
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
  std::string command;   // upper case, as typed before the first blank, "," ";" "=" (or "\" or "." after CD, RD)
  std::string argument;  // the rest, trimmed; INSTALL,T has the argument ",T", as DOS hands it over
  std::string redirect;  // upper case target after ">" or ">>", empty when none
  bool append = false;   // ">>": the output goes after what the target holds
};
CommandLine ParseCommandLine(std::string_view line);
// A batch file's parameters %1-%9: the words of the argument between DOS's delimiters (blanks, tabs,
// commas, semicolons, equals signs).
std::vector<std::string> BatchParameters(std::string_view argument);

class CommandProcessor {
 public:
  // Limits that keep a damaged or hostile pack from filling the host disk.
  static constexpr std::uint64_t kMaxPackEntryBytes = 64ull << 20;
  static constexpr std::uint64_t kMaxPackTotalBytes = 256ull << 20;
  // As many entries as a zip archive counts without its 64-bit extension: the suite's packs hold a few
  // hundred, and a pack of millions of empty names would only fill the host's directories.
  static constexpr std::size_t kMaxPackEntries = 65535;

  // Batch files calling batch files stop here, as a loop of them would never end.
  static constexpr int kMaxBatchDepth = 8;
  // One command line runs at most this many commands, its batch files' lines included: a batch file
  // that calls itself twice a line stays within the depth above and would still run for ages.
  static constexpr int kMaxCommandsPerLine = 10000;
  // A batch file is read whole before its first line runs; COMMAND.COM's are a few hundred bytes.
  static constexpr std::size_t kMaxBatchFileBytes = 1u << 20;
  // A pack is read whole to be unpacked: no more than its largest entry may take.
  static constexpr std::size_t kMaxPackFileBytes = kMaxPackEntryBytes;

  // Starts a program file that is no pack (`file` as found, "A:\SKSETUP.EXE") with its command tail
  // and returns when it has ended; nullopt when it is no program this PC can run.
  using ProgramRunner = std::function<std::optional<CommandResult>(const std::string& file, const std::string& tail)>;

  explicit CommandProcessor(Drives& drives) : drives_(drives) {}

  CommandResult Run(std::string_view line);
  void set_program_runner(ProgramRunner runner) { runner_ = std::move(runner); }

  // Every line run so far, in order (for tests and diagnostics).
  const std::vector<std::string>& history() const { return history_; }

 private:
  CommandResult Execute(const CommandLine& cmd);
  CommandResult ChangeDirectory(const std::string& argument);
  CommandResult RemoveDirectory(const std::string& argument);
  CommandResult RunProgram(const CommandLine& cmd);
  // `name` is the pack file's ("ADVSET1.EXE"): a refusal to make its files durable names it.
  CommandResult UnpackPack(const std::string& bytes, const std::string& name);
  CommandResult RunBatch(const std::string& bytes, const std::string& name, const std::string& argument);
  // An .EXE file that starts as a zip archive does (or cannot be read at all: the read says why).
  bool IsPack(const std::string& file);
  DosError AppendToFile(const std::string& path, std::string_view bytes);

  Drives& drives_;
  ProgramRunner runner_;
  int batch_depth_ = 0;
  int run_depth_ = 0;     // Run calls under way: 1 while the top line runs
  int commands_run_ = 0;  // by the top line so far
  bool stopped_ = false;  // the top line has run its most; nothing more runs for it
  std::vector<std::string> history_;
};

}  // namespace skykit::pc
