#include "airdb/aircraft_book.h"

#include <utility>

#include "pc/ascii.h"
#include "setup/setup_rules.h"
#include "util/base_check.h"

namespace skykit::airdb {

static_assert(kAircraftRecordLength == setup::kAircraftRecordLength);

AircraftFieldTexts DecodeAircraft(std::string_view record) {
  AircraftFieldTexts out;
  const auto fields = AircraftFields();
  for (int i = 0; i < kAircraftFieldCount; ++i) {
    const auto at = static_cast<std::size_t>(AircraftFieldOffset(i));
    if (at >= record.size()) break;
    const auto width = static_cast<std::size_t>(fields[static_cast<std::size_t>(i)].width);
    out[static_cast<std::size_t>(i)] = std::string(pc::text::Trim(record.substr(at, width)));
  }
  return out;
}

std::string EncodeAircraft(const AircraftFieldTexts& texts) {
  std::string out;
  const auto fields = AircraftFields();
  for (int i = 0; i < kAircraftFieldCount; ++i) {
    std::string field = texts[static_cast<std::size_t>(i)];
    field.resize(static_cast<std::size_t>(fields[static_cast<std::size_t>(i)].width), ' ');
    out += field;
  }
  return out;
}

const std::vector<AircraftFieldTexts>& StarterFleet() {
  // name, engines, registration, engine maker, hp, gross lb, manufacturer, year, equipment, usable
  // gallons, cruise kt, gallons an hour, stall kt, range nm, ceiling ft, inspection, seats, total
  // hours, notes, remarks
  static const std::vector<AircraftFieldTexts> fleet = {
      {"CESSNA 182 SKYLANE",
       "1",
       "",
       "CONTINENTAL",
       "230",
       "3100",
       "CESSNA",
       "1980",
       "NAV/COM ADF XPDR",
       "88",
       "142",
       "13.0",
       "49",
       "820",
       "14900",
       "",
       "4",
       "",
       "O-470-U, CONSTANT-SPEED PROPELLER",
       "STARTER FLEET: SKYLANE R MODEL"},
      {"LEARJET 25",
       "2",
       "",
       "GE",
       "",
       "15000",
       "GATES LEARJET",
       "1970",
       "DUAL NAV/COM DME RADAR",
       "840",
       "464",
       "210",
       "104",
       "1500",
       "45000",
       "",
       "10",
       "",
       "CJ610-6 TURBOJETS, 2950 LB THRUST EACH",
       "STARTER FLEET: LEARJET 25B"},
      {"SCHWEIZER 2-32",
       "0",
       "",
       "",
       "",
       "1430",
       "SCHWEIZER",
       "1962",
       "VARIOMETER",
       "0",
       "",
       "",
       "42",
       "",
       "",
       "",
       "3",
       "",
       "SAILPLANE: NO ENGINE, GLIDE RATIO 34 TO 1",
       "STARTER FLEET: SGS 2-32"},
      {"SOPWITH CAMEL",
       "1",
       "",
       "CLERGET",
       "130",
       "1453",
       "SOPWITH",
       "1917",
       "",
       "36",
       "90",
       "12.0",
       "42",
       "225",
       "21000",
       "",
       "1",
       "",
       "CLERGET 9B ROTARY, ENDURANCE 2 1/2 HOURS",
       "STARTER FLEET: CAMEL F.1"},
  };
  return fleet;
}

std::optional<AircraftFieldTexts> AircraftBook::Get(int number) const {
  auto bytes = book_.Record(number);
  if (!bytes) return std::nullopt;
  return DecodeAircraft(*bytes);
}

std::optional<std::string> AircraftBook::Refusal(const AircraftFieldTexts& fields, int number) const {
  const std::string& name = fields[0];
  if (name.empty() || LetterOf(name) < 0) return std::string("An aircraft's name begins with a letter.");
  for (int n : book_.Letter(name[0])) {
    auto other = Get(n);
    if (n != number && other && (*other)[0] == name) {
      return name + " is the name of aircraft " + std::to_string(n) + " already.";
    }
  }
  return std::nullopt;
}

bool AircraftBook::Unused() const {
  const std::string dummy = setup::DummyAircraftRecord();
  for (int n : book_.Numbers()) {
    if (book_.Record(n) != dummy) return false;
  }
  return true;
}

int AircraftBook::Add(const AircraftFieldTexts& fields) {
  const int number = *NextNumber();
  book_.Add(number, EncodeAircraft(fields));
  return number;
}

}  // namespace skykit::airdb
