#include "school/morse.h"

#include <algorithm>

#include "console/basic/numbers.h"

namespace skykit::school {
namespace {
constexpr float kPitchStep = 1.104f;

int RoundPitch(float value) {
  double rounded = console::RoundHalfEven(static_cast<double>(value));
  return static_cast<int>(std::clamp(rounded, static_cast<double>(kMinPitch), static_cast<double>(kMaxPitch)));
}
}  // namespace

MorseTiming ComputeTiming(int wpm) {
  const float e = wpm <= 13 ? 13.0f : static_cast<float>(wpm);
  MorseTiming t;
  t.dot = 21.84f / e;
  t.dash = 3.0f * t.dot;
  float unit = t.dot;
  if (wpm < 13) {
    // Each step rounded to single precision, as the unit has always been computed.
    float ratio = e / static_cast<float>(wpm);
    float spread = ratio * 13.0f - 11.0f;
    float scaled = spread * t.dot;
    unit = scaled / 2.0f;
  }
  t.unit = static_cast<int>(console::RoundHalfEven(static_cast<double>(unit)));
  return t;
}

int MorseIndexFor(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  constexpr std::string_view kMarks = ".,/?-";
  auto at = kMarks.find(c);
  return at == std::string_view::npos ? -1 : 36 + static_cast<int>(at);
}

int RaisePitch(int pitch) { return RoundPitch(static_cast<float>(pitch) * kPitchStep); }

int LowerPitch(int pitch) { return RoundPitch(static_cast<float>(pitch) / kPitchStep); }

}  // namespace skykit::school
