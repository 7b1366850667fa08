#include "hosts/audio/wav_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/audio/sdl_audio_sink.h"
#include "hosts/audio/square_wave.h"
#include "hosts/audio/tone_queue.h"
#include "pc/clock.h"
#include "pc/machine.h"
#include "support/temp_dir.h"

namespace skykit::hosts {
namespace {

constexpr int kRate = 44100;
constexpr int kOneMs = kRate / 1000;  // 44 samples

std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

struct Wav {
  std::string raw;
  std::vector<std::int16_t> samples;
};

Wav Load(const skykit::testing::TempDir& dir, const std::string& name) {
  Wav w;
  w.raw = dir.Read(name);
  for (std::size_t i = 44; i + 1 < w.raw.size(); i += 2)
    w.samples.push_back(static_cast<std::int16_t>(Le(w.raw, i, 2)));
  return w;
}

// Runs of sound and silence: (sounding, length in samples). A keyed tone sounds from the half-amplitude
// point of its rise to that of its fall.
std::vector<std::pair<bool, int>> Runs(const std::vector<std::int16_t>& s, int amplitude = WavSink::kAmplitude) {
  std::vector<std::pair<bool, int>> runs;
  for (auto v : s) {
    bool on = 2 * std::abs(static_cast<int>(v)) >= amplitude;
    if (runs.empty() || runs.back().first != on) runs.emplace_back(on, 0);
    ++runs.back().second;
  }
  return runs;
}

int SignChanges(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i] > 0) != (s[i - 1] > 0)) ++n;
  return n;
}

TEST(WavSink, HeaderIsSixteenBitMonoPcmAt44100) {
  skykit::testing::TempDir dir;
  {
    auto sink = WavSink::Create(dir.path() / "a.wav", nullptr);
    ASSERT_TRUE(sink);
    sink->Tone(440, 0, 100'000'000);
  }
  Wav w = Load(dir, "a.wav");
  ASSERT_GE(w.raw.size(), 44u);
  EXPECT_EQ(w.raw.substr(0, 4), "RIFF");
  EXPECT_EQ(w.raw.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(w.raw, 20, 2), 1u);  // PCM
  EXPECT_EQ(Le(w.raw, 22, 2), 1u);  // mono
  EXPECT_EQ(Le(w.raw, 24, 4), 44100u);
  EXPECT_EQ(Le(w.raw, 34, 2), 16u);
  EXPECT_EQ(w.raw.substr(36, 4), "data");
  EXPECT_EQ(Le(w.raw, 40, 4), w.raw.size() - 44);
  EXPECT_EQ(Le(w.raw, 4, 4), w.raw.size() - 8);
  EXPECT_EQ(w.samples.size(), 4410u + KeyingRampSamples(kRate));  // the tone, then its fall
}

TEST(WavSink, TonesAndRestsLastTheirVirtualTime) {
  // The error tone (1600 Hz, 0.6 ticks), a rest sounded as 32767 Hz, a 0 Hz rest, a gap in which the
  // program only waited, then a 100 Hz warning of 3 ticks, as the speaker would play them.
  skykit::testing::TempDir dir;
  pc::Machine m;
  {
    auto sink = WavSink::Create(dir.path() / "t.wav", nullptr);
    ASSERT_TRUE(sink);
    m.speaker.AddSink(sink.get());
    m.Tone(1600, 0.6);
    m.Tone(pc::kInaudibleHz, 2);
    m.Tone(0, 1);
    m.WaitTicks(4);
    m.Tone(100, 3);
    m.speaker.RemoveSink(sink.get());
  }
  Wav w = Load(dir, "t.wav");
  auto ms = [](double ticks) { return static_cast<int>(ticks * pc::kNsPerTick / 1e6 * kRate / 1000 + 0.5); };
  // Between the half-amplitude points of the keying ramps: the file starts with the lower half of the
  // first rise and ends with the lower half of the last fall, about half a ramp each.
  const auto half_ramp = static_cast<int>(KeyingRampSamples(kRate)) / 2;
  auto all = Runs(w.samples);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_FALSE(all.front().first);
  EXPECT_NEAR(all.front().second, half_ramp, 2);
  EXPECT_FALSE(all.back().first);
  EXPECT_NEAR(all.back().second, half_ramp, 2);
  std::vector<std::pair<bool, int>> runs(all.begin() + 1, all.end() - 1);
  EXPECT_TRUE(runs[0].first);
  EXPECT_NEAR(runs[0].second, ms(0.6), kOneMs);
  EXPECT_FALSE(runs[1].first);
  EXPECT_NEAR(runs[1].second, ms(2 + 1 + 4), kOneMs);
  EXPECT_TRUE(runs[2].first);
  EXPECT_NEAR(runs[2].second, ms(3), kOneMs);
  // The last tone's fall runs one ramp past its end.
  EXPECT_NEAR(static_cast<int>(w.samples.size()), ms(0.6 + 7 + 3) + static_cast<int>(KeyingRampSamples(kRate)), kOneMs);

  // The pitch: a square wave changes sign twice a period.
  const auto first = static_cast<std::size_t>(all[0].second);
  double first_s = runs[0].second / double(kRate);
  EXPECT_NEAR(SignChanges(w.samples, first, first + static_cast<std::size_t>(runs[0].second)), 2 * 1600 * first_s, 2);
  std::size_t third = first + static_cast<std::size_t>(runs[0].second + runs[1].second);
  EXPECT_NEAR(SignChanges(w.samples, third, third + static_cast<std::size_t>(runs[2].second)),
              2 * 100 * (runs[2].second / double(kRate)), 2);
}

TEST(WavSink, ManyShortTonesDoNotDrift) {
  // A Morse-like stream of 500 short tones: each ends where virtual time says, not where rounded
  // lengths would add up to.
  skykit::testing::TempDir dir;
  pc::Machine m;
  {
    auto sink = WavSink::Create(dir.path() / "m.wav", nullptr);
    m.speaker.AddSink(sink.get());
    for (int i = 0; i < 500; ++i) {
      m.Tone(800, 0.37);
      m.Tone(pc::kInaudibleHz, 0.37);
    }
    m.Tone(800, 0.37);
    m.speaker.RemoveSink(sink.get());
  }
  Wav w = Load(dir, "m.wav");
  double seconds = 1001 * 0.37 * pc::kNsPerTick / 1e9;
  EXPECT_NEAR(static_cast<double>(w.samples.size()), seconds * kRate + static_cast<double>(KeyingRampSamples(kRate)),
              kOneMs);
}

TEST(WavSink, UnwritableFileIsReported) {
  std::string error;
  EXPECT_FALSE(WavSink::Create("/nonexistent-folder/x.wav", &error));
  EXPECT_NE(error.find("x.wav"), std::string::npos);
}

TEST(WavSink, AFileThatCannotBeWrittenToTheEndIsReportedByFinish) {
  // /dev/full takes the open and refuses every write with "no space left".
  std::string error;
  auto sink = WavSink::Create("/dev/full", &error);
  ASSERT_TRUE(sink) << error;
  sink->Tone(440, 0, 1'000'000'000);
  EXPECT_FALSE(sink->Finish(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(sink->Finish(nullptr));                           // and stays failed
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // written to, never replaced
}

// A recording takes its name only when it is whole: until Finish it is a scratch file beside it, and an
// older recording under the name stays as it was. A device named as the file stays a device.
TEST(WavSink, TheRecordingTakesItsNameWhenWholeAndADeviceStaysADevice) {
  skykit::testing::TempDir dir;
  const auto file = dir.Write("take.wav", "the older take");
  auto sink = WavSink::Create(file, nullptr);
  ASSERT_TRUE(sink);
  sink->Tone(600, 0, 100'000'000);
  EXPECT_EQ(dir.Read("take.wav"), "the older take");
  std::string error;
  ASSERT_TRUE(sink->Finish(&error)) << error;
  EXPECT_EQ(dir.Read("take.wav").substr(0, 4), "RIFF");
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++names;
  EXPECT_EQ(names, 1u);  // no scratch file left beside it

  auto to_device = WavSink::Create("/dev/null", &error);
  ASSERT_TRUE(to_device) << error;
  to_device->Tone(600, 0, 100'000'000);
  EXPECT_TRUE(to_device->Finish(&error)) << error;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(WavSink, AMorseRecordingIsASineWithTheSameKeying) {
  // The same tone as a square wave and as a sine: the same half-amplitude length, and the sine's
  // samples follow v[i-1] + v[i+1] = 2 cos(w) v[i] of a sine at 600 Hz.
  skykit::testing::TempDir dir;
  for (Waveform wave : {Waveform::kSquare, Waveform::kSine}) {
    auto sink = WavSink::Create(dir.path() / (wave == Waveform::kSine ? "sine.wav" : "square.wav"), nullptr,
                                {.waveform = wave});
    ASSERT_TRUE(sink);
    sink->Tone(600, 0, 200'000'000);
    ASSERT_TRUE(sink->Finish(nullptr));
  }
  const Wav square = Load(dir, "square.wav");
  const Wav sine = Load(dir, "sine.wav");
  ASSERT_EQ(sine.samples.size(), square.samples.size());
  const double two_cos = 2 * std::cos(2 * std::acos(-1.0) * 600 / kRate);
  int levels_off = 0;
  const auto ramp = KeyingRampSamples(kRate);
  for (std::size_t i = ramp + 1; i + 1 < 200 * kOneMs - ramp; ++i) {
    EXPECT_NEAR(sine.samples[i - 1] + sine.samples[i + 1], two_cos * sine.samples[i], 3) << i;
    levels_off += std::abs(sine.samples[i]) < WavSink::kAmplitude - 1;
    EXPECT_EQ(std::abs(square.samples[i]), WavSink::kAmplitude) << i;
  }
  EXPECT_GT(levels_off, 8000);  // a sine is mostly below its peak
  // Its loudest samples reach the square wave's level.
  int peak = 0;
  for (auto v : sine.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_NEAR(peak, WavSink::kAmplitude, 2);
}

TEST(WavSink, ARecordingThatWouldPassWhatTheFileHoldsStopsThereWithAnError) {
  // Was: the 32-bit lengths of the header were left to wrap past 4 GB. A small limit stands in for
  // the 4 GB one: the sound stops at it, the header counts what is there, and Finish says why.
  skykit::testing::TempDir dir;
  const WavOptions small{.max_data_bytes = 1000};
  EXPECT_EQ(WavSink::MaxSamples(small), 500u);
  EXPECT_EQ(WavSink::MaxSamples(), (0xFFFFFFFFull - 36) / 2);
  auto sink = WavSink::Create(dir.path() / "full.wav", nullptr, small);
  ASSERT_TRUE(sink);
  sink->Tone(600, 0, 5'000'000);            // 220 samples and a fall: within the limit
  sink->Tone(600, 10'000'000, 50'000'000);  // passes it
  sink->Tone(600, 70'000'000, 5'000'000);   // after it: left out
  std::string error;
  EXPECT_FALSE(sink->Finish(&error));
  EXPECT_NE(error.find("holds at most 4 GB"), std::string::npos) << error;
  EXPECT_NE(error.find("stopped at 0:00:00"), std::string::npos) << error;
  const Wav w = Load(dir, "full.wav");
  EXPECT_EQ(w.samples.size(), 500u);
  EXPECT_EQ(Le(w.raw, 40, 4), 1000u);
  EXPECT_EQ(Le(w.raw, 4, 4), 1036u);

  // Within the limit all is written and Finish says nothing.
  auto fits = WavSink::Create(dir.path() / "fits.wav", nullptr, small);
  fits->Tone(600, 0, 1'000'000);
  EXPECT_TRUE(fits->Finish(&error));
}

TEST(SdlAudioSink, LooksForADeviceWithoutWritingToTheTerminal) {
  // The terminal host is drawing on standard error's terminal: a missing sound card must not print.
  ::testing::internal::CaptureStderr();
  auto sink = SdlAudioSink::TryOpen();
  if (sink) sink->Tone(440, 0, 1'000'000);
  sink.reset();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(SdlAudioSink, TheErrorToneThroughSdlHasItsPitchAndLength) {
  // SDL's disk driver writes to a file what the device's callback hands the sound card: 16-bit mono
  // samples at the rate the sink asked for.
  skykit::testing::TempDir dir;
  std::string file = (dir.path() / "device.raw").string();
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  auto sink = SdlAudioSink::TryOpen(/*heard_only=*/false);
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
  if (!sink) GTEST_SKIP() << "this SDL has no disk audio driver";
  const std::uint64_t beep_ns = pc::TicksToNs(0.6);
  sink->Tone(1600, 0, beep_ns);
  // Wait (up to 5 s) until the beep and some silence after it are out. The device may have started
  // with silence before the beep was queued.
  std::vector<std::int16_t> samples;
  std::vector<std::pair<bool, int>> runs;
  auto beep_done = [&] { return runs.size() >= 2 && !runs.back().first && runs.back().second > kRate / 20; };
  for (int i = 0; i < 500 && !beep_done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string raw = dir.Read("device.raw");
    samples.clear();
    for (std::size_t k = 0; k + 1 < raw.size(); k += 2) samples.push_back(static_cast<std::int16_t>(Le(raw, k, 2)));
    runs = Runs(samples, ToneQueue::kAmplitude);
  }
  sink.reset();
  ASSERT_TRUE(beep_done());
  std::size_t beep = runs[0].first ? 0 : 1;
  std::size_t from = beep == 0 ? 0 : static_cast<std::size_t>(runs[0].second);
  ASSERT_TRUE(runs[beep].first);
  EXPECT_EQ(runs.size(), beep + 2) << "one beep, then silence";
  double beep_s = static_cast<double>(beep_ns) / 1e9;  // 0.033 s
  EXPECT_NEAR(runs[beep].second, beep_s * kRate, 1);
  EXPECT_NEAR(SignChanges(samples, from, from + static_cast<std::size_t>(runs[beep].second)), 2 * 1600 * beep_s, 2);
}

// The device is open only while there is sound: open for the tone, closed again once a second has
// passed with nothing to play (a stream left open keeps the process and the sound server busy), and
// opened again by the next tone.
TEST(SdlAudioSink, TheDeviceClosesAfterASecondOfSilenceAndOpensForTheNextTone) {
  skykit::testing::TempDir dir;
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (dir.path() / "device.raw").c_str(), 1);
  auto sink = SdlAudioSink::TryOpen(/*heard_only=*/false);
  if (!sink) {
    ::unsetenv("SDL_AUDIODRIVER");
    GTEST_SKIP() << "this SDL has no disk audio driver";
  }
  auto closes_within = [&](std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (sink->device_open() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !sink->device_open();
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the device opened to find one" : "opened again by a tone");
    sink->Tone(1600, 0, pc::TicksToNs(0.6));
    EXPECT_TRUE(sink->device_open());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(sink->device_open()) << "closed while the tone and its second of silence were not over";
    EXPECT_TRUE(closes_within(std::chrono::seconds(5)));
  }
  sink->Tone(0, 0, pc::TicksToNs(1));  // a rest alone opens nothing
  EXPECT_FALSE(sink->device_open());
  sink.reset();
  ::unsetenv("SDL_AUDIODRIVER");
  ::unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
}  // namespace skykit::hosts
