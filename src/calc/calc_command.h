#pragma once
// `skykit calc`: the calculators at the host's command line, one answer per line as key=value.
#include <string>
#include <vector>

namespace skykit::calc {

struct CommandResult {
  int status = 0;   // 0 answered or help shown; 2 a bad or missing value (named in err)
  std::string out;  // for stdout
  std::string err;  // for stderr
};

// The calculators and their options, one a line, for the command's help.
extern const char* const kCalcUsage;

// args after "calc": a calculator's name and its options.
CommandResult CalcCommand(const std::vector<std::string>& args);

}  // namespace skykit::calc
