#pragma once
// Reading a file of outside input whose kind fixes how large it can be (a settings file of a few
// lines, a question file of a few megabytes). At most limit + 1 bytes are ever read, whatever the host
// says of the file's size, so a damaged or hostile file of any size costs at most its limit in memory;
// a longer one is refused whole rather than cut, since a cut file would pass for a good one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "pc/dos_error.h"
#include "pc/drives.h"

namespace skykit::pc {

// A file of a drive no longer than `limit` bytes. Longer is kInsufficientMemory, as the DOS program
// that reads the file could not have held it; other errors are the drive's.
DosResult<std::string> ReadDriveFileAtMost(Drives& drives, std::string_view path, std::size_t limit);

// A file of the host named by the user (an import, the configuration, a captured print stream).
struct HostFileRead {
  enum class Status { kRead, kMissing, kCannotOpen, kNotAFile, kTooLarge, kCannotRead };
  Status status = Status::kCannotOpen;
  std::string bytes;  // kRead only
  bool ok() const { return status == Status::kRead; }
};
// Opened without waiting (a named pipe or a device at the name is refused, never read), then read up
// to limit + 1 bytes.
HostFileRead ReadHostFileAtMost(const std::filesystem::path& path, std::size_t limit);
// What went wrong, for a message that names the file before it: "is not a regular file",
// "is larger than 4194304 bytes", ...
std::string Describe(HostFileRead::Status status, std::size_t limit);

}  // namespace skykit::pc
