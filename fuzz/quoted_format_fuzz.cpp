// The comma-separated item reader of day logs, totals and the settings file.
#include <string>

#include "console/basic/numbers.h"
#include "console/basic/quoted_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skykit::console::ItemReader in(std::string(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < 64 && !in.AtEnd(); ++i) {
    if (i % 2) {
      auto n = in.NextNumber();
      if (n) (void)skykit::console::FormatSingle(static_cast<float>(*n));
    } else {
      (void)in.NextString();
    }
  }
  (void)skykit::console::Val(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
