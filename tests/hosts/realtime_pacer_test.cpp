#include "hosts/realtime/pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "pc/machine.h"

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;
using Time = PacedHost::WallClock::time_point;
using std::chrono::nanoseconds;

std::uint64_t Ns(nanoseconds d) { return static_cast<std::uint64_t>(d.count()); }

// A host whose wall clock moves only when it waits: each wait for input ends at its deadline, or
// earlier when a key "arrives" `input_after` into it.
class FakeHost : public PacedHost {
 public:
  Time Now() const override { return now; }
  void TakeInput(Time deadline) override {
    deadlines.push_back(deadline);
    Time end = std::max(now, deadline);
    if (input_after) end = std::min(end, now + *input_after);
    now = end;
    if (close_after_input) close_requested = true;
  }
  void DeliverPendingKeys() override {}
  void CheckClosing(pc::Machine& machine) override {
    if (close_requested) machine.Halt(pc::HaltReason::kHostClosed);
  }
  void PresentChanges() override { presents.push_back(now); }

  Time now = Time(1h);
  std::vector<Time> deadlines;
  std::vector<Time> presents;
  std::optional<nanoseconds> input_after;
  bool close_after_input = false;
  bool close_requested = false;
};

class PacerTest : public ::testing::Test {
 protected:
  PacerTest() : pacer(host) {
    start = host.now;
    pacer.Start(machine.clock.now_ns());
  }
  // The program waits `d` of virtual time (a tone, ticks).
  void ProgramWaits(nanoseconds d) {
    machine.clock.Advance(Ns(d));
    pacer.OnTimePassed(machine);
  }
  // The program finds the keyboard empty; `working` if it did something since its last poll.
  void ProgramPolls(bool working) {
    if (working) machine.NoteActivity();
    pacer.OnEmptyPoll(machine);
  }
  nanoseconds Elapsed() const { return host.now - start; }

  pc::Machine machine;
  FakeHost host;
  Pacer pacer;
  Time start;
};

TEST_F(PacerTest, AWaitSleepsUntilTheWallClockReachesItUnlessItIsShorterThanTheLeastSleep) {
  struct Case {
    nanoseconds wait;
    nanoseconds slept;
  };
  const Case cases[] = {
      {Pacer::kMinSleep - 1ns, 0ns},         // left for the next wait
      {Pacer::kMinSleep, Pacer::kMinSleep},  // on the threshold: slept
      {1s, 1s},                              // a one-second tone takes one second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait.count());
    Time before = host.now;
    pacer.Start(machine.clock.now_ns());
    ProgramWaits(c.wait);
    EXPECT_EQ(host.now - before, c.slept);
  }
}

TEST_F(PacerTest, ShortWaitsAccumulateUntilTheyAreWorthASleep) {
  ProgramWaits(600us);
  EXPECT_EQ(Elapsed(), 0ns);
  ProgramWaits(600us);
  EXPECT_EQ(Elapsed(), 1200us);
}

TEST_F(PacerTest, KeysArrivingDuringAWaitDoNotShortenIt) {
  host.input_after = 5ms;
  ProgramWaits(1s);
  EXPECT_EQ(Elapsed(), 1s);
  EXPECT_GT(host.deadlines.size(), 1u);
  for (Time d : host.deadlines) EXPECT_LE(d, start + 1s);
  EXPECT_EQ(host.deadlines.back(), start + 1s);
}

TEST_F(PacerTest, AskingToCloseEndsAWaitAtOnce) {
  host.input_after = 5ms;
  host.close_after_input = true;
  try {
    ProgramWaits(1s);
    FAIL() << "the wait ran to its end";
  } catch (const pc::MachineHalt& halt) {
    EXPECT_EQ(halt.reason, pc::HaltReason::kHostClosed);
  }
  EXPECT_EQ(Elapsed(), 5ms);
}

TEST_F(PacerTest, FallingFurtherBehindThanTheLargestLagStartsAfreshFromTheWallClock) {
  // The wall clock runs ahead of virtual time by `lag` (a long computation); then the program waits
  // 10 ms, and 50 ms more. Within the largest lag the backlog absorbs both waits; beyond it the
  // backlog is dropped and the 50 ms are slept in full.
  struct Case {
    nanoseconds lag;
    nanoseconds slept_after;
  };
  const Case cases[] = {
      {Pacer::kMaxLag, 0ns},
      {Pacer::kMaxLag + 1ns, 50ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lag.count());
    pacer.Start(machine.clock.now_ns());
    host.now += c.lag + 10ms;
    ProgramWaits(10ms);
    Time before = host.now;
    ProgramWaits(50ms);
    EXPECT_EQ(host.now - before, c.slept_after);
  }
}

TEST_F(PacerTest, WhileTimePassesTheScreenIsDrawnAtMostOncePerFrame) {
  struct Case {
    nanoseconds since_last;
    bool drawn;
  };
  const Case cases[] = {
      {Pacer::kFrameInterval - 1ns, false},
      {Pacer::kFrameInterval, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since_last.count());
    pacer.Start(machine.clock.now_ns());
    ProgramWaits(1ns);  // the first wait draws: nothing has been drawn yet
    ASSERT_FALSE(host.presents.empty());
    Time drawn = host.presents.back();
    host.presents.clear();
    host.now = drawn + c.since_last;
    ProgramWaits(c.since_last);
    EXPECT_EQ(!host.presents.empty(), c.drawn);
  }
}

TEST_F(PacerTest, WhatWasDrawnBeforeAWaitOfAFrameOrMoreIsPresentedBeforeTheSleep) {
  // Regression: a notice drawn just after a frame was presented, then a two-second wait, was written
  // only when the wait ended, and overwritten at once.
  struct Case {
    nanoseconds wait;
    bool presented_first;
  };
  const Case cases[] = {
      {Pacer::kFrameInterval - 2us, false},  // short (the poll let 1 us pass): the next frame shows it
      {Pacer::kFrameInterval, true},
      {2s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait.count());
    pacer.Start(machine.clock.now_ns());
    ProgramPolls(true);  // a frame presented just now; no wall time passes in a busy poll
    host.presents.clear();
    Time before = host.now;
    ProgramWaits(c.wait);
    bool first = !host.presents.empty() && host.presents.front() == before;
    EXPECT_EQ(first, c.presented_first);
  }
}

TEST_F(PacerTest, ALongSleepWakesEveryFrameAndStillEndsOnTime) {
  ProgramWaits(1s);
  EXPECT_EQ(Elapsed(), 1s);
  ASSERT_FALSE(host.deadlines.empty());
  EXPECT_EQ(host.deadlines.back(), start + 1s);
  Time previous = start;
  for (Time d : host.deadlines) {
    EXPECT_LE(d - previous, Pacer::kFrameInterval);
    previous = d;
  }
  // Presented once a frame throughout (the window's blinking cursor during a tone).
  for (std::size_t i = 1; i < host.presents.size(); ++i) {
    EXPECT_EQ(host.presents[i] - host.presents[i - 1], Pacer::kFrameInterval);
  }
  EXPECT_GE(host.presents.size(), 62u);
}

TEST_F(PacerTest, AnIdlePollWaitsForInputUntilTheNextTickAndVirtualTimeFollowsTheWallClock) {
  ProgramPolls(true);  // first the program is busy
  host.deadlines.clear();
  Time before = host.now;
  std::uint64_t to_tick = machine.clock.NsUntilTickChanges(1);
  ProgramPolls(false);
  ASSERT_EQ(host.deadlines.size(), 1u);
  EXPECT_EQ(host.deadlines[0], before + nanoseconds(to_tick));
  EXPECT_EQ(machine.clock.now_ns(), Ns(Elapsed()));
}

TEST_F(PacerTest, AnIdlePollWaitsAtLeastTheLeastSleepWhenTheTickIsAboutToChange) {
  ProgramPolls(true);
  std::uint64_t to_tick = machine.clock.NsUntilTickChanges(1);
  machine.clock.Advance(to_tick - 500);  // virtual time ahead of the wall clock, 500 ns before a tick
  host.now = start + nanoseconds(machine.clock.now_ns());
  host.deadlines.clear();
  Time before = host.now;
  ProgramPolls(false);
  ASSERT_EQ(host.deadlines.size(), 1u);
  EXPECT_EQ(host.deadlines[0], before + Pacer::kMinSleep);
}

TEST_F(PacerTest, ABusyProgramOrAWaitingKeyIsNotKeptWaiting) {
  struct Case {
    const char* what;
    bool working;
    bool key_waiting;
  };
  const Case cases[] = {
      {"working between polls", true, false},
      {"a key already in the buffer", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramPolls(true);
    if (c.key_waiting) machine.keyboard.Push(0x1C0D);
    host.deadlines.clear();
    ProgramPolls(c.working);
    ASSERT_EQ(host.deadlines.size(), 1u);
    EXPECT_EQ(host.deadlines[0], host.now);
    machine.keyboard.Pop();
  }
}

TEST_F(PacerTest, APollLetsALittleVirtualTimePassEvenWhenTheWallClockStandsStill) {
  ProgramPolls(true);
  std::uint64_t before = machine.clock.now_ns();
  ProgramPolls(true);
  EXPECT_GT(machine.clock.now_ns(), before);
}

TEST_F(PacerTest, AnIdlePollDrawsAtOnceAndABusyOneOnlyWhenAFrameIsDue) {
  ProgramPolls(true);  // draws: the first frame is due
  host.presents.clear();
  ProgramPolls(true);  // no wall time has passed
  EXPECT_TRUE(host.presents.empty());
  ProgramPolls(false);
  EXPECT_EQ(host.presents.size(), 1u);
}

}  // namespace
}  // namespace skykit::hosts
