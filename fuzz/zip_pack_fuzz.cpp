// Suite packs of any content run by the command processor: whatever the archive says, nothing is
// written outside the current directory, and nothing at all outside the drive's folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pc/command_processor.h"
#include "pc/machine.h"

namespace {

namespace fs = std::filesystem;
using namespace skykit;

// <outer>/C is drive C:, the pack runs in C:\SKY\PACK. Nothing may appear in <outer> but C, in C but SKY,
// or in SKY but PACK.
const fs::path& Outer() {
  static const fs::path dir = fs::temp_directory_path() / ("skykit-fuzz-pack-" + std::to_string(::getpid()));
  return dir;
}

bool InsidePack(const fs::path& p) {
  const fs::path pack = Outer() / "C" / "SKY" / "PACK";
  auto rel = p.lexically_relative(pack);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path pack = Outer() / "C" / "SKY" / "PACK";
  fs::remove_all(pack);
  fs::create_directories(pack);
  {
    std::ofstream out(pack / "PACK.EXE", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pc::Drives drives;
  drives.Map('C', Outer() / "C");
  drives.SetCurrentDrive('C');
  drives.ChangeDir("C:\\SKY\\PACK");
  pc::CommandProcessor processor(drives);
  (void)processor.Run("PACK.EXE > NUL");
  (void)processor.Run("PACK > NUL");

  for (auto it = fs::recursive_directory_iterator(Outer()); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    if (p == Outer() / "C" || p == Outer() / "C" / "SKY" || p == pack) continue;
    if (!InsidePack(p)) __builtin_trap();
    if (it->is_symlink()) __builtin_trap();
  }
  return 0;
}
