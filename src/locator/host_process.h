#pragma once
// Starting a program of the host computer (the simulator SKLINK hands over to) and waiting for it.
// The program is started directly with its argument list, never through a shell; its standard input
// and output go to /dev/null so that it cannot scribble over the suite's screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace skykit::locator {

// The program's exit status, or nothing when it could not be started at all.
using HostStarter = std::function<std::optional<int>(const std::vector<std::string>& argv, const std::string& cwd)>;

std::optional<int> StartHostProgram(const std::vector<std::string>& argv, const std::string& cwd);

// Tests replace the starter so that no simulator is ever run; an empty function restores the real one.
void SetHostStarter(HostStarter starter);
const HostStarter& CurrentHostStarter();

}  // namespace skykit::locator
