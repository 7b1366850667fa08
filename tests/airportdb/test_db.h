#pragma once
// A small airport data base built in memory for tests: airports by number, written as AIRPORT.DAT,
// RECORD.IDX and the letter indexes exactly as the data base program lays them out.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "airportdb/airportdb.h"

namespace skykit::testing {

class TestDb {
 public:
  // Adds airport `number` (AIRPORT.DAT record `number`, as the pack lays them out) and lists it in its
  // name's letter index, after those added before.
  airportdb::AirportRecord& Add(int number, const std::string& name, const std::string& state) {
    airportdb::AirportRecord& r = records_[number];
    r.field(airportdb::kName) = name;
    r.field(airportdb::kState) = state;
    r.number = number;
    if (!name.empty()) letters_[Upper(name[0])].push_back(number);
    return r;
  }
  // Lists `number` in a letter index without an airport behind it (RECORD.IDX entry 0).
  void ListOnly(char letter, int number) { letters_[Upper(letter)].push_back(number); }

  // The files by name. Record 1 of RECORD.IDX holds the highest record in use, record 1 of AIRPORT.DAT
  // is a blank filler, numbers without an airport have entry 0 and a blank record.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    int top = records_.empty() ? 1 : std::max(1, records_.rbegin()->first);
    std::string dat;
    std::vector<int> idx(static_cast<std::size_t>(top), 0);
    idx[0] = top;
    for (int n = 1; n <= top; ++n) {
      auto it = records_.find(n);
      dat += airportdb::EncodeAirportRecord(it == records_.end() ? airportdb::AirportRecord{} : it->second);
      if (n > 1 && it != records_.end()) idx[static_cast<std::size_t>(n - 1)] = n;
    }
    files["AIRPORT.DAT"] = dat;
    files["RECORD.IDX"] = airportdb::EncodeIndex(idx);
    for (char c = 'A'; c <= 'Z'; ++c) {
      std::vector<int> li{1};
      auto it = letters_.find(c);
      if (it != letters_.end()) li.insert(li.end(), it->second.begin(), it->second.end());
      li[0] = static_cast<int>(li.size());
      files[std::string(1, c) + ".IDX"] = airportdb::EncodeIndex(li);
    }
    return files;
  }

  // Writes every file through `write(name, bytes)`.
  void WriteTo(const std::function<void(const std::string&, const std::string&)>& write) const {
    for (const auto& [name, bytes] : Files()) write(name, bytes);
  }

 private:
  static char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

  std::map<int, airportdb::AirportRecord> records_;
  std::map<char, std::vector<int>> letters_;
};

// A data base in which every number SKFIND accepts, 3 to 9998, is an airport: full. (The airport pack
// leaves the numbers from 9499 to the pilot's own airports.)
inline TestDb EveryNumberTaken() {
  TestDb db;
  for (int n = 3; n <= 9998; ++n) db.Add(n, "FIELD " + std::to_string(n), "IL");
  return db;
}

}  // namespace skykit::testing
