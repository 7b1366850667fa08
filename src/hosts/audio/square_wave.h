#pragma once
// The PC speaker's sound: a square wave, as the timer's output drives the speaker cone fully in or out.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skykit::hosts {

constexpr int kAudioRate = 44100;

// What the speaker sounds for a frequency: silence for 0 and for 32767 Hz, the rests programs use,
// and for anything outside hearing.
bool Audible(double freq_hz);

// Appends `count` samples of a square wave at `freq_hz` (or silence when it is not audible), starting
// `phase` cycles into the wave (0 to 1). Returns the phase after the last sample, so consecutive
// pieces join without a click.
double AppendSquareWave(std::vector<std::int16_t>& out, double freq_hz, std::size_t count, int rate,
                        std::int16_t amplitude, double phase = 0);

// The sample at which virtual time `ns` (counted from the sink's origin) falls.
std::uint64_t SampleAt(std::uint64_t ns, int rate);

}  // namespace skykit::hosts
