#pragma once
// What the full airport pack is held against: the rows of its source tables (content/airports:
// airports.csv, whose reference points are OurAirports' coordinates, and navaids.csv) and the World
// Magnetic Model's declinations worked out apart from the pack (tests/plan/wmm2025_declinations.csv,
// WMM2025 at the pack's date 2026-08-22 by the npm package magvar; tools/airportpack/declinations.js
// writes it again).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "logbook/csv.h"
#include "support/temp_dir.h"

namespace skykit::testing {

// A table's rows by the value of one column; a value that names no row, or several, fails the test.
class SourceTable {
 public:
  SourceTable(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto lines = logbook::ParseCsv(text.str(), ',', &error);
    if (!lines || lines->empty()) {
      ADD_FAILURE() << file << ": " << (error.empty() ? "no rows" : error);
      return;
    }
    columns_ = logbook::CsvColumns(lines->front().cells);
    for (std::size_t k = 1; k < lines->size(); ++k) {
      rows_.emplace(columns_.Get((*lines)[k], key), std::move((*lines)[k]));
    }
  }

  std::string Get(const std::string& key, std::string_view column) const {
    const auto [first, last] = rows_.equal_range(key);
    if (first == last || std::next(first) != last) {
      ADD_FAILURE() << key << " is not one row of its table";
      return "0";
    }
    return columns_.Get(first->second, column);
  }
  double Number(const std::string& key, std::string_view column) const { return std::stod(Get(key, column)); }

 private:
  logbook::CsvColumns columns_;
  std::multimap<std::string, logbook::CsvLine> rows_;
};

inline const SourceTable& SourceAirports() {
  static const SourceTable table(SourceDir() / "content/airports/airports.csv", "ident");
  return table;
}
inline const SourceTable& SourceNavaids() {
  static const SourceTable table(SourceDir() / "content/airports/navaids.csv", "ident");
  return table;
}
inline const SourceTable& WmmDeclinations() {
  static const SourceTable table(SourceDir() / "tests/plan/wmm2025_declinations.csv", "ident");
  return table;
}

struct SourcePoint {
  double lat, lon;
};
inline SourcePoint SourceAirport(const std::string& ident) {
  return {SourceAirports().Number(ident, "latitude"), SourceAirports().Number(ident, "longitude")};
}
inline SourcePoint SourceNavaid(const std::string& ident) {
  return {SourceNavaids().Number(ident, "latitude"), SourceNavaids().Number(ident, "longitude")};
}

}  // namespace skykit::testing
