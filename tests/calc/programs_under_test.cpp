// SKCALC's sessions run SKCALC alone; a hand-over to SKMENU ends the run.
#include "calc/skcalc.h"
#include "support/session.h"

const skykit::testing::ProgramRunner skykit::testing::kProgramsUnderTest = Only({{"SKCALC", calc::MakeCalc}});
