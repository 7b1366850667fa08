#pragma once
// What the sound card's queue is given for each tone. The host keeps virtual time in step with the wall
// clock and a program hands each tone over as it starts, so the queue would hold nothing but the tone
// being played: a stall of the process as the tone ends (a busy core, a page fault) would leave the card
// without samples and stretch the rest that follows. Whenever the queue has run dry, the next tone goes
// in behind `lead` of silence; from then on the queue stays that far ahead of the clock, and a stall
// shorter than the lead changes no element's length.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skykit::hosts {

class ToneQueue {
 public:
  // Longer than a scheduling stall is likely to be, short enough that a key's beep still feels prompt.
  static constexpr std::uint64_t kDefaultLeadNs = 60'000'000;

  explicit ToneQueue(int rate, std::uint64_t lead_ns = kDefaultLeadNs) : rate_(rate), lead_ns_(lead_ns) {}

  // The samples to queue for a tone starting at virtual time `start_ns`, with `queued_samples` still
  // waiting to be played: lead silence first when nothing is waiting, silence for a pause the program
  // only waited through while the queue still played, then the keyed tone.
  std::vector<std::int16_t> Samples(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns,
                                    std::size_t queued_samples);

  static constexpr std::int16_t kAmplitude = 6000;

 private:
  int rate_;
  std::uint64_t lead_ns_;
  std::uint64_t queued_end_ns_ = 0;  // virtual time at which the last queued tone ends
  std::size_t queued_tail_ = 0;      // samples queued beyond that end: the fall of a keyed tone
};

}  // namespace skykit::hosts
