#pragma once
// The scripted host of tests and `skykit run --host headless`: virtual time only, input from a key
// script. The next script event reaches the PC only after the program has found the keyboard empty on
// polls spanning at least one clock tick, the way a person types when the screen asks; when the
// script is used up and the program sits waiting, the run ends with "input exhausted".
#include <cstdint>
#include <deque>
#include <functional>

#include "hosts/headless/key_script.h"
#include "pc/host.h"

namespace skykit::hosts {

class HeadlessHost : public pc::Host {
 public:
  HeadlessHost() = default;
  explicit HeadlessHost(std::vector<ScriptEvent> events);

  void Append(const std::vector<ScriptEvent>& events);
  bool exhausted() const { return events_.empty(); }
  std::size_t pending() const { return events_.size(); }

  // Virtual time after which the run is ended (0: never).
  void set_time_limit_ns(std::uint64_t ns) { time_limit_ns_ = ns; }
  // Called for {disk N}.
  void set_disk_handler(std::function<void(int)> handler) { disk_handler_ = std::move(handler); }
  // Called when the script is used up and the program waits; by default the run ends (MachineHalt).
  // A step-by-step session returns instead, after recording that the program is waiting.
  void set_on_exhausted(std::function<void(pc::Machine&)> handler) { on_exhausted_ = std::move(handler); }

  void OnEmptyPoll(pc::Machine& machine) override;
  void OnTimePassed(pc::Machine& machine, std::uint64_t ns) override;

 private:
  void Deliver(pc::Machine& machine, const ScriptEvent& event);
  void CheckTimeLimit(pc::Machine& machine);

  std::deque<ScriptEvent> events_;
  std::function<void(int)> disk_handler_;
  std::function<void(pc::Machine&)> on_exhausted_;
  std::uint64_t time_limit_ns_ = 0;
  // Start of the current run of empty polls, and of the current stretch without program activity.
  std::uint64_t streak_start_ns_ = 0;
  bool in_streak_ = false;
  std::uint64_t last_activity_ = ~0ull;
  std::uint64_t idle_since_ns_ = 0;
  std::uint64_t last_poll_ns_ = ~0ull;  // virtual time of the last empty poll
  std::uint64_t hold_until_ns_ = 0;     // {wait N}: nothing is delivered before this
};

}  // namespace skykit::hosts
