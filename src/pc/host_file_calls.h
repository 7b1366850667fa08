#pragma once
// The host calls through which the drives change a file. Every result is checked by the caller; a test
// replaces one of them to stand in for a disk that refuses it (full, failing, yanked out).
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace skykit::pc {

struct HostFileCalls {
  // As pwrite(2), fsync(2), close(2), rename(2) and syncfs(2): -1 with errno set on failure.
  std::function<ssize_t(int fd, const void* data, std::size_t count, off_t offset)> write;
  std::function<int(int fd)> sync;
  std::function<int(int fd)> close;
  std::function<int(const char* from, const char* to)> rename;
  // The whole file system of `fd` (an unpacked pack's thousands of files at once); left empty, syncfs(2).
  std::function<int(int fd)> sync_fs;

  static HostFileCalls System();
};

}  // namespace skykit::pc
