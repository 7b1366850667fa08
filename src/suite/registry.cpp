#include "suite/registry.h"

#include "airdb/skairdb.h"
#include "calc/skcalc.h"
#include "locator/skfind.h"
#include "locator/sklink.h"
#include "logbook/sklogbk.h"
#include "memmgr/skmemmgr.h"
#include "modes/skmodes.h"
#include "plan/skplan.h"
#include "runway/skrunway.h"
#include "school/skschool.h"
#include "setup/sksetup.h"
#include "suite/diag.h"
#include "suite/skmenu.h"
#include "util/skutil.h"

namespace skykit::suite {
const std::map<std::string, ProgramFactory>& Programs() {
  static const std::map<std::string, ProgramFactory> programs = {
      {"DIAG", MakeDiag},
      {"SKMENU", MakeSkMenu},
      {"SKRUNWAY", runway::MakeRunway},
      {"SKFIND", locator::MakeLocator},
      {"SKLOGBK", logbook::MakeLogbook},
      {"SKSCHOOL", school::MakeSchool},
      {"SKSETUP", setup::MakeSetup},
      {"SKLINK", locator::MakeLink},
      {"SKAIRDB", airdb::MakeAirportRecords},
      {"SKPLAN", plan::MakePlanner},
      {"SKUTIL", util::MakeUtil},
      {"SKACFTDB", airdb::MakeAircraftRecords},
      {"SKCALC", calc::MakeCalc},
      {"SKMODES", modes::MakeModes},
      {"SKMEMMGR", memmgr::MakeMemoryManager},
  };
  return programs;
}

}  // namespace skykit::suite
