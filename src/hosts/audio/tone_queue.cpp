#include "hosts/audio/tone_queue.h"

#include <algorithm>

#include "hosts/audio/square_wave.h"

namespace skykit::hosts {

std::vector<std::int16_t> ToneQueue::Samples(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns,
                                             std::size_t queued_samples) {
  std::vector<std::int16_t> samples;
  // Where the queue stands against the tone's start, in samples: the fall of a keyed tone runs on
  // past its end, so the next one may start inside what is queued.
  std::int64_t behind = 0;
  if (queued_samples == 0) {
    // Dry: the time since the last tone has passed in real time; start again one lead ahead.
    samples.insert(samples.end(), static_cast<std::size_t>(SampleAt(lead_ns_, rate_)), 0);
  } else {
    const auto gap =
        static_cast<std::int64_t>(SampleAt(start_ns > queued_end_ns_ ? start_ns - queued_end_ns_ : 0, rate_));
    behind = static_cast<std::int64_t>(queued_tail_) - gap;
    if (behind < 0) samples.insert(samples.end(), static_cast<std::size_t>(-behind), 0);
  }
  const auto whole = static_cast<std::int64_t>(SampleAt(duration_ns, rate_));
  const std::int64_t length = std::max<std::int64_t>(0, whole - std::max<std::int64_t>(0, behind));
  queued_tail_ = 0;
  if (Audible(freq_hz) && length > 0) {
    queued_tail_ = KeyingRampSamples(rate_);
    AppendKeyedTone(samples, freq_hz, 0, static_cast<std::size_t>(length) + queued_tail_,
                    static_cast<std::size_t>(length), rate_, kAmplitude);
  } else {
    const std::int64_t rest = whole - std::max<std::int64_t>(0, behind);
    if (rest < 0) queued_tail_ = static_cast<std::size_t>(-rest);  // still inside the fall
    samples.insert(samples.end(), static_cast<std::size_t>(std::max<std::int64_t>(0, rest)), 0);
  }
  queued_end_ns_ = start_ns + duration_ns;
  return samples;
}

}  // namespace skykit::hosts
