// `skykit morse` as the samples of its WAV file have it: each element and space between the
// half-amplitude points of the keying ramps, at 5, 15 and 25 words per minute in PARIS and Farnsworth
// timing.
#include "suite/morse_cli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

constexpr double kRate = 44100;
constexpr int kAmplitude = 8192;  // the WAV file's

// Lengths in ms of the runs between half-amplitude points, from the first sound to the last. The
// envelope is read at the middle of each half cycle of the sine, halfway between its zero crossings
// (which the keying does not move), and a crossing of half the amplitude is found between two such
// readings, where the ramp is all but straight.
std::vector<double> RunsMs(const std::string& wav) {
  std::vector<std::int16_t> samples((wav.size() - 44) / 2);
  std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
  auto at = [&samples](std::size_t i) { return static_cast<double>(samples[i]); };
  std::vector<double> zeros;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] == 0 && samples[i - 1] != 0) zeros.push_back(static_cast<double>(i));
    if ((samples[i - 1] > 0 && samples[i] < 0) || (samples[i - 1] < 0 && samples[i] > 0)) {
      zeros.push_back(static_cast<double>(i - 1) + at(i - 1) / (at(i - 1) - at(i)));
    }
  }
  struct Reading {
    double at;
    double level;
  };
  std::vector<Reading> envelope;
  const double longest_half_cycle = 0.005 * kRate;  // longer: a silence between two tones
  for (std::size_t k = 1; k < zeros.size(); ++k) {
    const double middle = (zeros[k - 1] + zeros[k]) / 2;
    const auto i = static_cast<std::size_t>(std::lround(middle));
    if (zeros[k] - zeros[k - 1] > longest_half_cycle || i == 0 || i + 1 >= samples.size()) continue;
    // Through the three samples about the middle (a parabola fits the top of a sine closely).
    const double x = middle - static_cast<double>(i);
    const double level = at(i) + x * (at(i + 1) - at(i - 1)) / 2 + x * x * (at(i + 1) - 2 * at(i) + at(i - 1)) / 2;
    envelope.push_back({middle, std::abs(level)});
  }
  std::vector<double> edges;  // in samples, where the envelope crosses half the amplitude
  const double half = kAmplitude / 2.0;
  for (std::size_t k = 1; k < envelope.size(); ++k) {
    const Reading& a = envelope[k - 1];
    const Reading& b = envelope[k];
    if ((a.level < half) != (b.level < half)) {
      edges.push_back(a.at + (half - a.level) / (b.level - a.level) * (b.at - a.at));
    }
  }
  std::vector<double> runs;
  for (std::size_t k = 1; k < edges.size(); ++k) runs.push_back(1000.0 * (edges[k] - edges[k - 1]) / kRate);
  return runs;
}

TEST(SkykitMorse, ElementsAndSpacesHaveTheirLengthsInTheWavFile) {
  // "PARIS PARIS": dot d = 1200 / wpm ms; PARIS timing puts 3 d between characters and 7 d between
  // words; Farnsworth (ARRL) stretches them to 3 ta / 19 and 7 ta / 19 with
  // ta = (60 c - 37.2 s) / (c s) seconds, the characters staying at c.
  struct Case {
    std::vector<std::string> speed;
    double dot_ms, character_gap_ms, word_gap_ms;
  };
  const Case cases[] = {
      {{"--wpm", "5"}, 240, 720, 1680},
      {{"--wpm", "15"}, 80, 240, 560},
      {{"--wpm", "25"}, 48, 144, 336},
      {{"--wpm", "25", "--farnsworth", "5"}, 48, 1659.79, 3872.84},
      {{"--wpm", "25", "--farnsworth", "15"}, 48, 396.63, 925.47},
      {{"--wpm", "15", "--farnsworth", "5"}, 80, 1503.16, 3507.37},
  };
  // P A R I S as elements (1 dot, 3 dash) and the gaps after them (1 element, 3 character, 7 word).
  const std::string paris[] = {".--.", ".-", ".-.", "..", "..."};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.speed));
    TempDir dir;
    const std::string path = (dir.path() / "p.wav").string();
    std::vector<std::string> args = {"PARIS PARIS"};
    args.insert(args.end(), c.speed.begin(), c.speed.end());
    args.insert(args.end(), {"--wav", path});
    ASSERT_EQ(suite::MorseMain(args), 0);
    std::vector<double> expected;
    for (int word = 0; word < 2; ++word) {
      for (std::size_t ch = 0; ch < 5; ++ch) {
        for (std::size_t e = 0; e < paris[ch].size(); ++e) {
          expected.push_back(paris[ch][e] == '.' ? c.dot_ms : 3 * c.dot_ms);
          if (e + 1 < paris[ch].size()) expected.push_back(c.dot_ms);
        }
        if (ch < 4) expected.push_back(c.character_gap_ms);
      }
      if (word == 0) expected.push_back(c.word_gap_ms);
    }
    const auto runs = RunsMs(dir.Read("p.wav"));
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t k = 0; k < runs.size(); ++k) EXPECT_NEAR(runs[k], expected[k], 0.05) << "run " << k;
  }
}

// "A#B" was keyed as "AB" and reported as written: a character without a Morse code is refused, and
// no WAV file is left behind.
TEST(SkykitMorse, ACharacterWithoutMorseCodeIsRefusedInsteadOfDropped) {
  for (const char* text : {"A#B", "KORD \xC3\xA4", "<QQ>", "CQ DE W1AW!"}) {
    SCOPED_TRACE(text);
    TempDir dir;
    const std::string path = (dir.path() / "m.wav").string();
    EXPECT_EQ(suite::MorseMain({text, "--wpm", "20", "--wav", path}), 2);
    EXPECT_FALSE(dir.Exists("m.wav"));
  }
  TempDir dir;
  EXPECT_EQ(suite::MorseMain({"cq de w1aw 5/9 ?.,-'()\"@=+: <ar> <SK>", "--wav", (dir.path() / "ok.wav").string()}), 0);
}

// A text that would key for longer than a WAV file holds (4 GB, 13 h 31 min at 44100 Hz) is refused
// before a byte is written, where it would have been cut off or its header wrapped.
TEST(SkykitMorse, ATextLongerThanAWavFileHoldsIsRefusedBeforeWriting) {
  std::string text;
  for (int i = 0; i < 900; ++i) text += "PARIS ";  // 900 minutes at one word a minute
  TempDir dir;
  const std::string path = (dir.path() / "long.wav").string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(suite::MorseMain({text, "--wpm", "1", "--wav", path}), 2);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("more than a WAV file holds"), std::string::npos) << said;
  EXPECT_FALSE(dir.Exists("long.wav"));
}

}  // namespace
}  // namespace skykit::testing
