#pragma once
// The suite's airport data base: AIRPORT.DAT (274-byte records of text fields), RECORD.IDX (airport
// number -> record) and the letter indexes A.IDX .. Z.IDX (airport numbers by initial letter). Readers
// only: the data base is maintained elsewhere. Files are opened and closed for each lookup; the scans
// over a letter index take them once per scan (name_index.h).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace skykit::airportdb {

constexpr int kAirportRecordLength = 274;
// RECORD.IDX counts airports in 16 bits: a data base file read whole is never longer than that many
// records of its kind, and one that is is no data base (and is not read).
inline constexpr std::size_t kMaxAirportRecords = 32768;
inline constexpr std::size_t kMaxAirportFileBytes = kMaxAirportRecords * kAirportRecordLength;
constexpr int kIndexRecordLength = 2;
constexpr int kFieldCount = 20;

// Field order of an AIRPORT.DAT record.
enum Field : int {
  kName = 0,
  kState,
  kAltitude,
  kHeading,
  kNorth,
  kEast,
  kMainScenery,
  kAsdScenery,
  kHazards,
  kFuel,
  kAtis,
  kTower,
  kVorName,
  kVorFrequency,
  kBeaconName,
  kBeaconFrequency,
  kIlsFrequency,
  kNav2Frequency,
  kNotes,
  kAlternate,
};

struct FieldLayout {
  int offset;
  int width;
};

inline constexpr std::array<FieldLayout, kFieldCount> kFieldLayout{{
    {0, 20},  {20, 2},  {22, 5},   {27, 3},  {30, 10},  {40, 10}, {50, 13}, {63, 13}, {76, 25},  {101, 15},
    {116, 6}, {122, 6}, {128, 15}, {143, 6}, {149, 15}, {164, 6}, {170, 6}, {176, 6}, {182, 50}, {232, 42},
}};

// One airport as the programs hold it: the twenty fields at their stored widths (the name shorter when
// SKRUNWAY has removed its periods), the airport number, the AIRPORT.DAT record it came from, and the
// flag of the last lookup.
struct AirportRecord {
  std::array<std::string, kFieldCount> fields;
  int number = 0;
  int record = 0;
  bool not_found = false;

  AirportRecord();
  const std::string& field(Field f) const { return fields[static_cast<std::size_t>(f)]; }
  std::string& field(Field f) { return fields[static_cast<std::size_t>(f)]; }
  const std::string& name() const { return field(kName); }
  const std::string& state() const { return field(kState); }
};

// SKRUNWAY shows names without their periods; SKFIND keeps them as stored.
enum class NamePeriods { kRemove, kKeep };

class NameIndex;

// The data base files of one airport directory ("C:\SKY\AIRPORT\"; a missing trailing backslash is
// supplied). A file that does not exist is created empty on first access, as a random-access open does;
// an unreachable directory is a console::RunTimeError. Copies share what the scans keep (name_index.h).
class AirportFiles {
 public:
  AirportFiles(console::Console& console, std::string airport_dir);

  // Fills `current` with airport `number` and returns true. Not found (no RECORD.IDX entry, entry 0,
  // or an entry naming a record that AIRPORT.DAT does not hold whole): sets current.not_found and leaves
  // every other member of `current` as it was. Numbers below 1 are never looked up. Number 1 is looked up
  // like any other: its RECORD.IDX record is the count, so it yields the data base's last record.
  bool LoadAirport(int number, AirportRecord& current, NamePeriods periods) const;

  // RECORD.IDX record 1: the highest record number in use (1 for an empty data base, 0 when the file
  // is empty).
  int AirportCount() const;

  std::string Path(std::string_view file_name) const { return dir_ + std::string(file_name); }
  const std::string& dir() const { return dir_; }
  console::Console& console() const { return console_; }

  // A whole file of the data base as a scan takes it (pc::Drives::ReadShared): its stamps checked once,
  // now; created empty first when missing.
  std::shared_ptr<const std::string> Whole(std::string_view file_name) const;
  // The names the scans keep between them.
  NameIndex& names() const { return *names_; }

 private:
  console::Console& console_;
  std::string dir_;
  std::shared_ptr<NameIndex> names_;
};

// One letter index, read one record at a time while the caller examines each number. The file is held
// open from construction to destruction.
class LetterIndex {
 public:
  // `letter` A-Z or a-z; anything else gives an empty index without touching a file.
  LetterIndex(const AirportFiles& files, char letter);
  ~LetterIndex();
  LetterIndex(const LetterIndex&) = delete;
  LetterIndex& operator=(const LetterIndex&) = delete;

  // Record 1: the highest record in use (1 when no entries; an empty file also counts as 1).
  int Last() const { return last_; }
  // Record k (2 .. Last()): an airport number; 0 when the file ends before record k.
  int Number(int k) const;
  // Every listed number, in file order (0 entries included), for tools and tests.
  std::vector<int> Numbers() const;

 private:
  console::Console& console_;
  int handle_ = -1;
  std::uint32_t size_ = 0;
  int last_ = 1;
};

// IDENT.IDX, which the airport pack's generator writes beside the data base: 8-byte records sorted by
// identifier, each the identifier (6 characters, upper case, blank padded) and an airport number
// (16-bit little-endian). The number of the airport whose ICAO, IATA or local identifier is `ident`
// (compared upper-cased, whole); nullopt when it is none, the text cannot be an identifier, or there
// is no IDENT.IDX (which is then left uncreated).
inline constexpr int kIdentRecordLength = 8;
inline constexpr int kIdentWidth = 6;
std::optional<int> LookUpIdent(const AirportFiles& files, std::string_view ident);

// One IDENT.IDX record: the identifier without its padding, and the airport number.
struct IdentEntry {
  std::string ident;
  int number = 0;
  bool operator==(const IdentEntry&) const = default;
};

// The identifier an airport's notes begin with, as IDENT.IDX files it: the first word of the notes,
// upper-cased, when it is 1 to 6 letters and digits beginning with a letter; nullopt for other notes.
std::optional<std::string> NotesIdent(const AirportRecord& record);

// Record bytes of the data base, for the generator, the tests and the benchmarks.
std::string EncodeAirportRecord(const AirportRecord& record);
AirportRecord DecodeAirportRecord(std::string_view bytes);             // 274 bytes; shorter reads as spaces
std::string EncodeIndex(const std::vector<int>& records);              // 2-byte little-endian values in order
std::vector<int> DecodeIndex(std::string_view bytes);                  // the whole 2-byte records, in order
std::string EncodeIdentIndex(const std::vector<IdentEntry>& entries);  // in the order given
std::vector<IdentEntry> DecodeIdentIndex(std::string_view bytes);      // the whole 8-byte records

}  // namespace skykit::airportdb
