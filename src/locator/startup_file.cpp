#include "locator/startup_file.h"

#include "console/basic/quoted_format.h"

namespace skykit::locator {

std::optional<std::string> FirstStartUpItem(std::string_view bytes) {
  console::ItemReader items{std::string(bytes)};
  return items.NextString();
}

}  // namespace skykit::locator
