// SKMEMMGR's sessions run SKMEMMGR alone; a hand-over to SKMENU ends the run.
#include "memmgr/skmemmgr.h"
#include "support/session.h"

const skykit::testing::ProgramRunner skykit::testing::kProgramsUnderTest =
    Only({{"SKMEMMGR", memmgr::MakeMemoryManager}});
