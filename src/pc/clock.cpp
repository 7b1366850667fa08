#include "pc/clock.h"

#include <cmath>

namespace skykit::pc {
namespace {
__extension__ typedef unsigned __int128 U128;
constexpr std::uint64_t kNsPerDay = 86400ull * 1000000000ull;

// Ticks since midnight for a time of day in ns, with exact integer arithmetic.
std::uint64_t TicksAt(std::uint64_t ns_of_day) {
  return static_cast<std::uint64_t>((static_cast<U128>(ns_of_day) * 1193182u) / (65536ull * 1000000000ull));
}
// First ns of day at which the tick count reaches `tick`.
std::uint64_t NsOfTick(std::uint64_t tick) {
  U128 num = static_cast<U128>(tick) * 65536ull * 1000000000ull;
  return static_cast<std::uint64_t>((num + 1193182u - 1) / 1193182u);
}
}  // namespace

// Civil date algorithms after H. Hinnant, "chrono-Compatible Low-Level Date Algorithms".
std::int64_t DaysFromCivil(CivilDate d) {
  std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (d.month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

std::uint64_t TicksToNs(double ticks) {
  if (!(ticks > 0)) return 0;
  return static_cast<std::uint64_t>(std::llround(ticks * kNsPerTick));
}

void Clock::SetStart(CivilDate date, int seconds_of_day) {
  start_days_ = DaysFromCivil(date);
  start_ns_of_day_ = static_cast<std::uint64_t>(seconds_of_day % 86400) * 1000000000ull;
  now_ns_ = 0;
}

std::uint32_t Clock::Ticks() const {
  std::uint64_t ns_of_day = (start_ns_of_day_ + now_ns_) % kNsPerDay;
  return static_cast<std::uint32_t>(TicksAt(ns_of_day));
}

std::uint64_t Clock::NsUntilTickChanges(std::uint32_t changes) const {
  if (changes == 0) return 0;
  std::uint64_t abs_ns = start_ns_of_day_ + now_ns_;
  std::uint64_t day = abs_ns / kNsPerDay;
  std::uint64_t tick = TicksAt(abs_ns % kNsPerDay);
  // Midnight resets the count, but the ticks still come at the same rate; count them across days.
  std::uint64_t target_ns = day * kNsPerDay + NsOfTick(tick + changes);
  return target_ns - abs_ns;
}

DateTime Clock::Now() const {
  std::uint64_t abs_ns = start_ns_of_day_ + now_ns_;
  std::int64_t days = start_days_ + static_cast<std::int64_t>(abs_ns / kNsPerDay);
  std::uint64_t secs = (abs_ns % kNsPerDay) / 1000000000ull;
  std::int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  if (wd < 0) wd += 7;
  return {.date = CivilFromDays(days),
          .hour = static_cast<int>(secs / 3600),
          .minute = static_cast<int>(secs / 60 % 60),
          .second = static_cast<int>(secs % 60),
          .weekday = static_cast<int>(wd) + 1};
}

}  // namespace skykit::pc
