#include "airportdb/name_index.h"

#include <algorithm>
#include <optional>

#include "pc/ascii.h"

namespace skykit::airportdb {
namespace {

// Record `record` (from 1) of a file of 2-byte records as a signed number, nothing when the file does
// not hold it whole.
std::optional<int> WordAt(const std::string& bytes, int record) {
  if (record < 1) return std::nullopt;
  const auto at = static_cast<std::size_t>(record - 1) * kIndexRecordLength;
  if (at + kIndexRecordLength > bytes.size()) return std::nullopt;
  const auto word = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                               static_cast<unsigned char>(bytes[at + 1]) << 8);
  return static_cast<std::int16_t>(word);
}

std::string_view RecordBytes(const std::string& data, int record) {
  return std::string_view(data).substr(static_cast<std::size_t>(record - 1) * kAirportRecordLength,
                                       kAirportRecordLength);
}

}  // namespace

LetterScan::LetterScan(const AirportFiles& files, char letter, NamePeriods periods, AirportRecord& current)
    : files_(files), letter_(pc::text::ToUpper(letter)), periods_(periods), current_(current) {
  if (!pc::text::IsUpper(letter_)) return;
  files_.console().machine().NoteActivity();
  letter_bytes_ = files_.Whole(std::string(1, letter_) + ".IDX");
  last_ = std::max(1, WordAt(*letter_bytes_, 1).value_or(1));
}

// What the scan's loads left in `current`: the last airport found, flagged not found when a later
// load found nothing.
LetterScan::~LetterScan() {
  if (!tried_) return;
  if (last_found_ != 0 && loaded_ != last_found_) LoadInto(last_found_);
  if (last_failed_ || last_found_ == 0) current_.not_found = true;
}

int LetterScan::Number(int k) const {
  if (!letter_bytes_ || k < 2) return 0;
  return WordAt(*letter_bytes_, k).value_or(0);
}

int LetterScan::RecordOf(int number) const { return WordAt(*records_, number).value_or(0); }

bool LetterScan::Found(int k) {
  files_.console().machine().NoteActivity();
  tried_ = true;
  const int number = Number(k);
  bool found = false;
  if (number >= 1) {
    if (!records_) records_ = files_.Whole("RECORD.IDX");
    const int record = RecordOf(number);
    if (record >= 1) {
      if (!data_) data_ = files_.Whole("AIRPORT.DAT");
      found = static_cast<std::size_t>(record) * kAirportRecordLength <= data_->size();
    }
  }
  last_failed_ = !found;
  if (found) last_found_ = k;
  return found;
}

const NameIndex::Letter& LetterScan::Names() {
  if (names_) return *names_;
  NameIndex::Letter& kept = files_.names().Of(letter_, periods_);
  names_ = &kept;
  if (kept.letter == letter_bytes_ && kept.records == records_ && kept.data == data_) return kept;
  const auto count = static_cast<std::size_t>(last_ - 1);
  kept = {.letter = letter_bytes_,
          .records = records_,
          .data = data_,
          .names = std::string(count * NameIndex::kNameWidth, ' '),
          .name_lengths = std::vector<std::uint8_t>(count),
          .states = std::string(count * NameIndex::kStateWidth, ' ')};
  for (std::size_t i = 0; i < count; ++i) {
    const int number = Number(static_cast<int>(i) + 2);
    const int record = number >= 1 ? RecordOf(number) : 0;
    if (record < 1 || static_cast<std::size_t>(record) * kAirportRecordLength > data_->size()) continue;
    const std::string_view bytes = RecordBytes(*data_, record);
    char* name = kept.names.data() + i * NameIndex::kNameWidth;
    std::size_t length = 0;
    for (char c : bytes.substr(kFieldLayout[kName].offset, NameIndex::kNameWidth)) {
      if (c != '.' || periods_ == NamePeriods::kKeep) name[length++] = c;
    }
    kept.name_lengths[i] = static_cast<std::uint8_t>(length);
    bytes.substr(kFieldLayout[kState].offset, NameIndex::kStateWidth)
        .copy(kept.states.data() + i * NameIndex::kStateWidth, NameIndex::kStateWidth);
  }
  return kept;
}

std::string_view LetterScan::Name(int k) {
  const NameIndex::Letter& names = Names();
  const auto i = static_cast<std::size_t>(k - 2);
  return std::string_view(names.names).substr(i * NameIndex::kNameWidth, names.name_lengths[i]);
}

std::string_view LetterScan::State(int k) {
  return std::string_view(Names().states)
      .substr(static_cast<std::size_t>(k - 2) * NameIndex::kStateWidth, NameIndex::kStateWidth);
}

void LetterScan::Load(int k) { LoadInto(k); }

void LetterScan::LoadInto(int k) {
  const int number = Number(k);
  const int record = RecordOf(number);
  AirportRecord loaded = DecodeAirportRecord(RecordBytes(*data_, record));
  if (periods_ == NamePeriods::kRemove) console::Console::RemoveChars(loaded.field(kName), ".");
  current_.fields = std::move(loaded.fields);
  current_.number = number;
  current_.record = record;
  current_.not_found = false;
  loaded_ = k;
}

}  // namespace skykit::airportdb
