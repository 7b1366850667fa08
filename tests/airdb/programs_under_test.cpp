// The record editor's sessions run SKAIRDB and SKACFTDB, and SKRUNWAY to find what they wrote; a
// hand-over to SKMENU ends the run.
#include "airdb/skairdb.h"
#include "runway/skrunway.h"
#include "support/session.h"

const skykit::testing::ProgramRunner skykit::testing::kProgramsUnderTest =
    Only({{"SKAIRDB", airdb::MakeAirportRecords},
          {"SKACFTDB", airdb::MakeAircraftRecords},
          {"SKRUNWAY", runway::MakeRunway}});
