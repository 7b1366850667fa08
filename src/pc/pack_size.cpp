#include "pc/pack_size.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace skykit::pc {

std::optional<std::uint64_t> PackContentBytes(std::string_view pack) {
  std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_memory(a.get(), pack.data(), pack.size()) != ARCHIVE_OK) return std::nullopt;
  std::uint64_t total = 0;
  archive_entry* entry = nullptr;
  for (;;) {
    int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) return total;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return std::nullopt;
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0) {
      total += static_cast<std::uint64_t>(archive_entry_size(entry));
    }
    archive_read_data_skip(a.get());
  }
}

}  // namespace skykit::pc
