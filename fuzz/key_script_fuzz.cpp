// Key scripts typed by users on the command line.
#include <string_view>

#include "hosts/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)skykit::hosts::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
