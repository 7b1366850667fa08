#pragma once
// The PC speaker's sound: a square wave, as the timer's output drives the speaker cone fully in or out,
// keyed with short raised-cosine ramps so that no tone starts or ends with a click. A Morse recording
// is keyed the same way on a sine, the clean tone of a radio's beat oscillator.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skykit::hosts {

constexpr int kAudioRate = 44100;

// Keying: every audible tone rises over a raised-cosine ramp of this length from its start, and falls
// over one as long from its end on, into the silence after it. Its length is then what it is between
// the half-amplitude points of the two ramps, as keyed radio signals are measured, and the spaces keep
// theirs too: a decoder hears the standard timing, without the clicks of a tone switched on and off.
constexpr double kKeyingRampSeconds = 0.005;

// What the speaker sounds for a frequency: silence for 0 and for 32767 Hz, the rests programs use,
// and for anything outside hearing.
bool Audible(double freq_hz);

// Appends `count` samples of a square wave at `freq_hz` (or silence when it is not audible), starting
// `phase` cycles into the wave (0 to 1). Returns the phase after the last sample, so consecutive
// pieces join without a click.
double AppendSquareWave(std::vector<std::int16_t>& out, double freq_hz, std::size_t count, int rate,
                        std::int16_t amplitude, double phase = 0);

// The ramp's length in samples.
std::size_t KeyingRampSamples(int rate);

// The keying envelope at sample `i` of a tone `length` samples long: 0.5 (1 - cos) over the rise from
// sample 0, 0.5 (1 + cos) over the fall from sample `length` to `length` + ramp, each taken at the
// middle of a sample, so it is above 0 everywhere in between.
double KeyingGain(std::size_t i, std::size_t length, int rate);

enum class Waveform { kSquare, kSine };

// Appends samples [from, from + count) of a keyed tone `length` samples long (length + ramp samples
// with its fall): the wave from phase 0 at the tone's first sample, shaped by KeyingGain; silence when
// the tone is not audible. A sounding sample of the square wave is never 0.
void AppendKeyedTone(std::vector<std::int16_t>& out, double freq_hz, std::size_t from, std::size_t count,
                     std::size_t length, int rate, std::int16_t amplitude, Waveform wave = Waveform::kSquare);

// The sample at which virtual time `ns` (counted from the sink's origin) falls.
std::uint64_t SampleAt(std::uint64_t ns, int rate);

}  // namespace skykit::hosts
