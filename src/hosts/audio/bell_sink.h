#pragma once
// The PC's beeps as the terminal's bell, for a session without a sound device: one BEL for each
// sound, a run of notes played without a pause being one sound (a tune rings once, not per note), and
// at most one a second, so that a run of beeps is not a din.
#include <cstdint>

#include "pc/speaker.h"

namespace skykit::hosts {

class BellSink : public pc::AudioSink {
 public:
  // Notes closer together than this belong to one sound.
  static constexpr std::uint64_t kSameSoundGapNs = 60'000'000;
  // The least time from one bell to the next.
  static constexpr std::uint64_t kBellIntervalNs = 1'000'000'000;

  // Writes BEL to `fd` (a terminal); a write that fails is dropped, as a bell nobody hears.
  explicit BellSink(int fd) : fd_(fd) {}

  void Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) override;
  bool bell_only() const override { return true; }
  std::string Describe() const override { return "the terminal's bell"; }
  int rung() const { return rung_; }

 private:
  int fd_;
  bool sounding_ = false;
  std::uint64_t end_ns_ = 0;  // when the last audible note ended
  std::uint64_t rung_at_ns_ = 0;
  int rung_ = 0;
};

}  // namespace skykit::hosts
