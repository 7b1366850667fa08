// The sound card's queue under the pacer's clock: tones handed over as the program sounds them, a
// device that plays the queue out in wall-clock time, and a stall of the process between two tones.
#include "hosts/audio/tone_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <vector>

#include "hosts/audio/square_wave.h"
#include "hosts/realtime/pacer.h"
#include "pc/clock.h"
#include "pc/host.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

using namespace std::chrono_literals;
using Time = PacedHost::WallClock::time_point;

constexpr int kRate = 44100;

// A wall clock that moves only when the pacer waits; one wait, `stall_at`, ends `stall` late, as when
// the process is not scheduled in time.
class StallingHost : public PacedHost {
 public:
  Time Now() const override { return now; }
  void TakeInput(Time deadline) override {
    now = std::max(now, deadline);
    if (waits++ == stall_at) now += stall;
  }
  void DeliverPendingKeys() override {}
  void CheckClosing(pc::Machine&) override {}
  void PresentChanges() override {}

  Time now = Time(1h);
  int waits = 0;
  int stall_at = -1;
  std::chrono::nanoseconds stall{0};
};

// A sound card that plays its queue at the sample rate from the pacer's start, and silence whenever the
// queue is empty; tones are queued through a ToneQueue as the sink sees them.
class QueueingDevice : public pc::AudioSink {
 public:
  QueueingDevice(const StallingHost& host, std::uint64_t lead_ns)
      : host_(host), queue_(kRate, lead_ns), start_(host.now) {}

  void Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) override {
    PlayUntil(host_.now);
    auto samples = queue_.Samples(freq_hz, start_ns, duration_ns, waiting_.size());
    waiting_.insert(waiting_.end(), samples.begin(), samples.end());
  }
  // Everything queued, played out.
  std::vector<std::int16_t> Played() {
    played_.insert(played_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    return played_;
  }

 private:
  void PlayUntil(Time now) {
    const auto due = SampleAt(static_cast<std::uint64_t>((now - start_).count()), kRate);
    while (played_.size() < due) {
      if (waiting_.empty()) {
        played_.push_back(0);
      } else {
        played_.push_back(waiting_.front());
        waiting_.pop_front();
      }
    }
  }

  const StallingHost& host_;
  ToneQueue queue_;
  Time start_;
  std::deque<std::int16_t> waiting_;
  std::vector<std::int16_t> played_;
};

class PacedMachineHost : public pc::Host {
 public:
  explicit PacedMachineHost(Pacer& pacer) : pacer_(pacer) {}
  void OnEmptyPoll(pc::Machine& m) override { pacer_.OnEmptyPoll(m); }
  void OnTimePassed(pc::Machine& m, std::uint64_t) override { pacer_.OnTimePassed(m); }

 private:
  Pacer& pacer_;
};

// Lengths in samples between half-amplitude points: sounding and silent runs after the first sound.
std::vector<std::pair<bool, long>> Runs(const std::vector<std::int16_t>& s) {
  std::vector<std::pair<bool, long>> runs;
  for (auto v : s) {
    bool on = 2 * std::abs(static_cast<int>(v)) >= ToneQueue::kAmplitude;
    if (runs.empty() && !on) continue;
    if (runs.empty() || runs.back().first != on) runs.emplace_back(on, 0);
    ++runs.back().second;
  }
  return runs;
}

struct Element {
  bool on;
  double ticks;
};

// "PARIS" at 25 words per minute, PARIS timing: dot 48 ms (0.874 ticks).
std::vector<Element> Paris() {
  const double dot = 1.2 / 25 * pc::kTicksPerSecond;
  std::vector<Element> out;
  for (std::string_view code : {".--.", ".-", ".-.", "..", "..."}) {
    for (char e : code) {
      out.push_back({true, e == '.' ? dot : 3 * dot});
      out.push_back({false, dot});
    }
    out.back().ticks = 3 * dot;  // the character space
  }
  return out;
}

TEST(ToneQueue, AStallOfTwentyMillisecondsShowsInNoElementsLengthWhenTheQueueLeads) {
  struct Case {
    std::uint64_t lead_ns;
    bool stall_shows;
    const char* why;
  };
  const Case cases[] = {
      {ToneQueue::kDefaultLeadNs, false, "the queue holds the lead when the process wakes late"},
      {0, true, "a queue given each tone just in time runs dry, and the rest after it grows"},
  };
  // The stall may fall on any of the pacer's wake-ups (it wakes at each tone and once a frame within
  // one), so every wake-up of the first elements is tried; the worst element over all of them counts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    long worst = 0;
    for (int stall_at = 0; stall_at < 40; ++stall_at) {
      StallingHost host;
      host.stall_at = stall_at;
      host.stall = 20ms;
      Pacer pacer(host);
      pc::Machine machine;
      PacedMachineHost paced(pacer);
      machine.set_host(&paced);
      QueueingDevice device(host, c.lead_ns);
      machine.speaker.AddSink(&device);
      pacer.Start(machine.clock.now_ns());
      const auto elements = Paris();
      for (const auto& e : elements) machine.Tone(e.on ? 800 : pc::kInaudibleHz, e.ticks);
      machine.speaker.RemoveSink(&device);
      machine.set_host(nullptr);

      auto runs = Runs(device.Played());
      ASSERT_GE(runs.size(), elements.size() - 1) << "stall at wake-up " << stall_at;
      for (std::size_t k = 0; k + 1 < elements.size(); ++k) {
        const auto expected = static_cast<long>(SampleAt(pc::TicksToNs(elements[k].ticks), kRate));
        EXPECT_EQ(runs[k].first, elements[k].on) << "element " << k << ", stall at wake-up " << stall_at;
        worst = std::max(worst, std::labs(runs[k].second - expected));
      }
    }
    if (c.stall_shows) {
      EXPECT_GT(worst, kRate / 100);  // 10 ms and more
    } else {
      EXPECT_LE(worst, 2) << "samples off in the worst element";
    }
  }
}

}  // namespace
}  // namespace skykit::hosts
