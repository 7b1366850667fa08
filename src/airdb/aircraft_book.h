#pragma once
// The aircraft data base as SKACFTDB edits it: the record book over AIRCRAFT.DAT (236-byte records of
// the twenty fields), numbered from 2 (the installer's dummy) to 9,999, and the starter fleet a first
// start offers.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "airdb/fields.h"
#include "airdb/record_book.h"

namespace skykit::airdb {

using AircraftFieldTexts = std::array<std::string, kAircraftFieldCount>;

// The fields of a record, trimmed, and a record of fields (each cut or padded to its width).
AircraftFieldTexts DecodeAircraft(std::string_view record);
std::string EncodeAircraft(const AircraftFieldTexts& fields);

// The simulator's own aircraft with their published figures (the Cessna Skylane of the R model, the
// Learjet 25B, the Schweizer SGS 2-32 sailplane, the Sopwith Camel F.1; a fuel burn where none is
// published is a typical cruise one), so that the flight planner has something to plan with at once.
const std::vector<AircraftFieldTexts>& StarterFleet();

class AircraftBook : public BookOf<AircraftBook, util::kAircraftBase> {
 public:
  explicit AircraftBook(RecordBook book) : BookOf(std::move(book)) {}

  std::optional<AircraftFieldTexts> Get(int number) const;
  std::optional<int> NextNumber() const { return book_.FreeNumber(book_.layout().first_number); }
  // Why `fields` cannot be aircraft `number` (0 for a new one): a name that begins with no letter, or
  // one another aircraft has. nullopt when they can.
  std::optional<std::string> Refusal(const AircraftFieldTexts& fields, int number) const;
  // True while the data base holds the installer's dummy aircraft alone (or nothing at all): the
  // starter fleet is then offered.
  bool Unused() const;

  int Add(const AircraftFieldTexts& fields);
  void Change(int number, const AircraftFieldTexts& fields) { book_.Change(number, EncodeAircraft(fields)); }
  void Delete(int number) { book_.Delete(number); }
};

}  // namespace skykit::airdb
