#pragma once
// The airport data base as SKAIRDB edits it: the record book with IDENT.IDX, runway.dat and AIRPOS.DAT.
//   Add     the lowest free number from 9,499 (the pack leaves 9,499 to 9,998 to the pilot's own
//           airports), else the lowest free one from 3; never above 9,998, the last SKFIND flies to.
//           The identifier its notes begin with goes into IDENT.IDX, kept sorted (a data base without
//           IDENT.IDX gets one, holding every airport's identifier); its runway.dat record is cleared
//           if a diagram of an older airport of that number is left in it; its AIRPOS.DAT record
//           holds the position and the variation of the nearest airport that has one within 100 nm
//           (unknown where none is; a data base without AIRPOS.DAT gets one).
//   Change  the record in place; a changed name moves between letter indexes, a changed identifier
//           is replaced in IDENT.IDX; a moved airport takes the variation of its new place.
//   Delete  the number is freed and taken out of its letter index and IDENT.IDX, its runway.dat and
//           AIRPOS.DAT records are cleared; the AIRPORT.DAT record stays (numbers are never given to
//           another record, so the pilot's diagrams and notes stay with their airports).
#include <optional>
#include <string>
#include <vector>

#include "airdb/position.h"
#include "airdb/record_book.h"
#include "airportdb/airportdb.h"

namespace skykit::airdb {

inline constexpr int kFirstOwnNumber = 9499;
inline constexpr double kVariationNearNm = 100;

struct NearestVariation {
  int number = 0;
  double distance_nm = 0;
  double variation = 0;
};

class AirportBook : public BookOf<AirportBook, util::kAirportBase> {
 public:
  explicit AirportBook(RecordBook book) : BookOf(std::move(book)) {}

  std::optional<airportdb::AirportRecord> Get(int number) const;
  // Its AIRPOS.DAT record, where the data base has one for it.
  std::optional<AirportPosition> PositionOf(int number) const;
  // Where it is: AIRPOS.DAT's reference point, else its North and East through the grid.
  std::optional<GeoPosition> GeoOf(int number) const;
  std::optional<NearestVariation> NearestWithVariation(const GeoPosition& here, int except) const;
  // The variation AIRPOS.DAT gets for airport `number` (0 for a new one) at `geo`: its own where it
  // has one and stays where it was, else that of the nearest airport within 100 nm.
  std::optional<double> VariationFor(int number, const GeoPosition& geo) const;

  // The number an addition gets; nullopt when the data base is full.
  std::optional<int> NextNumber() const { return book_.FreeNumber(kFirstOwnNumber); }
  // Why `record` cannot be airport `number` (0 for a new one): its name or its identifier is another
  // airport's. nullopt when it can.
  std::optional<std::string> Refusal(const airportdb::AirportRecord& record, int number) const;
  // The airport whose identifier IDENT.IDX (or, without one, the notes) file as `ident`.
  std::optional<int> IdentOwner(const std::string& ident) const;
  // The airport of that name, trimmed.
  std::optional<int> NameOwner(std::string_view name) const;

  // Edits of the image, after Refusal said none.
  int Add(const airportdb::AirportRecord& record, const GeoPosition& geo);  // the new airport's number
  void Change(int number, const airportdb::AirportRecord& record, const GeoPosition& geo);
  void Delete(int number);

 private:
  std::vector<airportdb::IdentEntry> Idents() const;
  void PutIdents(std::vector<airportdb::IdentEntry> idents);
  void PutPosition(int number, const airportdb::AirportRecord& record, const GeoPosition& geo);
  void ClearRunways(int number);
};

}  // namespace skykit::airdb
