#include "pc/private/beneath_root.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

namespace skykit::pc {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::deque<std::string> Components(std::string_view path) {
  std::deque<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(at, slash - at);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    at = slash + 1;
  }
  return parts;
}

// Fails with `error`, whatever the closing of the folders on the way does to errno.
int Failed(std::vector<UniqueFd>& folders, int error) {
  folders.clear();
  errno = error;
  return -1;
}

}  // namespace

int OpenBeneathByWalk(int root_fd, const std::string& root_path, std::string_view relative, int flags, mode_t mode) {
  std::deque<std::string> todo = Components(relative);
  std::vector<UniqueFd> folders;  // the folders below the root on the way to the current one
  auto current = [&] { return folders.empty() ? root_fd : folders.back().get(); };
  int links = 0;
  while (!todo.empty()) {
    const std::string name = std::move(todo.front());
    todo.pop_front();
    if (name == "..") {
      if (folders.empty()) return Failed(folders, EXDEV);
      folders.pop_back();
      continue;
    }
    const bool last = todo.empty();
    const int fd = last ? ::openat(current(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode)
                        : ::openat(current(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      if (last) return fd;
      folders.emplace_back(fd);
      continue;
    }
    // A link is refused with ELOOP (or ENOTDIR where a folder was asked for); anything else stands.
    const int refused = errno;
    if (refused != ELOOP && refused != ENOTDIR) return Failed(folders, refused);
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(current(), name.c_str(), target, sizeof target);
    if (n < 0) return Failed(folders, refused);
    if (++links > kMaxLinks) return Failed(folders, ELOOP);
    std::string_view to(target, static_cast<std::size_t>(n));
    if (!to.empty() && to.front() == '/') {
      // An absolute link may name a place below the root by the root's own path.
      if (to.substr(0, root_path.size()) != root_path ||
          (to.size() > root_path.size() && to[root_path.size()] != '/')) {
        return Failed(folders, EXDEV);
      }
      to.remove_prefix(root_path.size());
      folders.clear();
    }
    std::deque<std::string> parts = Components(to);
    todo.insert(todo.begin(), parts.begin(), parts.end());
  }
  // The path ends at a folder already open on the way (or at the root itself).
  const int fd = ::openat(current(), ".", flags | O_CLOEXEC, mode);
  const int error = errno;
  folders.clear();
  errno = error;
  return fd;
}

int OpenBeneath(int root_fd, const std::string& root_path, std::string_view relative, int flags, mode_t mode) {
  static std::atomic<bool> without_openat2{false};
  if (!without_openat2.load(std::memory_order_relaxed)) {
    const std::string path(relative.empty() ? std::string_view(".") : relative);
    open_how how{};
    how.flags = static_cast<__u64>(flags | O_CLOEXEC);
    how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, root_fd, path.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    // EXDEV: a link out of the root, or an absolute one, which may still lead below it.
    if (errno == ENOSYS) {
      without_openat2.store(true, std::memory_order_relaxed);
    } else if (errno != EXDEV) {
      return -1;
    }
  }
  return OpenBeneathByWalk(root_fd, root_path, relative, flags, mode);
}

}  // namespace skykit::pc
