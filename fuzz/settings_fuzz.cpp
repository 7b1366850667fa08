// PARM.OVL as any file may hold it: a short or broken file is a run-time error, never a crash.
#include <string>

#include "console/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    auto s = skykit::console::ParseSettings(std::string(reinterpret_cast<const char*>(data), size));
    (void)skykit::console::FormatSettings(s);
  } catch (const skykit::console::RunTimeError&) {}
  return 0;
}
