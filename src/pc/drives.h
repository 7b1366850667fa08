#pragma once
// DOS drives over host folders. Each letter maps to a folder; DOS paths (drive, backslashes, "." and
// "..", 8.3 names) are resolved case-insensitively inside it and never leave it: ".." stops at the
// drive's root, and links whose target lies outside the folder are treated as absent.
//
// Every host open below a drive is made beneath its root (pc/private/beneath_root.h), so that no link
// put in on the way, nor a folder swapped since it was looked up, can take an open or a write outside
// it. Only plain files are opened: a folder, a pipe or a device is refused, never waited on.
//
// Writing has one path: every host write, sync, close and rename is checked (HostFileCalls), and a
// created file is written to a new scratch file beside its name (pc/scratch_file.h), synced, renamed
// over it and its folder synced, so a refusal or a kill at any point leaves the old file or the new one
// whole. A file without owner-write is DOS read-only on every path that changes it. Reading keeps, per
// absolute DOS path, the host descriptor and the file's bytes across opens, trusted only while the
// host's stamps of the file and of every folder on its way hold; whatever the suite writes forgets all
// of it.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pc/clock.h"
#include "pc/dos_error.h"
#include "pc/host_file_calls.h"

namespace skykit::pc {

namespace file_attr {
constexpr std::uint8_t kReadOnly = 0x01;
constexpr std::uint8_t kHidden = 0x02;
constexpr std::uint8_t kSystem = 0x04;
constexpr std::uint8_t kVolume = 0x08;
constexpr std::uint8_t kDirectory = 0x10;
constexpr std::uint8_t kArchive = 0x20;
}  // namespace file_attr

// A DOS date and time stamp in the packed directory-entry form.
struct DosStamp {
  std::uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
  std::uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
  bool operator==(const DosStamp&) const = default;
};
DosStamp ToDosStamp(const DateTime& dt);
// The host file time of a DOS stamp, in the host's local time.
std::filesystem::file_time_type HostFileTime(DosStamp stamp);

struct FoundFile {
  std::string name;  // "NAME.EXT" in upper case, as DOS reports it
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  DosStamp stamp;
};

// The private state of one FindFirst / FindNext sequence.
struct FindState {
  std::vector<FoundFile> entries;
  std::size_t next = 0;
};

enum class FileAccess { kRead = 0, kWrite = 1, kReadWrite = 2 };

// True when name (without directory) is a DOS 8.3 name: base 1-8 characters, an optional extension of
// 1-3, none of the characters DOS refuses.
bool IsDosName(std::string_view name);
// The file name a typed base name stands for with `extension` (".MOD"): the base without its blanks,
// upper case, the extension added; nothing when the base is not 1-8 characters DOS allows (a dot
// included: the extension is never typed).
std::optional<std::string> DosFileNameFor(std::string_view typed_base, std::string_view extension);
// FCB-style wildcard match of an 8.3 name against a pattern such as "*.SC1" or "A?.IDX".
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

class Drives {
 public:
  static constexpr int kMaxOpenFiles = 15;

  Drives();
  ~Drives();
  Drives(const Drives&) = delete;
  Drives& operator=(const Drives&) = delete;

  // Maps a drive letter to a host folder (which must exist).
  void Map(char drive, const std::filesystem::path& folder);
  void Unmap(char drive);
  bool Mapped(char drive) const;
  std::optional<std::filesystem::path> Folder(char drive) const;

  // Where file dates come from (the machine's clock).
  void set_clock(std::function<DateTime()> now) { now_ = std::move(now); }
  // The stamp a file written now gets; nothing without a clock (the host's own time stays).
  std::optional<DosStamp> StampNow() const { return now_ ? std::optional<DosStamp>(ToDosStamp(now_())) : std::nullopt; }

  char current_drive() const { return current_drive_; }
  DosError SetCurrentDrive(char drive);
  // Current directory of a drive (0: the current drive), without drive and leading backslash.
  std::string CurrentDir(char drive = 0) const;
  DosError ChangeDir(std::string_view path);

  // The canonical DOS form of a path ("C:\SKY\ADV\X.LOG"), resolved against the current drive and
  // directory; an error for an unmapped drive or a name DOS cannot hold.
  DosResult<std::string> FullPath(std::string_view path) const;
  // The host file a DOS path names. For a missing last component the host path is where DOS would
  // create it (upper case); a missing directory on the way is kPathNotFound.
  DosResult<std::filesystem::path> HostPath(std::string_view path) const;

  // A host file without write permission is read-only to DOS (and one without read permission cannot
  // be opened), whoever runs the machine: the superuser included.
  DosResult<int> Open(std::string_view path, FileAccess access);
  // A created file is written beside its name and takes the name only when it is closed: until then the
  // old file (if any) stands as it was, and a refused write, sync or rename leaves it so.
  DosResult<int> Create(std::string_view path, std::uint8_t attributes = 0);
  // Syncs what was written. kWriteFault when a write, the sync, the close or the final rename was
  // refused: the file's old contents then stand (a created file) or the file is as far as it got.
  DosError Close(int handle);
  DosResult<std::string> Read(int handle, std::size_t count);
  DosResult<std::size_t> Write(int handle, std::string_view bytes);
  // Positions are 0-based byte offsets from the start of the file.
  DosResult<std::uint32_t> Seek(int handle, std::uint32_t position);
  DosResult<std::uint32_t> Tell(int handle);
  DosResult<std::uint32_t> Size(int handle);
  DosResult<DosStamp> GetStamp(int handle);
  DosError SetStamp(int handle, DosStamp stamp);
  int OpenCount() const { return open_count_; }

  // A read-only file is neither deleted nor renamed, and only plain files and folders are renamed (a
  // link never takes a file's name).
  DosError Delete(std::string_view path);
  DosError Rename(std::string_view from, std::string_view to);
  DosError MakeDir(std::string_view path);
  DosError RemoveDir(std::string_view path);
  // Attributes of an existing file or directory.
  DosResult<std::uint8_t> Attributes(std::string_view path) const;

  // DOS directory search; attributes with kDirectory include directories.
  DosResult<FoundFile> FindFirst(std::string_view pattern, std::uint8_t attributes, FindState& state) const;
  DosResult<FoundFile> FindNext(FindState& state) const;

  // Free bytes on a drive (0: current), as DOS reports them (at most 2 GB); an override stands in for
  // a disk of a given size in tests and demos.
  DosResult<std::uint64_t> FreeSpace(char drive = 0) const;
  void SetFreeSpaceOverride(char drive, std::optional<std::uint64_t> bytes);

  // Whole-file helpers for the suite's tools and tests. WriteFile replaces the file whole and durably
  // (written beside it, synced, renamed over it, the folder synced) or leaves it as it was.
  DosResult<std::string> ReadFile(std::string_view path);
  // The whole file as the read cache holds it, its stamps and those of the folders on its way checked
  // once, now: a scan of a data base takes its files so once and reads every record from the bytes,
  // instead of a check per record. While those stamps hold, the next call hands out the same bytes (the
  // same object), so what a caller makes of them may be kept and known by their address; a changed
  // file is new bytes. The bytes handed out never change.
  DosResult<std::shared_ptr<const std::string>> ReadShared(std::string_view path);
  DosError WriteFile(std::string_view path, std::string_view bytes);
  // True when Create(path) could replace or make the file (the folder exists, the file is not
  // read-only), without touching it.
  DosError CanCreate(std::string_view path) const;
  // WriteFile, except that where the file's folder takes no new entries but the file itself may be
  // written, the bytes are written over the file where it stands and synced (its old bytes written back
  // if that is refused): no longer safe from a kill, which the caller tells the pilot (kInPlace).
  enum class WriteWay { kBeside, kInPlace };
  DosResult<WriteWay> WriteFileOrInPlace(std::string_view path, std::string_view bytes);
  // Makes what was written on the file system of a drive's folder durable at once (syncfs): the pack
  // unpacker's many new files, after the last of them. While syncs are put together it is left to
  // their end, which syncs that file system anyway: a refusal there gives `named`.
  DosError SyncFileSystem(std::string_view dos_dir, std::string_view named = {});
  // Files made new (nothing had the name) while their syncs are put together, as the installer does
  // disk by disk, take their names at their close as always but are not synced one by one: the end
  // syncs the file systems they are on at once and then each file and its folder, each still checked
  // (and quick by then). It gives the names of the files a sync or close was refused for: they stand
  // under their names but may not be on the disk. A file that replaces another is synced before it
  // takes the name, as always, and so is everything written in place.
  void BeginSyncTogether();
  std::vector<std::string> EndSyncTogether();

  // The host calls that change files; tests put in ones that refuse.
  void set_host_calls(HostFileCalls calls) { calls_ = std::move(calls); }
  const HostFileCalls& host_calls() const { return calls_; }

 private:
  friend class PackWriter;  // writes its new files in folders it opens through OpenHost
  struct Parsed {
    char drive = 'C';
    std::vector<std::string> parts;  // upper case, "." and ".." resolved
  };
  struct OpenFile;
  // What the host said of a file when it was opened: a later open trusts a kept descriptor only while
  // these still hold (another process's write, rename over it or removal changes the change time).
  struct HostStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t change_s = 0;
    std::int64_t change_ns = 0;
    std::uint64_t size = 0;
    std::uint32_t mode = 0;
    bool operator==(const HostStamp&) const = default;
  };
  // A folder on a kept file's way from the drive's root: a file renamed over, a folder swapped for
  // another, a name added or removed anywhere on the way changes one of these.
  struct FolderStamp {
    std::string host;
    HostStamp stamp;
    bool operator==(const FolderStamp&) const = default;
  };
  // What is kept of a file opened for reading by an absolute DOS path: its host file and, while no
  // handle has it, its descriptor and the bytes read from it. The bytes are trusted only while the
  // host's stamp of the descriptor and those of the folders on its way hold.
  struct KnownFile {
    std::string host;
    int fd = -1;
    HostStamp stamp;
    std::vector<FolderStamp> way;
    std::shared_ptr<const std::string> content;
  };
  static constexpr std::size_t kMaxKnownFiles = 64;
  static constexpr std::int64_t kTrustedAgeNs = 100'000'000;  // well past a coarse file-clock tick
  // A file system that keeps whole seconds only (no stamp has a fraction) may hide two changes within
  // this much time (FAT keeps two).
  static constexpr std::int64_t kWholeSecondsAgeNs = 2'000'000'000;
  static constexpr std::uint64_t kMaxKeptFileBytes = 16ull << 20;
  static constexpr std::uint64_t kMaxKeptBytes = 48ull << 20;

  DosResult<Parsed> Parse(std::string_view path) const;
  // Parse for a path that names an entry to make, remove or create: the root is kAccessDenied, and a
  // last name DOS cannot hold is kPathNotFound.
  DosResult<Parsed> ParseBelowRoot(std::string_view path) const;
  // Host path of a parsed path; `last_may_be_missing` allows a missing final component.
  DosResult<std::filesystem::path> Locate(const Parsed& parsed, bool last_may_be_missing) const;
  // A folder's entry by its DOS name, with its own type (a link's is symlink), so that a walk needs no
  // second look at it; nothing when there is none or it is a link out of the drive.
  struct FoundEntry {
    std::filesystem::path path;
    std::filesystem::file_type type;
  };
  std::optional<FoundEntry> FindEntry(const std::filesystem::path& dir, const std::string& upper_name,
                                      char drive) const;
  bool InsideDrive(const std::filesystem::path& p, char drive) const;
  // CanCreate of a path already located.
  DosError CanCreateAt(char drive, const std::filesystem::path& host) const;
  OpenFile* Handle(int handle);
  int NewHandle(std::unique_ptr<OpenFile> file);
  std::unique_ptr<OpenFile> NewOpenFile();
  void Recycle(std::unique_ptr<OpenFile> of);
  // Opens a host file of a drive beneath the drive's root (open(2)'s flags); -1 with errno, EXDEV
  // turned into ENOENT: a link leading out of the drive is no file of it.
  int OpenHost(char drive, const std::filesystem::path& host, int flags, mode_t mode = 0) const;
  // The folder of an entry, open for listing and syncing below the drive's root.
  int OpenFolderOf(char drive, const std::filesystem::path& entry) const;
  // A plain file opened for `access`, as DOS allows it (the host's owner bits); anything else that
  // holds the name (folder, pipe, device) is kAccessDenied, found without waiting on it.
  DosResult<int> OpenRegular(char drive, const std::filesystem::path& host, FileAccess access) const;
  // The name rename(2) reaches an entry of an open folder by.
  std::string EntryPath(int folder_fd, const std::filesystem::path& entry) const;
  // Removes the scratch files killed runs left in a folder, the first time this drive writes there.
  void SweepOnce(int folder_fd);
  std::vector<FolderStamp> WayTo(const std::string& host, char drive) const;
  bool Recent(const HostStamp& stamp) const;
  DosResult<int> OpenForReading(std::string_view path, const Parsed& parsed);
  // Reads a read handle's file whole into its content, once, when it is small enough to keep.
  void LoadContent(OpenFile& of);
  void KeepIdle(OpenFile& of);
  // The handle of a file kept from its last close, when its stamp still holds.
  std::optional<int> OpenKept(std::string_view path);
  std::shared_ptr<const std::string> TakeContent(KnownFile& known);
  // Forgets every resolved path and kept descriptor: called whenever the suite changes a folder or a
  // file, so the next open sees the change.
  void ForgetHostState();
  DosError Commit(OpenFile& of);
  DosError WriteInPlace(std::string_view path, std::string_view bytes);
  DateTime Now() const;

  std::array<std::optional<std::filesystem::path>, 26> folders_;
  std::array<std::string, 26> cwd_;
  std::array<std::optional<std::uint64_t>, 26> free_override_;
  char current_drive_ = 'C';
  // Open files by DOS handle (5 is the first after the standard devices).
  static constexpr int kFirstHandle = 5;
  std::array<std::unique_ptr<OpenFile>, kFirstHandle + kMaxOpenFiles> open_;
  int open_count_ = 0;
  std::vector<std::unique_ptr<OpenFile>> spare_;
  std::function<DateTime()> now_;
  HostFileCalls calls_ = HostFileCalls::System();
  // Files read before, by the absolute DOS path they were opened by ("C:\SKY\AIRPORT\AIRPORT.DAT").
  // They only speed up reading; nothing of them is used without the host's stamp.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, KnownFile, KeyHash, std::equal_to<>> known_;
  std::uint64_t kept_bytes_ = 0;  // the bytes the entries of known_ hold
  // The folders (device, inode) already swept of scratch files left by killed runs.
  std::set<std::pair<std::uint64_t, std::uint64_t>> swept_;
  // While syncs are put together: the new files that took their names unsynced, with their folders
  // (descriptors kept open for the syncs), and the names whose syncs were already refused.
  struct UnsyncedFile {
    int fd = -1;  // none for what the file system's sync alone makes durable (a pack's files)
    int folder_fd = -1;
    std::string name;
  };
  static constexpr std::size_t kMaxUnsynced = 256;  // descriptors held at most; more are synced early
  bool syncing_together_ = false;
  std::vector<UnsyncedFile> unsynced_;
  std::vector<std::string> unsynced_refused_;
  void SyncUnsynced();
};

}  // namespace skykit::pc
