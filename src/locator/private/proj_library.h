#pragma once
// PROJ, opened the first time SKLINK converts a position, so that the programs that never do (all but
// SKLINK) start without loading it and the many libraries it brings.
#include <proj.h>

namespace skykit::locator {

struct ProjLibrary {
  decltype(&proj_context_create) context_create = nullptr;
  decltype(&proj_context_destroy) context_destroy = nullptr;
  decltype(&proj_create) create = nullptr;
  decltype(&proj_destroy) destroy = nullptr;
  decltype(&proj_trans) trans = nullptr;
  decltype(&proj_errno) error_number = nullptr;
  decltype(&proj_coord) coord = nullptr;
  decltype(&proj_todeg) to_degrees = nullptr;
  decltype(&proj_torad) to_radians = nullptr;
};

// The library's functions; null when it cannot be opened (not installed), which callers treat like a
// position PROJ cannot convert. Opened once and kept for the rest of the process.
const ProjLibrary* OpenProjLibrary();

}  // namespace skykit::locator
