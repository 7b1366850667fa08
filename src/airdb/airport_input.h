#pragma once
// An airport as it is given to the data base: the values of its fields by their keys (the host
// commands' options, a CSV row, the form's fields), checked one by one and made into a record with its
// position in both forms.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "airdb/position.h"
#include "airportdb/airportdb.h"
#include "logbook/csv.h"

namespace skykit::airdb {

// Values by field key (fields.h: "name", "state", "elev", "atis", ...), code page 437. The position is
// "lat" and "lon" (or "position", both in one), else "north" and "east". "ident" goes in front of the
// notes, as the pack's notes begin with the identifier.
using AirportValues = std::map<std::string, std::string, std::less<>>;

struct PreparedAirport {
  airportdb::AirportRecord record;
  Placed placed;
};

// The record, or what is wrong with the values (the first refusal, naming the field and what it
// allows).
std::variant<PreparedAirport, std::string> PrepareAirport(const AirportValues& values);

// The values of a CSV row: our own export's columns (the field keys, "latitude" and "longitude"), or
// those of OurAirports' airports.csv (name, ident, gps_code, local_code, iso_country, iso_region,
// latitude_deg, longitude_deg, elevation_ft). nullopt with `error` for a header that is neither.
class AirportColumns {
 public:
  static std::optional<AirportColumns> FromHeader(const std::vector<std::string>& header, std::string* error);
  // UTF-8 cells in, code page 437 values out.
  AirportValues Values(const logbook::CsvLine& line) const;

 private:
  std::string Cell(const logbook::CsvLine& line, std::string_view column) const;

  logbook::CsvColumns columns_;
  bool ourairports_ = false;
};

// The export: a header of the field keys with number, latitude, longitude, variation and ident, then
// one row per airport (UTF-8, trimmed).
std::vector<std::string> ExportHeader();
std::vector<std::string> ExportRow(int number, const airportdb::AirportRecord& record,
                                   const std::optional<GeoPosition>& geo, const std::optional<double>& variation);

// A name of up to 20 characters from a longer one, upper case, cut at a word where it can be.
std::string FittedName(std::string_view name);

}  // namespace skykit::airdb
