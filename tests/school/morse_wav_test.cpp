// The Morse trainer heard through a WAV file: the tones of "SOS" at 15 WPM, measured in the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "hosts/audio/wav_sink.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

struct ToneRun {
  bool sound;
  double ms;
  double freq_hz;
};

// Runs of sound and silence in a 16-bit mono PCM file, with the frequency of each sounding run. A keyed
// tone sounds between the half-amplitude points of its ramps.
std::vector<ToneRun> Runs(const std::string& wav, int* rate) {
  std::int32_t r = 0;
  std::memcpy(&r, wav.data() + 24, 4);
  *rate = r;
  std::vector<std::int16_t> samples((wav.size() - 44) / 2);
  std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
  std::vector<ToneRun> runs;
  std::size_t i = 0;
  while (i < samples.size()) {
    auto on = [](std::int16_t v) { return 2 * std::abs(static_cast<int>(v)) >= hosts::WavSink::kAmplitude; };
    bool sound = on(samples[i]);
    std::size_t j = i, flips = 0;
    while (j < samples.size() && on(samples[j]) == sound) {
      if (j > i && sound && (samples[j] > 0) != (samples[j - 1] > 0)) ++flips;
      ++j;
    }
    double ms = 1000.0 * static_cast<double>(j - i) / r;
    runs.push_back({sound, ms, sound ? flips / 2.0 / (ms / 1000.0) : 0});
    i = j;
  }
  return runs;
}

TEST(MorseWav, SosAtFifteenWordsAMinuteHasTheTrainersTimingInTheSamples) {
  SessionWithSettings s;
  s.Write("SKY/CODE.TXT", "SOS\r\n");
  std::string wav_path = (s.dir().path() / "morse.wav").string();
  std::string error;
  auto wav = hosts::WavSink::Create(wav_path, &error);
  ASSERT_TRUE(wav) << error;
  s.machine().speaker.AddSink(wav.get());
  // Navaids, Morse code from a text file, the file's name.
  s.Run("SKSCHOOL", "{Right}{Right}{Enter}{Down}{Down}{Down}{Enter}code.txt{Enter}");
  s.machine().speaker.RemoveSink(wav.get());
  wav.reset();

  int rate = 0;
  auto runs = Runs(s.dir().Read("morse.wav"), &rate);
  std::vector<ToneRun> sounding;
  for (const auto& r : runs) {
    if (r.sound) sounding.push_back(r);
  }
  // Dots of 1.456 ticks (80.0 ms) and dashes of 4.368 ticks (239.9 ms), each at 600 Hz.
  const double dot_ms = 1.456 / (1193182.0 / 65536.0) * 1000;
  const double expected[] = {1, 1, 1, 3, 3, 3, 1, 1, 1};
  ASSERT_EQ(sounding.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_NEAR(sounding[k].ms, expected[k] * dot_ms, 1.0) << "element " << k;
    EXPECT_NEAR(sounding[k].freq_hz, 600, 15) << "element " << k;
  }
}

}  // namespace
}  // namespace skykit::testing
