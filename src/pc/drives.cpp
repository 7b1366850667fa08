#include "pc/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace skykit::pc {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBadNameChars = "\"*+,/:;<=>?[\\]|";
constexpr std::uint64_t kDosFreeLimit = 2147155968ull;  // 65535 clusters of 32 KB, less one

std::string Upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int Index(char drive) { return std::toupper(static_cast<unsigned char>(drive)) - 'A'; }

bool ValidLetter(char drive) {
  int i = Index(drive);
  return i >= 0 && i < 26;
}

// DOS keeps the first eight characters of a longer base name and the first three of an extension.
std::optional<std::string> NormaliseComponent(std::string_view comp) {
  if (comp == "." || comp == "..") return std::string(comp);
  std::string up = Upper(comp);
  auto dot = up.find('.');
  std::string base = up.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : up.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string::npos) return std::nullopt;
  for (char c : up) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || (c != '.' && kBadNameChars.find(c) != std::string_view::npos)) return std::nullopt;
  }
  if (base.size() > 8) base.resize(8);
  if (ext.size() > 3) ext.resize(3);
  return ext.empty() ? base : base + "." + ext;
}

// The 11-character blank-padded form of an 8.3 name or pattern; '*' fills its field with '?'.
std::string Fcb(std::string_view name) {
  std::string out(11, ' ');
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  auto fill = [&out](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        for (std::size_t k = i; k < width; ++k) out[at + k] = '?';
        return;
      }
      out[at + i] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[i])));
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

std::time_t ToTimeT(fs::file_time_type t) {
  auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

DosStamp StampOf(fs::file_time_type t) {
  std::time_t tt = ToTimeT(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  DateTime dt;
  dt.date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
  dt.hour = tm.tm_hour;
  dt.minute = tm.tm_min;
  dt.second = tm.tm_sec;
  return ToDosStamp(dt);
}

fs::file_time_type FileTimeOf(DosStamp s) {
  std::tm tm{};
  tm.tm_year = (s.date >> 9) + 80;
  tm.tm_mon = ((s.date >> 5) & 15) - 1;
  tm.tm_mday = s.date & 31;
  tm.tm_hour = s.time >> 11;
  tm.tm_min = (s.time >> 5) & 63;
  tm.tm_sec = (s.time & 31) * 2;
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  auto sys = std::chrono::system_clock::from_time_t(tt);
  return std::chrono::file_clock::from_sys(sys);
}

// The host's own permission bits decide, not the process's privileges: a file its owner may not write
// is read-only, even to the superuser.
DosError HostAccess(const fs::path& host, FileAccess access) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return errno == ENOENT ? DosError::kFileNotFound : DosError::kAccessDenied;
  if (!(st.st_mode & S_IRUSR) && access != FileAccess::kWrite) return DosError::kAccessDenied;
  if (!(st.st_mode & S_IWUSR) && access != FileAccess::kRead) return DosError::kAccessDenied;
  return DosError::kNone;
}

// The name Create gives the file it writes beside NAME.EXT: ".NAME.EXT.~PID-SERIAL".
std::string ScratchNameFor(const fs::path& host, unsigned serial) {
  return "." + host.filename().string() + ".~" + std::to_string(::getpid()) + "-" + std::to_string(serial);
}

// Create's scratch names and the pack unpacker's (".NAME.EXT.~unpack-PID").
bool IsScratchName(std::string_view name) {
  auto mark = name.rfind(".~");
  if (name.size() < 5 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  std::string_view tail = name.substr(mark + 2);
  auto dash = tail.find('-');
  auto digits = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string_view::npos || !digits(tail.substr(dash + 1))) return false;
  const std::string_view maker = tail.substr(0, dash);
  return (digits(maker) || maker == "unpack") && IsDosName(name.substr(1, mark - 1));
}

// A folder its owner may not write takes no new, renamed or removed entries, whoever asks.
bool FolderWritable(const fs::path& entry) {
  struct stat st {};
  return ::stat(entry.parent_path().c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}

timespec TimespecOf(DosStamp s) {
  auto t = std::chrono::file_clock::to_sys(FileTimeOf(s));
  return {std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(t)),
          0};
}

DosError FromErrno(const std::error_code& ec, DosError fallback) {
  if (ec == std::errc::no_such_file_or_directory) return fallback;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system || ec == std::errc::directory_not_empty ||
      ec == std::errc::is_a_directory || ec == std::errc::file_exists)
    return DosError::kAccessDenied;
  if (ec == std::errc::too_many_files_open) return DosError::kTooManyOpenFiles;
  return DosError::kAccessDenied;
}

}  // namespace

DosStamp ToDosStamp(const DateTime& dt) {
  int year = std::clamp(dt.date.year, 1980, 2107);
  return {static_cast<std::uint16_t>((year - 1980) << 9 | dt.date.month << 5 | dt.date.day),
          static_cast<std::uint16_t>(dt.hour << 11 | dt.minute << 5 | dt.second / 2)};
}

fs::file_time_type HostFileTime(DosStamp stamp) { return FileTimeOf(stamp); }

bool IsDosName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  auto dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string_view::npos) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || (c != '.' && kBadNameChars.find(c) != std::string_view::npos)) return false;
  }
  return true;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string p = Fcb(pattern);
  std::string n = Fcb(name);
  for (int i = 0; i < 11; ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

HostFileCalls HostFileCalls::System() {
  return {.write = [](int fd, const void* data, std::size_t count, off_t offset) {
            return ::pwrite(fd, data, count, offset);
          },
          .sync = [](int fd) { return ::fsync(fd); },
          .close = [](int fd) { return ::close(fd); },
          .rename = [](const char* from, const char* to) { return std::rename(from, to); }};
}

// One DOS handle over one host file descriptor. A created file is written to `scratch` beside `host`
// and renamed over it at close; until then `host` is untouched.
struct Drives::OpenFile {
  int fd = -1;
  FileAccess access = FileAccess::kRead;
  std::string host;
  fs::path scratch;
  std::uint32_t position = 0;
  bool written = false;
  bool refused = false;  // a write was refused: a scratch file must not take the name
  std::optional<DosStamp> stamp;
  std::optional<HostStamp> host_stamp;  // read-only handles: what the host said at the open
  std::string known_key;                 // the absolute DOS path it was opened by, if any
  std::shared_ptr<const std::string> content;  // the whole file as read once, for later reads
  // Back to a fresh handle's state for reuse, keeping the strings' storage.
  void Reset() {
    access = FileAccess::kRead;
    host.clear();
    position = 0;
    written = refused = false;
    stamp.reset();
    host_stamp.reset();
    known_key.clear();
    content.reset();
  }
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    if (!scratch.empty()) fs::remove(scratch, ec);
  }
};

Drives::Drives() = default;
Drives::~Drives() {
  for (auto& of : open_) of.reset();
  ForgetHostState();
}

void Drives::Map(char drive, const fs::path& folder) {
  if (!ValidLetter(drive)) return;
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(folder, ec);
  folders_[Index(drive)] = ec ? folder : canon;
  cwd_[Index(drive)].clear();
  ForgetHostState();
}

void Drives::Unmap(char drive) {
  if (ValidLetter(drive)) folders_[Index(drive)].reset();
  ForgetHostState();
}

bool Drives::Mapped(char drive) const { return ValidLetter(drive) && folders_[Index(drive)].has_value(); }

std::optional<fs::path> Drives::Folder(char drive) const {
  if (!Mapped(drive)) return std::nullopt;
  return folders_[Index(drive)];
}

DateTime Drives::Now() const { return now_ ? now_() : DateTime{}; }

DosError Drives::SetCurrentDrive(char drive) {
  if (!Mapped(drive)) return DosError::kInvalidDrive;
  current_drive_ = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  return DosError::kNone;
}

std::string Drives::CurrentDir(char drive) const {
  if (drive == 0) drive = current_drive_;
  if (!ValidLetter(drive)) return {};
  return cwd_[Index(drive)];
}

DosResult<Drives::Parsed> Drives::Parse(std::string_view path) const {
  Parsed out;
  out.drive = current_drive_;
  if (path.size() >= 2 && path[1] == ':') {
    if (!ValidLetter(path[0])) return DosError::kInvalidDrive;
    out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    path.remove_prefix(2);
  }
  if (!Mapped(out.drive)) return DosError::kInvalidDrive;
  std::vector<std::string> parts;
  bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  if (!absolute) {
    std::string_view cwd = cwd_[Index(out.drive)];
    std::size_t pos = 0;
    while (pos < cwd.size()) {
      auto next = cwd.find('\\', pos);
      if (next == std::string_view::npos) next = cwd.size();
      if (next > pos) parts.emplace_back(cwd.substr(pos, next - pos));
      pos = next + 1;
    }
  }
  std::size_t pos = absolute ? 1 : 0;
  while (pos <= path.size()) {
    auto next = path.find_first_of("\\/", pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view comp = path.substr(pos, next - pos);
    bool last = next == path.size();
    if (comp.empty()) {
      if (!last) return DosError::kPathNotFound;  // "A\\B"
    } else {
      auto norm = NormaliseComponent(comp);
      if (!norm) return last ? DosError::kFileNotFound : DosError::kPathNotFound;
      if (*norm == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (*norm != ".") {
        parts.push_back(*norm);
      }
    }
    pos = next + 1;
  }
  out.parts = std::move(parts);
  return out;
}

bool Drives::InsideDrive(const fs::path& p, char drive) const {
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(p, ec);
  if (ec) return false;
  const fs::path& root = *folders_[Index(drive)];
  auto [r, c] = std::mismatch(root.begin(), root.end(), canon.begin(), canon.end());
  return r == root.end();
}

std::optional<fs::path> Drives::FindEntry(const fs::path& dir, const std::string& upper_name, char drive) const {
  std::error_code ec;
  fs::path exact = dir / upper_name;
  std::optional<fs::path> found;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) {
    found = exact;
  } else {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (Upper(it->path().filename().string()) == upper_name) {
        found = it->path();
        break;
      }
    }
  }
  if (!found) return std::nullopt;
  if (fs::is_symlink(*found, ec) && !InsideDrive(*found, drive)) return std::nullopt;
  return found;
}

DosResult<fs::path> Drives::Locate(const Parsed& parsed, bool last_may_be_missing) const {
  fs::path cur = *folders_[Index(parsed.drive)];
  for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
    bool last = i + 1 == parsed.parts.size();
    auto entry = FindEntry(cur, parsed.parts[i], parsed.drive);
    if (!entry) {
      if (last && last_may_be_missing) return cur / parsed.parts[i];
      return last ? DosError::kFileNotFound : DosError::kPathNotFound;
    }
    std::error_code ec;
    if (!last && !fs::is_directory(*entry, ec)) return DosError::kPathNotFound;
    cur = *entry;
  }
  return cur;
}

DosResult<std::string> Drives::FullPath(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  std::string out{parsed->drive, ':', '\\'};
  for (std::size_t i = 0; i < parsed->parts.size(); ++i) {
    if (i) out += '\\';
    out += parsed->parts[i];
  }
  return out;
}

DosResult<fs::path> Drives::HostPath(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error();
  return Locate(*parsed, true);
}

DosError Drives::ChangeDir(std::string_view path) {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error() == DosError::kFileNotFound ? DosError::kPathNotFound : parsed.error();
  auto host = Locate(*parsed, false);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return DosError::kPathNotFound;
  std::string joined;
  for (std::size_t i = 0; i < parsed->parts.size(); ++i) {
    if (i) joined += '\\';
    joined += parsed->parts[i];
  }
  cwd_[Index(parsed->drive)] = joined;
  return DosError::kNone;
}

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
  if (of->fd >= 0 || !of->scratch.empty() || spare_.size() >= 4) return;  // its destructor frees it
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

namespace {

template <class Stamp>
std::optional<Stamp> StampOfFd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) return std::nullopt;
  return Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_ctim.tv_sec), static_cast<std::int64_t>(st.st_ctim.tv_nsec),
               static_cast<std::uint64_t>(st.st_size), static_cast<std::uint32_t>(st.st_mode)};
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

// Reading is what the searches do thousands of times a second. A file opened before by the same
// absolute DOS path keeps its descriptor and bytes from its last close (OpenKept), used again while the
// host's stamp of it (device, inode, change time, size, mode) is unchanged: one fstat decides, so
// whatever the suite or another process changed is seen at the next open. Anything else is looked up
// afresh here, links checked, as for any open.
DosResult<int> Drives::OpenForReading(std::string_view path, const Parsed& parsed) {
  auto located = Locate(parsed, false);
  if (!located) return located.error();
  std::error_code ec;
  if (fs::is_directory(*located, ec)) return DosError::kAccessDenied;
  std::string host = located->string();
  if (auto err = HostAccess(host, FileAccess::kRead); err != DosError::kNone) return err;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? DosError::kFileNotFound : DosError::kAccessDenied;
  auto stamp = StampOfFd<HostStamp>(fd);
  if (stamp && !S_ISREG(stamp->mode)) {
    ::close(fd);
    return DosError::kAccessDenied;
  }
  auto of = NewOpenFile();
  const bool keyed = path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  if (keyed) {
    if (known_.size() >= kMaxKnownFiles && !known_.count(path)) ForgetHostState();
    auto [known, added] = known_.try_emplace(std::string(path));
    if (known->second.fd >= 0) ::close(std::exchange(known->second.fd, -1));
    TakeContent(known->second);
    known->second.host = host;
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
  if (!stamp || !(*stamp == k.stamp)) {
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
  // tick of the host's file clock: such a file is opened afresh next time, not trusted.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t age_ns = (static_cast<std::int64_t>(now.tv_sec) - of.host_stamp->change_s) * 1'000'000'000 +
                              (static_cast<std::int64_t>(now.tv_nsec) - of.host_stamp->change_ns);
  if (age_ns < kTrustedAgeNs) {
    ::close(std::exchange(of.fd, -1));
    return;
  }
  if (of.content && kept_bytes_ + of.content->size() > kMaxKeptBytes) of.content.reset();
  if (of.content) kept_bytes_ += of.content->size();
  known->second.fd = std::exchange(of.fd, -1);
  known->second.stamp = *of.host_stamp;
  known->second.content = std::move(of.content);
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
  std::error_code ec;
  if (fs::is_directory(*host, ec)) return DosError::kAccessDenied;
  if (open_count_ >= kMaxOpenFiles) return DosError::kTooManyOpenFiles;
  if (auto err = HostAccess(*host, access); err != DosError::kNone) return err;
  int fd = ::open(host->c_str(), (access == FileAccess::kRead ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? DosError::kFileNotFound : DosError::kAccessDenied;
  auto of = NewOpenFile();
  of->fd = fd;
  of->access = access;
  of->host = host->string();
  return NewHandle(std::move(of));
}

DosError Drives::CanCreate(std::string_view path) const {
  auto parsed = Parse(path);
  if (!parsed) return parsed.error() == DosError::kFileNotFound ? DosError::kPathNotFound : parsed.error();
  if (parsed->parts.empty()) return DosError::kAccessDenied;
  auto host = Locate(*parsed, true);
  if (!host) return host.error() == DosError::kFileNotFound ? DosError::kPathNotFound : host.error();
  std::error_code ec;
  if (fs::is_directory(*host, ec)) return DosError::kAccessDenied;
  if (fs::is_symlink(*host, ec) && !InsideDrive(*host, parsed->drive)) return DosError::kAccessDenied;
  if (fs::exists(*host, ec) && HostAccess(*host, FileAccess::kWrite) != DosError::kNone) return DosError::kAccessDenied;
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  return DosError::kNone;
}

DosResult<int> Drives::Create(std::string_view path, std::uint8_t attributes) {
  if (auto err = CanCreate(path); err != DosError::kNone) return err;
  ForgetHostState();
  auto host = HostPath(path);
  if (!host) return host.error();
  if (open_count_ >= kMaxOpenFiles) return DosError::kTooManyOpenFiles;
  // A name DOS never lists (it starts with a dot), so a scratch file left by a killed run stays out of
  // the way; it is written over by the next one of the same process id.
  fs::path scratch = host->parent_path() / ScratchNameFor(*host, scratch_serial_++);
  struct stat old {};
  mode_t mode = ::stat(host->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666;
  if (attributes & file_attr::kReadOnly) mode &= ~mode_t{0222};
  int fd = ::open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno == ENOSPC ? DosError::kWriteFault : DosError::kAccessDenied;
  // The permissions are the replaced file's (or a new file's under the umask), set once it is ours.
  if (old.st_mode == 0) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::fchmod(fd, mode | S_IRUSR);
  auto of = NewOpenFile();
  of->fd = fd;
  of->access = FileAccess::kReadWrite;
  of->host = host->string();
  of->scratch = scratch;
  of->written = true;
  return NewHandle(std::move(of));
}

bool Drives::SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = calls_.sync(fd) == 0;
  ::close(fd);
  return synced;
}

// The file's last steps: the stamp, the sync, the close and, for a created file, the rename over the
// old name and the sync of the folder that makes the rename last. Any refusal is a write fault, and a
// created file's scratch is then removed, leaving the old file.
DosError Drives::Commit(OpenFile& of) {
  bool ok = !of.refused;
  if (of.written || of.stamp) {
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (of.stamp) {
      times[1] = TimespecOf(*of.stamp);
    } else if (now_) {
      times[1] = TimespecOf(ToDosStamp(Now()));
    }
    if (times[1].tv_nsec != UTIME_OMIT) ::futimens(of.fd, times);
  }
  if (ok && of.written) ok = calls_.sync(of.fd) == 0;
  int fd = std::exchange(of.fd, -1);
  bool closed = calls_.close(fd) == 0;
  if (of.written) ok = ok && closed;
  if (of.scratch.empty()) return ok ? DosError::kNone : DosError::kWriteFault;
  if (ok) ok = calls_.rename(of.scratch.c_str(), of.host.c_str()) == 0;
  if (!ok) return DosError::kWriteFault;  // ~OpenFile removes the scratch
  of.scratch.clear();
  return SyncFolder(fs::path(of.host).parent_path()) ? DosError::kNone : DosError::kWriteFault;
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

DosResult<std::string> Drives::Read(int handle, std::size_t count) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->access == FileAccess::kWrite) return DosError::kAccessDenied;
  // A read handle reads its file whole once (one system call, not one per record); every later read of
  // it, through this handle or the next open while the stamp holds, is served from those bytes.
  if (of->host_stamp && !of->content && of->host_stamp->size <= kMaxKeptFileBytes) {
    std::string whole(static_cast<std::size_t>(of->host_stamp->size), '\0');
    std::size_t got = 0;
    while (got < whole.size()) {
      ssize_t n = ::pread(of->fd, whole.data() + got, whole.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == whole.size()) of->content = std::make_shared<const std::string>(std::move(whole));
  }
  if (of->content) {
    const std::string& c = *of->content;
    std::size_t from = std::min<std::size_t>(of->position, c.size());
    std::size_t n = std::min(count, c.size() - from);
    of->position += static_cast<std::uint32_t>(n);
    return c.substr(from, n);
  }
  std::string buf(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(of->fd, buf.data() + got, count - got, static_cast<off_t>(of->position) + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return DosError::kReadFault;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  buf.resize(got);
  of->position += static_cast<std::uint32_t>(got);
  return buf;
}

DosResult<std::size_t> Drives::Write(int handle, std::string_view bytes) {
  OpenFile* of = Handle(handle);
  if (!of) return DosError::kInvalidHandle;
  if (of->access == FileAccess::kRead) return DosError::kAccessDenied;
  of->written = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = calls_.write(of->fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(of->position));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
    of->position += static_cast<std::uint32_t>(n);
  }
  // A full disk is a short write; DOS calls it a write fault, and the file may not take its name.
  if (done < bytes.size()) {
    of->refused = true;
    return DosError::kWriteFault;
  }
  return done;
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
  std::error_code ec;
  auto t = fs::last_write_time(of->scratch.empty() ? fs::path(of->host) : of->scratch, ec);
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
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(*host, ec))) return DosError::kAccessDenied;
  auto perms = fs::status(*host, ec).permissions();
  if ((perms & fs::perms::owner_write) == fs::perms::none) return DosError::kAccessDenied;
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  for (const auto& of : open_) {
    if (of && of->host == host->string()) return DosError::kAccessDenied;  // sharing violation, as DOS with SHARE
  }
  if (!fs::remove(*host, ec) || ec) return FromErrno(ec, DosError::kFileNotFound);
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
  std::error_code ec;
  if (fs::exists(fs::symlink_status(*ht, ec))) return DosError::kAccessDenied;
  if (!FolderWritable(*hf) || !FolderWritable(*ht)) return DosError::kAccessDenied;
  // Through the host calls, as every other rename of the drive: a refusal is seen, and a test can make one.
  if (calls_.rename(hf->c_str(), ht->c_str()) != 0) {
    return FromErrno(std::error_code(errno, std::generic_category()), DosError::kFileNotFound);
  }
  return DosError::kNone;
}

DosError Drives::MakeDir(std::string_view path) {
  ForgetHostState();
  auto parsed = Parse(path);
  if (!parsed) return parsed.error() == DosError::kFileNotFound ? DosError::kPathNotFound : parsed.error();
  if (parsed->parts.empty()) return DosError::kAccessDenied;
  auto host = Locate(*parsed, true);
  if (!host) return host.error() == DosError::kFileNotFound ? DosError::kPathNotFound : host.error();
  std::error_code ec;
  if (fs::exists(fs::symlink_status(*host, ec))) return DosError::kAccessDenied;
  if (!FolderWritable(*host)) return DosError::kAccessDenied;
  if (!fs::create_directory(*host, ec) || ec) return FromErrno(ec, DosError::kPathNotFound);
  return DosError::kNone;
}

DosError Drives::RemoveDir(std::string_view path) {
  ForgetHostState();
  auto parsed = Parse(path);
  if (!parsed) return parsed.error() == DosError::kFileNotFound ? DosError::kPathNotFound : parsed.error();
  if (parsed->parts.empty()) return DosError::kAccessDenied;
  auto host = Locate(*parsed, false);
  std::error_code ec;
  if (!host || !fs::is_directory(fs::symlink_status(*host, ec))) return DosError::kPathNotFound;
  // DOS refuses to remove the current directory of a drive (or one of its parents).
  std::string joined;
  for (std::size_t i = 0; i < parsed->parts.size(); ++i) joined += (i ? "\\" : "") + parsed->parts[i];
  const std::string& cwd = cwd_[Index(parsed->drive)];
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

DosResult<FoundFile> Drives::FindFirst(std::string_view pattern, std::uint8_t attributes, FindState& state) const {
  state = {};
  auto slash = pattern.find_last_of("\\/:");
  std::string dir_part = slash == std::string_view::npos ? "" : std::string(pattern.substr(0, slash + 1));
  std::string name_pat = Upper(slash == std::string_view::npos ? pattern : pattern.substr(slash + 1));
  if (name_pat.empty()) return DosError::kNoMoreFiles;
  auto parsed = Parse(dir_part.empty() ? "." : (dir_part.back() == ':' ? dir_part + "." : dir_part + "."));
  if (!parsed) return parsed.error() == DosError::kFileNotFound ? DosError::kPathNotFound : parsed.error();
  auto host = Locate(*parsed, false);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return DosError::kPathNotFound;
  bool want_dirs = attributes & file_attr::kDirectory;
  if (want_dirs && !parsed->parts.empty()) {
    for (const char* dots : {".", ".."}) {
      if (MatchesDosPattern(name_pat, dots) || name_pat == "*.*") {
        state.entries.push_back({dots, file_attr::kDirectory, 0, {}});
      }
    }
  }
  std::vector<FoundFile> found;
  for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = Upper(it->path().filename().string());
    if (!IsDosName(name) || !MatchesDosPattern(name_pat, name)) continue;
    std::error_code e2;
    if (it->is_symlink(e2) && !InsideDrive(it->path(), parsed->drive)) continue;
    bool is_dir = it->is_directory(e2);
    if (is_dir && !want_dirs) continue;
    if (!is_dir && !it->is_regular_file(e2)) continue;
    FoundFile f;
    f.name = name;
    f.attributes = is_dir ? file_attr::kDirectory : file_attr::kArchive;
    f.size = is_dir ? 0 : static_cast<std::uint32_t>(std::min<std::uintmax_t>(it->file_size(e2), 0xFFFFFFFFu));
    auto t = it->last_write_time(e2);
    if (!e2) f.stamp = StampOf(t);
    found.push_back(std::move(f));
  }
  // Directory order on a host folder is arbitrary; DOS lists in creation order, which we cannot know,
  // so a sorted order keeps runs repeatable.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  state.entries.insert(state.entries.end(), found.begin(), found.end());
  if (state.entries.empty()) return DosError::kFileNotFound;
  return FindNext(state);
}

DosResult<FoundFile> Drives::FindNext(FindState& state) const {
  if (state.next >= state.entries.size()) return DosError::kNoMoreFiles;
  return state.entries[state.next++];
}

DosResult<std::uint64_t> Drives::FreeSpace(char drive) const {
  if (drive == 0) drive = current_drive_;
  if (!Mapped(drive)) return DosError::kInvalidDrive;
  if (free_override_[Index(drive)]) return *free_override_[Index(drive)];
  struct statvfs sv {};
  if (statvfs(folders_[Index(drive)]->c_str(), &sv) != 0) return DosError::kDriveNotReady;
  std::uint64_t bytes = static_cast<std::uint64_t>(sv.f_bavail) * sv.f_frsize;
  return std::min(bytes, kDosFreeLimit);
}

void Drives::SetFreeSpaceOverride(char drive, std::optional<std::uint64_t> bytes) {
  if (ValidLetter(drive)) free_override_[Index(drive)] = bytes;
}

DosResult<std::string> Drives::ReadFile(std::string_view path) {
  auto h = Open(path, FileAccess::kRead);
  if (!h) return h.error();
  auto size = Size(*h);
  auto data = Read(*h, size.value_or(0));
  Close(*h);
  return data;
}

DosError Drives::WriteFile(std::string_view path, std::string_view bytes) {
  auto h = Create(path);
  if (!h) return h.error();
  auto w = Write(*h, bytes);
  DosError closed = Close(*h);
  return w ? closed : w.error();
}

}  // namespace skykit::pc
