#include "locator/private/proj_library.h"

#include <dlfcn.h>

namespace skykit::locator {

namespace {

// The shared object the build linked against before, by its SONAME (the build passes it in).
constexpr const char* kProjSoname = SKYKIT_PROJ_SONAME;

template <typename F>
bool Find(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

ProjLibrary Load() {
  void* handle = dlopen(kProjSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {};
  ProjLibrary lib;
  const bool all = Find(handle, "proj_context_create", lib.context_create) &&
                   Find(handle, "proj_context_destroy", lib.context_destroy) &&
                   Find(handle, "proj_create", lib.create) && Find(handle, "proj_destroy", lib.destroy) &&
                   Find(handle, "proj_trans", lib.trans) && Find(handle, "proj_errno", lib.error_number) &&
                   Find(handle, "proj_coord", lib.coord) && Find(handle, "proj_todeg", lib.to_degrees);
  if (!all) {
    dlclose(handle);
    return {};
  }
  return lib;  // the handle stays open: the functions are used until the process ends
}

}  // namespace

const ProjLibrary* OpenProjLibrary() {
  static const ProjLibrary lib = Load();
  return lib.context_create != nullptr ? &lib : nullptr;
}

}  // namespace skykit::locator
