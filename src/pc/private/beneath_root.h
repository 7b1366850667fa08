#pragma once
// Opening host files below a drive's root so that the open itself can never leave it: whatever was
// checked of a path before, a link put in on the way since (or a folder renamed away) cannot take an
// open, a create or a scratch file outside the drive.
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

namespace skykit::pc {

// One host descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  ~UniqueFd() { Reset(); }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// Opens `relative` ("SKY/ADV/5592.LOG", "." for the root) below the folder open as `root_fd`, whose
// host path is `root_path`, with open(2)'s flags and mode. Links are followed while they stay below the
// root; one that leads out of it, like a ".." above it, fails with EXDEV. The kernel's openat2 does
// this where it has it; elsewhere, and for the absolute links into the drive it refuses, each component
// is opened in turn without following links, and a link's target is walked the same way.
int OpenBeneath(int root_fd, const std::string& root_path, std::string_view relative, int flags, mode_t mode = 0);
// The walk OpenBeneath falls back on, one component at a time.
int OpenBeneathByWalk(int root_fd, const std::string& root_path, std::string_view relative, int flags, mode_t mode = 0);

}  // namespace skykit::pc
