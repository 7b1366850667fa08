#include "support/host_faults.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <memory>

namespace skykit::testing {
namespace {

std::string NameOf(int fd) {
  char buf[PATH_MAX];
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string{};
}

bool Matches(const std::string& name, const std::string& part) {
  return part.empty() || name.find(part) != std::string::npos;
}

// A call on a descriptor (a sync) that fails with EIO for the files whose name holds `part`.
template <typename Call>
Call RefusingFd(const std::string& part, Call next) {
  return [part, next](int fd) {
    if (!Matches(NameOf(fd), part)) return next(fd);
    errno = EIO;
    return -1;
  };
}

}  // namespace

const char* HostCallName(HostCall call) {
  switch (call) {
    case HostCall::kWrite: return "write";
    case HostCall::kSync: return "sync";
    case HostCall::kClose: return "close";
    case HostCall::kRename: return "rename";
    case HostCall::kSyncFileSystem: return "sync of the file system";
  }
  return "?";
}

pc::HostFileCalls Refusing(HostCall call, std::string name_part, int error) {
  pc::HostFileCalls calls = pc::HostFileCalls::System();
  switch (call) {
    case HostCall::kWrite:
      calls.write = [part = name_part, error, next = calls.write](int fd, const void* data, std::size_t count,
                                                                  off_t offset) -> ssize_t {
        if (!Matches(NameOf(fd), part)) return next(fd, data, count, offset);
        errno = error;
        return -1;
      };
      break;
    case HostCall::kSync: calls.sync = RefusingFd(name_part, calls.sync); break;
    case HostCall::kSyncFileSystem: calls.sync_fs = RefusingFd(name_part, calls.sync_fs); break;
    case HostCall::kClose:
      // The descriptor is closed all the same (as close(2) does when it reports a deferred error).
      calls.close = [part = name_part, next = calls.close](int fd) {
        bool refuse = Matches(NameOf(fd), part);
        int rc = next(fd);
        if (!refuse) return rc;
        errno = EIO;
        return -1;
      };
      break;
    case HostCall::kRename:
      calls.rename = [part = name_part, next = calls.rename](const char* from, const char* to) {
        if (!Matches(from, part) && !Matches(to, part)) return next(from, to);
        errno = EIO;
        return -1;
      };
      break;
  }
  return calls;
}

pc::HostFileCalls KillingAfterCall(int n) {
  auto calls = std::make_shared<int>(0);
  const pc::HostFileCalls sys = pc::HostFileCalls::System();
  auto after = [calls, n](auto result) {
    if (++*calls == n) ::kill(::getpid(), SIGKILL);
    return result;
  };
  return {
      .write = [=](int fd, const void* d, std::size_t c, off_t o) { return after(sys.write(fd, d, c, o)); },
      .sync = [=](int fd) { return after(sys.sync(fd)); },
      .close = [=](int fd) { return after(sys.close(fd)); },
      .rename = [=](const char* a, const char* b) { return after(sys.rename(a, b)); },
  };
}

}  // namespace skykit::testing
