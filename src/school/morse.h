#pragma once
// The Morse code of the trainer: the character table and the timing rules, apart from any screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::school {

struct MorseEntry {
  char character;                 // the text character it sends; 0 for a prosign
  std::string_view code;          // "." dot, "-" dash
  std::string_view prosign = {};  // a prosign's letters, written "<AR>" in a text
};

// The characters and signals of the international Morse code (ITU-R M.1677-1). Letters A-Z (entries
// 0-25), digits 0-9 (26-35), ". , / ? -" (36-40): these 41 are what random groups are drawn from. Then
// the other marks, and the prosigns a text names between angle brackets. Some prosigns share a mark's
// code (BT is "=", AR "+", KN "("): they are the same sound, named as operators name them.
inline constexpr std::array<MorseEntry, 56> kMorseTable = {{
    {'A', ".-"},         {'B', "-..."},      {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},        {'H', "...."},      {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},         {'N', "-."},        {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},        {'T', "-"},         {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},       {'Z', "--.."},      {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},      {'5', "....."},     {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"},     {',', "--..--"},    {'/', "-..-."},  {'?', "..--.."}, {'-', "-....-"}, {'\'', ".----."},
    {'(', "-.--."},      {')', "-.--.-"},    {'"', ".-..-."}, {'@', ".--.-."}, {'=', "-...-"},  {'+', ".-.-."},
    {':', "---..."},     {0, ".-.-.", "AR"},  // end of message
    {0, ".-...", "AS"},                       // wait
    {0, "-...-", "BT"},                       // break, new paragraph
    {0, "-.-.-", "CT"},                       // starting signal
    {0, "-.--.", "KN"},                       // go ahead, only the station called
    {0, "...-.-", "SK"},                      // end of work
    {0, "...-.", "SN"},                       // understood
}};
// Random groups come from the first 41 entries: letters, digits and the five marks ". , / ? -".
inline constexpr int kGroupCharacters = 41;

// How the spaces between elements, characters and words are measured.
enum class Spacing {
  // The trainer's own rule, the default: below 13 words per minute the characters keep their 13 WPM
  // shape and only the spacing unit grows; a character ends with a rest of two units, a word with six.
  kClassic,
  // PARIS timing: a dot is 1.2 / wpm seconds, characters are 3 dots apart and words 7.
  kStandard,
  // Characters at the chosen speed, the spaces stretched so that the text goes at the overall speed.
  kFarnsworth,
};

// The speed range is the one in which every space of the classic rule is positive: from 44 words per
// minute on its unit rounds to 0.
inline constexpr int kMinWpm = 1;
inline constexpr int kMaxWpm = 43;

struct SpeedChoice {
  Spacing spacing = Spacing::kClassic;
  int wpm = 15;          // character speed
  int overall_wpm = 10;  // Farnsworth only; never above wpm
};

// Durations in clock ticks (1/18.2 s). Every element is followed by `element_rest`; a character by a
// further `character_rest`; a word space adds `word_rest` after that.
struct MorseTiming {
  float dot = 0;
  float dash = 0;
  int unit = 0;  // the classic rule's spacing unit (0 for the other rules)
  float element_rest = 0;
  float character_rest = 0;
  float word_rest = 0;
};

// The classic rule. wpm must be at least 1: the unit rule divides by it.
MorseTiming ComputeTiming(int wpm);
// Any rule; wpm and overall_wpm are clamped to what the rule allows.
MorseTiming ComputeTiming(const SpeedChoice& choice);
// PARIS timing (Farnsworth when overall_wpm is below wpm) at any speed from 1 word per minute up, for
// the host's Morse command; overall_wpm is clamped to 1 .. wpm.
MorseTiming ComputeStandardTiming(int wpm, int overall_wpm);
// The choice's name in the speed panel: "CLASSIC", "PARIS" or "FARNS" with the overall speed.
std::string SpacingLabel(const SpeedChoice& choice);

// One step of keying: a tone (`on`) or a rest, in clock ticks.
struct KeyingStep {
  bool on = false;
  float ticks = 0;
};
// The keying of a text at a timing: each character's elements with their rests and the character rest;
// a run of blanks, tabs and line ends is one word space; characters without a code are left out.
std::vector<KeyingStep> KeyText(std::string_view text, const MorseTiming& timing);

// The table entry a text character sends, or -1 for a character that is neither sent nor shown.
// Blanks and carriage returns are word spaces, handled by the caller.
int MorseIndexFor(char c);

// The sign a text has at `at`: a character of the table, or a prosign written between angle brackets
// ("<SK>", in either case); `index` -1 with `length` 1 for a character that has no code.
struct TextSign {
  int index = -1;
  std::size_t length = 1;
};
TextSign SignAt(std::string_view text, std::size_t at);
// How a sign is written in a text: its character, or the prosign between angle brackets.
std::string SignText(int index);

// One press of Up or Down: x or / 1.104, rounded, kept within what a pilot hears as a Morse tone.
inline constexpr int kMinPitch = 300;
inline constexpr int kMaxPitch = 3000;
int RaisePitch(int pitch);
int LowerPitch(int pitch);

// What the trainer does with a key typed while it sends. Every key is read as it comes and used or
// dropped at once, so a run of keys the trainer has no use for never fills the keyboard buffer and
// hides F8 or Esc behind it. Its own keys: the cursor keys for pitch and speed, PgUp and PgDn, F1, F5,
// F8 and F9, and Esc, which leaves like F8; while a copy is typed (a Koch round, an ident) the
// characters typed are the copy.
enum class TrainerKey { kDrop, kControl, kCopy };
TrainerKey TrainerKeyFor(std::uint16_t word, bool copying);

// ---- Koch lessons: lesson N drills the first N + 1 characters of the Koch order in random groups.
inline constexpr std::string_view kKochOrder = "KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X";
inline constexpr int kFirstKochLesson = 1;
int LastKochLesson();
// The characters of a lesson (clamped to the lessons there are).
std::string KochCharacters(int lesson);
// A copy this good or better moves the student on to the next lesson: over the whole round, and over
// the lesson's newest character on its own.
inline constexpr int kKochPassPercent = 90;
int LessonAfter(int lesson, int accuracy_percent, int newest_percent = 100);
// How much of `sent` the student's `copied` text got right, in whole per cent (rounded down): blanks
// are left out and letters compared in upper case, and each character missed, added or wrong costs one
// (the edit distance), so one slip does not spoil the rest of the line.
int CopyAccuracy(std::string_view sent, std::string_view copied);

// A round's copy checked, with the newest character counted on its own: a student who never copies it
// cannot pass on the others.
struct CopyScore {
  int accuracy = 0;       // CopyAccuracy
  int newest_sent = 0;    // how often the newest character was sent
  int newest_copied = 0;  // how many of those the copy has in their place
  int NewestPercent() const { return newest_sent == 0 ? 100 : newest_copied * 100 / newest_sent; }
};
CopyScore ScoreCopy(std::string_view sent, std::string_view copied, char newest);

// A Koch round: ten groups of five with a blank between groups. Each character is the lesson's newest
// one (the last of `characters`) one time in three, otherwise any of the older ones alike, so the new
// character is heard often enough to be learnt. `uniform` gives numbers in [0, 1).
inline constexpr int kKochGroups = 10;
inline constexpr int kKochGroupLength = 5;
std::string KochRound(std::string_view characters, const std::function<double()>& uniform);

}  // namespace skykit::school
