#include "plan/aircraft_base.h"

#include "calc/calculators.h"
#include "console/files.h"
#include "pc/ascii.h"

namespace skykit::plan {
namespace {

constexpr int kIndexRecordLength = 2;

// A figure of the record, nothing when blank or not a positive number.
std::optional<double> Figure(const std::string& field) {
  const auto value = calc::ParseValue(field, calc::FieldKind::kNumber);
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> AircraftRecord::usable_fuel_gal() const { return Figure(fields[9]); }
std::optional<double> AircraftRecord::cruise_tas_kt() const { return Figure(fields[10]); }
std::optional<double> AircraftRecord::burn_gph() const { return Figure(fields[11]); }

AircraftRecord DecodeAircraftRecord(std::string_view bytes, int number) {
  AircraftRecord r{.number = number, .fields = {}};
  std::size_t offset = 0;
  for (int i = 0; i < kAircraftFieldCount; ++i) {
    const auto width = static_cast<std::size_t>(kAircraftFieldWidths[static_cast<std::size_t>(i)]);
    const std::string_view field = offset < bytes.size() ? bytes.substr(offset, width) : std::string_view();
    r.fields[static_cast<std::size_t>(i)] = std::string(pc::text::TrimRight(field));
    offset += width;
  }
  return r;
}

std::vector<AircraftRecord> ReadAircraftBase(console::Console& console, const std::string& aircraft_dir) {
  std::vector<AircraftRecord> fleet;
  const std::string index_path = aircraft_dir + "RECORD.IDX";
  const std::string data_path = aircraft_dir + "AIRCRAFT.DAT";
  if (!console.FileExists(index_path) || !console.FileExists(data_path)) return fleet;
  // As the airport data base, at most 32,768 records of their kind: a larger file is no data base.
  constexpr std::size_t kMaxRecords = 32768;
  const std::string index = console::ReadBinaryFile(console, index_path, kMaxRecords * kIndexRecordLength);
  const std::string data = console::ReadBinaryFile(console, data_path, kMaxRecords * kAircraftRecordLength);
  const std::size_t numbers = index.size() / kIndexRecordLength;
  for (std::size_t n = 2; n <= numbers; ++n) {
    const int record = console::Cvi(std::string_view(index).substr((n - 1) * kIndexRecordLength, kIndexRecordLength));
    if (record < 1) continue;
    const std::size_t start = static_cast<std::size_t>(record - 1) * kAircraftRecordLength;
    if (data.size() < start + kAircraftRecordLength) continue;
    fleet.push_back(
        DecodeAircraftRecord(std::string_view(data).substr(start, kAircraftRecordLength), static_cast<int>(n)));
  }
  return fleet;
}

std::vector<AircraftRecord> FindAircraft(const std::vector<AircraftRecord>& fleet, std::string_view typed) {
  const std::string key = pc::text::Upper(pc::text::Trim(typed));
  std::vector<AircraftRecord> starts;
  if (key.empty()) return starts;
  for (const AircraftRecord& a : fleet) {
    const std::string name = pc::text::Upper(pc::text::Trim(a.name()));
    if (name == key || std::to_string(a.number) == key) return {a};
    if (name.starts_with(key)) starts.push_back(a);
  }
  return starts;
}

}  // namespace skykit::plan
