#pragma once
// A small diagnostic program: shows what the machine sees (keys, clock, drives) so a host can be
// checked without the suite's programs.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::suite {
std::unique_ptr<console::Program> MakeDiag(console::Console& console, const std::string& args);
}
