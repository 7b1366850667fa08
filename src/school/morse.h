#pragma once
// The Morse code of the trainer: the character table and the timing rules, apart from any screen.
#include <array>
#include <string_view>

namespace skykit::school {

struct MorseEntry {
  char character;
  std::string_view code;  // "." dot, "-" dash
};

// Letters A-Z (entries 0-25), digits 0-9 (26-35), then ". , / ? -" (36-40).
inline constexpr std::array<MorseEntry, 41> kMorseTable = {{
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"}, {'/', "-..-."}, {'?', "..--.."}, {'-', "-...-"},
}};

// Durations in clock ticks. Below 13 words per minute the characters keep their 13 WPM shape and only
// the spacing unit grows (the Farnsworth way of teaching), so a slow learner still hears real rhythms.
struct MorseTiming {
  float dot = 0;
  float dash = 0;
  int unit = 0;
};

// wpm must be at least 1: the unit rule divides by it.
MorseTiming ComputeTiming(int wpm);

// The table entry a text character sends, or -1 for a character that is neither sent nor shown.
// Blanks and carriage returns are word spaces, handled by the caller.
int MorseIndexFor(char c);

// One press of Up or Down: x or / 1.104, rounded, kept to what the speaker can sound.
inline constexpr int kMinPitch = 37;
inline constexpr int kMaxPitch = 32767;
int RaisePitch(int pitch);
int LowerPitch(int pitch);

}  // namespace skykit::school
