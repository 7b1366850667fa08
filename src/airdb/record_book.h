#pragma once
// The record-editor core of SKAIRDB and SKACFTDB: one data base organised as the airport data base is
// (a file of fixed-length records, RECORD.IDX from numbers to records, the letter indexes A.IDX ..
// Z.IDX) held in memory while it is edited, with the files beside it that an edit touches (IDENT.IDX,
// runway.dat, AIRPOS.DAT), and written back through the drive layer's durable path.
//
// An edit changes the image only; Commit writes every file it changed, each whole, in the order that
// keeps the data base readable at every step:
//   an addition or a change  side files of the number, the record, RECORD.IDX, the letter indexes,
//                            IDENT.IDX
//   a deletion               RECORD.IDX, the letter indexes, IDENT.IDX, the side files
// A kill between two writes then leaves what SKUTIL's check accepts or mends: a record no number
// points to yet (numbered by the repair), a number missing from its letter index or IDENT.IDX (added),
// a letter index or IDENT.IDX naming a number no longer on file (dropped). A side record of a free
// number is never read.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "util/base_check.h"

namespace skykit::airdb {

// What a Commit did: every file written, or the one the drive refused; after a refusal the files
// written before it are put back as they were (put_back false when the drive refused that too: the
// data base is then as far as it got, which SKUTIL's check mends).
struct Committed {
  std::vector<std::string> written;
  std::string refused;
  bool put_back = true;
  bool Whole() const { return refused.empty(); }
};

enum class WriteOrder { kAddition, kDeletion };

class RecordBook {
 public:
  // The files of the data base in `dir` ("C:\SKY\AIRPORT\"); nullopt with `error` in the pilot's
  // words when the folder or its record file is not there or a file cannot be read.
  static std::optional<RecordBook> Load(console::Console& console, const std::string& dir,
                                        const util::BaseLayout& layout, std::string* error);
  RecordBook(const util::BaseLayout& layout, const util::BaseFiles& files);

  const util::BaseLayout& layout() const { return *layout_; }

  // The numbers in use from the layout's first number to its last, ascending: each names a record on
  // file that is not blank.
  std::vector<int> Numbers() const;
  bool InUse(int number) const;
  // The record of a number in use.
  std::optional<std::string> Record(int number) const;
  // The numbers listed in the letter index of a name's first letter (A-Z), in file order.
  const std::vector<int>& Letter(char letter) const;
  // The lowest free number from `from` to the layout's last, else the lowest from its first; nullopt
  // when every one is taken.
  std::optional<int> FreeNumber(int from) const;

  // Edits of the image. `record` is the whole record (the layout's length); its name, the text the
  // record starts with, decides the letter index.
  void Add(int number, std::string_view record);  // appended after the last record on file
  void Change(int number, std::string_view record);
  void Delete(int number);  // the record stays on file, unnumbered

  // Side files by name, as read (empty when not there); Put marks one changed.
  bool HasFile(std::string_view name) const;
  const std::string& File(std::string_view name) const;
  void Put(std::string_view name, std::string bytes);

  // Writes what the edits changed, in `order`, then takes the files as they now stand as the image's
  // start. After a refusal the image no longer matches the drive: load the data base again.
  Committed Commit(console::Console& console, const std::string& dir, WriteOrder order);
  bool Changed() const { return !changed_.empty(); }

 private:
  int Records() const { return static_cast<int>(data_.size()) / layout_->record_length; }
  int RecordNumberOf(int number) const;
  std::string Bytes(const std::string& name) const;
  void Unlist(int letter, int number);

  const util::BaseLayout* layout_;
  std::string data_;                                          // the record file, whole records only
  std::vector<int> numbers_;                                  // RECORD.IDX from record 1 (the count)
  std::vector<std::vector<int>> letters_;                     // A .. Z, the numbers after record 1
  std::map<std::string, std::string> side_;                   // other files by upper-case name
  std::map<std::string, std::optional<std::string>> before_;  // what each changed file held
  std::set<std::string> changed_;                             // upper-case names
};

// What a data base's own book has over its RecordBook: loading the data base of `kLayout`, the
// records and their numbers, and the commit of the image. `Book` is the book built on it, made from
// the loaded RecordBook.
template <class Book, const util::BaseLayout& kLayout>
class BookOf {
 public:
  static std::optional<Book> Load(console::Console& console, const std::string& dir, std::string* error) {
    auto book = RecordBook::Load(console, dir, kLayout, error);
    if (!book) return std::nullopt;
    return Book(std::move(*book));
  }

  const RecordBook& records() const { return book_; }
  std::vector<int> Numbers() const { return book_.Numbers(); }

  Committed Commit(console::Console& console, const std::string& dir, WriteOrder order) {
    return book_.Commit(console, dir, order);
  }

 protected:
  explicit BookOf(RecordBook book) : book_(std::move(book)) {}

  RecordBook book_;
};

// "A.IDX" for a name's first letter, or -1 (no letter index) for a name that starts with none.
int LetterOf(std::string_view name);

}  // namespace skykit::airdb
