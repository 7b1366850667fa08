#include "pc/private/archive_library.h"

#include <dlfcn.h>

namespace skykit::pc {
namespace {

// The shared object by its SONAME (the build passes in that of the library it found).
constexpr const char* kArchiveSoname = SKYKIT_ARCHIVE_SONAME;

template <typename F>
bool Find(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

ArchiveLibrary Load() {
  void* handle = dlopen(kArchiveSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {};
  ArchiveLibrary lib;
  const bool all = Find(handle, "archive_read_new", lib.read_new) &&
                   Find(handle, "archive_read_support_format_zip", lib.read_support_format_zip) &&
                   Find(handle, "archive_read_open_memory", lib.read_open_memory) &&
                   Find(handle, "archive_read_next_header", lib.read_next_header) &&
                   Find(handle, "archive_read_data", lib.read_data) &&
                   Find(handle, "archive_read_data_skip", lib.read_data_skip) &&
                   Find(handle, "archive_read_free", lib.read_free) &&
                   Find(handle, "archive_entry_pathname", lib.entry_pathname) &&
                   Find(handle, "archive_entry_filetype", lib.entry_filetype) &&
                   Find(handle, "archive_entry_hardlink", lib.entry_hardlink) &&
                   Find(handle, "archive_entry_size", lib.entry_size) &&
                   Find(handle, "archive_entry_size_is_set", lib.entry_size_is_set);
  if (!all) {
    dlclose(handle);
    return {};
  }
  return lib;  // the handle stays open: the functions are used until the process ends
}

}  // namespace

const ArchiveLibrary* OpenArchiveLibrary() {
  static const ArchiveLibrary lib = Load();
  return lib.read_new != nullptr ? &lib : nullptr;
}

}  // namespace skykit::pc
