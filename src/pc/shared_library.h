#pragma once
// A system library opened at run time (dlopen) the first time a program wants it, so that the programs
// that never do start without loading it and the libraries it brings.
#include <dlfcn.h>

#include <optional>

namespace skykit::pc {

class SharedLibrary {
 public:
  // By its SONAME; is_open() tells whether it was found.
  explicit SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
  ~SharedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool is_open() const { return handle_ != nullptr; }
  // Points `out` at the function `name`; false when the library has none of that name.
  template <typename F>
  bool Find(const char* name, F& out) const {
    out = handle_ != nullptr ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    return out != nullptr;
  }
  // Leaves the library loaded for the rest of the process: the functions found are used until it ends.
  void KeepLoaded() { handle_ = nullptr; }

 private:
  void* handle_;
};

// The functions of the library `soname`, opened the first time they are wanted and kept for the rest of
// the process: `find_all` points each member of a `Library` at its function (by SharedLibrary::Find).
// Null when the library is not installed or lacks one of them. A `Library` type stands for one library:
// the first call's result serves every later call with that type.
template <typename Library>
const Library* OpenOnce(const char* soname, bool (*find_all)(const SharedLibrary&, Library&)) {
  static const std::optional<Library> lib = [&]() -> std::optional<Library> {
    SharedLibrary so(soname);
    Library found;
    if (!so.is_open() || !find_all(so, found)) return std::nullopt;
    so.KeepLoaded();
    return found;
  }();
  return lib ? &*lib : nullptr;
}

}  // namespace skykit::pc
