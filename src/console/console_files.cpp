// DOS files, drives and directories. No call ever shows the critical-error prompt: a failure comes back
// as a flag or a DOS error number, and every call counts as activity for a scripted host.
#include <algorithm>
#include <filesystem>

#include "console/console.h"
#include "pc/ascii.h"

namespace skykit::console {
namespace {

using pc::DosError;

constexpr std::size_t kExistsNameMax = 79;  // FileExists copies the name into an 80-byte buffer
constexpr std::size_t kCopyBlock = 65536;

// DOS reads names as zero-terminated strings, so anything after a NUL is not part of the name.
std::string_view AsciiZ(std::string_view name) { return name.substr(0, name.find('\0')); }

// The error number a call reports. The critical errors (write protect, unknown unit, drive not ready,
// unknown command: DOS errors 19-22) are all reported as drive not ready.
int ErrNumber(DosError e) {
  int code = pc::Code(e);
  return code >= 19 && code <= 22 ? pc::Code(DosError::kDriveNotReady) : code;
}

// The drive letter a drive argument names (its first character), upper case; 0 for none.
char DriveLetter(std::string_view drive) {
  if (drive.empty()) return 0;
  return pc::text::ToUpper(drive.front());
}

}  // namespace

bool Console::FileExists(std::string_view name) {
  machine_.NoteActivity();
  name = AsciiZ(name.substr(0, kExistsNameMax));
  if (name.empty()) return false;
  auto handle = machine_.drives.Open(name, pc::FileAccess::kRead);
  if (!handle) return false;
  machine_.drives.Close(*handle);
  return true;
}

int Console::CopyFile(std::string_view source, std::string_view destination) {
  machine_.NoteActivity();
  auto& drives = machine_.drives;
  source = AsciiZ(source);
  destination = AsciiZ(destination);
  // DOS with file sharing refuses to create a file that is open deny-write; without that check the
  // create would truncate the source before a byte of it was read.
  // The same file is the same host file (device and inode), whatever links lead to it.
  auto src_host = drives.HostPath(source);
  auto dst_host = drives.HostPath(destination);
  if (src_host && dst_host) {
    std::error_code ec;
    if (std::filesystem::equivalent(*src_host, *dst_host, ec) && !ec) return -1;
  }
  auto in = drives.Open(source, pc::FileAccess::kRead);
  if (!in) return -1;
  auto out = drives.Create(destination);
  if (!out) {
    drives.Close(*in);
    return -1;
  }
  bool ok = true;
  if (auto stamp = drives.GetStamp(*in)) {
    ok = drives.SetStamp(*out, *stamp) == DosError::kNone;
  } else {
    ok = false;
  }
  while (ok) {
    auto block = drives.Read(*in, kCopyBlock);
    if (!block) {
      ok = false;
      break;
    }
    if (!block->empty()) {
      auto written = drives.Write(*out, *block);
      ok = written && *written == block->size();
    }
    if (block->size() < kCopyBlock) break;
  }
  drives.Close(*in);
  // The copy takes the destination's name only when it is whole and synced: a refused write or close
  // leaves whatever was there before.
  if (drives.Close(*out) != DosError::kNone) ok = false;
  return ok ? 0 : -1;
}

std::int64_t Console::DiskFree(std::string_view drive) {
  machine_.NoteActivity();
  char letter = DriveLetter(drive);
  if (letter != 0 && !pc::text::IsUpper(letter)) return -1;
  auto free = machine_.drives.FreeSpace(letter);
  return free ? static_cast<std::int64_t>(*free) : -1;
}

char Console::GetCurrentDrive() const {
  machine_.NoteActivity();
  return machine_.drives.current_drive();
}

std::string Console::GetCurrentDir(int buffer_size) const {
  machine_.NoteActivity();
  if (buffer_size < 64) return {};
  return machine_.drives.CurrentDir();
}

void Console::SetDrive(std::string_view drive) {
  machine_.NoteActivity();
  char letter = DriveLetter(drive);
  if (pc::text::IsUpper(letter)) machine_.drives.SetCurrentDrive(letter);
}

int Console::ChangeDir(std::string_view path) {
  machine_.NoteActivity();
  path = AsciiZ(path);
  if (path.empty()) return pc::Code(DosError::kPathNotFound);
  return ErrNumber(machine_.drives.ChangeDir(path));
}

int Console::MakeDir(std::string_view path) {
  machine_.NoteActivity();
  path = AsciiZ(path);
  if (path.empty()) return pc::Code(DosError::kPathNotFound);
  return ErrNumber(machine_.drives.MakeDir(path));
}

bool Console::DirExists(std::string_view path) {
  machine_.NoteActivity();
  path = AsciiZ(path);
  if (path.empty()) return false;
  auto& drives = machine_.drives;
  char drive = drives.current_drive();
  if (path.size() >= 2 && path[1] == ':') drive = DriveLetter(path);
  if (!pc::text::IsUpper(drive) || !drives.Mapped(drive)) return false;
  std::string previous = std::string{drive, ':', '\\'} + drives.CurrentDir(drive);
  if (drives.ChangeDir(path) != DosError::kNone) return false;
  drives.ChangeDir(previous);
  return true;
}

int Console::DeleteFile(std::string_view name) {
  machine_.NoteActivity();
  name = AsciiZ(name);
  if (name.empty()) return pc::Code(DosError::kFileNotFound);
  return ErrNumber(machine_.drives.Delete(name));
}

int Console::RenameFile(std::string_view from, std::string_view to) {
  machine_.NoteActivity();
  from = AsciiZ(from);
  to = AsciiZ(to);
  if (from.empty()) return pc::Code(DosError::kFileNotFound);
  if (to.empty()) return pc::Code(DosError::kPathNotFound);
  return ErrNumber(machine_.drives.Rename(from, to));
}

FileResult Console::FileOpen(std::string_view name, int access, int /*sharing*/) {
  machine_.NoteActivity();
  name = AsciiZ(name);
  if (access < 0 || access > 2) return {0, pc::Code(DosError::kInvalidAccess)};
  if (name.empty()) return {0, pc::Code(DosError::kFileNotFound)};
  // Sharing modes matter only between processes; the suite runs one program at a time.
  auto handle = machine_.drives.Open(name, static_cast<pc::FileAccess>(access));
  if (!handle) return {0, ErrNumber(handle.error())};
  return {*handle, 0};
}

FileResult Console::FileCreate(std::string_view name, int attributes) {
  machine_.NoteActivity();
  name = AsciiZ(name);
  if (name.empty()) return {0, pc::Code(DosError::kPathNotFound)};
  auto handle = machine_.drives.Create(name, static_cast<std::uint8_t>(attributes));
  if (!handle) return {0, ErrNumber(handle.error())};
  return {*handle, 0};
}

int Console::FileClose(int handle) {
  machine_.NoteActivity();
  DosError e = machine_.drives.Close(handle);
  if (e == DosError::kNone) return 0;
  return e == DosError::kWriteFault ? -1 : ErrNumber(e);
}

int Console::FileReplace(std::string_view name, std::string_view bytes) {
  machine_.NoteActivity();
  name = AsciiZ(name);
  if (name.empty()) return pc::Code(DosError::kPathNotFound);
  DosError e = machine_.drives.WriteFile(name, bytes);
  if (e == DosError::kNone) return 0;
  return e == DosError::kWriteFault ? -1 : ErrNumber(e);
}

TransferResult Console::FileRead(int handle, std::string& buffer) {
  machine_.NoteActivity();
  if (buffer.empty()) return {};
  auto data = machine_.drives.Read(handle, buffer.size());
  if (!data) return {0, ErrNumber(data.error())};
  std::copy(data->begin(), data->end(), buffer.begin());
  int count = static_cast<int>(data->size());
  return {count, data->size() < buffer.size() ? -1 : 0};
}

TransferResult Console::FileWrite(int handle, std::string_view buffer) {
  machine_.NoteActivity();
  if (buffer.empty()) return {};
  auto done = machine_.drives.Write(handle, buffer);
  // A full disk is a short write, which the machine reports as a write fault.
  if (!done) return {0, done.error() == DosError::kWriteFault ? -1 : ErrNumber(done.error())};
  return {static_cast<int>(*done), *done < buffer.size() ? -1 : 0};
}

void Console::FileSeek(int handle, std::int64_t position) {
  machine_.NoteActivity();
  std::int64_t offset = std::clamp<std::int64_t>(position - 1, 0, 0xFFFFFFFFll);
  machine_.drives.Seek(handle, static_cast<std::uint32_t>(offset));
}

std::int64_t Console::FileSize(int handle) {
  machine_.NoteActivity();
  return machine_.drives.Size(handle).value_or(0);
}

int Console::FindFirst(std::string_view pattern, int attributes) {
  machine_.NoteActivity();
  pattern = AsciiZ(pattern);
  auto found = machine_.drives.FindFirst(pattern, static_cast<std::uint8_t>(attributes), find_state_);
  if (!found) return ErrNumber(found.error());
  found_name_ = found->name;
  return 0;
}

int Console::FindNext() {
  machine_.NoteActivity();
  auto found = machine_.drives.FindNext(find_state_);
  if (!found) return ErrNumber(found.error());
  found_name_ = found->name;
  return 0;
}

}  // namespace skykit::console
