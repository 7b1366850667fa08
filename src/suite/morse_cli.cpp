#include "suite/morse_cli.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "hosts/audio/wav_sink.h"
#include "pc/clock.h"
#include "school/morse.h"

namespace skykit::suite {
namespace {

constexpr int kMaxCommandWpm = 60;
int Fail(const std::string& msg) {
  std::fprintf(stderr, "skykit morse: %s; skykit morse --help shows the usage\n", msg.c_str());
  return 2;
}

std::optional<int> Number(std::string_view text, int lo, int hi) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

// The first character of `text` that has no Morse code (a UTF-8 sequence whole), or empty: keying the
// rest without it would send another text than the one asked for.
std::string FirstWithoutCode(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    const school::TextSign sign = school::SignAt(text, i);
    if (sign.index >= 0) {
      i += sign.length;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(i, end - i);
  }
  return {};
}

}  // namespace

int MorseMain(const std::vector<std::string>& args) {
  std::string text;
  std::string wav_path;
  int wpm = 15;
  std::optional<int> overall;
  int tone = 600;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--wpm" || a == "--farnsworth" || a == "--tone" || a == "--wav") {
      if (i + 1 >= args.size()) return Fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--wav") {
        wav_path = v;
        continue;
      }
      auto n = a == "--tone" ? Number(v, school::kMinPitch, school::kMaxPitch) : Number(v, 1, kMaxCommandWpm);
      if (!n) return Fail("bad value for " + a + ": " + v);
      if (a == "--wpm") wpm = *n;
      if (a == "--farnsworth") overall = *n;
      if (a == "--tone") tone = *n;
      continue;
    }
    if (a.starts_with("--")) return Fail("unknown option " + a);
    if (!text.empty()) text += ' ';
    text += a;
  }
  if (text.empty()) return Fail("no TEXT given");
  if (wav_path.empty()) return Fail("--wav FILE is needed");
  if (overall && *overall > wpm) return Fail("--farnsworth must not be above --wpm");
  if (const std::string bad = FirstWithoutCode(text); !bad.empty()) {
    return Fail("no Morse code for '" + bad + "' in TEXT");
  }

  // The trainer's PARIS and Farnsworth rule, at speeds up to the command's own limit.
  const school::MorseTiming timing = school::ComputeStandardTiming(wpm, overall.value_or(wpm));
  const auto steps = school::KeyText(text, timing);
  if (steps.empty()) return Fail("nothing in TEXT has a Morse code");

  // The text stands between two word spaces of silence, as if cut from a longer transmission: a
  // decoder that measures its spaces against the longest one sees none longer than a word space.
  const double word_space = timing.element_rest + timing.character_rest + timing.word_rest;
  std::vector<school::KeyingStep> keyed = {{false, static_cast<float>(word_space)}};
  keyed.insert(keyed.end(), steps.begin(), steps.end());
  keyed.push_back({false, timing.word_rest});

  const hosts::WavOptions wav_options{.waveform = hosts::Waveform::kSine};
  std::uint64_t total_ns = 0;
  for (const auto& step : keyed) total_ns += pc::TicksToNs(step.ticks);
  if (hosts::SampleAt(total_ns, hosts::kAudioRate) + hosts::KeyingRampSamples(hosts::kAudioRate) >
      hosts::WavSink::MaxSamples(wav_options)) {
    return Fail("TEXT lasts " + std::to_string(total_ns / 3'600'000'000'000ull) +
                " h or more at this speed, more than a WAV file holds (4 GB: 13 h 31 min of sound)");
  }

  std::string error;
  auto wav = hosts::WavSink::Create(wav_path, &error, wav_options);
  if (!wav) return Fail(error);
  std::uint64_t at_ns = 0;
  for (const auto& step : keyed) {
    const std::uint64_t ns = pc::TicksToNs(step.ticks);
    wav->Tone(step.on ? tone : 0, at_ns, ns);
    at_ns += ns;
  }
  if (!wav->Finish(&error)) {
    std::fprintf(stderr, "skykit morse: %s: %s\n", wav_path.c_str(), error.c_str());
    return 2;
  }
  std::printf("skykit morse: %s, %.1f s at %d WPM%s, %d Hz\n", wav_path.c_str(), static_cast<double>(at_ns) / 1e9, wpm,
              overall ? (" (overall " + std::to_string(*overall) + ")").c_str() : "", tone);
  return 0;
}

}  // namespace skykit::suite
