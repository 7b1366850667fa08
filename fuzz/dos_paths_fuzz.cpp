// DOS paths from programs and files: resolution never leaves the drive's folder.
#include <string>

#include "fuzz_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static skykit::pc::Machine* m = [] {
    auto* machine = new skykit::pc::Machine;
    skykit::fuzz::MapScratch(*machine);
    return machine;
  }();
  std::string path(reinterpret_cast<const char*>(data), size);
  auto host = m->drives.HostPath(path);
  if (host) {
    auto root = skykit::fuzz::ScratchDrive().string();
    if (host->string().compare(0, root.size(), root) != 0) __builtin_trap();
  }
  (void)m->drives.FullPath(path);
  skykit::pc::FindState st;
  (void)m->drives.FindFirst(path, 0x10, st);
  return 0;
}
