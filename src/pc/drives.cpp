// The drives themselves: the letters and their host folders, the handle table, and the DOS calls on
// whole entries (delete, rename, directories, attributes, free space). Paths and names are resolved in
// dos_paths.cpp, reading and what is kept of it is read_cache.cpp, every write is durable_write.cpp,
// and errno becomes a DOS error in dos_errno.cpp.
#include "pc/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <memory>

#include "pc/private/beneath_root.h"
#include "pc/private/dos_errno.h"
#include "pc/private/dos_paths.h"
#include "pc/private/dos_stamp.h"
#include "pc/private/host_access.h"
#include "pc/private/open_file.h"
#include "pc/scratch_file.h"

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kDosFreeLimit = 2147155968ull;  // 65535 clusters of 32 KB, less one

}  // namespace

DosError HostAccess(const fs::path& host, FileAccess access) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return DosErrorOf(errno, HostStep::kOpen);
  if (!(st.st_mode & S_IRUSR) && access != FileAccess::kWrite) return DosError::kAccessDenied;
  if (!(st.st_mode & S_IWUSR) && access != FileAccess::kRead) return DosError::kAccessDenied;
  return DosError::kNone;
}

bool FolderWritable(const fs::path& entry) {
  struct stat st {};
  return ::stat(entry.parent_path().c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}

int Drives::OpenHost(char drive, const fs::path& host, int flags, mode_t mode) const {
  const fs::path& root = *folders_[DriveIndex(drive)];
  // The root itself may be a link (it was resolved when the drive was mapped); below it, nothing leaves.
  UniqueFd root_fd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root_fd.ok()) return -1;
  const fs::path relative = host.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") {
    errno = ENOENT;
    return -1;
  }
  const int fd = OpenBeneath(root_fd.get(), root.string(), relative.string(), flags, mode);
  if (fd < 0 && errno == EXDEV) errno = ENOENT;
  return fd;
}

int Drives::OpenFolderOf(char drive, const fs::path& entry) const {
  return OpenHost(drive, entry.parent_path(), O_RDONLY | O_DIRECTORY);
}

DosResult<int> Drives::OpenRegular(char drive, const fs::path& host, FileAccess access) const {
  // Without O_NONBLOCK a pipe's open waits for a writer; nothing but a plain file is kept open anyway.
  const int flags = (access == FileAccess::kRead ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY;
  UniqueFd fd(OpenHost(drive, host, flags));
  if (!fd.ok()) return errno == EISDIR ? DosError::kAccessDenied : DosErrorOf(errno, HostStep::kOpen);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return DosError::kAccessDenied;
  if (!(st.st_mode & S_IRUSR) && access != FileAccess::kWrite) return DosError::kAccessDenied;
  if (!(st.st_mode & S_IWUSR) && access != FileAccess::kRead) return DosError::kAccessDenied;
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return DosError::kAccessDenied;
  return fd.Release();
}

Drives::Drives() = default;
Drives::~Drives() {
  for (auto& of : open_) of.reset();
  EndSyncTogether();
  ForgetHostState();
}

void Drives::Map(char drive, const fs::path& folder) {
  if (!ValidDriveLetter(drive)) return;
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(folder, ec);
  folders_[DriveIndex(drive)] = ec ? folder : canon;
  cwd_[DriveIndex(drive)].clear();
  ForgetHostState();
}

void Drives::Unmap(char drive) {
  if (ValidDriveLetter(drive)) folders_[DriveIndex(drive)].reset();
  ForgetHostState();
}

bool Drives::Mapped(char drive) const { return ValidDriveLetter(drive) && folders_[DriveIndex(drive)].has_value(); }

std::optional<fs::path> Drives::Folder(char drive) const {
  if (!Mapped(drive)) return std::nullopt;
  return folders_[DriveIndex(drive)];
}

DateTime Drives::Now() const { return now_ ? now_() : DateTime{}; }

Drives::OpenFile* Drives::Handle(int handle) {
  if (handle < kFirstHandle || handle >= static_cast<int>(open_.size())) return nullptr;
  return open_[static_cast<std::size_t>(handle)].get();
}

// Handles and their state are reused: a search opens and closes two files per airport.
std::unique_ptr<Drives::OpenFile> Drives::NewOpenFile() {
  if (spare_.empty()) return std::make_unique<OpenFile>();
  auto of = std::move(spare_.back());
  spare_.pop_back();
  return of;
}

void Drives::Recycle(std::unique_ptr<OpenFile> of) {
  if (of->fd >= 0 || of->folder_fd >= 0 || spare_.size() >= 4) return;  // its destructor frees it
  of->Reset();
  spare_.push_back(std::move(of));
}

int Drives::NewHandle(std::unique_ptr<OpenFile> file) {
  for (int handle = kFirstHandle; handle < static_cast<int>(open_.size()); ++handle) {
    auto& slot = open_[static_cast<std::size_t>(handle)];
    if (!slot) {
      slot = std::move(file);
      ++open_count_;
      return handle;
    }
  }
  assert(false && "callers check kMaxOpenFiles");
  return -1;
}

DosResult<int> Drives::Open(std::string_view path, FileAccess access) {
  if (access == FileAccess::kRead && open_count_ < kMaxOpenFiles) {
    if (auto kept = OpenKept(path)) return *kept;
  }
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  if (parsed->parts.empty()) return DosError::kAccessDenied;
  if (open_count_ >= kMaxOpenFiles) return DosError::kTooManyOpenFiles;
  if (access == FileAccess::kRead) return OpenForReading(path, *parsed);
  ForgetHostState();  // what this handle writes must be seen by the next open
  auto host = Locate(*parsed, false);
  if (!host) return host.error();
  auto fd = OpenRegular(parsed->drive, *host, access);
  if (!fd) return fd.error();
  auto of = NewOpenFile();
  of->fd = *fd;
  of->access = access;
  of->host = host->string();
  return NewHandle(std::move(of));
}

DosError Drives::Close(int handle) {
  if (!Handle(handle)) return DosError::kInvalidHandle;
  std::unique_ptr<OpenFile> closing = std::move(open_[static_cast<std::size_t>(handle)]);
  --open_count_;
  OpenFile& of = *closing;
  DosError result = DosError::kNone;
  if (of.host_stamp && !of.written && !of.stamp) {
    KeepIdle(of);
  } else {
    result = Commit(of);
    if (of.written || of.stamp) ForgetHostState();
  }
  Recycle(std::move(closing));
  return result;
}

DosResult<std::uint32_t> Drives::Seek(int handle, std::uint32_t position) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  of->position = position;
  return position;
}

DosResult<std::uint32_t> Drives::Tell(int handle) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  return of->position;
}

DosResult<std::uint32_t> Drives::Size(int handle) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->host_stamp) return static_cast<std::uint32_t>(std::min<std::uint64_t>(of->host_stamp->size, 0xFFFFFFFF));
  struct stat st {};
  if (::fstat(of->fd, &st) != 0) return DosError::kReadFault;
  return static_cast<std::uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
}

DosResult<DosStamp> Drives::GetStamp(int handle) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->stamp) return *of->stamp;
  const fs::path file =
      of->scratch.empty() ? of->host : EntryPath(of->folder_fd, fs::path(of->host).parent_path() / of->scratch);
  std::error_code ec;
  auto t = fs::last_write_time(file, ec);
  if (ec) return DosError::kAccessDenied;
  return StampOf(t);
}

DosError Drives::SetStamp(int handle, DosStamp stamp) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  of->stamp = stamp;
  return DosError::kNone;
}

DosError Drives::Delete(std::string_view path) {
  ForgetHostState();
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, false);
  if (!host) return host.error();
  UniqueFd folder(OpenFolderOf(parsed->drive, *host));
  if (!folder.ok()) return DosErrorOf(errno, HostStep::kRemove);
  const std::string name = host->filename().string();
  struct stat entry {};
  if (::fstatat(folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosErrorOf(errno, HostStep::kRemove);
  }
  if (S_ISDIR(entry.st_mode)) return DosError::kAccessDenied;
  // A link is deleted as the file it stands for would be: not when that file is read-only.
  struct stat target {};
  if (::fstatat(folder.get(), name.c_str(), &target, 0) == 0 && !(target.st_mode & S_IWUSR)) {
    return DosError::kAccessDenied;
  }
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  for (const auto& of : open_) {
    if (of && of->host == host->string()) return DosError::kAccessDenied;  // sharing violation, as DOS with SHARE
  }
  if (::unlinkat(folder.get(), name.c_str(), 0) != 0) return DosErrorOf(errno, HostStep::kRemove);
  return DosError::kNone;
}

DosError Drives::Rename(std::string_view from, std::string_view to) {
  ForgetHostState();
  auto pf = Parse(from);
  auto pt = Parse(to);
  if (!pf) return pf.error();
  if (!pt) return pt.error();
  if (pf->drive != pt->drive) return DosError::kNotSameDevice;
  auto hf = Locate(*pf, false);
  if (!hf) return hf.error();
  auto ht = Locate(*pt, true);
  if (!ht) return ht.error();
  UniqueFd folder_from(OpenFolderOf(pf->drive, *hf));
  UniqueFd folder_to(OpenFolderOf(pt->drive, *ht));
  if (!folder_from.ok() || !folder_to.ok()) return DosErrorOf(errno, HostStep::kRemove);
  struct stat source {};
  struct stat there {};
  if (::fstatat(folder_from.get(), hf->filename().c_str(), &source, AT_SYMLINK_NOFOLLOW) != 0) {
    return DosErrorOf(errno, HostStep::kRemove);
  }
  if (!S_ISDIR(source.st_mode) && !S_ISREG(source.st_mode)) return DosError::kAccessDenied;
  if (S_ISREG(source.st_mode) && !(source.st_mode & S_IWUSR)) return DosError::kAccessDenied;
  if (::fstatat(folder_to.get(), ht->filename().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    return DosError::kAccessDenied;
  }
  if (!FolderWritable(*hf) || !FolderWritable(*ht)) return DosError::kAccessDenied;
  // Through the host calls, as every other rename of the drive: a refusal is seen, and a test can make one.
  if (calls_.rename(EntryPath(folder_from.get(), *hf).c_str(), EntryPath(folder_to.get(), *ht).c_str()) != 0) {
    return DosErrorOf(errno, HostStep::kRemove);
  }
  return DosError::kNone;
}

DosError Drives::MakeDir(std::string_view path) {
  ForgetHostState();
  auto parsed = ParseBelowRoot(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, true);
  if (!host) return AsPathError(host.error());
  std::error_code ec;
  if (fs::exists(fs::symlink_status(*host, ec))) return DosError::kAccessDenied;
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  UniqueFd folder(OpenFolderOf(parsed->drive, *host));
  if (!folder.ok()) return DosErrorOf(errno, HostStep::kMakeDir);
  if (::mkdirat(folder.get(), host->filename().c_str(), 0777) != 0) return DosErrorOf(errno, HostStep::kMakeDir);
  return DosError::kNone;
}

DosError Drives::RemoveDir(std::string_view path) {
  ForgetHostState();
  auto parsed = ParseBelowRoot(path);
  if (!parsed) return parsed.error();
  auto host = Locate(*parsed, false);
  std::error_code ec;
  if (!host || !fs::is_directory(fs::symlink_status(*host, ec))) return DosError::kPathNotFound;
  // DOS refuses to remove the current directory of a drive (or one of its parents).
  const std::string joined = JoinDosPath(parsed->parts);
  const std::string& cwd = cwd_[DriveIndex(parsed->drive)];
  if (cwd == joined || cwd.rfind(joined + "\\", 0) == 0) return DosError::kCurrentDirectory;
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  // A scratch file a killed run left behind is nobody's file: it does not keep the folder.
  for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsScratchName(it->path().filename().string())) fs::remove(it->path(), ec);
  }
  if (!fs::is_empty(*host, ec)) return DosError::kAccessDenied;
  if (!fs::remove(*host, ec) || ec) return DosError::kAccessDenied;
  return DosError::kNone;
}

DosResult<std::uint8_t> Drives::Attributes(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  if (parsed->parts.empty()) return file_attr::kDirectory;
  auto host = Locate(*parsed, false);
  if (!host) return host.error();
  std::error_code ec;
  auto st = fs::status(*host, ec);
  if (ec) return DosError::kFileNotFound;
  std::uint8_t attr = fs::is_directory(st) ? file_attr::kDirectory : file_attr::kArchive;
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) attr |= file_attr::kReadOnly;
  return attr;
}

DosResult<std::uint64_t> Drives::FreeSpace(char drive) const {
  if (drive == 0) drive = current_drive_;
  if (!Mapped(drive)) return DosError::kInvalidDrive;
  if (free_override_[DriveIndex(drive)]) return *free_override_[DriveIndex(drive)];
  struct statvfs sv {};
  if (statvfs(folders_[DriveIndex(drive)]->c_str(), &sv) != 0) return DosError::kDriveNotReady;
  std::uint64_t bytes = static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize;
  return std::min(bytes, kDosFreeLimit);
}

void Drives::SetFreeSpaceOverride(char drive, std::optional<std::uint64_t> bytes) {
  if (ValidDriveLetter(drive)) free_override_[DriveIndex(drive)] = bytes;
}

DosResult<std::string> Drives::ReadFile(std::string_view path) {
  auto h = Open(path, FileAccess::kRead);
  if (!h) return h.error();
  auto size = Size(*h);
  auto data = Read(*h, size.value_or(0));
  Close(*h);
  return data;
}

}  // namespace skykit::pc
