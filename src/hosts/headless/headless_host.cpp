#include "hosts/headless/headless_host.h"

#include "pc/clock.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {
// Each empty poll lets this much virtual time pass, so a polling loop sees the clock move.
constexpr std::uint64_t kPollNs = 1000000;
const std::uint64_t kTickNs = pc::TicksToNs(1.0);
}  // namespace

HeadlessHost::HeadlessHost(std::vector<ScriptEvent> events) : events_(events.begin(), events.end()) {}

void HeadlessHost::Append(const std::vector<ScriptEvent>& events) {
  events_.insert(events_.end(), events.begin(), events.end());
}

void HeadlessHost::CheckTimeLimit(pc::Machine& machine) {
  if (time_limit_ns_ && machine.clock.now_ns() > time_limit_ns_) machine.Halt(pc::HaltReason::kTimeLimit);
}

void HeadlessHost::OnTimePassed(pc::Machine& machine, std::uint64_t /*ns*/) { CheckTimeLimit(machine); }

void HeadlessHost::OnEmptyPoll(pc::Machine& machine) {
  std::uint64_t now = machine.clock.now_ns();
  if (!in_streak_) {
    in_streak_ = true;
    streak_start_ns_ = now;
  }
  if (machine.activity() != last_activity_) {
    last_activity_ = machine.activity();
    idle_since_ns_ = now;
  }
  bool span_reached = now - streak_start_ns_ >= kTickNs && now >= hold_until_ns_;
  if (span_reached && !events_.empty()) {
    ScriptEvent ev = events_.front();
    events_.pop_front();
    in_streak_ = false;
    Deliver(machine, ev);
    last_poll_ns_ = now;
    return;
  }
  if (span_reached && events_.empty() && now - idle_since_ns_ >= kTickNs) {
    if (on_exhausted_) {
      on_exhausted_(machine);
      // A step-by-step session may have appended more input meanwhile.
      if (!events_.empty()) return;
    } else {
      machine.Halt(pc::HaltReason::kInputExhausted);
    }
  }
  // One look for a key between two sounds or waits costs no time, as on a PC; only a loop that does
  // nothing but poll moves the clock on.
  if (now == last_poll_ns_) machine.Wait(kPollNs);
  last_poll_ns_ = machine.clock.now_ns();
}

void HeadlessHost::Deliver(pc::Machine& machine, const ScriptEvent& ev) {
  using Kind = ScriptEvent::Kind;
  switch (ev.kind) {
    case Kind::kKey: machine.keyboard.Push(ev.key); break;
    case Kind::kWait:
      // Nothing more is typed for N ticks; the program goes on meanwhile.
      hold_until_ns_ = machine.clock.now_ns() + pc::TicksToNs(ev.a);
      break;
    case Kind::kMouseCell: machine.mouse.MoveTo((ev.b - 1) * 8 + 3, (ev.a - 1) * 8 + 3); break;
    case Kind::kMousePixel: machine.mouse.MoveTo(ev.a, ev.b); break;
    case Kind::kClick:
      machine.mouse.SetButton(static_cast<pc::MouseButton>(ev.a), true);
      machine.mouse.SetButton(static_cast<pc::MouseButton>(ev.a), false);
      break;
    case Kind::kButtonDown: machine.mouse.SetButton(static_cast<pc::MouseButton>(ev.a), true); break;
    case Kind::kButtonUp: machine.mouse.SetButton(static_cast<pc::MouseButton>(ev.a), false); break;
    case Kind::kDisk:
      if (disk_handler_) disk_handler_(ev.a);
      break;
  }
}

}  // namespace skykit::hosts
