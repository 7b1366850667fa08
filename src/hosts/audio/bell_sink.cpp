#include "hosts/audio/bell_sink.h"

#include <unistd.h>

namespace skykit::hosts {

void BellSink::Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) {
  pc::ToneEvent tone{.freq_hz = freq_hz, .start_ns = start_ns, .duration_ns = duration_ns};
  if (!tone.Audible() || duration_ns == 0) return;
  bool new_sound = !sounding_ || start_ns > end_ns_ + kSameSoundGapNs;
  sounding_ = true;
  end_ns_ = start_ns + duration_ns;
  if (!new_sound || (rung_ > 0 && start_ns < rung_at_ns_ + kBellIntervalNs)) return;
  rung_at_ns_ = start_ns;
  ++rung_;
  if (fd_ >= 0) (void)!::write(fd_, "\a", 1);
}

}  // namespace skykit::hosts
