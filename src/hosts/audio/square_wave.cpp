#include "hosts/audio/square_wave.h"

#include <cmath>

#include "pc/speaker.h"

namespace skykit::hosts {

bool Audible(double freq_hz) {
  pc::ToneEvent tone;
  tone.freq_hz = freq_hz;
  return tone.Audible();
}

double AppendSquareWave(std::vector<std::int16_t>& out, double freq_hz, std::size_t count, int rate,
                        std::int16_t amplitude, double phase) {
  if (!Audible(freq_hz)) {
    out.insert(out.end(), count, 0);
    return 0;
  }
  double step = freq_hz / rate;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(phase < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude));
    phase += step;
    phase -= std::floor(phase);
  }
  return phase;
}

std::uint64_t SampleAt(std::uint64_t ns, int rate) {
  // Exact in integers: ns * rate fits 64 bits for more than a week of sound.
  return (ns * static_cast<std::uint64_t>(rate) + 500000000ull) / 1000000000ull;
}

}  // namespace skykit::hosts
