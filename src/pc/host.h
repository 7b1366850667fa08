#pragma once
// How the machine reaches a person or a test. A host never sees a program: it is told when the program
// finds no input waiting and when virtual time passes, and it feeds the devices through the machine.
#include <cstdint>
#include <functional>

namespace skykit::pc {

class Machine;

class Host {
 public:
  virtual ~Host() = default;

  // The program polled the keyboard and found it empty. A host delivers pending input here; it must
  // also let some virtual time pass (a scripted host a little, a real-time host up to the next input),
  // so that programs polling in a loop see the clock move.
  virtual void OnEmptyPoll(Machine& machine) = 0;

  // Virtual time has just advanced by `ns` because the program waited (ticks, retraces, a tone).
  // Real-time hosts sleep until the wall clock catches up and present the screen meanwhile.
  virtual void OnTimePassed(Machine& /*machine*/, std::uint64_t /*ns*/) {}

  // Runs `work` once, right after the first screen the program draws has been shown: start-up work
  // that would otherwise keep a person waiting for it (opening the sound device). A host that shows
  // nobody anything runs it at once.
  virtual void AfterFirstFrame(std::function<void()> work) { work(); }
};

}  // namespace skykit::pc
