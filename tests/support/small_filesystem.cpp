#include "support/small_filesystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace skykit::testing {

SmallFilesystem::SmallFilesystem(std::filesystem::path folder, std::uint64_t bytes) : folder_(std::move(folder)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("skykit-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
    mounted_ = true;
  } else {
    why_not_ = std::string("a small filesystem could not be mounted (") + std::strerror(errno) +
               "); this test needs the superuser, as in CI";
  }
}

SmallFilesystem::~SmallFilesystem() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallFilesystem::Fill(const std::string& name) const {
  int fd = ::open((folder_ / name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  static const char block[4096] = {};
  for (std::size_t size = sizeof block; size > 0; size /= 2) {
    while (::write(fd, block, size) == static_cast<ssize_t>(size)) {}
  }
  ::close(fd);
}

}  // namespace skykit::testing
