#include "pc/pack_size.h"

#include <memory>

#include "pc/private/archive_library.h"

namespace skykit::pc {

std::optional<std::uint64_t> PackContentBytes(std::string_view pack) {
  const ArchiveLibrary* lib = OpenArchiveLibrary();
  if (lib == nullptr) return std::nullopt;
  std::unique_ptr<archive, int (*)(archive*)> a(lib->read_new(), lib->read_free);
  lib->read_support_format_zip(a.get());
  if (lib->read_open_memory(a.get(), pack.data(), pack.size()) != ARCHIVE_OK) return std::nullopt;
  std::uint64_t total = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    int r = lib->read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) return total;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return std::nullopt;
    if (lib->entry_size_is_set(entry) && lib->entry_size(entry) > 0) {
      total += static_cast<std::uint64_t>(lib->entry_size(entry));
    }
    lib->read_data_skip(a.get());
  }
}

}  // namespace skykit::pc
