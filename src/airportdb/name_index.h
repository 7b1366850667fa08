#pragma once
// The scans over a letter index (the name searches of SKRUNWAY and SKFIND, SKFIND's state search) read
// the data base as it stands when the scan begins: the letter index, RECORD.IDX and AIRPORT.DAT are
// taken once from the drives, their stamps checked once, and every airport of the scan is looked at in
// those bytes. Names and states are compared in an index of them kept in memory per version of the
// data base (built from the letter index on first use, used again while the drives hand out the same
// bytes of the three files, built anew from any changed file), so a scan makes no host call and loads
// no record per airport.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "airportdb/airportdb.h"

namespace skykit::airportdb {

// What the scans keep of a data base between them: one AirportFiles' names by letter and name form.
class NameIndex {
 public:
  static constexpr std::size_t kNameWidth = 20;
  static constexpr std::size_t kStateWidth = 2;
  struct Letter {
    // The version the names are of: the bytes of the letter index, RECORD.IDX and AIRPORT.DAT.
    std::shared_ptr<const std::string> letter, records, data;
    // By letter index record from record 2, in slots of their fields' widths: each name as loaded
    // (periods kept or removed, `name_lengths` long), each state. An entry without an airport is blank.
    std::string names;
    std::vector<std::uint8_t> name_lengths;
    std::string states;
  };
  Letter& Of(char letter, NamePeriods periods) { return letters_[{letter, periods}]; }

 private:
  std::map<std::pair<char, NamePeriods>, Letter> letters_;
};

// One scan of one letter index. Found(k) answers what LoadAirport(Number(k)) would, and touches the
// files it would have (a missing one is created empty); Name and State are those such a load would
// have given. `current` is left as the loads of the scan would have left it, when the scan ends.
class LetterScan {
 public:
  // `letter` A-Z or a-z; anything else gives an empty scan without touching a file.
  LetterScan(const AirportFiles& files, char letter, NamePeriods periods, AirportRecord& current);
  ~LetterScan();
  LetterScan(const LetterScan&) = delete;
  LetterScan& operator=(const LetterScan&) = delete;

  // As LetterIndex: record 1 (at least 1), record k (2 .. Last()), 0 when the file ends before it.
  int Last() const { return last_; }
  int Number(int k) const;
  // True when the data base holds the airport of Number(k) whole.
  bool Found(int k);
  // After Found(k) was true: the airport's name as loaded and its state.
  std::string_view Name(int k);
  std::string_view State(int k);
  // After Found(k) was true: that airport loaded into `current` now, as LoadAirport loads it.
  void Load(int k);

 private:
  int RecordOf(int number) const;
  // The index of the letter, checked against this scan's bytes (and built from them if it is not theirs).
  const NameIndex::Letter& Names();
  void LoadInto(int k);

  const AirportFiles& files_;
  char letter_ = 0;
  NamePeriods periods_;
  AirportRecord& current_;
  std::shared_ptr<const std::string> letter_bytes_, records_, data_;
  NameIndex::Letter* names_ = nullptr;  // once checked against this scan's bytes
  int last_ = 1;
  bool tried_ = false;  // a load was asked for
  bool last_failed_ = false;
  int last_found_ = 0;  // the last k found, 0 for none
  int loaded_ = 0;      // the k whose airport `current` holds
};

}  // namespace skykit::airportdb
