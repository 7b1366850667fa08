// SKMODES's sessions run SKMODES, and SKFIND for the flight whose start-up files SKMODES must write alike;
// a hand-over to SKLINK or SKMENU ends the run.
#include "locator/skfind.h"
#include "modes/skmodes.h"
#include "support/session.h"

const skykit::testing::ProgramRunner skykit::testing::kProgramsUnderTest =
    Only({{"SKMODES", modes::MakeModes}, {"SKFIND", locator::MakeLocator}});
