// The names of watched host folders that are not in upper case, kept current from the host's notices.
#include "pc/private/case_names.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "pc/ascii.h"

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kNoticesWanted =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool HasLowerCase(std::string_view name) {
  for (char c : name) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

// File systems whose notices tell of every change to a folder, whichever process makes it. A network
// file system's do not tell of another machine's.
bool NoticesMissNothing(long type) {
  switch (static_cast<unsigned long>(type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0xF2F52010:  // f2fs
    case 0x794C7630:  // overlayfs
      return true;
    default: return false;
  }
}

}  // namespace

CaseNames& CaseNames::Process() {
  // Never destroyed: the watcher lasts as long as the process.
  static CaseNames* const process = new CaseNames;
  return *process;
}

CaseNames::Lookup CaseNames::Find(const fs::path& dir, const std::string& upper_name) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!Watching()) return {};
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const FolderId id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  ReadNotices();
  auto known = folders_.find(id);
  Folder* folder = known != folders_.end() ? &known->second : Watch(dir, id);
  if (!folder) return {};
  auto spellings = folder->names.find(upper_name);
  if (spellings == folder->names.end()) return {.answer = Answer::kNone};
  return {.answer = Answer::kFound, .host_name = *spellings->second.begin()};
}

bool CaseNames::Watching() {
  if (unavailable_) return false;
  if (!notices_.ok()) {
    notices_.Reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    unavailable_ = !notices_.ok();
  }
  return !unavailable_;
}

// The watch comes first and the listing after it: a change made while the folder is listed is then
// in the notices, applied over the listing at the next look-up.
CaseNames::Folder* CaseNames::Watch(const fs::path& dir, const FolderId& id) {
  if (unwatched_.contains(id)) return nullptr;
  if (folders_.size() >= kMaxFolders) Forget();
  if (!Watching()) return nullptr;
  struct statfs fs_info {};
  if (::statfs(dir.c_str(), &fs_info) != 0 || !NoticesMissNothing(fs_info.f_type)) {
    unwatched_.insert(id);
    return nullptr;
  }
  const int watch = ::inotify_add_watch(notices_.get(), dir.c_str(), kNoticesWanted);
  if (watch < 0) return nullptr;
  auto unwatch = [&] {
    ::inotify_rm_watch(notices_.get(), watch);
    return nullptr;
  };
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return unwatch();
  struct stat st {};
  // The path may have been given to another folder since it was looked up: that one is not `id`.
  if (::fstat(::dirfd(listing), &st) != 0 ||
      FolderId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} != id) {
    ::closedir(listing);
    return unwatch();
  }
  Folder folder{.watch = watch, .names = {}};
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (HasLowerCase(entry->d_name)) folder.names[text::Upper(entry->d_name)].insert(entry->d_name);
  }
  const bool listed = errno == 0;
  ::closedir(listing);
  if (!listed) return unwatch();
  by_watch_[watch] = id;
  return &(folders_[id] = std::move(folder));
}

void CaseNames::ReadNotices() {
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(notices_.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return;
    if (got <= 0) {
      Forget();
      return;
    }
    for (ssize_t at = 0; at < got;) {
      inotify_event notice{};
      std::memcpy(&notice, buffer + at, sizeof notice);
      const char* name = buffer + at + sizeof(inotify_event);
      at += static_cast<ssize_t>(sizeof(inotify_event) + notice.len);
      if (notice.mask & IN_Q_OVERFLOW) {
        Forget();
        return;
      }
      auto watched = by_watch_.find(notice.wd);
      if (watched == by_watch_.end()) continue;
      if (notice.mask & (IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        folders_.erase(watched->second);
        by_watch_.erase(watched);
        continue;
      }
      if (notice.len == 0 || !HasLowerCase(name)) continue;
      auto& names = folders_[watched->second].names;
      const std::string upper = text::Upper(name);
      if (notice.mask & (IN_CREATE | IN_MOVED_TO)) names[upper].insert(name);
      if (notice.mask & (IN_DELETE | IN_MOVED_FROM)) {
        auto spellings = names.find(upper);
        if (spellings != names.end() && spellings->second.erase(name) && spellings->second.empty()) {
          names.erase(spellings);
        }
      }
    }
  }
}

void CaseNames::Forget() {
  for (const auto& [watch, id] : by_watch_) ::inotify_rm_watch(notices_.get(), watch);
  folders_.clear();
  by_watch_.clear();
  unwatched_.clear();
}

}  // namespace skykit::pc
