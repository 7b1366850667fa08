#include "airportdb/airportdb.h"

#include <algorithm>
#include <utility>

#include "airportdb/name_index.h"
#include "console/files.h"
#include "pc/ascii.h"

namespace skykit::airportdb {
namespace {

// Opens a data file for reading the way a random-access open does: a missing file is created empty
// first. Anything else that stops the open (no such directory, say) is a run-time error.
// `read` (an open, or a read of the whole file) of `path`; a missing file is created empty first and
// read then. Anything else that stops it (no such directory, say) is a run-time error.
template <class Read>
auto ReadRandom(console::Console& console, const std::string& path, Read read) {
  auto& drives = console.machine().drives;
  auto got = read(drives);
  if (got) return std::move(*got);
  if (got.error() != pc::DosError::kFileNotFound) console::ThrowFileError(got.error(), path);
  auto c = drives.Create(path);
  if (!c) console::ThrowFileError(c.error(), path);
  drives.Close(*c);
  got = read(drives);
  if (!got) console::ThrowFileError(got.error(), path);
  return std::move(*got);
}

int OpenRandom(console::Console& console, const std::string& path) {
  return ReadRandom(console, path, [&](pc::Drives& d) { return d.Open(path, pc::FileAccess::kRead); });
}

// Record `record` of an open file, or nothing when the file does not hold it whole.
std::optional<std::string> ReadWhole(console::Console& console, int handle, std::uint32_t size, int record,
                                     int length) {
  if (record < 1) return std::nullopt;
  auto at = static_cast<std::uint64_t>(record - 1) * static_cast<std::uint64_t>(length);
  if (at + static_cast<std::uint64_t>(length) > size) return std::nullopt;
  auto& drives = console.machine().drives;
  drives.Seek(handle, static_cast<std::uint32_t>(at));
  auto data = drives.Read(handle, static_cast<std::size_t>(length));
  if (!data || data->size() != static_cast<std::size_t>(length)) return std::nullopt;
  return std::move(*data);
}

// Opens, reads one whole record and closes.
std::optional<std::string> ReadRecord(console::Console& console, const std::string& path, int record, int length) {
  console.machine().NoteActivity();
  int h = OpenRandom(console, path);
  auto& drives = console.machine().drives;
  auto size = drives.Size(h).value_or(0);
  auto bytes = ReadWhole(console, h, size, record, length);
  drives.Close(h);
  return bytes;
}

}  // namespace

AirportRecord::AirportRecord() {
  for (int i = 0; i < kFieldCount; ++i) {
    fields[static_cast<std::size_t>(i)] =
        std::string(static_cast<std::size_t>(kFieldLayout[static_cast<std::size_t>(i)].width), ' ');
  }
}

AirportFiles::AirportFiles(console::Console& console, std::string airport_dir)
    : console_(console), dir_(std::move(airport_dir)), names_(std::make_shared<NameIndex>()) {
  if (!dir_.empty() && dir_.back() != '\\' && dir_.back() != ':') dir_ += '\\';
}

std::shared_ptr<const std::string> AirportFiles::Whole(std::string_view file_name) const {
  const std::string path = Path(file_name);
  return ReadRandom(console_, path, [&](pc::Drives& d) { return d.ReadShared(path); });
}

bool AirportFiles::LoadAirport(int number, AirportRecord& current, NamePeriods periods) const {
  current.not_found = true;
  if (number < 1) return false;
  auto entry = ReadRecord(console_, Path("RECORD.IDX"), number, kIndexRecordLength);
  if (!entry) return false;
  int r = console::Cvi(*entry);
  if (r < 1) return false;
  auto bytes = ReadRecord(console_, Path("AIRPORT.DAT"), r, kAirportRecordLength);
  if (!bytes) return false;
  AirportRecord loaded = DecodeAirportRecord(*bytes);
  if (periods == NamePeriods::kRemove) console::Console::RemoveChars(loaded.field(kName), ".");
  current.fields = std::move(loaded.fields);
  current.number = number;
  current.record = r;
  current.not_found = false;
  return true;
}

std::optional<int> LookUpIdent(const AirportFiles& files, std::string_view ident) {
  if (ident.empty() || ident.size() > static_cast<std::size_t>(kIdentWidth)) return std::nullopt;
  std::string key(ident);
  for (char& c : key) {
    c = pc::text::ToUpper(c);
    if (!pc::text::IsLetterOrDigit(c)) return std::nullopt;
  }
  key.resize(static_cast<std::size_t>(kIdentWidth), ' ');
  auto& console = files.console();
  const std::string path = files.Path("IDENT.IDX");
  if (!console.FileExists(path)) return std::nullopt;
  console.machine().NoteActivity();
  int h = OpenRandom(console, path);
  auto& drives = console.machine().drives;
  const auto size = drives.Size(h).value_or(0);
  // A binary search over the sorted records: a handful of reads for tens of thousands of identifiers.
  int low = 1, high = static_cast<int>(size / kIdentRecordLength);
  std::optional<int> found;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    auto bytes = ReadWhole(console, h, size, mid, kIdentRecordLength);
    if (!bytes) break;
    const int order = bytes->compare(0, key.size(), key);
    if (order == 0) {
      found = console::Cvi(bytes->substr(static_cast<std::size_t>(kIdentWidth), 2));
      break;
    }
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  drives.Close(h);
  return found;
}

int AirportFiles::AirportCount() const {
  auto entry = ReadRecord(console_, Path("RECORD.IDX"), 1, kIndexRecordLength);
  return entry ? console::Cvi(*entry) : 0;
}

LetterIndex::LetterIndex(const AirportFiles& files, char letter) : console_(files.console()) {
  letter = pc::text::ToUpper(letter);
  if (!pc::text::IsUpper(letter)) return;
  console_.machine().NoteActivity();
  handle_ = OpenRandom(console_, files.Path(std::string(1, letter) + ".IDX"));
  size_ = console_.machine().drives.Size(handle_).value_or(0);
  auto first = ReadWhole(console_, handle_, size_, 1, kIndexRecordLength);
  if (first) last_ = std::max(1, console::Cvi(*first));
}

LetterIndex::~LetterIndex() {
  if (handle_ >= 0) console_.machine().drives.Close(handle_);
}

int LetterIndex::Number(int k) const {
  if (handle_ < 0 || k < 2) return 0;
  auto bytes = ReadWhole(console_, handle_, size_, k, kIndexRecordLength);
  return bytes ? console::Cvi(*bytes) : 0;
}

std::vector<int> LetterIndex::Numbers() const {
  std::vector<int> out;
  for (int k = 2; k <= last_; ++k) out.push_back(Number(k));
  return out;
}

std::string EncodeAirportRecord(const AirportRecord& record) {
  std::string out(static_cast<std::size_t>(kAirportRecordLength), ' ');
  for (int i = 0; i < kFieldCount; ++i) {
    const auto& layout = kFieldLayout[static_cast<std::size_t>(i)];
    const auto& text = record.fields[static_cast<std::size_t>(i)];
    std::copy_n(text.begin(), std::min(text.size(), static_cast<std::size_t>(layout.width)),
                out.begin() + layout.offset);
  }
  return out;
}

AirportRecord DecodeAirportRecord(std::string_view bytes) {
  AirportRecord record;
  for (int i = 0; i < kFieldCount; ++i) {
    const auto& layout = kFieldLayout[static_cast<std::size_t>(i)];
    auto& field = record.fields[static_cast<std::size_t>(i)];
    for (int c = 0; c < layout.width; ++c) {
      auto at = static_cast<std::size_t>(layout.offset + c);
      if (at < bytes.size()) field[static_cast<std::size_t>(c)] = bytes[at];
    }
  }
  return record;
}

std::string EncodeIndex(const std::vector<int>& records) {
  std::string out;
  out.reserve(records.size() * 2);
  for (int r : records) out += console::Mki(r);
  return out;
}

std::vector<int> DecodeIndex(std::string_view bytes) {
  std::vector<int> out;
  out.reserve(bytes.size() / 2);
  for (std::size_t at = 0; at + 2 <= bytes.size(); at += 2) out.push_back(console::Cvi(bytes.substr(at, 2)));
  return out;
}

std::optional<std::string> NotesIdent(const AirportRecord& record) {
  const std::string_view notes = record.field(kNotes);
  const std::string_view word = notes.substr(0, notes.find(' '));
  if (word.empty() || word.size() > static_cast<std::size_t>(kIdentWidth) || !pc::text::IsLetter(word[0])) {
    return std::nullopt;
  }
  for (char c : word) {
    if (!pc::text::IsLetterOrDigit(c)) return std::nullopt;
  }
  return pc::text::Upper(word);
}

std::string EncodeIdentIndex(const std::vector<IdentEntry>& entries) {
  std::string out;
  out.reserve(entries.size() * static_cast<std::size_t>(kIdentRecordLength));
  for (const IdentEntry& e : entries) {
    std::string key = e.ident.substr(0, static_cast<std::size_t>(kIdentWidth));
    key.resize(static_cast<std::size_t>(kIdentWidth), ' ');
    out += key + console::Mki(e.number);
  }
  return out;
}

std::vector<IdentEntry> DecodeIdentIndex(std::string_view bytes) {
  std::vector<IdentEntry> out;
  const auto length = static_cast<std::size_t>(kIdentRecordLength);
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    const std::string_view key = bytes.substr(at, static_cast<std::size_t>(kIdentWidth));
    out.push_back({std::string(pc::text::TrimRight(key)),
                   console::Cvi(bytes.substr(at + static_cast<std::size_t>(kIdentWidth), 2))});
  }
  return out;
}

}  // namespace skykit::airportdb
