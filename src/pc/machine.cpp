#include "pc/machine.h"

#include <cmath>

#include "pc/keys.h"

namespace skykit::pc {

Machine::Machine() {
  drives.set_clock([this] { return clock.Now(); });
  printers.set_clock([this] { return clock.now_ns(); });
  printers.set_idle([this](std::uint64_t ns) { Wait(ns); });
}

// No time passes for a print command waited for as the machine goes away.
Machine::~Machine() { printers.set_idle(nullptr); }

void Machine::Wait(std::uint64_t ns) {
  if (ns == 0) return;
  clock.Advance(ns);
  printers.EndIdleJobs();
  if (host_) host_->OnTimePassed(*this, ns);
}

void Machine::WaitTicks(double ticks) { Wait(TicksToNs(ticks)); }

void Machine::WaitTickChanges(std::uint32_t changes) { Wait(clock.NsUntilTickChanges(changes)); }

void Machine::WaitRetraces(std::int64_t count) {
  if (count <= 0) return;
  Wait(static_cast<std::uint64_t>(std::llround(static_cast<double>(count) * 1e9 / kRetracesPerSecond)));
}

std::optional<std::uint16_t> Machine::PeekKey(bool enhanced) {
  for (;;) {
    auto word = keyboard.Peek();
    if (!word) {
      if (host_)
        host_->OnEmptyPoll(*this);
      else
        Wait(1000000);
      word = keyboard.Peek();
      if (!word) return std::nullopt;
    }
    if (enhanced) return word;
    if (auto std_word = keys::AsStandardRead(*word)) return std_word;
    keyboard.Pop();  // the 83-key read drops keys it does not know
  }
}

std::optional<std::uint16_t> Machine::TakeKey(bool enhanced) {
  auto word = PeekKey(enhanced);
  if (word) keyboard.Pop();
  return word;
}

std::uint16_t Machine::WaitKey(bool enhanced) {
  for (;;) {
    if (auto word = TakeKey(enhanced)) return *word;
  }
}

void Machine::IdlePoll() {
  if (host_)
    host_->OnEmptyPoll(*this);
  else
    Wait(1000000);
}

void Machine::Tone(double freq_hz, double ticks) {
  const ToneEvent ev{
      .freq_hz = freq_hz, .duration_ticks = ticks, .start_ns = clock.now_ns(), .duration_ns = TicksToNs(ticks)};
  speaker.Record(ev);
  NoteActivity();
  Wait(ev.duration_ns);
}

void Machine::Halt(HaltReason reason) { throw MachineHalt{reason}; }

}  // namespace skykit::pc
