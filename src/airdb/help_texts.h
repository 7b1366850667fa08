#pragma once
// The help windows of SKAIRDB's and SKACFTDB's screens (F1), kept as data.
#include "airdb/editor.h"
#include "console/program_frame.h"

namespace skykit::airdb {

console::ScreenHelp AirportHelp(HelpTopic topic);
console::ScreenHelp AircraftHelp(HelpTopic topic);

}  // namespace skykit::airdb
