#pragma once
// Starting a program of the host computer (the simulator SKLINK hands over to) and following it while it
// runs. The program is started directly with its argument list, never through a shell, in a process
// group of its own; its standard input and output go to /dev/null so that it cannot scribble over the
// suite's screen, and what it writes on its standard error is appended to the error log, where its
// last lines are found when it fails. Nothing here ever waits for it with the PC stopped.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::locator {

// Where a program named without a folder is found: the first folder of `search_path` (a PATH, colon
// separated) that holds an executable file of that name, else the first of `more_folders` that does;
// the name as it is when none does, or when it names a folder itself.
std::string FindHostProgram(const std::string& name, std::string_view search_path,
                            const std::vector<std::string>& more_folders);
// Debian installs FlightGear's fgfs in /usr/games, which root's PATH does not list.
inline const std::vector<std::string> kMoreProgramFolders{"/usr/games"};

// A started program. Destroying it leaves the program running.
class HostProcess {
 public:
  virtual ~HostProcess() = default;
  // Waits up to `wait` (of the host's time) for the program to end: its exit status once it has ended
  // (-1 for one ended by a signal), nothing while it runs.
  virtual std::optional<int> Poll(std::chrono::milliseconds wait) = 0;
  // The last lines (at most `count`, oldest first) it wrote on its standard error, as printable text.
  virtual std::vector<std::string> LastErrorLines(std::size_t count) const = 0;
};

// The started program; nullptr when it could not be started at all.
using HostStarter =
    std::function<std::unique_ptr<HostProcess>(const std::vector<std::string>& argv, const std::string& cwd)>;

std::unique_ptr<HostProcess> StartHostProgram(const std::vector<std::string>& argv, const std::string& cwd);

// Where the programs' standard error is appended (the suite's state folder keeps one); none: thrown away.
void SetHostErrorLog(std::filesystem::path log);
const std::filesystem::path& HostErrorLog();

// Tests replace the starter so that no simulator is ever run; an empty function restores the real one.
void SetHostStarter(HostStarter starter);
const HostStarter& CurrentHostStarter();

}  // namespace skykit::locator
