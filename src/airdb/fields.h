#pragma once
// The fields of the airport and the aircraft records as the editors take them: each stored width, what
// a value may be, and the check every typed value passes before anything is written. A refused value
// is named with what is allowed, for the status row and the host commands alike.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skykit::airdb {

enum class FieldKind {
  kText,       // printable characters
  kUpper,      // printable characters, kept in upper case
  kName,       // upper case, beginning with a letter (it decides the letter index); never blank
  kState,      // a state, province or country code of the airport pack
  kWhole,      // a whole number from min to max
  kDecimal,    // a number from min to max with decimals as the width allows
  kMegahertz,  // a frequency from min to max MHz, kept with two decimals ("118.30")
  kKilohertz,  // a beacon's frequency in whole kHz
  kGrid,       // North or East in simulator units, kept as the pack keeps it
  kDate,       // MM/DD/YYYY
  kPosition,   // latitude and longitude (not a record field: the airport form's own line)
};

struct FieldSpec {
  std::string_view key;    // the host commands' and the export's name ("atis")
  std::string_view label;  // "ATIS"
  int width;               // as stored
  FieldKind kind;
  double min = 0;
  double max = 0;
  bool required = false;
  std::string_view unit = "";  // "feet", "kHz"
};

// The text kept for a typed value, trimmed (the caller pads it to the width); nullopt when it is not
// allowed. A blank value is allowed where the field is not required.
std::optional<std::string> CheckField(const FieldSpec& field, std::string_view typed);
// "ATIS: 118.00 to 136.99 MHz, or blank" - what the status row says of a refused value.
std::string AllowedText(const FieldSpec& field);

// AIRPORT.DAT's twenty fields, in record order (airportdb::Field), then the form's position line.
inline constexpr int kAirportPositionField = 20;
std::span<const FieldSpec> AirportFields();  // 21 entries
// The aircraft record's twenty fields (AIRCRAFT.DAT, 236 bytes).
inline constexpr int kAircraftFieldCount = 20;
inline constexpr int kAircraftRecordLength = 236;
std::span<const FieldSpec> AircraftFields();
// Offsets of the aircraft fields in their record.
int AircraftFieldOffset(int field);

// The state codes the airport pack files its airports under: the states of the United States and DC,
// Canada's provinces and territories, MX, and the Caribbean's countries and territories.
bool IsStateCode(std::string_view code);

// The index of the field with `key`, or -1.
int FieldIndex(std::span<const FieldSpec> fields, std::string_view key);

}  // namespace skykit::airdb
