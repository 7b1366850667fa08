#pragma once
// The benchmarks' airport data base: 9,998 airports (numbers 2-9999) in AIRPORT.DAT, RECORD.IDX and the
// letter indexes, laid out as the data base program writes them. One airport in 50 is in WY, the rest
// in IL.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "airportdb/airportdb.h"

namespace skykit::bench {

constexpr int kAirports = 9998;

// Writes the data base into `folder` (made if missing): names spread over the alphabet (`one_letter`
// false), or every name under S (the slowest index).
inline void WriteDataBase(const std::filesystem::path& folder, bool one_letter) {
  std::filesystem::create_directories(folder);
  std::string dat = airportdb::EncodeAirportRecord(airportdb::AirportRecord{});
  std::vector<int> idx{kAirports + 1};
  std::map<char, std::vector<int>> letters;
  for (int n = 2; n <= kAirports + 1; ++n) {
    airportdb::AirportRecord r;
    const char first = one_letter ? 'S' : static_cast<char>('A' + n % 26);
    r.field(airportdb::kName) = std::string(1, first) + "AIRPORT " + std::to_string(n);
    r.field(airportdb::kState) = n % 50 ? "IL" : "WY";
    dat += airportdb::EncodeAirportRecord(r);
    idx.push_back(n);
    letters[first].push_back(n);
  }
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  };
  write("AIRPORT.DAT", dat);
  write("RECORD.IDX", airportdb::EncodeIndex(idx));
  for (char c = 'A'; c <= 'Z'; ++c) {
    std::vector<int> li{static_cast<int>(letters[c].size()) + 1};
    li.insert(li.end(), letters[c].begin(), letters[c].end());
    write(std::string(1, c) + ".IDX", airportdb::EncodeIndex(li));
  }
}

}  // namespace skykit::bench
