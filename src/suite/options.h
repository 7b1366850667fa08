#pragma once
// The command line of `skykit run` and how it sets up a machine.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "suite/usage.h"

namespace skykit::suite {

struct RunOptions {
  std::string program;
  std::string host = "terminal";
  std::map<char, std::filesystem::path> drives;
  std::string cwd = "C:\\SKY";
  std::string keys;  // key script text
  std::string screen_out;
  std::string screenshot;  // the window host's screenshot file
  std::string sound_log;
  std::string wav;
  std::map<int, std::filesystem::path> lpt;
  double print_timeout_seconds = 60;  // a print command still running this long after its job began is stopped
  std::string args;
  std::optional<pc::CivilDate> date;
  std::optional<int> seconds_of_day;
  std::vector<std::filesystem::path> disks;
  std::map<char, std::uint64_t> free_space;
  bool no_mouse = false;
  bool narrow_cells = false;     // 8-dot text cells in the window and PNG screens, not the VGA's 9
  std::string simulator;         // what SKLINK starts: FLIGHTGEAR or COMMAND=program args (empty: none)
  double time_limit_hours = 12;  // headless only

  // The text cell's width in the window and PNG screens.
  int cell_width_px() const { return narrow_cells ? 8 : 9; }
};

// Parses the options after `skykit run` (the program name first). On error returns nullopt and sets
// `error`. Options already in `base` (from the configuration file) are overridden.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string* error,
                                          RunOptions base = {});
// The options of `skykit run` for its help, in the order of the table ParseRunOptions reads.
std::vector<OptionUsage> RunOptionUsage();
// The user's configuration file, written by `skykit demo`: one option per line ("--drive C=/path").
std::filesystem::path ConfigFilePath();
// Where host print commands' own output goes: $XDG_STATE_HOME/skykit/print.log (~/.local/state/...).
std::filesystem::path PrintLogPath();
// Where what the simulator SKLINK starts writes on its standard error goes: simulator.log beside it.
std::filesystem::path SimulatorLogPath();
// The file's options, one a line ("--drive C=/path": the option, then the rest of the line as its
// value); blank lines and lines starting with # are skipped. The file is a few dozen option lines: a
// missing one holds none; one that is no regular file, cannot be read or is larger than kConfigFileLimit
// holds none either, and `error` says why.
inline constexpr std::size_t kConfigFileLimit = 64 * 1024;
struct ConfigLine {
  int number = 0;  // counted from 1
  std::vector<std::string> words;
};
std::vector<ConfigLine> ReadConfigLines(const std::filesystem::path& path, std::string* error);
// The options of all lines, in order.
std::vector<std::string> ReadConfigFile(const std::filesystem::path& path, std::string* error);
// "FILE:LINE: what is wrong" for the first line whose option is not one of `skykit run` or whose value
// will not do, or the file's own fault; nullopt when every line is in order (or there is no file).
std::optional<std::string> CheckConfigFile(const std::filesystem::path& path);

// Maps drives, sets the current drive and directory, the clock, printers and the mouse.
bool ConfigureMachine(pc::Machine& machine, const RunOptions& options, std::string* error);
// Puts a distribution disk folder in the floppy drive: A:, and B: as well unless the options give
// B: a folder of its own, so that either drive the installer offers as the source finds the disks.
void InsertDisk(pc::Machine& machine, const RunOptions& options, const std::filesystem::path& disk);
// The host's disk keys: distribution disk `n` (1-based) of options.disks in the floppy drive; a number
// without a disk does nothing.
void InsertDiskNumber(pc::Machine& machine, const RunOptions& options, int n);

}  // namespace skykit::suite
