#include "hosts/realtime/pacer.h"

#include <algorithm>

#include "pc/machine.h"

namespace skykit::hosts {
namespace {

// What an empty poll costs at least when the wall clock has not moved: a polling loop still sees time go by.
constexpr std::uint64_t kLeastPollNs = 1000;

}  // namespace

Pacer::Pacer(PacedHost& host) : host_(host) {}

void Pacer::Start(std::uint64_t virtual_ns) {
  anchor_wall_ = host_.Now();
  anchor_virtual_ns_ = virtual_ns;
  last_present_ = anchor_wall_ - kFrameInterval;
}

Pacer::WallClock::time_point Pacer::WallFor(std::uint64_t virtual_ns) const {
  auto ahead = static_cast<std::int64_t>(virtual_ns - anchor_virtual_ns_);
  return anchor_wall_ + std::chrono::nanoseconds(ahead);
}

void Pacer::PresentNow(WallClock::time_point now) {
  last_present_ = now;
  host_.PresentChanges();
}

void Pacer::PresentIfDue(WallClock::time_point now) {
  if (now - last_present_ >= kFrameInterval) PresentNow(now);
}

void Pacer::OnTimePassed(pc::Machine& machine) {
  host_.CheckClosing(machine);
  auto target = WallFor(machine.clock.now_ns());
  auto now = host_.Now();
  if (now - target > kMaxLag) {
    anchor_wall_ = now;
    anchor_virtual_ns_ = machine.clock.now_ns();
    target = now;
  }
  // What the program drew before a wait of a frame or more is what a person looks at meanwhile (a
  // notice shown for two seconds): it goes out now, not when the wait is over.
  if (target - now >= kFrameInterval) {
    PresentNow(now);
  } else {
    PresentIfDue(now);
  }
  while (target - now >= kMinSleep) {
    host_.TakeInput(std::min(target, now + kFrameInterval));
    host_.DeliverPendingKeys();
    host_.CheckClosing(machine);
    now = host_.Now();
    PresentIfDue(now);
  }
}

void Pacer::OnEmptyPoll(pc::Machine& machine) {
  host_.CheckClosing(machine);
  host_.DeliverPendingKeys();
  // A program that did something since its last poll is working and only checking for a key; one
  // that did nothing is waiting for input, and may be kept waiting up to the next tick.
  bool busy = machine.activity() != last_activity_;
  last_activity_ = machine.activity();
  auto now = host_.Now();
  if (busy) {
    PresentIfDue(now);
  } else {
    PresentNow(now);
  }

  auto deadline = now;
  if (!busy && machine.keyboard.Empty()) {
    auto to_tick = std::chrono::nanoseconds(machine.clock.NsUntilTickChanges(1));
    deadline = now + std::clamp<std::chrono::nanoseconds>(to_tick, kMinSleep, kTickWait);
  }
  host_.TakeInput(deadline);
  host_.DeliverPendingKeys();
  host_.CheckClosing(machine);

  // Virtual time follows the wall clock; at least a little passes, so a polling loop sees it move.
  auto behind = std::chrono::duration_cast<std::chrono::nanoseconds>(host_.Now() - anchor_wall_).count();
  std::uint64_t wall_virtual = anchor_virtual_ns_ + static_cast<std::uint64_t>(std::max<std::int64_t>(0, behind));
  std::uint64_t v = machine.clock.now_ns();
  machine.Wait(wall_virtual > v ? wall_virtual - v : kLeastPollNs);
}

}  // namespace skykit::hosts
