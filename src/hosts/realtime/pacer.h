#pragma once
// Keeps virtual time in step with the wall clock for the hosts a person uses (terminal, window).
//
// Virtual time only moves when the program waits; the pacer turns each wait into a sleep until the
// wall clock has caught up, taking input and drawing the screen before and meanwhile, and turns an empty keyboard
// poll into a wait for input of up to one clock tick, so a program waiting for a key keeps no core
// busy. The host supplies the clock and the waiting itself through PacedHost, which lets a test drive
// the pacer with a clock of its own.
#include <chrono>
#include <cstdint>

namespace skykit::pc {
class Machine;
}

namespace skykit::hosts {

class PacedHost {
 public:
  using WallClock = std::chrono::steady_clock;
  virtual ~PacedHost() = default;

  virtual WallClock::time_point Now() const = 0;
  // Waits for input until `deadline` at the latest (not at all if it has passed) and puts what came
  // into the machine.
  virtual void TakeInput(WallClock::time_point deadline) = 0;
  // Keys held back while the BIOS buffer was full go in as room appears.
  virtual void DeliverPendingKeys() = 0;
  // Halts the machine when the person asked to close.
  virtual void CheckClosing(pc::Machine& machine) = 0;
  // Draws what changed.
  virtual void PresentChanges() = 0;
};

class Pacer {
 public:
  using WallClock = PacedHost::WallClock;

  // A clock tick, the longest an idle poll waits.
  static constexpr auto kTickWait = std::chrono::milliseconds(55);
  // The screen is drawn at most this often while time passes.
  static constexpr auto kFrameInterval = std::chrono::milliseconds(16);
  // Sleeps shorter than this are left to accumulate; the next wait takes them.
  static constexpr auto kMinSleep = std::chrono::milliseconds(1);
  // Further behind than this (a long computation, the process stopped, the window dragged), the wall
  // clock is taken as the new starting point instead of racing through the backlog.
  static constexpr auto kMaxLag = std::chrono::milliseconds(100);

  explicit Pacer(PacedHost& host);

  // Virtual time `virtual_ns` is wall time now.
  void Start(std::uint64_t virtual_ns);

  // Sleeps until the wall clock reaches the machine's virtual time. The screen is presented before a
  // sleep of a frame or more and once a frame during it (the host draws only what changed: a blinking
  // cursor, a pointer moved during a tone), so every screen the program shows is seen for as long as
  // it stands.
  void OnTimePassed(pc::Machine& machine);
  // Draws, waits for input up to the next tick (not at all while the program works between polls)
  // and lets virtual time catch up with the wall clock.
  void OnEmptyPoll(pc::Machine& machine);

 private:
  WallClock::time_point WallFor(std::uint64_t virtual_ns) const;
  void PresentIfDue(WallClock::time_point now);
  void PresentNow(WallClock::time_point now);

  PacedHost& host_;
  WallClock::time_point anchor_wall_;
  std::uint64_t anchor_virtual_ns_ = 0;
  WallClock::time_point last_present_;
  std::uint64_t last_activity_ = ~0ull;
};

}  // namespace skykit::hosts
