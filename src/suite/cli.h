#pragma once
#include <string>
#include <vector>

namespace skykit::suite {
// The command line of the skykit executable; returns the process exit status.
int Main(const std::string& argv0, const std::vector<std::string>& args);
}  // namespace skykit::suite
