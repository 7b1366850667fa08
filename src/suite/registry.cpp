#include "suite/registry.h"

#include "suite/diag.h"

namespace skykit::suite {

const std::map<std::string, ProgramFactory>& Programs() {
  static const std::map<std::string, ProgramFactory> programs = {
      {"DIAG", MakeDiag},
  };
  return programs;
}

}  // namespace skykit::suite
