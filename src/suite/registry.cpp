#include "suite/registry.h"

#include "suite/diag.h"
#include "suite/skmenu.h"

namespace skykit::suite {
namespace {
ProgramFactory StandInFor(const char* module) {
  return [module](console::Console& c, const std::string&) { return MakeStandIn(c, module); };
}
}  // namespace

const std::map<std::string, ProgramFactory>& Programs() {
  static const std::map<std::string, ProgramFactory> programs = {
      {"DIAG", MakeDiag},
      {"SKMENU", MakeSkMenu},
      {"SKAIRDB", StandInFor("SKAIRDB")},
      {"SKPLAN", StandInFor("SKPLAN")},
      {"SKUTIL", StandInFor("SKUTIL")},
      {"SKACFTDB", StandInFor("SKACFTDB")},
      {"SKCALC", StandInFor("SKCALC")},
      {"SKMODES", StandInFor("SKMODES")},
      {"SKMEMMGR", StandInFor("SKMEMMGR")},
  };
  return programs;
}

}  // namespace skykit::suite
