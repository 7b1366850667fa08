#include "pc/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace skykit::pc {

DosResult<std::string> ReadDriveFileAtMost(Drives& drives, std::string_view path, std::size_t limit) {
  auto handle = drives.Open(path, FileAccess::kRead);
  if (!handle) return handle.error();
  // The size the host reports refuses most files before a byte is read; the read itself stops one byte
  // past the limit in case the file has grown since.
  auto size = drives.Size(*handle);
  if (size && *size > limit) {
    drives.Close(*handle);
    return DosError::kInsufficientMemory;
  }
  auto bytes = drives.Read(*handle, limit + 1);
  drives.Close(*handle);
  if (!bytes) return bytes.error();
  if (bytes->size() > limit) return DosError::kInsufficientMemory;
  return bytes;
}

HostFileRead ReadHostFileAtMost(const std::filesystem::path& path, std::size_t limit) {
  using Status = HostFileRead::Status;
  HostFileRead out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.status = errno == ENOENT ? Status::kMissing : Status::kCannotOpen;
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    out.status = Status::kNotAFile;
    return out;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    out.status = Status::kTooLarge;
    return out;
  }
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > limit) break;
      bytes.resize(std::min(limit + 1, bytes.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      out.status = Status::kCannotRead;
      return out;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > limit) {
    out.status = Status::kTooLarge;
    return out;
  }
  bytes.resize(got);
  out.status = Status::kRead;
  out.bytes = std::move(bytes);
  return out;
}

std::string Describe(HostFileRead::Status status, std::size_t limit) {
  using Status = HostFileRead::Status;
  switch (status) {
    case Status::kRead: return "was read";
    case Status::kMissing: return "does not exist";
    case Status::kCannotOpen: return "cannot be opened";
    case Status::kNotAFile: return "is not a regular file";
    case Status::kTooLarge: return "is larger than " + std::to_string(limit) + " bytes";
    case Status::kCannotRead: return "cannot be read";
  }
  return "cannot be read";
}

}  // namespace skykit::pc
