#include "hosts/audio/square_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

std::size_t KeyingRampSamples(int rate) { return static_cast<std::size_t>(std::lround(kKeyingRampSeconds * rate)); }

double KeyingGain(std::size_t i, std::size_t length, int rate) {
  const double ramp = static_cast<double>(KeyingRampSamples(rate));
  const double x = static_cast<double>(i) + 0.5;
  const double rise = x < ramp ? 0.5 * (1.0 - std::cos(std::numbers::pi * x / ramp)) : 1.0;
  const double past_end = x - static_cast<double>(length);
  const double fall = past_end <= 0      ? 1.0
                      : past_end >= ramp ? 0.0
                                         : 0.5 * (1.0 + std::cos(std::numbers::pi * past_end / ramp));
  return std::min(rise, fall);
}

void AppendKeyedTone(std::vector<std::int16_t>& out, double freq_hz, std::size_t from, std::size_t count,
                     std::size_t length, int rate, std::int16_t amplitude, Waveform wave) {
  if (!Audible(freq_hz)) {
    out.insert(out.end(), count, 0);
    return;
  }
  const double step = freq_hz / rate;
  for (std::size_t i = from; i < from + count; ++i) {
    const double phase = static_cast<double>(i) * step - std::floor(static_cast<double>(i) * step);
    const double gain = KeyingGain(i, length, rate);
    if (wave == Waveform::kSine) {
      out.push_back(static_cast<std::int16_t>(std::lround(amplitude * gain * std::sin(2 * std::numbers::pi * phase))));
      continue;
    }
    const long level = std::max(1L, std::lround(amplitude * gain));
    out.push_back(static_cast<std::int16_t>(phase < 0.5 ? level : -level));
  }
}

std::uint64_t SampleAt(std::uint64_t ns, int rate) {
  // Exact in integers: ns * rate fits 64 bits for more than a week of sound.
  return (ns * static_cast<std::uint64_t>(rate) + 500000000ull) / 1000000000ull;
}

}  // namespace skykit::hosts
