#include "airdb/airport_book.h"

#include <algorithm>
#include <utility>

#include "console/basic/numbers.h"
#include "locator/near_airport.h"
#include "pc/ascii.h"
#include "util/base_check.h"

namespace skykit::airdb {
namespace {

using airportdb::AirportRecord;
using airportdb::IdentEntry;

constexpr std::size_t kRunwayRecordLength = 128;
constexpr auto kAirpos = static_cast<std::size_t>(kAirposRecordLength);

bool ByIdent(const IdentEntry& a, const IdentEntry& b) { return a.ident < b.ident; }

}  // namespace

std::optional<AirportRecord> AirportBook::Get(int number) const {
  auto bytes = book_.Record(number);
  if (!bytes) return std::nullopt;
  AirportRecord record = airportdb::DecodeAirportRecord(*bytes);
  record.number = number;
  return record;
}

std::optional<AirportPosition> AirportBook::PositionOf(int number) const {
  const std::string& file = book_.File(kAirposFile);
  const auto at = static_cast<std::size_t>(number - 1) * kAirpos;
  if (number < 1 || at + kAirpos > file.size()) return std::nullopt;
  return DecodeAirpos(std::string_view(file).substr(at, kAirpos));
}

std::optional<GeoPosition> AirportBook::GeoOf(int number) const {
  if (auto p = PositionOf(number)) return p->geo;
  const auto record = Get(number);
  if (!record) return std::nullopt;
  const auto placed =
      PlaceGrid(console::Val(record->field(airportdb::kNorth)), console::Val(record->field(airportdb::kEast)));
  if (!placed) return std::nullopt;
  return placed->geo;
}

std::optional<NearestVariation> AirportBook::NearestWithVariation(const GeoPosition& here, int except) const {
  std::optional<NearestVariation> best;
  const std::string& file = book_.File(kAirposFile);
  for (std::size_t at = 0, number = 1; at + kAirpos <= file.size(); at += kAirpos, ++number) {
    const int n = static_cast<int>(number);
    if (n == except) continue;
    const auto p = DecodeAirpos(std::string_view(file).substr(at, kAirpos));
    if (!p || !p->variation || !book_.InUse(n)) continue;
    const double nm = locator::DistanceNm(here, p->geo);
    if (nm > kVariationNearNm || (best && nm >= best->distance_nm)) continue;
    best = NearestVariation{.number = n, .distance_nm = nm, .variation = *p->variation};
  }
  return best;
}

std::optional<double> AirportBook::VariationFor(int number, const GeoPosition& geo) const {
  const auto was = number ? PositionOf(number) : std::nullopt;
  // A pack airport that stays where it is keeps its own variation; one that moves (or a new one)
  // takes its nearest neighbour's.
  if (was && was->variation && EncodeAirpos({.geo = was->geo}) == EncodeAirpos({.geo = geo})) return was->variation;
  const auto near = NearestWithVariation(geo, number);
  return near ? std::optional<double>(near->variation) : std::nullopt;
}

std::vector<IdentEntry> AirportBook::Idents() const {
  if (book_.HasFile(util::kIdentFile)) return airportdb::DecodeIdentIndex(book_.File(util::kIdentFile));
  // None yet: what SKUTIL's check would file, every airport's identifier once, the first airport's
  // where two share one.
  std::vector<IdentEntry> out;
  for (int n : book_.Numbers()) {
    auto record = Get(n);
    auto ident = record ? airportdb::NotesIdent(*record) : std::nullopt;
    if (!ident) continue;
    const bool listed = std::any_of(out.begin(), out.end(), [&](const IdentEntry& e) { return e.ident == *ident; });
    if (!listed) out.push_back({*ident, n});
  }
  std::stable_sort(out.begin(), out.end(), ByIdent);
  return out;
}

void AirportBook::PutIdents(std::vector<IdentEntry> idents) {
  std::stable_sort(idents.begin(), idents.end(), ByIdent);
  book_.Put(util::kIdentFile, airportdb::EncodeIdentIndex(idents));
}

std::optional<int> AirportBook::IdentOwner(const std::string& ident) const {
  for (const IdentEntry& e : Idents()) {
    if (e.ident == ident) return e.number;
  }
  return std::nullopt;
}

std::optional<int> AirportBook::NameOwner(std::string_view name) const {
  const std::string_view wanted = pc::text::TrimRight(name);
  if (wanted.empty()) return std::nullopt;
  for (int n : book_.Letter(wanted[0])) {
    auto record = Get(n);
    if (record && pc::text::TrimRight(record->name()) == wanted) return n;
  }
  return std::nullopt;
}

std::optional<std::string> AirportBook::Refusal(const AirportRecord& record, int number) const {
  const std::string name(pc::text::TrimRight(record.name()));
  if (name.empty() || LetterOf(name) < 0) return std::string("An airport's name begins with a letter.");
  if (auto owner = NameOwner(name); owner && *owner != number) {
    return name + " is the name of airport " + std::to_string(*owner) + " already.";
  }
  if (auto ident = airportdb::NotesIdent(record)) {
    if (auto owner = IdentOwner(*ident); owner && *owner != number) {
      return *ident + " is the identifier of airport " + std::to_string(*owner) + " already.";
    }
  }
  return std::nullopt;
}

void AirportBook::PutPosition(int number, const AirportRecord& record, const GeoPosition& geo) {
  std::string file = book_.File(kAirposFile);
  const auto at = static_cast<std::size_t>(number - 1) * kAirpos;
  while (file.size() < at + kAirpos) file += BlankAirpos();
  // What a free number's record holds is no airport's (an addition cut short): it is not kept.
  const int kept = book_.InUse(number) ? number : 0;
  AirportPosition p;
  if (auto was = kept ? PositionOf(number) : std::nullopt) p = *was;
  p.variation = VariationFor(kept, geo);
  p.geo = geo;
  p.ident = airportdb::NotesIdent(record).value_or("");
  file.replace(at, kAirpos, EncodeAirpos(p));
  book_.Put(kAirposFile, std::move(file));
}

void AirportBook::ClearRunways(int number) {
  if (!book_.HasFile(util::kRunwayFile)) return;
  std::string file = book_.File(util::kRunwayFile);
  const auto at = static_cast<std::size_t>(number - 1) * kRunwayRecordLength;
  if (at >= file.size()) return;
  const auto length = std::min(kRunwayRecordLength, file.size() - at);
  if (file.compare(at, length, std::string(length, '\0')) == 0) return;
  file.replace(at, length, std::string(length, '\0'));
  book_.Put(util::kRunwayFile, std::move(file));
}

int AirportBook::Add(const AirportRecord& record, const GeoPosition& geo) {
  const int number = *NextNumber();
  std::vector<IdentEntry> idents = Idents();
  PutPosition(number, record, geo);
  ClearRunways(number);
  book_.Add(number, airportdb::EncodeAirportRecord(record));
  if (auto ident = airportdb::NotesIdent(record)) {
    idents.push_back({*ident, number});
    PutIdents(std::move(idents));
  }
  return number;
}

void AirportBook::Change(int number, const AirportRecord& record, const GeoPosition& geo) {
  const auto was = Get(number);
  if (!was) return;
  const auto old_ident = airportdb::NotesIdent(*was);
  const auto new_ident = airportdb::NotesIdent(record);
  std::vector<IdentEntry> idents = Idents();
  PutPosition(number, record, geo);
  book_.Change(number, airportdb::EncodeAirportRecord(record));
  if (old_ident == new_ident) return;
  std::erase_if(idents, [&](const IdentEntry& e) { return e.number == number && old_ident && e.ident == *old_ident; });
  if (new_ident) idents.push_back({*new_ident, number});
  PutIdents(std::move(idents));
}

void AirportBook::Delete(int number) {
  if (!book_.InUse(number)) return;
  std::vector<IdentEntry> idents = Idents();
  book_.Delete(number);
  if (std::erase_if(idents, [number](const IdentEntry& e) { return e.number == number; }) > 0) {
    PutIdents(std::move(idents));
  }
  ClearRunways(number);
  std::string file = book_.File(kAirposFile);
  const auto at = static_cast<std::size_t>(number - 1) * kAirpos;
  if (at + kAirpos <= file.size()) {
    file.replace(at, kAirpos, BlankAirpos());
    book_.Put(kAirposFile, std::move(file));
  }
}

}  // namespace skykit::airdb
