#pragma once
// The suite's programs by name. Each entry makes a fresh program over a console; the run loop owns it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::suite {

using ProgramFactory = std::function<std::unique_ptr<console::Program>(console::Console&, const std::string& args)>;

// Names in upper case without extension: "SKMENU", "SKRUNWAY", ...
const std::map<std::string, ProgramFactory>& Programs();

}  // namespace skykit::suite
