#include "locator/private/proj_library.h"

#include "pc/shared_library.h"

namespace skykit::locator {
namespace {

// The shared object the build linked against before, by its SONAME (the build passes it in).
constexpr const char* kProjSoname = SKYKIT_PROJ_SONAME;

bool FindAll(const pc::SharedLibrary& so, ProjLibrary& lib) {
  return so.Find("proj_context_create", lib.context_create) && so.Find("proj_context_destroy", lib.context_destroy) &&
         so.Find("proj_create", lib.create) && so.Find("proj_destroy", lib.destroy) &&
         so.Find("proj_trans", lib.trans) && so.Find("proj_errno", lib.error_number) &&
         so.Find("proj_coord", lib.coord) && so.Find("proj_todeg", lib.to_degrees) &&
         so.Find("proj_torad", lib.to_radians);
}

}  // namespace

const ProjLibrary* OpenProjLibrary() { return pc::OpenOnce(kProjSoname, FindAll); }

}  // namespace skykit::locator
