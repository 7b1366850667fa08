#include "pc/printers.h"

#include <fstream>

namespace skykit::pc {

void PrinterPorts::Map(int port, std::filesystem::path file) {
  if (port >= 1 && port <= kPorts) files_[port - 1] = std::move(file);
}

void PrinterPorts::Unmap(int port) {
  if (port >= 1 && port <= kPorts) files_[port - 1].reset();
}

std::optional<std::filesystem::path> PrinterPorts::mapping(int port) const {
  if (port < 1 || port > kPorts) return std::nullopt;
  return files_[port - 1];
}

std::uint8_t PrinterPorts::Status(int port) const {
  using namespace printer_status;
  if (port < 1 || port > kPorts || !files_[port - 1]) return kTimeOut | kIoError;
  return kSelected | kNotBusy;
}

bool PrinterPorts::Write(int port, std::string_view bytes) {
  if (port < 1 || port > kPorts || !files_[port - 1]) return false;
  std::ofstream out(*files_[port - 1], std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace skykit::pc
