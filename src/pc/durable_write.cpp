// The drives' one write path. Every host write, sync, close and rename goes through HostFileCalls and
// is checked; a created file is written to a new scratch file beside its name, synced, renamed over it
// and its folder synced, so that a refusal or a kill at any point leaves the old file or the new one
// whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "pc/drives.h"
#include "pc/private/beneath_root.h"
#include "pc/private/dos_errno.h"
#include "pc/private/dos_paths.h"
#include "pc/private/dos_stamp.h"
#include "pc/private/durable_write.h"
#include "pc/private/host_access.h"
#include "pc/private/open_file.h"
#include "pc/scratch_file.h"

namespace skykit::pc {
namespace fs = std::filesystem;

HostFileCalls HostFileCalls::System() {
  return {.write = [](int fd, const void* data, std::size_t count,
                      off_t offset) { return ::pwrite(fd, data, count, offset); },
          .sync = [](int fd) { return ::fsync(fd); },
          .close = [](int fd) { return ::close(fd); },
          .rename = [](const char* from, const char* to) { return std::rename(from, to); },
          .sync_fs = [](int fd) { return ::syncfs(fd); }};
}

std::size_t WriteAll(const HostFileCalls& calls, int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::string Drives::EntryPath(int folder_fd, const fs::path& entry) const {
  std::string through = pc::EntryPath(folder_fd, entry.filename().string());
  return through.empty() ? entry.string() : through;
}

void Drives::SweepOnce(int folder_fd) {
  struct stat st {};
  if (::fstat(folder_fd, &st) != 0) return;
  if (!swept_.emplace(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)).second) return;
  SweepScratchFiles(folder_fd);
}

DosError Drives::CanCreate(std::string_view path) const {
  auto parsed = ParseBelowRoot(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, true);
  if (!host) return AsPathError(host.error());
  return CanCreateAt(parsed->drive, *host);
}

DosError Drives::CanCreateAt(char drive, const fs::path& host) const {
  std::error_code ec;
  if (fs::is_symlink(host, ec) && !InsideDrive(host, drive)) return DosError::kAccessDenied;
  const auto type = fs::status(host, ec).type();
  // Only a plain file is replaced: a folder, a pipe or a device keeps its name.
  if (type != fs::file_type::not_found && type != fs::file_type::regular) return DosError::kAccessDenied;
  if (type == fs::file_type::regular && HostAccess(host, FileAccess::kWrite) != DosError::kNone) {
    return DosError::kAccessDenied;
  }
  if (!FolderWritable(host)) return DosError::kAccessDenied;
  return DosError::kNone;
}

DosResult<int> Drives::Create(std::string_view path, std::uint8_t attributes) {
  auto parsed = ParseBelowRoot(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, true);
  if (!host) return AsPathError(host.error());
  if (auto err = CanCreateAt(parsed->drive, *host); err != DosError::kNone) return err;
  ForgetHostState();
  if (open_count_ >= kMaxOpenFiles) return DosError::kTooManyOpenFiles;
  UniqueFd folder(OpenFolderOf(parsed->drive, *host));
  if (!folder.ok()) return DosErrorOf(errno, HostStep::kCreate);
  SweepOnce(folder.get());
  const std::string name = host->filename().string();
  struct stat old {};
  const bool replacing = ::fstatat(folder.get(), name.c_str(), &old, 0) == 0;
  mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
  if (attributes & file_attr::kReadOnly) mode &= ~mode_t{0222};
  ScratchFile scratch = CreateScratchFile(folder.get(), name, 0600);
  if (scratch.fd < 0) return DosErrorOf(errno, HostStep::kCreate);
  // The permissions are the replaced file's (or a new file's under the umask), set once it is ours.
  if (!replacing) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(scratch.fd, mode | S_IRUSR);
  auto of = NewOpenFile();
  of->fd = scratch.fd;
  of->access = FileAccess::kReadWrite;
  of->host = host->string();
  of->folder_fd = folder.Release();
  of->name = name;
  of->scratch = std::move(scratch.name);
  of->written = true;
  of->replaces = replacing;
  return NewHandle(std::move(of));
}

DosResult<std::size_t> Drives::Write(int handle, std::string_view bytes) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->access == FileAccess::kRead) return DosError::kAccessDenied;
  of->written = true;
  const std::size_t done = WriteAll(calls_, of->fd, bytes, static_cast<off_t>(of->position));
  of->position += static_cast<std::uint32_t>(done);
  // A full disk is a short write; DOS calls it a write fault, and the file may not take its name.
  if (done < bytes.size()) {
    of->refused = true;
    return DosError::kWriteFault;
  }
  return done;
}

// The file's last steps: the stamp, the sync, the close and, for a created file, the rename over the
// old name and the sync of the folder that makes the rename last. Any refusal is a write fault, and a
// created file's scratch is then removed, leaving the old file.
DosError Drives::Commit(OpenFile& of) {
  bool ok = !of.refused;
  // A new file while syncs are put together: named now, synced with the others at their end.
  const bool later = syncing_together_ && of.written && !of.scratch.empty() && !of.replaces;
  if (of.written || of.stamp) {
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (of.stamp) {
      times[1] = TimespecOf(*of.stamp);
    } else if (now_) {
      times[1] = TimespecOf(ToDosStamp(Now()));
    }
    if (times[1].tv_nsec != UTIME_OMIT) ::futimens(of.fd, times);
  }
  if (ok && of.written && !later) ok = calls_.sync(of.fd) == 0;
  if (!later) {
    int fd = std::exchange(of.fd, -1);
    bool closed = calls_.close(fd) == 0;
    if (of.written) ok = ok && closed;
  }
  if (of.scratch.empty()) return ok ? DosError::kNone : DosError::kWriteFault;
  if (ok) {
    const std::string scratch = EntryPath(of.folder_fd, fs::path(of.host).parent_path() / of.scratch);
    ok = calls_.rename(scratch.c_str(), EntryPath(of.folder_fd, of.host).c_str()) == 0;
  }
  if (!ok) return DosError::kWriteFault;  // ~OpenFile removes the scratch and closes what it holds
  of.scratch.clear();
  if (later) {
    unsynced_.push_back({.fd = std::exchange(of.fd, -1),
                         .folder_fd = std::exchange(of.folder_fd, -1),
                         .name = fs::path(of.host).filename().string()});
    if (unsynced_.size() >= kMaxUnsynced) SyncUnsynced();
    return DosError::kNone;
  }
  return calls_.sync(of.folder_fd) == 0 ? DosError::kNone : DosError::kWriteFault;
}

void Drives::BeginSyncTogether() { syncing_together_ = true; }

std::vector<std::string> Drives::EndSyncTogether() {
  SyncUnsynced();
  syncing_together_ = false;
  return std::exchange(unsynced_refused_, {});
}

// The file systems first, each once: that writes everything back together, and leaves the syncs of the
// files and folders that follow (which decide) little to do. A folder's refused sync counts against
// every file named in it; the refused sync of a file system against what only it made durable.
void Drives::SyncUnsynced() {
  std::map<std::uint64_t, bool> file_systems;                       // -> synced
  std::map<std::pair<std::uint64_t, std::uint64_t>, bool> folders;  // -> synced
  for (const UnsyncedFile& u : unsynced_) {
    struct stat st {};
    if (::fstat(u.folder_fd, &st) != 0) continue;
    auto [fs_synced, first] = file_systems.try_emplace(static_cast<std::uint64_t>(st.st_dev), false);
    if (first) fs_synced->second = (calls_.sync_fs ? calls_.sync_fs(u.folder_fd) : ::syncfs(u.folder_fd)) == 0;
  }
  for (UnsyncedFile& u : unsynced_) {
    if (u.fd < 0) {
      struct stat st {};
      const bool synced = ::fstat(u.folder_fd, &st) == 0 && file_systems[static_cast<std::uint64_t>(st.st_dev)];
      ::close(u.folder_fd);
      if (!synced) unsynced_refused_.push_back(std::move(u.name));
      continue;
    }
    bool ok = calls_.sync(u.fd) == 0;
    ok = calls_.close(u.fd) == 0 && ok;
    struct stat st {};
    const bool known = ::fstat(u.folder_fd, &st) == 0;
    const std::pair<std::uint64_t, std::uint64_t> folder{static_cast<std::uint64_t>(st.st_dev),
                                                         static_cast<std::uint64_t>(st.st_ino)};
    auto [synced, first] = folders.try_emplace(folder, false);
    if (first) synced->second = known && calls_.sync(u.folder_fd) == 0;
    ::close(u.folder_fd);
    if (!ok || !synced->second) unsynced_refused_.push_back(std::move(u.name));
  }
  unsynced_.clear();
}

DosError Drives::WriteFile(std::string_view path, std::string_view bytes) {
  auto h = Create(path);
  if (!h) return h.error();
  auto w = Write(*h, bytes);
  DosError closed = Close(*h);
  return w ? closed : w.error();
}

DosResult<Drives::WriteWay> Drives::WriteFileOrInPlace(std::string_view path, std::string_view bytes) {
  const DosError beside = WriteFile(path, bytes);
  if (beside == DosError::kNone) return WriteWay::kBeside;
  if (beside != DosError::kAccessDenied) return beside;
  auto host = HostPath(path);
  if (!host || FolderWritable(*host)) return beside;
  if (auto err = WriteInPlace(path, bytes); err != DosError::kNone) return err;
  return WriteWay::kInPlace;
}

// The old bytes are read first and kept: a refused write or sync puts them back, so a refusal leaves
// the file as it was (only a kill in the middle can leave it part old, part new).
DosError Drives::WriteInPlace(std::string_view path, std::string_view bytes) {
  ForgetHostState();
  auto parsed = ParseBelowRoot(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, false);
  if (!host) return host.error();
  auto opened = OpenRegular(parsed->drive, *host, FileAccess::kReadWrite);
  if (!opened) return opened.error();
  const int fd = *opened;
  struct stat st {};
  std::string old;
  bool ok = ::fstat(fd, &st) == 0;
  if (ok) {
    old.resize(static_cast<std::size_t>(st.st_size));
    ok = ::pread(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size());
  }
  if (!ok) {
    calls_.close(fd);
    return DosError::kReadFault;
  }
  auto put = [&](std::string_view what) {
    return WriteAll(calls_, fd, what, 0) == what.size() && ::ftruncate(fd, static_cast<off_t>(what.size())) == 0 &&
           calls_.sync(fd) == 0;
  };
  ok = put(bytes);
  if (!ok) put(old);
  if (calls_.close(fd) != 0) ok = false;
  return ok ? DosError::kNone : DosError::kWriteFault;
}

DosError Drives::SyncFileSystem(std::string_view dos_dir, std::string_view named) {
  auto parsed = Parse(dos_dir);
  if (!parsed) return AsPathError(parsed.error());
  auto host = Locate(*parsed, false);
  if (!host) return AsPathError(host.error());
  UniqueFd folder(OpenHost(parsed->drive, *host, O_RDONLY | O_DIRECTORY));
  if (!folder.ok()) return DosErrorOf(errno, HostStep::kOpen);
  if (syncing_together_) {
    unsynced_.push_back({.fd = -1, .folder_fd = folder.Release(), .name = std::string(named)});
    if (unsynced_.size() >= kMaxUnsynced) SyncUnsynced();
    return DosError::kNone;
  }
  const int synced = calls_.sync_fs ? calls_.sync_fs(folder.get()) : ::syncfs(folder.get());
  return synced == 0 ? DosError::kNone : DosError::kWriteFault;
}

}  // namespace skykit::pc
