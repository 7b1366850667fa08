/*
 * Passes the words to CalcCommand, prints its two texts and returns its status, or 2 when standard
 * output can't be flushed.
 */
#include "suite/calc_cli.h"

#include <cstdio>

#include "calc/calc_command.h"

namespace skykit::suite {

int CalcMain(const std::vector<std::string>& args) {
  const calc::CommandResult result = calc::CalcCommand(args);
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  if (std::fflush(stdout) != 0) return 2;
  return result.status;
}

}  // namespace skykit::suite
