#pragma once
// A scratch C: drive for fuzz targets that read files through the machine's drives, and the cutting of
// one fuzz input into the several files a reader takes.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/key_script.h"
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

inline void PutFile(std::string_view relative, std::string_view bytes) {
  PutFile(relative, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

inline void MapScratch(pc::Machine& m) {
  m.drives.Map('C', ScratchDrive());
  m.drives.SetCurrentDrive('C');
  m.drives.ChangeDir("C:\\SKY");
}

// One machine on the scratch drive for the whole process, for readers that need no keyboard.
inline pc::Machine& ScratchMachine() {
  static pc::Machine* machine = [] {
    auto* m = new pc::Machine;
    MapScratch(*m);
    return m;
  }();
  return *machine;
}

// Takes the input apart front to back: lengths from its bytes, then the pieces they measure. A piece
// longer than what is left is cut; the last piece is whatever remains.
class InputCutter {
 public:
  InputCutter(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte() {
    if (bytes_.empty()) return 0;
    auto b = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return b;
  }
  std::uint16_t Word() {
    std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::string_view Piece(std::size_t length) {
    length = std::min(length, bytes_.size());
    auto piece = bytes_.substr(0, length);
    bytes_.remove_prefix(length);
    return piece;
  }
  std::string_view Rest() { return Piece(bytes_.size()); }

 private:
  std::string_view bytes_;
};

// A machine on the scratch drive with a scripted keyboard: once the script is used up and the program
// waits, MachineHalt ends the run, as it ends a headless session.
struct ScriptedMachine {
  explicit ScriptedMachine(std::string_view keys) : host(hosts::ParseKeyScript(keys).events) {
    MapScratch(machine);
    host.set_time_limit_ns(static_cast<std::uint64_t>(3600e9));
    machine.set_host(&host);
  }
  ~ScriptedMachine() { machine.set_host(nullptr); }
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  pc::Machine machine;
  hosts::HeadlessHost host;
};

// Runs one input through `run_once`: a file the console cannot read is the program's run-time error,
// which its own failure handling reports, not a fault of the reader.
template <class RunOnce>
int RunInput(const std::uint8_t* data, std::size_t size, RunOnce run_once) {
  try {
    run_once(InputCutter(data, size));
  } catch (const console::RunTimeError&) {}
  return 0;
}

}  // namespace skykit::fuzz
