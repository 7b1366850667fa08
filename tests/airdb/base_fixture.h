#pragma once
// The record editor's tests' data bases on a C: drive, and what SKUTIL's check says of them and
// SKRUNWAY's search finds in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/search.h"
#include "console/console.h"
#include "pc/machine.h"
#include "setup/setup_rules.h"
#include "support/temp_dir.h"
#include "util/base_check.h"
#include "util/base_files.h"

namespace skykit::testing {

inline constexpr const char* kAirportDir = "C:\\SKY\\AIRPORT\\";
inline constexpr const char* kAircraftDir = "C:\\SKY\\AIRCRAFT\\";

// What the readers make of the data bases on a C: drive: SKUTIL's check, SKRUNWAY's search, the
// letter indexes and IDENT.IDX, through a machine of its own over the drive's folder.
class BaseReader {
 public:
  explicit BaseReader(const std::filesystem::path& drive_c) { machine_.drives.Map('C', drive_c); }

  pc::Machine& machine() { return machine_; }
  console::Console& console() { return console_; }

  // SKUTIL's check of one data base, as `skykit check` runs it.
  util::Mending Check(bool airports = true) {
    const util::BaseLayout& layout = airports ? util::kAirportBase : util::kAircraftBase;
    std::string error;
    const auto files = util::ReadBase(console_, airports ? kAirportDir : kAircraftDir, layout, &error);
    EXPECT_TRUE(files) << error;
    return files ? util::Mend(layout, *files) : util::Mending{};
  }
  static std::string Findings(const util::Mending& m) {
    std::string text;
    for (const auto& f : m.findings) text += f.Describe() + "\n";
    return text;
  }

  // The airports SKRUNWAY's search lists for a typed text, or the one it chooses.
  std::vector<int> Found(std::string_view typed) {
    struct Matches : airportdb::SearchScreen {
      void Matched(int, const airportdb::SearchMatch& match, const airportdb::SearchMatch&) override {
        numbers.push_back(match.number);
      }
      std::vector<int> numbers;
    } screen;
    const airportdb::AirportFiles files(console_, kAirportDir);
    airportdb::SearchState state;
    airportdb::AirportRecord record;
    airportdb::SearchAirports(files, airportdb::kRunwaySearch, typed, state, record, &screen);
    if (state.Chosen() && screen.numbers.empty()) screen.numbers.push_back(state.airport_number);
    return screen.numbers;
  }
  // The numbers a letter index lists.
  std::vector<int> Listed(char letter) {
    const airportdb::AirportFiles files(console_, kAirportDir);
    return airportdb::LetterIndex(files, letter).Numbers();
  }
  std::optional<int> Ident(std::string_view ident) {
    return airportdb::LookUpIdent(airportdb::AirportFiles(console_, kAirportDir), ident);
  }

 private:
  pc::Machine machine_;
  console::Console console_{machine_};
};

// The data bases of an installation on a temporary C: drive: the generated airport sample (numbers 3
// to 44, no AIRPOS.DAT, as an older data base has none) and the installer's aircraft data base.
struct OwnFolder {
  TempDir dir_;
};

class BaseFixture : private OwnFolder, public BaseReader {
 public:
  BaseFixture() : BaseReader(Installed(dir_)) {}

  std::filesystem::path drive_c() const { return dir_.path() / "C"; }
  std::string Read(std::string_view relative) const { return dir_.Read(relative); }
  bool Exists(std::string_view relative) const { return dir_.Exists(relative); }
  void Write(std::string_view relative, std::string_view bytes) const { dir_.Write(relative, bytes); }

  static void InstallBases(const std::filesystem::path& drive_c) {
    std::filesystem::create_directories(drive_c / "SKY/AIRPORT");
    std::filesystem::create_directories(drive_c / "SKY/AIRCRAFT");
    for (const auto& e : std::filesystem::directory_iterator(AirportSampleDir())) {
      if (e.path().filename() == "AIRPOS.DAT" || e.path().filename() == "NAVAIDS.DAT") continue;
      std::filesystem::copy_file(e.path(), drive_c / "SKY/AIRPORT" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    for (const auto& [name, bytes] : setup::NewAircraftBase()) {
      std::ofstream(drive_c / "SKY/AIRCRAFT" / name, std::ios::binary) << bytes;
    }
  }

 private:
  static std::filesystem::path Installed(const TempDir& dir) {
    InstallBases(dir.path() / "C");
    return dir.path() / "C";
  }
};

}  // namespace skykit::testing
