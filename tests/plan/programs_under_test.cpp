// SKPLAN's sessions run SKPLAN alone: its hand-overs to SKLINK and SKMENU end the run.
#include "plan/skplan.h"
#include "support/session.h"

const skykit::testing::ProgramRunner skykit::testing::kProgramsUnderTest = Only({{"SKPLAN", plan::MakePlanner}});
