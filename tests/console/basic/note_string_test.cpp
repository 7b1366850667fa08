#include "console/basic/note_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/arbitrary_text.h"

namespace skykit::console {
namespace {

constexpr double kTicksPerEighthSecond = 1193182.0 / 65536.0 / 8.0;

double SecondsToTicks(double seconds) { return seconds * 1193182.0 / 65536.0; }

TEST(NoteString, PlaysTheRightAnswerTune) {
  NoteState state;
  const NoteTones tune = ParseNoteString("L16C L16E L16G L16A L16G", state);
  ASSERT_FALSE(tune.error_at.has_value());
  ASSERT_EQ(tune.tones.size(), 10u);
  const double expected_hz[] = {1047, 1319, 1568, 1760, 1568};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(::testing::Message() << "note " << i + 1);
    const Tone& sounding = tune.tones[2 * i];
    const Tone& silent = tune.tones[2 * i + 1];
    EXPECT_EQ(std::round(sounding.freq_hz), expected_hz[i]);
    // An eighth of a second, sounding for its first seven eighths.
    EXPECT_NEAR(sounding.duration_ticks, kTicksPerEighthSecond * 7.0 / 8.0, 1e-9);
    EXPECT_EQ(silent.freq_hz, kSilentHz);
    EXPECT_NEAR(silent.duration_ticks, kTicksPerEighthSecond / 8.0, 1e-9);
  }
  EXPECT_EQ(state.length, 16);
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.tempo, 120);
}

TEST(NoteString, PitchFollowsTheOctaveConvention) {
  EXPECT_NEAR(NoteFrequencyHz(72), 4186.0, 0.01);  // C of octave 6
  EXPECT_NEAR(NoteFrequencyHz(48), 1046.5, 0.01);  // C of octave 4
  EXPECT_NEAR(NoteFrequencyHz(57), 1760.0, 0.01);  // A of octave 4
  EXPECT_NEAR(NoteFrequencyHz(0), 65.41, 0.01);    // C of octave 0
}

TEST(NoteString, SoundsEachCommandAsWritten) {
  struct Sound {
    double freq_hz;  // to 0.01 Hz
    double seconds;
  };
  struct Case {
    const char* notes;
    std::vector<Sound> tones;
  };
  const double c4 = 1046.50;
  const Case cases[] = {
      {"C", {{c4, 0.4375}, {kSilentHz, 0.0625}}},
      {"T60 C", {{c4, 0.875}, {kSilentHz, 0.125}}},
      {"C8", {{c4, 0.21875}, {kSilentHz, 0.03125}}},
      {"ML C4.", {{c4, 0.75}}},    // one dot: x 1.5
      {"ML C4..", {{c4, 1.125}}},  // two dots: x 1.5 x 1.5
      {"MS C", {{c4, 0.375}, {kSilentHz, 0.125}}},
      {"MF MB ML C", {{c4, 0.5}}},  // foreground/background change nothing
      {"P2", {{kSilentHz, 1.0}}},
      {"P4.", {{kSilentHz, 0.75}}},
      {"N0", {{kSilentHz, 0.5}}},  // note 0 is a rest of the current length
      {"ML N1", {{65.41, 0.5}}},
      {"ML N84", {{7902.13, 0.5}}},
      {"ML N49", {{c4, 0.5}}},
      {"ML C# D- C+", {{1108.73, 0.5}, {1108.73, 0.5}, {1108.73, 0.5}}},
      {"ML O3 C > C < < C", {{523.25, 0.5}, {c4, 0.5}, {261.63, 0.5}}},
      {"ML O6 > C", {{4186.01, 0.5}}},  // no octave above 6
      {"ML O0 < C", {{65.41, 0.5}}},    // none below 0
      {"ml l8 o5 e", {{2637.02, 0.25}}},
      {"  L 16   C  ", {{c4, 0.109375}, {kSilentHz, 0.015625}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "notes: " << c.notes);
    NoteState state;
    const NoteTones result = ParseNoteString(c.notes, state);
    EXPECT_FALSE(result.error_at.has_value());
    ASSERT_EQ(result.tones.size(), c.tones.size());
    for (std::size_t i = 0; i < c.tones.size(); ++i) {
      EXPECT_NEAR(result.tones[i].freq_hz, c.tones[i].freq_hz, 0.01) << "tone " << i;
      EXPECT_NEAR(result.tones[i].duration_ticks, SecondsToTicks(c.tones[i].seconds), 1e-9) << "tone " << i;
    }
  }
}

TEST(NoteString, KeepsTheStateForTheNextString) {
  NoteState state;
  ASSERT_TRUE(ParseNoteString("T60 O2 L8 MS", state).tones.empty());
  const NoteTones next = ParseNoteString("C", state);
  ASSERT_EQ(next.tones.size(), 2u);
  EXPECT_NEAR(next.tones[0].freq_hz, 261.63, 0.01);
  EXPECT_NEAR(next.tones[0].duration_ticks, SecondsToTicks(0.375), 1e-9);
  EXPECT_NEAR(next.tones[1].duration_ticks, SecondsToTicks(0.125), 1e-9);
  EXPECT_EQ(state.mode, NoteMode::Staccato);
}

TEST(NoteString, StopsAtAnIllegalCommand) {
  struct Case {
    const char* notes;
    std::size_t error_at;
    std::size_t tones_before;
  };
  const Case cases[] = {
      {"T31", 0, 0},   {"T256", 0, 0}, {"T", 0, 0},     {"O7", 0, 0}, {"L0", 0, 0},
      {"L65", 0, 0},   {"C0", 0, 0},   {"C65", 0, 0},   {"P", 0, 0},  {"P0", 0, 0},
      {"N", 0, 0},     {"N85", 0, 0},  {"M", 0, 0},     {"MZ", 0, 0}, {"O0 C-", 3, 0},  // below the lowest note
      {"O6 B#", 3, 0}, {"CXD", 1, 2},  {"C D !", 4, 4}, {"X", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "notes: " << c.notes);
    NoteState state;
    const NoteTones result = ParseNoteString(c.notes, state);
    EXPECT_EQ(result.error_at, c.error_at);
    EXPECT_EQ(result.tones.size(), c.tones_before);
  }
}

TEST(NoteString, NeverYieldsBadTonesOnArbitraryText) {
  testing::ArbitraryTexts texts(11, "ABCDEFGNPLOTM<>#+-.0123456789 SFBx", 30);
  for (int round = 0; round < 3000; ++round) {
    const std::string notes = texts.Next();
    SCOPED_TRACE(notes);
    NoteState state;
    const NoteTones result = ParseNoteString(notes, state);
    if (result.error_at) {
      EXPECT_LT(*result.error_at, notes.size());
    }
    for (const Tone& tone : result.tones) {
      EXPECT_TRUE(std::isfinite(tone.duration_ticks) && tone.duration_ticks > 0);
      EXPECT_TRUE(tone.freq_hz == kSilentHz || (tone.freq_hz > 65 && tone.freq_hz < 7903));
    }
    EXPECT_TRUE(state.tempo >= 32 && state.tempo <= 255);
    EXPECT_TRUE(state.octave >= 0 && state.octave <= 6);
    EXPECT_TRUE(state.length >= 1 && state.length <= 64);
  }
}

}  // namespace
}  // namespace skykit::console
