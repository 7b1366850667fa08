// Reading, and what the drives keep of the files they read. Reading is what the searches do thousands
// of times a second: a file opened before by the same absolute DOS path keeps its descriptor and its
// bytes from its last close, used again only while the host's stamp of it (device, inode, change time
// to the nanosecond, size, mode) is unchanged, and those of every folder on its way from the drive's
// root too: a file changed where it stands, renamed over, or a folder on the way swapped for another
// (which leaves the kept descriptor's own stamp as it was) is seen at the next open. A stamp of the
// last moments, within the file system's stamp granularity of now, cannot tell one change from the
// next, so such a file is not kept. Whatever the suite writes forgets all of it (ForgetHostState).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include "pc/ascii.h"
#include "pc/drives.h"
#include "pc/private/dos_errno.h"
#include "pc/private/dos_paths.h"
#include "pc/private/host_access.h"
#include "pc/private/open_file.h"

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

template <class Stamp>
Stamp StampOf(const struct stat& st) {
  return Stamp{.device = static_cast<std::uint64_t>(st.st_dev),
               .inode = static_cast<std::uint64_t>(st.st_ino),
               .change_s = static_cast<std::int64_t>(st.st_ctim.tv_sec),
               .change_ns = static_cast<std::int64_t>(st.st_ctim.tv_nsec),
               .size = static_cast<std::uint64_t>(st.st_size),
               .mode = static_cast<std::uint32_t>(st.st_mode)};
}

template <class Stamp>
std::optional<Stamp> StampOfFd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) return std::nullopt;
  return StampOf<Stamp>(st);
}

// Reads up to `count` bytes at `offset`, again after an interruption; the bytes read (fewer at the end
// of the file), nothing when the host refused.
std::optional<std::size_t> ReadAt(int fd, char* into, std::size_t count, off_t offset) {
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(fd, into + got, count - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

void Drives::ForgetHostState() {
  for (auto& [key, known] : known_) {
    if (known.fd >= 0) ::close(known.fd);
  }
  known_.clear();
  kept_bytes_ = 0;
}

std::shared_ptr<const std::string> Drives::TakeContent(KnownFile& known) {
  if (known.content) kept_bytes_ -= known.content->size();
  return std::move(known.content);
}

std::vector<Drives::FolderStamp> Drives::WayTo(const std::string& host, char drive) const {
  std::vector<FolderStamp> way;
  const fs::path& root = *folders_[DriveIndex(drive)];
  fs::path folder = root;
  auto add = [&way](const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    way.push_back({p.string(), StampOf<HostStamp>(st)});
    return true;
  };
  if (!add(folder)) return {};
  const fs::path below = fs::path(host).parent_path().lexically_relative(root);
  for (const auto& part : below) {
    if (part == ".") continue;
    folder /= part;
    if (!add(folder)) return {};
  }
  return way;
}

bool Drives::Recent(const HostStamp& stamp) const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t age_ns = (static_cast<std::int64_t>(now.tv_sec) - stamp.change_s) * 1'000'000'000 +
                              (static_cast<std::int64_t>(now.tv_nsec) - stamp.change_ns);
  return age_ns < (stamp.change_ns == 0 ? kWholeSecondsAgeNs : kTrustedAgeNs);
}

// A file not kept is looked up afresh here, links checked, as for any open.
DosResult<int> Drives::OpenForReading(std::string_view path, const Parsed& parsed) {
  auto located = Locate(parsed, false);
  if (!located) return located.error();
  // The way is taken before the open: a folder swapped in between then shows at the next open.
  std::vector<FolderStamp> way = WayTo(located->string(), parsed.drive);
  auto opened = OpenRegular(parsed.drive, *located, FileAccess::kRead);
  if (!opened) return opened.error();
  const int fd = *opened;
  std::string host = located->string();
  auto stamp = StampOfFd<HostStamp>(fd);
  auto of = NewOpenFile();
  const bool keyed = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  if (keyed) {
    if (known_.size() >= kMaxKnownFiles && !known_.count(path)) ForgetHostState();
    auto [known, added] = known_.try_emplace(std::string(path));
    if (known->second.fd >= 0) ::close(std::exchange(known->second.fd, -1));
    TakeContent(known->second);
    known->second.host = host;
    known->second.way = std::move(way);
    of->known_key = known->first;
  }
  of->fd = fd;
  of->access = FileAccess::kRead;
  of->host = std::move(host);
  of->host_stamp = stamp;
  return NewHandle(std::move(of));
}

std::optional<int> Drives::OpenKept(std::string_view path) {
  auto known = known_.find(path);
  if (known == known_.end() || known->second.fd < 0) return std::nullopt;
  KnownFile& k = known->second;
  int fd = std::exchange(k.fd, -1);
  auto stamp = StampOfFd<HostStamp>(fd);
  const char drive = path.empty() ? 'C' : text::ToUpper(path[0]);
  if (!stamp || !(*stamp == k.stamp) || !Mapped(drive) || k.way.empty() || WayTo(k.host, drive) != k.way) {
    ::close(fd);
    TakeContent(k);
    return std::nullopt;
  }
  auto of = NewOpenFile();
  of->fd = fd;
  of->access = FileAccess::kRead;
  of->host = k.host;
  of->host_stamp = stamp;
  of->known_key = known->first;
  of->content = TakeContent(k);
  return NewHandle(std::move(of));
}

// A read handle's descriptor (and the bytes read through it) go back to the file's entry for the next
// open; without an entry, or with one already holding a descriptor, it is closed.
void Drives::KeepIdle(OpenFile& of) {
  auto known = of.known_key.empty() ? known_.end() : known_.find(of.known_key);
  if (known == known_.end() || known->second.fd >= 0 || of.host != known->second.host) {
    ::close(std::exchange(of.fd, -1));
    return;
  }
  // A change time of the last moments cannot tell this file from one changed again within the same
  // tick of the host's file clock: such a file is opened afresh next time, not trusted. The same holds
  // of a folder on its way.
  bool recent = Recent(*of.host_stamp) || known->second.way.empty();
  for (const FolderStamp& folder : known->second.way) recent = recent || Recent(folder.stamp);
  if (recent) {
    ::close(std::exchange(of.fd, -1));
    return;
  }
  if (of.content && kept_bytes_ + of.content->size() > kMaxKeptBytes) of.content.reset();
  if (of.content) kept_bytes_ += of.content->size();
  known->second.fd = std::exchange(of.fd, -1);
  known->second.stamp = *of.host_stamp;
  known->second.content = std::move(of.content);
}

// A read handle reads its file whole once (one system call, not one per record); every later read of
// it, through this handle or the next open while the stamp holds, is served from those bytes.
void Drives::LoadContent(OpenFile& of) {
  if (!of.host_stamp || of.content || of.host_stamp->size > kMaxKeptFileBytes) return;
  std::string whole(static_cast<std::size_t>(of.host_stamp->size), '\0');
  if (ReadAt(of.fd, whole.data(), whole.size(), 0) == whole.size()) {
    of.content = std::make_shared<const std::string>(std::move(whole));
  }
}

DosResult<std::string> Drives::Read(int handle, std::size_t count) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->access == FileAccess::kWrite) return DosError::kAccessDenied;
  LoadContent(*of);
  if (of->content) {
    const std::string& c = *of->content;
    std::size_t from = std::min<std::size_t>(of->position, c.size());
    std::size_t n = std::min(count, c.size() - from);
    of->position += static_cast<std::uint32_t>(n);
    return c.substr(from, n);
  }
  std::string buf(count, '\0');
  auto got = ReadAt(of->fd, buf.data(), count, static_cast<off_t>(of->position));
  if (!got) return DosError::kReadFault;
  buf.resize(*got);
  of->position += static_cast<std::uint32_t>(*got);
  return buf;
}

DosResult<std::shared_ptr<const std::string>> Drives::ReadShared(std::string_view path) {
  auto h = Open(path, FileAccess::kRead);
  if (!h) return h.error();
  OpenFile& of = *Handle(*h);
  LoadContent(of);
  std::shared_ptr<const std::string> bytes = of.content;
  if (!bytes) {
    // Too large to keep, or read short: read as any other read, the bytes this caller's alone.
    auto size = Size(*h);
    auto read = size ? Read(*h, *size) : DosResult<std::string>(size.error());
    if (read) bytes = std::make_shared<const std::string>(std::move(*read));
    Close(*h);
    if (!read) return read.error();
    return bytes;
  }
  Close(*h);
  return bytes;
}

}  // namespace skykit::pc
