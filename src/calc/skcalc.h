#pragma once
// SKCALC, the pilot's calculator: a menu bar of calculators, each a small form.
#include <memory>
#include <string>

#include "console/console.h"
#include "console/program.h"

namespace skykit::calc {
std::unique_ptr<console::Program> MakeCalc(console::Console& console, const std::string& args);
}  // namespace skykit::calc
