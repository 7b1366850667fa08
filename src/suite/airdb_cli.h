#pragma once
// `skykit airport ...` and `skykit aircraft ...`: SKAIRDB's and SKACFTDB's edits from the host, on the
// installation the programs see (the configuration file, then --drive and --cwd as `skykit run` takes
// them). Each returns the process exit status.
#include <string>
#include <vector>

namespace skykit::suite {

int AirportMain(const std::vector<std::string>& args);
int AircraftMain(const std::vector<std::string>& args);

}  // namespace skykit::suite
