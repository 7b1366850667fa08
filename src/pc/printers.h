#pragma once
// The parallel ports LPT1-LPT3. A port mapped to a host file appends every byte sent to it there; a port
// with no mapping reports "not selected / time-out", as a port without a printer does.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace skykit::pc {

// BIOS printer status bits (INT 17h function 2).
namespace printer_status {
constexpr std::uint8_t kTimeOut = 0x01;
constexpr std::uint8_t kIoError = 0x08;
constexpr std::uint8_t kSelected = 0x10;
constexpr std::uint8_t kOutOfPaper = 0x20;
constexpr std::uint8_t kNotBusy = 0x80;
}  // namespace printer_status

class PrinterPorts {
 public:
  static constexpr int kPorts = 3;

  void Map(int port, std::filesystem::path file);  // port 1-3
  void Unmap(int port);
  std::optional<std::filesystem::path> mapping(int port) const;

  // Status byte of port 1-3; ports outside the range answer as not connected.
  std::uint8_t Status(int port) const;
  // Sends bytes to the printer; false when the port is not ready.
  bool Write(int port, std::string_view bytes);

 private:
  std::array<std::optional<std::filesystem::path>, kPorts> files_;
};

}  // namespace skykit::pc
