// Scratch files made safely, swept when their maker is gone, and the whole-file replace of host files
// outside the drives.
#include "pc/scratch_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "pc/private/beneath_root.h"
#include "pc/private/durable_write.h"

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

// Serials are the process's, not one drive's: two drives (or a drive and the unpacker) in one process
// never try the same name.
std::atomic<unsigned> next_serial{0};

// Enough tries to pass any number of names planted ahead of this process.
constexpr int kMaxTries = 1000;

constexpr std::string_view kMark = ".~";

bool AllDigits(std::string_view d) { return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos; }

// The process that made a scratch file, from its name; nothing for a name not of our pattern.
std::optional<pid_t> MakerOf(std::string_view name) {
  const auto mark = name.rfind(kMark);
  if (name.size() < 5 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view tail = name.substr(mark + kMark.size());
  const auto dash = tail.find('-');
  if (dash == std::string_view::npos || !AllDigits(tail.substr(dash + 1))) return std::nullopt;
  const std::string_view maker = tail.substr(0, dash);
  const std::string_view pid_text = maker == "unpack" ? tail.substr(dash + 1) : maker;
  if (!AllDigits(pid_text)) return std::nullopt;
  pid_t pid = 0;
  const auto parsed = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
  if (parsed.ec != std::errc{} || pid <= 0) return std::nullopt;
  return pid;
}

bool Running(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

ScratchFile CreateScratchFile(int folder_fd, std::string_view beside, mode_t mode) {
  const std::string stem = "." + std::string(beside) + std::string(kMark) + std::to_string(::getpid()) + "-";
  for (int tries = 0; tries < kMaxTries; ++tries) {
    std::string name = stem + std::to_string(next_serial.fetch_add(1, std::memory_order_relaxed));
    const int fd = ::openat(folder_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return {fd, std::move(name)};
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

bool IsScratchName(std::string_view name) {
  if (!MakerOf(name)) return false;
  const auto mark = name.rfind(kMark);
  const std::string_view beside = name.substr(1, mark - 1);
  return !beside.empty() && beside.find('/') == std::string_view::npos;
}

void SweepScratchFiles(int folder_fd) {
  const int listing_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing_fd < 0) return;
  DIR* dir = ::fdopendir(listing_fd);
  if (!dir) {
    ::close(listing_fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const auto maker = MakerOf(name);
    if (!maker || !IsScratchName(name) || Running(*maker)) continue;
    struct stat st {};
    if (::fstatat(folder_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    ::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

std::string EntryPath(int folder_fd, std::string_view name) {
  // Without /proc the descriptor has no name; the caller's folder path is then the best there is.
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  if (!proc) return {};
  return "/proc/self/fd/" + std::to_string(folder_fd) + "/" + std::string(name);
}

bool ReplaceHostFile(const fs::path& file, std::string_view bytes, mode_t mode, std::string* error,
                     const HostFileCalls& calls) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  const fs::path folder_path = file.has_parent_path() ? file.parent_path() : fs::path(".");
  UniqueFd folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.ok()) return fail("cannot open " + folder_path.string());
  SweepScratchFiles(folder.get());
  const std::string name = file.filename().string();
  ScratchFile scratch = CreateScratchFile(folder.get(), name, 0600);
  if (scratch.fd < 0) return fail("cannot create a file in " + folder_path.string());
  auto path_of = [&](const std::string& entry) {
    std::string through = EntryPath(folder.get(), entry);
    return through.empty() ? (folder_path / entry).string() : through;
  };
  const std::string scratch_path = path_of(scratch.name);
  // The mode given to open(2) passes through the umask; the file's own is set once it is ours.
  bool ok = WriteAll(calls, scratch.fd, bytes, 0) == bytes.size() && ::fchmod(scratch.fd, mode) == 0 &&
            calls.sync(scratch.fd) == 0;
  int saved = errno;
  if (calls.close(scratch.fd) != 0 && ok) {
    saved = errno;
    ok = false;
  }
  if (ok && calls.rename(scratch_path.c_str(), path_of(name).c_str()) != 0) {
    saved = errno;
    ok = false;
  }
  if (!ok) {
    ::unlinkat(folder.get(), scratch.name.c_str(), 0);
    errno = saved;
    return fail("cannot write " + file.string());
  }
  if (calls.sync(folder.get()) != 0) return fail("cannot sync the folder of " + file.string());
  return true;
}

OutputTarget OutputTargetOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {.special = false, .file = path};
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return {.special = true, .file = path};
  std::error_code ec;
  const fs::path target = fs::canonical(path, ec);
  return {.special = false, .file = ec ? path : target};
}

bool WriteOutputFile(const fs::path& path, std::string_view bytes, std::string* error) {
  const OutputTarget target = OutputTargetOf(path);
  if (!target.special) {
    if (ReplaceHostFile(target.file, bytes, 0644, nullptr)) return true;
    if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  // A pipe or a terminal takes plain writes, in order, however many it takes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  bool ok = fd >= 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  int saved = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    saved = errno;
    ok = false;
  }
  if (ok) return true;
  if (error) *error = "cannot write " + path.string() + ": " + std::strerror(saved);
  return false;
}

}  // namespace skykit::pc
