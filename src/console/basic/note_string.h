#pragma once

// Note strings (PLAY): a little music language turned into speaker tones.
//
// | command        | meaning                                                                        |
// |----------------|--------------------------------------------------------------------------------|
// | A..G           | a note of the current octave; then # or + (sharp) or - (flat), an optional     |
// |                | length 1-64 for this note only, and dots (each one x 1.5 the duration)         |
// | N n            | note number 0-84: 1 is C of octave 0, 84 is B of octave 6, 0 is a rest; dots   |
// | P n            | pause of length n (1-64); dots                                                 |
// | L n            | length of the following notes, 1-64 (4 = quarter note)                         |
// | O n            | octave 0-6                                                                     |
// | < >            | one octave down / up, staying within 0-6                                       |
// | T n            | tempo, 32-255 quarter notes a minute                                           |
// | MN, ML, MS     | notes sound 7/8, all, or 3/4 of their duration; the rest of it is silent       |
// | MF, MB         | play in the foreground / background: accepted and ignored (the caller waits)   |
//
// Letters may be in either case; blanks are ignored. Pitch is equal temperament with C of octave 6 at
// 4186 Hz (each octave below halves it), so octave 4 runs from C at 1046.5 Hz and A at 1760 Hz.
// A note of length n lasts (4 / n) x (60 / tempo) seconds.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace skykit::console {

// The speaker's inaudible frequency, used for every silent stretch so that it still takes time.
inline constexpr double kSilentHz = 32767.0;

// Clock ticks per second: the PIT input clock 1193182 Hz divided by 65536.
inline constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

enum class NoteMode { Normal, Legato, Staccato };

// What a note string leaves behind for the next one.
struct NoteState {
  int tempo = 120;
  int octave = 4;
  int length = 4;
  NoteMode mode = NoteMode::Normal;
};

struct Tone {
  double freq_hz = 0;
  double duration_ticks = 0;
};

struct NoteTones {
  std::vector<Tone> tones;
  // Offset of the first command that is unknown or out of range ("Illegal function call"). The tones
  // and state changes before it stand; nothing after it is read.
  std::optional<std::size_t> error_at;
};

// Tones of a note string, in order; state is read and updated.
NoteTones ParseNoteString(std::string_view notes, NoteState& state);

// Frequency of note index 0-83 (12 x octave + semitone from C).
double NoteFrequencyHz(int note_index);

}  // namespace skykit::console
