#include "pc/private/archive_library.h"

#include "pc/shared_library.h"

namespace skykit::pc {
namespace {

// The shared object by its SONAME (the build passes in that of the library it found).
constexpr const char* kArchiveSoname = SKYKIT_ARCHIVE_SONAME;

bool FindAll(const SharedLibrary& so, ArchiveLibrary& lib) {
  return so.Find("archive_read_new", lib.read_new) &&
         so.Find("archive_read_support_format_zip", lib.read_support_format_zip) &&
         so.Find("archive_read_open_memory", lib.read_open_memory) &&
         so.Find("archive_read_next_header", lib.read_next_header) && so.Find("archive_read_data", lib.read_data) &&
         so.Find("archive_read_data_skip", lib.read_data_skip) && so.Find("archive_read_free", lib.read_free) &&
         so.Find("archive_entry_pathname", lib.entry_pathname) &&
         so.Find("archive_entry_filetype", lib.entry_filetype) &&
         so.Find("archive_entry_hardlink", lib.entry_hardlink) && so.Find("archive_entry_size", lib.entry_size) &&
         so.Find("archive_entry_size_is_set", lib.entry_size_is_set);
}

}  // namespace

const ArchiveLibrary* OpenArchiveLibrary() { return pc::OpenOnce(kArchiveSoname, FindAll); }

}  // namespace skykit::pc
