#include "airdb/record_book.h"

#include <algorithm>
#include <utility>

#include "airportdb/airportdb.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "util/base_files.h"

namespace skykit::airdb {
namespace {

std::string UpperName(std::string_view name) { return pc::text::Upper(name); }

bool Blank(std::string_view record) {
  return std::all_of(record.begin(), record.end(), [](char c) { return c == ' ' || c == '\0'; });
}

const std::string kEmpty;
const std::vector<int> kNoNumbers;

}  // namespace

int LetterOf(std::string_view name) {
  return !name.empty() && pc::text::IsLetter(name[0]) ? pc::text::ToUpper(name[0]) - 'A' : -1;
}

std::optional<RecordBook> RecordBook::Load(console::Console& console, const std::string& dir,
                                           const util::BaseLayout& layout, std::string* error) {
  auto files = util::ReadBase(console, dir, layout, error);
  if (!files) return std::nullopt;
  if (!files->data) {
    *error = "There is no " + std::string(layout.data_file) + " in " + dir + ".";
    return std::nullopt;
  }
  RecordBook book(layout, *files);
  // The files an airport's edit touches besides the indexes, when they are there.
  for (std::string_view side : {std::string_view("AIRPOS.DAT")}) {
    const std::string path = dir + std::string(side);
    if (!layout.idents_and_runways || !console.FileExists(path)) continue;
    auto bytes = pc::ReadDriveFileAtMost(console.machine().drives, path, airportdb::kMaxAirportFileBytes);
    if (!bytes) {
      *error = path + " cannot be read.";
      return std::nullopt;
    }
    book.side_[std::string(side)] = std::move(*bytes);
  }
  return book;
}

RecordBook::RecordBook(const util::BaseLayout& layout, const util::BaseFiles& files) : layout_(&layout), letters_(26) {
  const auto length = static_cast<std::size_t>(layout.record_length);
  if (files.data) data_ = files.data->substr(0, files.data->size() / length * length);
  if (files.numbers) numbers_ = airportdb::DecodeIndex(*files.numbers);
  if (numbers_.empty()) numbers_.push_back(1);
  for (int l = 0; l < 26; ++l) {
    const auto& bytes = files.letters[static_cast<std::size_t>(l)];
    if (!bytes) continue;
    std::vector<int> entries = airportdb::DecodeIndex(*bytes);
    // Record 1 says how many are in use; what lies past it is no part of the index.
    const auto in_use = static_cast<std::size_t>(
        std::clamp(entries.empty() ? 1 : entries[0], 1, static_cast<int>(std::max<std::size_t>(entries.size(), 1))));
    if (!entries.empty()) letters_[static_cast<std::size_t>(l)].assign(entries.begin() + 1, entries.begin() + in_use);
  }
  if (files.idents) side_[std::string(util::kIdentFile)] = *files.idents;
  if (files.runways) side_[UpperName(util::kRunwayFile)] = *files.runways;
}

int RecordBook::RecordNumberOf(int number) const {
  if (number < 2 || static_cast<std::size_t>(number) > numbers_.size()) return 0;
  const int r = numbers_[static_cast<std::size_t>(number - 1)];
  return r >= 1 && r <= Records() ? r : 0;
}

bool RecordBook::InUse(int number) const { return Record(number).has_value(); }

std::optional<std::string> RecordBook::Record(int number) const {
  if (number < layout_->first_number || number > layout_->last_number) return std::nullopt;
  const int r = RecordNumberOf(number);
  if (r == 0) return std::nullopt;
  const auto length = static_cast<std::size_t>(layout_->record_length);
  std::string bytes = data_.substr(static_cast<std::size_t>(r - 1) * length, length);
  if (Blank(bytes)) return std::nullopt;
  return bytes;
}

std::vector<int> RecordBook::Numbers() const {
  std::vector<int> out;
  const int top = std::min(layout_->last_number, static_cast<int>(numbers_.size()));
  for (int n = layout_->first_number; n <= top; ++n) {
    if (InUse(n)) out.push_back(n);
  }
  return out;
}

const std::vector<int>& RecordBook::Letter(char letter) const {
  const int l = LetterOf(std::string_view(&letter, 1));
  return l < 0 ? kNoNumbers : letters_[static_cast<std::size_t>(l)];
}

std::optional<int> RecordBook::FreeNumber(int from) const {
  auto free = [this](int n) {
    return static_cast<std::size_t>(n) > numbers_.size() || numbers_[static_cast<std::size_t>(n - 1)] == 0;
  };
  for (int n = std::max(from, layout_->first_number); n <= layout_->last_number; ++n) {
    if (free(n)) return n;
  }
  for (int n = layout_->first_number; n < from && n <= layout_->last_number; ++n) {
    if (free(n)) return n;
  }
  return std::nullopt;
}

void RecordBook::Put(std::string_view name, std::string bytes) {
  const std::string key = UpperName(name);
  if (!before_.count(key)) {
    auto it = side_.find(key);
    before_[key] = it == side_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  side_[key] = std::move(bytes);
  changed_.insert(key);
}

bool RecordBook::HasFile(std::string_view name) const { return side_.count(UpperName(name)) > 0; }

const std::string& RecordBook::File(std::string_view name) const {
  auto it = side_.find(UpperName(name));
  return it == side_.end() ? kEmpty : it->second;
}

void RecordBook::Unlist(int letter, int number) {
  if (letter < 0) return;
  auto& list = letters_[static_cast<std::size_t>(letter)];
  list.erase(std::remove(list.begin(), list.end(), number), list.end());
  changed_.insert(util::LetterFile(letter));
}

void RecordBook::Add(int number, std::string_view record) {
  const auto length = static_cast<std::size_t>(layout_->record_length);
  std::string bytes(record.substr(0, length));
  bytes.resize(length, ' ');
  const int r = Records() + 1;
  data_ += bytes;
  const auto least =
      std::max({static_cast<std::size_t>(number), static_cast<std::size_t>(layout_->number_records), numbers_.size()});
  numbers_.resize(least, 0);
  numbers_[0] = r;
  numbers_[static_cast<std::size_t>(number - 1)] = r;
  const int letter = LetterOf(bytes);
  if (letter >= 0) {
    letters_[static_cast<std::size_t>(letter)].push_back(number);
    changed_.insert(util::LetterFile(letter));
  }
  changed_.insert(std::string(layout_->data_file));
  changed_.insert(std::string(util::kNumberFile));
}

void RecordBook::Change(int number, std::string_view record) {
  const int r = RecordNumberOf(number);
  if (r == 0) return;
  const auto length = static_cast<std::size_t>(layout_->record_length);
  std::string bytes(record.substr(0, length));
  bytes.resize(length, ' ');
  const auto at = static_cast<std::size_t>(r - 1) * length;
  const int was = LetterOf(std::string_view(data_).substr(at, length));
  const int now = LetterOf(bytes);
  data_.replace(at, length, bytes);
  changed_.insert(std::string(layout_->data_file));
  if (was == now) return;
  Unlist(was, number);
  if (now >= 0) {
    letters_[static_cast<std::size_t>(now)].push_back(number);
    changed_.insert(util::LetterFile(now));
  }
}

void RecordBook::Delete(int number) {
  const int r = RecordNumberOf(number);
  if (r == 0) return;
  const auto length = static_cast<std::size_t>(layout_->record_length);
  Unlist(LetterOf(std::string_view(data_).substr(static_cast<std::size_t>(r - 1) * length, length)), number);
  numbers_[static_cast<std::size_t>(number - 1)] = 0;
  changed_.insert(std::string(util::kNumberFile));
}

std::string RecordBook::Bytes(const std::string& name) const {
  if (name == layout_->data_file) return data_;
  if (name == util::kNumberFile) return airportdb::EncodeIndex(numbers_);
  for (int l = 0; l < 26; ++l) {
    if (name != util::LetterFile(l)) continue;
    std::vector<int> index = letters_[static_cast<std::size_t>(l)];
    index.insert(index.begin(), static_cast<int>(index.size()) + 1);
    return airportdb::EncodeIndex(index);
  }
  return File(name);
}

Committed RecordBook::Commit(console::Console& console, const std::string& dir, WriteOrder order) {
  const std::string data(layout_->data_file);
  const std::string numbers(util::kNumberFile);
  const std::string idents(util::kIdentFile);
  std::vector<std::string> letters;
  for (int l = 0; l < 26; ++l) letters.push_back(util::LetterFile(l));
  std::vector<std::string> sides;
  for (const auto& [name, bytes] : side_) {
    if (name != idents) sides.push_back(name);
  }
  std::vector<std::string> files;
  auto append = [&files](const std::vector<std::string>& names) {
    files.insert(files.end(), names.begin(), names.end());
  };
  if (order == WriteOrder::kAddition) {
    append(sides);
    append({data, numbers});
    append(letters);
    append({idents});
  } else {
    append({numbers});
    append(letters);
    append({idents});
    append(sides);
    append({data});
  }
  Committed out;
  std::vector<std::pair<std::string, std::optional<std::string>>> undo;
  for (const std::string& name : files) {
    if (!changed_.count(name)) continue;
    std::optional<std::string> was;
    if (auto it = before_.find(name); it != before_.end()) {
      was = it->second;
    } else if (console.FileExists(dir + name)) {
      auto bytes = pc::ReadDriveFileAtMost(console.machine().drives, dir + name, airportdb::kMaxAirportFileBytes);
      if (bytes) was = std::move(*bytes);
    }
    if (console.FileReplace(dir + name, Bytes(name)) != 0) {
      out.refused = name;
      break;
    }
    out.written.push_back(name);
    undo.emplace_back(name, std::move(was));
  }
  if (!out.Whole()) {
    // The files written so far go back as they were, the last first, so that the refused edit is no
    // part of the data base.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
      const std::string path = dir + it->first;
      const bool back = it->second ? console.FileReplace(path, *it->second) == 0 : console.DeleteFile(path) == 0;
      out.put_back = out.put_back && back;
    }
  }
  changed_.clear();
  before_.clear();
  return out;
}

}  // namespace skykit::airdb
