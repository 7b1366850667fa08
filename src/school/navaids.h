#pragma once
// The navaid file beside the airport data base (NAVAIDS.DAT, one 84-byte line a navaid) and the
// reference points of AIRPOS.DAT, read for the ident drill: the VORs about a home airport, and the
// order in which the drill asks their idents.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airportdb/airpos.h"
#include "locator/link_command.h"

namespace skykit::school {

inline constexpr std::string_view kNavaidFile = airportdb::kNavaidsFileName;

struct Navaid {
  std::string ident;      // "OBK"
  std::string name;       // "NORTHBROOK"
  std::string type;       // "VOR", "VORDME", "VORTAC", "NDB", ...
  std::string frequency;  // as written: MHz with two decimals for the VOR types, kHz for beacons
  locator::GeoPosition position;
};

// The navaids of the file's lines (read as airportdb reads NAVAIDS.DAT); a line with a blank ident or
// a position that is not two numbers in range is left out.
std::vector<Navaid> ParseNavaids(std::string_view file);
// VOR, VORDME and VORTAC: the stations whose ident a pilot tunes and listens to on a NAV receiver.
bool IsVor(const Navaid& navaid);

// The reference point of airport `number` (record n is airport n, read as SKAIRDB writes it), or
// nullopt for a record of blanks (an airport of an old data base without a known position) or one the
// file does not hold.
std::optional<locator::GeoPosition> AirportPosition(std::string_view airpos, int number);

struct NearVor {
  Navaid vor;
  double distance_nm = 0;
};
inline constexpr double kNearVorNm = 100;
inline constexpr std::size_t kMostDrillVors = 10;
// The VORs within kNearVorNm of `home`, nearest first, at most kMostDrillVors of them.
std::vector<NearVor> VorsNear(const std::vector<Navaid>& navaids, const locator::GeoPosition& home);

// The drill's order: every ident once, and one answered wrong comes back after the next few.
class IdentRound {
 public:
  // Indices into the drill's list, in the order first asked.
  explicit IdentRound(std::vector<int> order) : queue_(order.begin(), order.end()) {}
  // A wrong answer comes back after this many others (at the end when fewer are left).
  static constexpr std::size_t kComeBackAfter = 3;

  bool done() const { return queue_.empty(); }
  int current() const { return queue_.front(); }
  void Answer(bool right);
  int asked() const { return asked_; }
  int right() const { return right_; }

 private:
  std::deque<int> queue_;
  int asked_ = 0;
  int right_ = 0;
};

}  // namespace skykit::school
