#pragma once
// `skykit calc`: SKCALC's calculators at the host.
#include <string>
#include <vector>

namespace skykit::suite {

// args after "calc"; returns the process exit status (0 answered, 2 a bad or missing value).
int CalcMain(const std::vector<std::string>& args);

}  // namespace skykit::suite
