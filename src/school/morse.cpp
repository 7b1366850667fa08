/*
 * Turns code speeds into tone and rest lengths in clock ticks, text into entries of kMorseTable,
 * key words into trainer actions, and a student's copy into a score. KeyText joins the first two:
 * SignAt finds each sign's entry, and the MorseTiming passed in gives its steps their lengths. A
 * Koch lesson goes from KochCharacters through KochRound to ScoreCopy, whose percentages
 * LessonAfter weighs to pick the next lesson. Nothing is remembered between calls; even the random
 * numbers come from the caller.
 */
#include "school/morse.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "console/basic/numbers.h"
#include "pc/ascii.h"
#include "pc/clock.h"
#include "pc/keys.h"

namespace skykit::school {
namespace {
// The range ends break the symmetry of the steps: 600 goes up to 662 and back to 600, but 2900
// stops at 3000 and comes down to 2717.
constexpr float kPitchStep = 1.104f;

// PARIS is 50 dot lengths; 31 of them are its characters, 19 the spaces (4 character spaces of 3 and a
// word space of 7).
constexpr double kParisCharacterDots = 31;
constexpr double kParisSpaceDots = 19;

int RoundPitch(float value) {
  double rounded = console::RoundHalfEven(static_cast<double>(value));
  return static_cast<int>(std::clamp(rounded, static_cast<double>(kMinPitch), static_cast<double>(kMaxPitch)));
}

float SecondsToTicks(double seconds) { return static_cast<float>(seconds * pc::kTicksPerSecond); }

}  // namespace

MorseTiming ComputeStandardTiming(int wpm, int overall_wpm) {
  wpm = std::max(wpm, 1);
  // wpm is raised to 1 first because std::clamp needs its lower bound no higher than its upper.
  // Holding the overall speed to wpm also keeps the space unit at one dot or more, so no rest
  // comes out negative.
  overall_wpm = std::clamp(overall_wpm, 1, wpm);
  const double dot_s = 1.2 / wpm;
  // The time a PARIS word leaves for its spaces at the overall speed, shared out 3 : 4 between the
  // character space and the rest of a word space (equal to 3 and 4 dots when both speeds are one).
  const double spaces_s = 60.0 / overall_wpm - kParisCharacterDots * dot_s;
  // At 20 WPM with 10 overall a dot is 0.06 s, the spaces get 6 - 1.86 = 4.14 s, and the unit is
  // about 0.218 s.
  const double space_unit_s = spaces_s / kParisSpaceDots;
  MorseTiming t;
  t.dot = SecondsToTicks(dot_s);
  t.dash = 3.0f * t.dot;
  t.element_rest = t.dot;
  // One dot is taken off because the rest after the character's last element has already run.
  t.character_rest = SecondsToTicks(3 * space_unit_s - dot_s);
  // Four units, not seven: the character rest before it has supplied the other three.
  t.word_rest = SecondsToTicks(4 * space_unit_s);
  return t;
}

MorseTiming ComputeTiming(int wpm) {
  const float e = wpm <= 13 ? 13.0f : static_cast<float>(wpm);
  MorseTiming t;
  t.dot = 21.84f / e;
  t.dash = 3.0f * t.dot;
  float unit = t.dot;
  // At 10 WPM the dot stays at 1.68 ticks, the ratio is 1.3 and the spread 5.9, so the unit is
  // 4.956, rounded to 5: rests of 10 and 30 ticks. At 13 the spread would be 2 and the unit one
  // dot, so the two branches meet there.
  if (wpm < 13) {
    // Each step rounded to single precision, as the unit has always been computed.
    float ratio = e / static_cast<float>(wpm);
    float spread = ratio * 13.0f - 11.0f;
    float scaled = spread * t.dot;
    unit = scaled / 2.0f;
  }
  t.unit = static_cast<int>(console::RoundHalfEven(static_cast<double>(unit)));
  t.element_rest = t.dot;
  t.character_rest = 2.0f * static_cast<float>(t.unit);
  t.word_rest = 6.0f * static_cast<float>(t.unit);
  return t;
}

MorseTiming ComputeTiming(const SpeedChoice& choice) {
  const int wpm = std::clamp(choice.wpm, kMinWpm, kMaxWpm);
  switch (choice.spacing) {
    case Spacing::kStandard: return ComputeStandardTiming(wpm, wpm);
    // The overall speed goes in as it stands, since ComputeStandardTiming clamps it to the
    // character speed.
    case Spacing::kFarnsworth: return ComputeStandardTiming(wpm, choice.overall_wpm);
    case Spacing::kClassic: break;
  }
  return ComputeTiming(wpm);
}

std::string SpacingLabel(const SpeedChoice& choice) {
  switch (choice.spacing) {
    case Spacing::kStandard: return "PARIS";
    // choice.wpm must be at least kMinWpm here, or the clamp's bounds would be reversed.
    case Spacing::kFarnsworth: return "FARNS" + console::StrNumber(std::clamp(choice.overall_wpm, kMinWpm, choice.wpm));
    case Spacing::kClassic: break;
  }
  return "CLASSIC";
}

std::vector<KeyingStep> KeyText(std::string_view text, const MorseTiming& timing) {
  std::vector<KeyingStep> steps;
  bool word_pending = false;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // The space is only noted here and is keyed when another sign follows, so blanks at the
      // start or end of a text add no rest. "E T" gives seven steps, with one word rest between
      // the two signs.
      word_pending = !steps.empty();
      ++at;
      continue;
    }
    const TextSign sign = SignAt(text, at);
    at += sign.length;
    // A character without a code leaves word_pending as it was, so blanks on both sides of it
    // still make one word space.
    if (sign.index < 0) continue;
    if (word_pending) steps.push_back({false, timing.word_rest});
    word_pending = false;
    for (char element : kMorseTable[static_cast<std::size_t>(sign.index)].code) {
      steps.push_back({true, element == '.' ? timing.dot : timing.dash});
      steps.push_back({false, timing.element_rest});
    }
    steps.push_back({false, timing.character_rest});
  }
  return steps;
}

int MorseIndexFor(char c) {
  c = pc::text::ToUpper(c);
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  // Prosign entries hold 0 as their character, so a zero byte would otherwise match the first of
  // them.
  if (c == 0) return -1;
  for (std::size_t i = 36; i < kMorseTable.size(); ++i) {
    if (kMorseTable[i].character == c) return static_cast<int>(i);
  }
  return -1;
}

TextSign SignAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  if (text[at] == '<') {
    for (std::size_t i = 0; i < kMorseTable.size(); ++i) {
      const std::string_view name = kMorseTable[i].prosign;
      // The length test comes before any indexing past the bracket: "<SK>" needs four characters
      // from `at`.
      if (name.empty() || at + name.size() + 2 > text.size()) continue;
      if (pc::text::EqualsNoCase(text.substr(at + 1, name.size()), name) && text[at + 1 + name.size()] == '>') {
        return {static_cast<int>(i), name.size() + 2};
      }
    }
  }
  // An unknown name in brackets is not skipped whole: in "<XY>" the bracket has no code, and X and
  // Y are then read as letters.
  return {MorseIndexFor(text[at]), 1};
}

std::string SignText(int index) {
  if (index < 0 || index >= static_cast<int>(kMorseTable.size())) return {};
  const MorseEntry& entry = kMorseTable[static_cast<std::size_t>(index)];
  return entry.prosign.empty() ? std::string(1, entry.character) : "<" + std::string(entry.prosign) + ">";
}

int RaisePitch(int pitch) { return RoundPitch(static_cast<float>(pitch) * kPitchStep); }

int LowerPitch(int pitch) { return RoundPitch(static_cast<float>(pitch) / kPitchStep); }

TrainerKey TrainerKeyFor(std::uint16_t word, bool copying) {
  namespace scan = pc::keys::scan;
  const std::uint8_t ch = pc::keys::Char(word);
  const int code = pc::keys::Scan(word);
  // Keypad digits share scan codes with the cursor keys, so the character byte decides: a typed 8
  // must not raise the pitch.
  const bool extended = ch == 0 || ch == pc::keys::kGreyPrefix;
  constexpr int kCursorKeys[] = {scan::kUp, scan::kDown, scan::kLeft, scan::kRight, scan::kPgUp, scan::kPgDn};
  constexpr int kFunctionKeys[] = {scan::F(1), scan::F(5), scan::F(8), scan::F(9)};
  if (extended && std::find(std::begin(kCursorKeys), std::end(kCursorKeys), code) != std::end(kCursorKeys)) {
    return TrainerKey::kControl;
  }
  // Only the plain F-keys: there is no grey F-key.
  if (ch == 0 && std::find(std::begin(kFunctionKeys), std::end(kFunctionKeys), code) != std::end(kFunctionKeys)) {
    return TrainerKey::kControl;
  }
  // Esc lies between Backspace and Ctrl-Backspace in ASCII, so it must be tested before the copy's
  // range or it would be taken as typing.
  if (ch == pc::keys::ascii::kEsc) return TrainerKey::kControl;
  // Backspace and the printable characters (the copy's Enter among them); not Ctrl-Backspace.
  if (copying && ch >= pc::keys::ascii::kBackspace && ch < pc::keys::ascii::kCtrlBackspace) return TrainerKey::kCopy;
  return TrainerKey::kDrop;
}

int LastKochLesson() { return static_cast<int>(kKochOrder.size()) - 1; }

std::string KochCharacters(int lesson) {
  lesson = std::clamp(lesson, kFirstKochLesson, LastKochLesson());
  return std::string(kKochOrder.substr(0, static_cast<std::size_t>(lesson) + 1));
}

int LessonAfter(int lesson, int accuracy_percent, int newest_percent) {
  lesson = std::clamp(lesson, kFirstKochLesson, LastKochLesson());
  const bool passed = accuracy_percent >= kKochPassPercent && newest_percent >= kKochPassPercent;
  // Passing the last lesson returns that same lesson, so an unchanged number does not by itself
  // mean a failed round.
  return passed ? std::min(lesson + 1, LastKochLesson()) : lesson;
}

namespace {

std::string CopyLetters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += pc::text::ToUpper(c);
  }
  return out;
}

// The edit distances between every start of `a` and of `b` (Levenshtein), row by row.
std::vector<std::vector<std::size_t>> EditTable(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The three costs are a sent character missed, an extra one typed, and a pair lined up,
      // which is free when equal. KMKMM copied as KMMM costs 1, an accuracy of 80%.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    }
  }
  return d;
}

int Percent(std::size_t sent, std::size_t errors) {
  if (sent == 0) return 100;
  // A long copy can hold more errors than characters sent, and the unsigned subtraction below
  // would wrap.
  errors = std::min(errors, sent);
  return static_cast<int>((sent - errors) * 100 / sent);
}

}  // namespace

int CopyAccuracy(std::string_view sent, std::string_view copied) {
  const std::string a = CopyLetters(sent);
  const std::string b = CopyLetters(copied);
  // With nothing sent Percent would give 100 even for a copy full of extra characters.
  if (a.empty()) return b.empty() ? 100 : 0;
  return Percent(a.size(), EditTable(a, b)[a.size()][b.size()]);
}

CopyScore ScoreCopy(std::string_view sent, std::string_view copied, char newest) {
  const std::string a = CopyLetters(sent);
  const std::string b = CopyLetters(copied);
  newest = pc::text::ToUpper(newest);
  CopyScore score{.accuracy = CopyAccuracy(sent, copied)};
  for (char c : a) score.newest_sent += c == newest;
  // Back along one cheapest alignment: a sent newest character counts as copied where it lines up with
  // the same character of the copy.
  const auto d = EditTable(a, b);
  std::size_t i = a.size(), j = b.size();
  // When either text runs out, what is left is only missed or extra characters, which cannot add
  // to newest_copied.
  while (i > 0 && j > 0) {
    const bool same = a[i - 1] == b[j - 1];
    // The diagonal is tried first, so it wins when several steps are equally cheap. For KMK copied
    // as KK with M newest, the walk pairs both Ks and steps over M: sent 1, copied 0.
    if (d[i][j] == d[i - 1][j - 1] + (same ? 0 : 1)) {
      score.newest_copied += same && a[i - 1] == newest;
      --i;
      --j;
    } else if (d[i][j] == d[i - 1][j] + 1) {
      --i;
    } else {
      --j;
    }
  }
  return score;
}

std::string KochRound(std::string_view characters, const std::function<double()>& uniform) {
  std::string round;
  if (characters.empty()) return round;
  // Empty when the lesson has a single character; every draw then gives that one.
  const std::string_view older = characters.substr(0, characters.size() - 1);
  for (int g = 0; g < kKochGroups; ++g) {
    if (g > 0) round += ' ';
    for (int k = 0; k < kKochGroupLength; ++k) {
      const double r = uniform();
      if (older.empty() || r < 1.0 / 3) {
        round += characters.back();
      } else {
        // Stretches the remaining two thirds back over [0, 1) and scales to an index: with three
        // older characters r = 0.8 gives 2.1, the third. The min below catches a product rounded
        // up to the size.
        const auto at = static_cast<std::size_t>((r - 1.0 / 3) * 1.5 * static_cast<double>(older.size()));
        round += older[std::min(at, older.size() - 1)];
      }
    }
  }
  return round;
}

}  // namespace skykit::school
