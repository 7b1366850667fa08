#pragma once
// The one time base of the machine. Virtual time advances only when something waits (ticks, retraces,
// tones, idle keyboard polls); real-time hosts keep it in step with the wall clock.
#include <cstdint>

namespace skykit::pc {

// The 8253 timer input clock: the BIOS tick is 65536 of its periods, about 18.2 per second.
constexpr double kPitHz = 1193182.0;
constexpr double kTicksPerSecond = kPitHz / 65536.0;
constexpr double kNsPerTick = 1e9 / kTicksPerSecond;
// Horizontal retraces of a 15.7 kHz colour monitor.
constexpr double kRetracesPerSecond = 15700.0;

struct CivilDate {
  int year = 1993;
  int month = 1;
  int day = 1;
  bool operator==(const CivilDate&) const = default;
};

struct DateTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 1;  // 1 = Sunday ... 7 = Saturday
};

std::int64_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(std::int64_t days);

std::uint64_t TicksToNs(double ticks);

class Clock {
 public:
  // Sets the date and time of day that virtual time 0 stands for.
  void SetStart(CivilDate date, int seconds_of_day);

  std::uint64_t now_ns() const { return now_ns_; }
  void Advance(std::uint64_t ns) { now_ns_ += ns; }

  // The BIOS time-of-day count: ticks since midnight.
  std::uint32_t Ticks() const;
  // Nanoseconds from now until the tick count has changed `changes` times.
  std::uint64_t NsUntilTickChanges(std::uint32_t changes) const;

  DateTime Now() const;

 private:
  std::int64_t start_days_ = DaysFromCivil({1993, 1, 1});
  std::uint64_t start_ns_of_day_ = 0;
  std::uint64_t now_ns_ = 0;
};

}  // namespace skykit::pc
