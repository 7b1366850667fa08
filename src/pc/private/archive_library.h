#pragma once
// libarchive, opened the first time a pack is unpacked, so that the programs that never run one (all
// but the installer) start without loading it and the compression libraries it brings.
#include <archive.h>
#include <archive_entry.h>

namespace skykit::pc {

struct ArchiveLibrary {
  decltype(&archive_read_new) read_new = nullptr;
  decltype(&archive_read_support_format_zip) read_support_format_zip = nullptr;
  decltype(&archive_read_open_memory) read_open_memory = nullptr;
  decltype(&archive_read_next_header) read_next_header = nullptr;
  decltype(&archive_read_data) read_data = nullptr;
  decltype(&archive_read_data_skip) read_data_skip = nullptr;
  decltype(&archive_read_free) read_free = nullptr;
  decltype(&archive_entry_pathname) entry_pathname = nullptr;
  decltype(&archive_entry_filetype) entry_filetype = nullptr;
  decltype(&archive_entry_hardlink) entry_hardlink = nullptr;
  decltype(&archive_entry_size) entry_size = nullptr;
  decltype(&archive_entry_size_is_set) entry_size_is_set = nullptr;
};

// The library's functions; null when it cannot be opened (not installed). Opened once and kept for the
// rest of the process.
const ArchiveLibrary* OpenArchiveLibrary();

}  // namespace skykit::pc
