#pragma once
// SKAIRDB and SKACFTDB, the suite's airport and aircraft records: the programs the registry starts.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::airdb {

std::unique_ptr<console::Program> MakeAirportRecords(console::Console& console, const std::string& args);
std::unique_ptr<console::Program> MakeAircraftRecords(console::Console& console, const std::string& args);

}  // namespace skykit::airdb
