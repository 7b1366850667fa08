#include "console/basic/note_string.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pc/ascii.h"

namespace skykit::console {
namespace {

constexpr double kOctaveSixC = 4186.009;  // Hz; the top octave's C, index 72
constexpr int kHighestNoteIndex = 83;     // B of octave 6
constexpr int kNumberCap = 1'000'000;     // larger numbers are out of every command's range anyway

class NoteParser {
 public:
  NoteParser(std::string_view notes, NoteState& state) : notes_(notes), state_(state) {}

  NoteTones Run() {
    while (Peek() != '\0') {
      const std::size_t start = pos_;
      if (!Command()) {
        result_.error_at = start;
        break;
      }
    }
    return std::move(result_);
  }

 private:
  // The next character that is not a blank, upper-cased; 0 at the end.
  char Peek() {
    while (pos_ < notes_.size() && pc::text::IsBlank(notes_[pos_])) {
      ++pos_;
    }
    if (pos_ >= notes_.size()) {
      return '\0';
    }
    return pc::text::ToUpper(notes_[pos_]);
  }

  void Advance() { ++pos_; }

  std::optional<int> Number() {
    if (!pc::text::IsDigit(Peek())) {
      return std::nullopt;
    }
    int value = 0;
    while (pc::text::IsDigit(Peek())) {
      value = std::min(value * 10 + (Peek() - '0'), kNumberCap);
      Advance();
    }
    return value;
  }

  std::optional<int> NumberIn(int low, int high) {
    const std::optional<int> value = Number();
    if (!value || *value < low || *value > high) {
      return std::nullopt;
    }
    return value;
  }

  int Dots() {
    int dots = 0;
    while (Peek() == '.') {
      ++dots;
      Advance();
    }
    return dots;
  }

  double DurationTicks(int length, int dots) const {
    const double seconds = 240.0 / state_.tempo / length * std::pow(1.5, dots);
    return seconds * kTicksPerSecond;
  }

  void Sound(double freq_hz, int length, int dots) {
    const double ticks = DurationTicks(length, dots);
    double sounding = 7.0 / 8.0;
    if (state_.mode == NoteMode::Legato) {
      sounding = 1.0;
    } else if (state_.mode == NoteMode::Staccato) {
      sounding = 3.0 / 4.0;
    }
    result_.tones.push_back({freq_hz, ticks * sounding});
    if (sounding < 1.0) {
      result_.tones.push_back({kSilentHz, ticks * (1.0 - sounding)});
    }
  }

  void Rest(int length, int dots) { result_.tones.push_back({kSilentHz, DurationTicks(length, dots)}); }

  bool Note(char letter) {
    static constexpr int kSemitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kSemitoneOf[letter - 'A'];
    if (Peek() == '#' || Peek() == '+') {
      ++semitone;
      Advance();
    } else if (Peek() == '-') {
      --semitone;
      Advance();
    }
    int length = state_.length;
    if (Peek() >= '0' && Peek() <= '9') {
      const std::optional<int> written = NumberIn(1, 64);
      if (!written) {
        return false;
      }
      length = *written;
    }
    const int dots = Dots();
    const int index = 12 * state_.octave + semitone;
    if (index < 0 || index > kHighestNoteIndex) {
      return false;
    }
    Sound(NoteFrequencyHz(index), length, dots);
    return true;
  }

  bool Command() {
    const char c = Peek();
    Advance();
    if (c >= 'A' && c <= 'G') {
      return Note(c);
    }
    switch (c) {
      case 'N': {
        const std::optional<int> number = NumberIn(0, kHighestNoteIndex + 1);
        if (!number) {
          return false;
        }
        const int dots = Dots();
        if (*number == 0) {
          Rest(state_.length, dots);
        } else {
          Sound(NoteFrequencyHz(*number - 1), state_.length, dots);
        }
        return true;
      }
      case 'P': {
        const std::optional<int> length = NumberIn(1, 64);
        if (!length) {
          return false;
        }
        Rest(*length, Dots());
        return true;
      }
      case 'L': return Set(state_.length, 1, 64);
      case 'O': return Set(state_.octave, 0, 6);
      case 'T': return Set(state_.tempo, 32, 255);
      case '<': state_.octave = std::max(state_.octave - 1, 0); return true;
      case '>': state_.octave = std::min(state_.octave + 1, 6); return true;
      case 'M': return Mode();
      default: return false;
    }
  }

  bool Set(int& field, int low, int high) {
    const std::optional<int> value = NumberIn(low, high);
    if (!value) {
      return false;
    }
    field = *value;
    return true;
  }

  bool Mode() {
    const char c = Peek();
    switch (c) {
      case 'N': state_.mode = NoteMode::Normal; break;
      case 'L': state_.mode = NoteMode::Legato; break;
      case 'S': state_.mode = NoteMode::Staccato; break;
      case 'F':
      case 'B': break;
      default: return false;
    }
    Advance();
    return true;
  }

  std::string_view notes_;
  NoteState& state_;
  std::size_t pos_ = 0;
  NoteTones result_;
};

}  // namespace

NoteTones ParseNoteString(std::string_view notes, NoteState& state) { return NoteParser(notes, state).Run(); }

double NoteFrequencyHz(int note_index) { return kOctaveSixC * std::exp2((note_index - 72) / 12.0); }

}  // namespace skykit::console
