#include "console/files.h"

#include <algorithm>

#include "pc/bounded_read.h"

namespace skykit::console {

void ThrowFileError(pc::DosError error, std::string_view path) {
  using pc::DosError;
  std::string p(path);
  switch (error) {
    case DosError::kFileNotFound: throw RunTimeError(error_code::kFileNotFound, "File not found: " + p);
    case DosError::kPathNotFound: throw RunTimeError(error_code::kPathNotFound, "Path not found: " + p);
    case DosError::kInvalidDrive: throw RunTimeError(error_code::kPathNotFound, "Path not found: " + p);
    case DosError::kAccessDenied: throw RunTimeError(error_code::kPathAccessError, "Path/File access error: " + p);
    case DosError::kTooManyOpenFiles: throw RunTimeError(error_code::kBadFileNumber, "Too many files: " + p);
    case DosError::kDriveNotReady: throw RunTimeError(error_code::kDiskNotReady, "Disk not ready: " + p);
    case DosError::kWriteFault: throw RunTimeError(error_code::kDiskFull, "Disk full: " + p);
    case DosError::kInsufficientMemory: throw RunTimeError(error_code::kOutOfMemory, "Out of memory: " + p);
    default: throw RunTimeError(error_code::kBadFileName, "Bad file name: " + p);
  }
}

namespace {
std::string ReadOrThrow(Console& console, std::string_view path, std::size_t limit) {
  console.machine().NoteActivity();
  auto data = pc::ReadDriveFileAtMost(console.machine().drives, path, limit);
  if (!data) ThrowFileError(data.error(), path);
  return *data;
}
}  // namespace

TextInputFile::TextInputFile(Console& console, std::string_view path, std::size_t limit, LineEnds line_ends)
    : data_(ReadOrThrow(console, path, limit)), lines_(data_, line_ends), items_(data_) {}

std::string TextInputFile::LineInput() {
  used_lines_ = true;
  auto line = lines_.NextLine();
  if (!line) throw RunTimeError(error_code::kInputPastEnd, "Input past end");
  return *line;
}

std::string TextInputFile::InputString() {
  used_items_ = true;
  auto item = items_.NextString();
  if (!item) throw RunTimeError(error_code::kInputPastEnd, "Input past end");
  return *item;
}

double TextInputFile::InputNumber() {
  used_items_ = true;
  auto item = items_.NextNumber();
  if (!item) throw RunTimeError(error_code::kInputPastEnd, "Input past end");
  return *item;
}

bool TextInputFile::Eof() const { return used_items_ ? items_.AtEnd() : lines_.AtEnd(); }

TextOutputFile::TextOutputFile(Console& console, std::string_view path, Mode mode) : console_(console), path_(path) {
  auto& drives = console.machine().drives;
  if (mode == Mode::kAppend) {
    auto existing = pc::ReadDriveFileAtMost(drives, path, kMaxRewrittenFileBytes);
    if (!existing && existing.error() == pc::DosError::kInsufficientMemory) ThrowFileError(existing.error(), path);
    if (existing) {
      data_ = *existing;
      // BASIC appends after the end-of-file mark's position, dropping a trailing 1Ah.
      if (!data_.empty() && data_.back() == '\x1A') data_.pop_back();
    }
  }
  // A file that cannot be written is an error at the OPEN, as in BASIC; but the old file stands until
  // the new one is written whole at the close, so a run cut short between the two loses nothing.
  if (auto err = drives.CanCreate(path); err != pc::DosError::kNone) ThrowFileError(err, path);
}

TextOutputFile::~TextOutputFile() {
  if (!closed_) {
    try {
      Close();
    } catch (const RunTimeError&) {}
  }
}

void TextOutputFile::Print(std::string_view text, bool line_end) {
  data_ += text;
  if (line_end) data_ += "\r\n";
}

void TextOutputFile::Write(const std::vector<QuotedItem>& items) { data_ += WriteQuotedLine(items); }

void TextOutputFile::Close() {
  if (closed_) return;
  closed_ = true;
  console_.machine().NoteActivity();
  auto err = console_.machine().drives.WriteFile(path_, data_);
  if (err != pc::DosError::kNone) ThrowFileError(err, path_);
}

RandomFile::RandomFile(Console& console, std::string_view path, int record_length)
    : console_(console), path_(path), record_length_(std::max(1, record_length)) {
  auto& drives = console.machine().drives;
  auto h = drives.Open(path, pc::FileAccess::kRead);
  if (h) {
    drives.Close(*h);
    return;
  }
  if (h.error() != pc::DosError::kFileNotFound) ThrowFileError(h.error(), path);
  auto c = drives.Create(path);
  if (!c) ThrowFileError(c.error(), path);
  if (auto err = drives.Close(*c); err != pc::DosError::kNone) ThrowFileError(err, path);
}

std::string RandomFile::Get(int record) {
  if (record < 1) throw RunTimeError(error_code::kBadRecordNumber, "Bad record number");
  console_.machine().NoteActivity();
  auto& drives = console_.machine().drives;
  auto h = drives.Open(path_, pc::FileAccess::kRead);
  if (!h) ThrowFileError(h.error(), path_);
  std::string out(static_cast<std::size_t>(record_length_), '\0');
  drives.Seek(*h, static_cast<std::uint32_t>(record - 1) * static_cast<std::uint32_t>(record_length_));
  auto data = drives.Read(*h, static_cast<std::size_t>(record_length_));
  drives.Close(*h);
  if (data) std::copy(data->begin(), data->end(), out.begin());
  return out;
}

void RandomFile::Put(int record, std::string_view bytes) {
  if (record < 1) throw RunTimeError(error_code::kBadRecordNumber, "Bad record number");
  console_.machine().NoteActivity();
  auto& drives = console_.machine().drives;
  std::string rec(static_cast<std::size_t>(record_length_), ' ');
  std::copy_n(bytes.begin(), std::min(bytes.size(), rec.size()), rec.begin());
  // The record goes in by replacing the file whole (written beside it, synced, renamed over it): a
  // record the disk refuses is a run-time error for the program's own failure handling, and the file
  // stays byte for byte as it was, never with a record half written or silently lost.
  auto read = pc::ReadDriveFileAtMost(drives, path_, kMaxRewrittenFileBytes);
  if (!read) ThrowFileError(read.error(), path_);
  std::string data = std::move(*read);
  const std::size_t at = static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(record_length_);
  if (data.size() < at + rec.size()) data.resize(at + rec.size(), '\0');  // a gap before it holds zeros
  data.replace(at, rec.size(), rec);
  if (auto err = drives.WriteFile(path_, data); err != pc::DosError::kNone) ThrowFileError(err, path_);
}

int RandomFile::RecordCount() {
  auto& drives = console_.machine().drives;
  auto h = drives.Open(path_, pc::FileAccess::kRead);
  if (!h) ThrowFileError(h.error(), path_);
  auto size = drives.Size(*h).value_or(0);
  drives.Close(*h);
  return static_cast<int>(size / static_cast<std::uint32_t>(record_length_));
}

std::string ReadBinaryFile(Console& console, std::string_view path, std::size_t limit) {
  return ReadOrThrow(console, path, limit);
}

void WriteBinaryFile(Console& console, std::string_view path, std::string_view bytes) {
  console.machine().NoteActivity();
  auto err = console.machine().drives.WriteFile(path, bytes);
  if (err != pc::DosError::kNone) ThrowFileError(err, path);
}

int Cvi(std::string_view b) {
  if (b.size() < 2) return 0;
  auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8);
  return static_cast<std::int16_t>(v);
}

std::string Mki(int value) {
  auto v = static_cast<std::uint16_t>(value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

}  // namespace skykit::console
