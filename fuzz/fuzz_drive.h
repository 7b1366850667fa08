#pragma once
// A scratch C: drive for fuzz targets that read files through the machine's drives.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace skykit::fuzz {

inline std::filesystem::path ScratchDrive() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("skykit-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "SKY");
    return d;
  }();
  return dir;
}

inline void PutFile(std::string_view relative, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(ScratchDrive() / std::string(relative), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void MapScratch(pc::Machine& m) {
  m.drives.Map('C', ScratchDrive());
  m.drives.SetCurrentDrive('C');
  m.drives.ChangeDir("C:\\SKY");
}

}  // namespace skykit::fuzz
