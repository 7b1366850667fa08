#pragma once
// SKMEMMGR: what the PC offers the suite, shown and never changed.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::memmgr {
std::unique_ptr<console::Program> MakeMemoryManager(console::Console& console, const std::string& args);
}  // namespace skykit::memmgr
