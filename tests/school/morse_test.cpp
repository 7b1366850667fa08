#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "console/console.h"
#include "hosts/audio/bell_sink.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "school/morse.h"
#include "school/morse_trainer.h"
#include "school/school_fixture.h"
#include "support/scripted_host.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace skykit::testing {
namespace {

using school::ComputeTiming;

TEST(MorseTiming, FollowsTheSpeedRules) {
  struct Case {
    int wpm;
    float dot;
    int unit;
  };
  const Case cases[] = {
      {15, 1.456f, 1}, {13, 1.68f, 2},       {12, 1.68f, 3},  {10, 1.68f, 5},
      {5, 1.68f, 19},  {44, 21.84f / 44, 0}, {1, 1.68f, 133},
  };
  for (const auto& c : cases) {
    auto t = ComputeTiming(c.wpm);
    EXPECT_FLOAT_EQ(t.dot, c.dot) << c.wpm;
    EXPECT_FLOAT_EQ(t.dash, 3 * c.dot) << c.wpm;
    EXPECT_EQ(t.unit, c.unit) << c.wpm;
  }
}

TEST(MorseTiming, PitchStepsStayWithinTheSpeakersRange) {
  std::vector<int> up;
  for (int p = 600, i = 0; i < 5; ++i) up.push_back(p = school::RaisePitch(p));
  EXPECT_EQ(up, (std::vector<int>{662, 731, 807, 891, 984}));
  std::vector<int> down;
  for (int p = 600, i = 0; i < 4; ++i) down.push_back(p = school::LowerPitch(p));
  EXPECT_EQ(down, (std::vector<int>{543, 492, 446, 404}));
  int p = 600;
  for (int i = 0; i < 60; ++i) p = school::LowerPitch(p);
  EXPECT_EQ(p, school::kMinPitch);
  for (int i = 0; i < 80; ++i) p = school::RaisePitch(p);
  EXPECT_EQ(p, school::kMaxPitch);
}

TEST(MorseTable, MapsTextCharacters) {
  EXPECT_EQ(school::MorseIndexFor('A'), 0);
  EXPECT_EQ(school::MorseIndexFor('s'), 18);
  EXPECT_EQ(school::MorseIndexFor('0'), 26);
  EXPECT_EQ(school::MorseIndexFor('9'), 35);
  EXPECT_EQ(school::MorseIndexFor('-'), 40);
  EXPECT_EQ(school::MorseIndexFor('\n'), -1);
  EXPECT_EQ(school::MorseIndexFor('!'), -1);
  EXPECT_EQ(school::MorseIndexFor('\x82'), -1);
}

TEST(MorseTable, SendsTheMarksAndProsignsOfTheInternationalCode) {
  // The codes of ITU-R M.1677-1, written out here from the recommendation. The hyphen was keyed
  // -...-, which is the double hyphen "=": "RWY 09-27" came out as "RWY 09=27".
  const struct {
    const char* text;
    const char* code;
    const char* what;
  } cases[] = {
      {"-", "-....-", "hyphen"},
      {"=", "-...-", "double hyphen"},
      {"'", ".----.", "apostrophe"},
      {"(", "-.--.", "left bracket"},
      {")", "-.--.-", "right bracket"},
      {"\"", ".-..-.", "inverted commas"},
      {"@", ".--.-.", "commercial at"},
      {"+", ".-.-.", "cross"},
      {":", "---...", "colon"},
      {".", ".-.-.-", "full stop"},
      {",", "--..--", "comma"},
      {"?", "..--..", "question mark"},
      {"/", "-..-.", "fraction bar"},
      {"<AR>", ".-.-.", "end of message, written as a prosign"},
      {"<sk>", "...-.-", "end of work, in lower case"},
      {"<BT>", "-...-", "break"},
      {"<KN>", "-.--.", "go ahead, the station called only"},
      {"<AS>", ".-...", "wait"},
      {"<SN>", "...-.", "understood"},
      {"<CT>", "-.-.-", "starting signal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.text;
    const school::TextSign sign = school::SignAt(text, 0);
    ASSERT_GE(sign.index, 0);
    EXPECT_EQ(sign.length, text.size());
    EXPECT_EQ(school::kMorseTable[static_cast<std::size_t>(sign.index)].code, c.code);
    EXPECT_EQ(school::SignText(sign.index), pc::text::Upper(text));
  }
  // No code: an unknown or unclosed prosign is its "<", which has none.
  for (const char* text : {"<XY>", "<AR", "<>", "#", "!"}) {
    SCOPED_TRACE(text);
    const school::TextSign sign = school::SignAt(text, 0);
    EXPECT_EQ(sign.index, -1);
    EXPECT_EQ(sign.length, 1u);
  }
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<std::uint16_t> Typed(std::string_view text) {
  std::vector<std::uint16_t> keys;
  for (char c : text) keys.push_back(pc::keys::ForChar(static_cast<std::uint8_t>(c)));
  return keys;
}

class MorseTrainerTest : public ::testing::Test {
 protected:
  MorseTrainerTest() {
    std::filesystem::create_directories(dir_.path() / "SKY");
    machine_.drives.Map('C', dir_.path());
    machine_.drives.SetCurrentDrive('C');
    machine_.drives.ChangeDir("C:\\SKY");
    // One batch of keys at each empty poll; with the batches used up, F8 once `stop_` says so.
    host_.set_on_exhausted([this](pc::Machine& m) {
      if (stop_ && stop_(m)) {
        m.keyboard.Push(pc::keys::F(8));
        stop_ = {};
      }
    });
    host_.set_time_limit_ns(static_cast<std::uint64_t>(3600e9));
    machine_.set_host(&host_);
  }
  ~MorseTrainerTest() override { machine_.set_host(nullptr); }

  // Runs text mode on a file holding `text`, with `before_sending` typed after the name.
  void RunText(std::string_view text, const std::vector<std::uint16_t>& before_sending = {}) {
    dir_.Write("SKY/CODE.TXT", text);
    auto name = Typed("code.txt\r");
    host_.AddBatch(name);
    if (!before_sending.empty()) host_.AddBatch(before_sending);
    trainer_.RunTextMode();
  }

  // The log as (frequency, ticks), leaving out tones before the trainer.
  std::vector<std::pair<double, double>> Log(std::size_t skip = 0) const {
    std::vector<std::pair<double, double>> out;
    const auto& log = machine_.speaker.log();
    for (std::size_t i = skip; i < log.size(); ++i) out.emplace_back(log[i].freq_hz, log[i].duration_ticks);
    return out;
  }

  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c)
      pc::AppendUtf8(out, pc::Cp437ToUnicode(machine_.video.At(0, row - 1, c - 1).ch));
    return out;
  }

  TempDir dir_;
  pc::Machine machine_;
  ScriptedHost host_;
  std::function<bool(const pc::Machine&)> stop_;
  console::Console console_{machine_};
  school::MorseTrainer trainer_{console_};
};

// The tones and rests of one character at the given timing.
void ExpectCharacter(const std::vector<std::pair<double, double>>& log, std::size_t& at, std::string_view code,
                     double pitch, float dot, int unit) {
  for (char e : code) {
    ASSERT_LT(at + 1, log.size());
    EXPECT_EQ(log[at].first, pitch);
    EXPECT_FLOAT_EQ(static_cast<float>(log[at].second), e == '.' ? dot : 3 * dot) << at;
    EXPECT_EQ(log[at + 1].first, 32767);
    EXPECT_FLOAT_EQ(static_cast<float>(log[at + 1].second), dot);
    at += 2;
  }
  ASSERT_LT(at, log.size());
  EXPECT_EQ(log[at], (std::pair<double, double>{32767, 2.0 * unit}));
  ++at;
}

// S, O and S at 600 Hz, then the word space and nothing more.
void ExpectSosAndAWordSpace(const std::vector<std::pair<double, double>>& log, float dot, int unit, double word_space) {
  std::size_t at = 0;
  for (std::string_view code : {"...", "---", "..."}) ExpectCharacter(log, at, code, 600, dot, unit);
  ASSERT_EQ(log.size(), at + 1);
  EXPECT_EQ(log[at], (std::pair<double, double>{32767, word_space}));
}

TEST_F(MorseTrainerTest, SendsSosAndAWordSpaceAtFifteenWordsPerMinute) {
  RunText("SOS\r\n");
  ExpectSosAndAWordSpace(Log(), 1.456f, 1, 6);

  EXPECT_EQ(Text(10, 6, 5), "SOS♪ ");
  EXPECT_EQ(machine_.video.At(0, 9, 8).ch, 13);
  EXPECT_EQ(machine_.video.At(0, 9, 5).attr, 0x70);
  EXPECT_EQ(Text(5, 55, 13), " WPM:  15    ");
  EXPECT_EQ(Text(6, 55, 14), "FREQ:  600    ");
  EXPECT_EQ(Text(5, 68, 8), " ...    ");  // the last code sent
  EXPECT_EQ(Text(3, 3, 1), "╔");
  EXPECT_NE(Text(3, 3, 30).find("The Morse Tutor"), std::string::npos);
  // The key panel and the speed panel: double boxes painted over in their own colours.
  EXPECT_EQ(Text(4, 5, 38), "╔" + Repeat("═", 36) + "╗");
  EXPECT_EQ(Text(5, 5, 34), "║  ↑ ↓ RAISE or LOWER TONE PITCH  ");
  EXPECT_EQ(Text(6, 8, 15), "← → CODE SPEED ");
  EXPECT_EQ(Text(7, 5, 1), "╚");
  EXPECT_EQ(Text(7, 42, 1), "╝");
  EXPECT_EQ(machine_.video.At(0, 4, 4).attr, 0x8E);
  EXPECT_EQ(Text(8, 50, 1), "╚");
  EXPECT_EQ(Text(6, 76, 1), "║");
  EXPECT_EQ(machine_.video.At(0, 7, 75).attr, 0x8F);
  EXPECT_EQ(Text(18, 22, 36), "F9 to pause               F8 to Quit");
  EXPECT_EQ(machine_.video.At(0, 17, 21).attr, 0x74);
  EXPECT_EQ(console_.fg(), 0);
  EXPECT_EQ(console_.bg(), 7);
}

TEST_F(MorseTrainerTest, AtTenWordsPerMinuteOnlyTheSpacesGrow) {
  // The leading blank's word space is the first chance for the five Left presses.
  RunText(" SOS\r\n", std::vector<std::uint16_t>(5, pc::keys::kLeft));
  auto log = Log(1);
  ASSERT_NO_FATAL_FAILURE(ExpectSosAndAWordSpace(log, 1.68f, 5, 30));
  EXPECT_EQ(log[2 * 3].second, 10);
  EXPECT_EQ(Text(5, 55, 13), " WPM:  10    ");
}

TEST_F(MorseTrainerTest, KeysChangePitchAndSpeedWithinTheirLimits) {
  // 14 presses take the speed to 1; the buffer holds 15 keys.
  std::vector<std::uint16_t> keys(14, pc::keys::kLeft);
  keys.push_back(pc::keys::kUp);
  RunText(" E", keys);
  auto log = Log(1);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, 662);
  EXPECT_EQ(log[2].second, 2 * 133);
  EXPECT_EQ(Text(5, 55, 13), " WPM:  1     ");
  EXPECT_EQ(Text(6, 55, 14), "FREQ:  662    ");
}

TEST_F(MorseTrainerTest, SpeedAndPitchStopAtTheirUpperLimits) {
  // 30 presses of Right and 20 of Up, in batches the keyboard buffer holds.
  host_.AddBatch(Typed("code.txt\r"));
  for (int b = 0; b < 2; ++b) host_.AddBatch(std::vector<std::uint16_t>(15, pc::keys::kRight));
  host_.AddBatch(std::vector<std::uint16_t>(10, pc::keys::kUp));
  host_.AddBatch(std::vector<std::uint16_t>(10, pc::keys::kUp));
  dir_.Write("SKY/CODE.TXT", "    E");
  trainer_.RunTextMode();
  EXPECT_EQ(Text(5, 55, 13), " WPM:  43    ");
  EXPECT_EQ(Text(6, 55, 14), "FREQ:  3000   ");
  const auto log = Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3].first, 3000);
  EXPECT_FLOAT_EQ(static_cast<float>(log[log.size() - 3].second), 21.84f / 43);
  EXPECT_EQ(log.back().second, 2.0);  // 2 units of 1: still a space between characters
}

TEST_F(MorseTrainerTest, F5ChoosesTheTimingAndThePanelShowsIt) {
  struct Case {
    int f5_presses;
    std::vector<std::uint16_t> more;
    std::string panel;
    float dot, element_rest, character_rest;  // ticks
  };
  const float paris_dot = static_cast<float>(1.2 / 15 * pc::kTicksPerSecond);
  // Farnsworth 15 over 10: spaces of ta = (60 * 15 - 37.2 * 10) / 150 = 3.52 s a word; a character gap
  // of 3 ta / 19 = 0.5558 s after the element's rest.
  const float farns_gap = static_cast<float>(3 * 3.52 / 19 * pc::kTicksPerSecond);
  const Case cases[] = {
      {0, {}, "TIME: CLASSIC        ", 1.456f, 1.456f, 2},
      {1, {}, "TIME: PARIS          ", paris_dot, paris_dot, 2 * paris_dot},
      {2, {}, "TIME: FARNS 10       ", paris_dot, paris_dot, farns_gap - paris_dot},
      {2,
       {pc::keys::kPgUp, pc::keys::kPgUp, pc::keys::kPgDn},
       "TIME: FARNS 11       ",
       paris_dot,
       paris_dot,
       static_cast<float>(3 * ((60 * 15 - 37.2 * 11) / 165) / 19 * pc::kTicksPerSecond) - paris_dot},
      {3, {}, "TIME: CLASSIC        ", 1.456f, 1.456f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    machine_.speaker.ClearLog();
    std::vector<std::uint16_t> keys(static_cast<std::size_t>(c.f5_presses), pc::keys::F(5));
    keys.insert(keys.end(), c.more.begin(), c.more.end());
    RunText(" E", keys);
    EXPECT_EQ(Text(7, 55, 21), c.panel);
    EXPECT_EQ(machine_.video.At(0, 6, 54).attr, 0x8F);
    auto log = Log(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(log[0].second), c.dot);
    EXPECT_FLOAT_EQ(static_cast<float>(log[1].second), c.element_rest);
    EXPECT_NEAR(log[2].second, c.character_rest, 1e-4);
    // Back to the classic timing for the next row: the choice is kept between runs.
    for (int i = c.f5_presses % 3; i != 0 && i < 3; ++i) {
      std::vector<std::uint16_t> step{pc::keys::F(5)};
      RunText(" ", step);
    }
  }
  EXPECT_EQ(Text(8, 6, 39), "F1 Help   F5 Timing   PgUp PgDn Overall");
}

TEST_F(MorseTrainerTest, F1ShowsTheKeysAndTheRangesUntilAKey) {
  host_.AddBatch(Typed("code.txt\r"));
  host_.AddBatch({pc::keys::F(1)});
  std::vector<std::string> seen;
  stop_ = [&](const pc::Machine& m) {
    std::string rows;
    for (int r = 4; r <= 17; ++r) rows += RowText(m, r) + "\n";
    seen.push_back(rows);
    return true;
  };
  dir_.Write("SKY/CODE.TXT", "EE");
  trainer_.RunTextMode();
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(seen[0].find("tone pitch, 300 to 3000 Hz"), std::string::npos) << seen[0];
  EXPECT_NE(seen[0].find("character speed, 1 to 43 words per minute"), std::string::npos);
  EXPECT_NE(seen[0].find("timing: CLASSIC, PARIS or FARNSWORTH"), std::string::npos);
  // The key (F8 from the host) closed the help and the trainer's screen came back.
  EXPECT_EQ(Text(5, 8, 29), "↑ ↓ RAISE or LOWER TONE PITCH");
}

TEST_F(MorseTrainerTest, TextWrapsAfterEightRows) {
  // 69 characters fill a row (columns 6 to 74); after rows 10 to 17 the display starts again at row 10.
  RunText(std::string(69 * 8, 'e') + "t");
  EXPECT_EQ(Text(10, 5, 4), " TEE");
  EXPECT_EQ(Text(17, 74, 2), "E ");
  EXPECT_EQ(Text(18, 6, 1), " ");
}

TEST_F(MorseTrainerTest, F8FinishesTheCharacterInProgress) {
  // F8 arrives after the first dot; the S is completed and shown, nothing more.
  dir_.Write("SKY/CODE.TXT", "SOS SOS\r\n");
  host_.AddBatch(Typed("code.txt\r"));
  host_.AddBatch({pc::keys::F(8)});
  trainer_.RunTextMode();
  auto log = Log();
  std::size_t at = 0;
  ExpectCharacter(log, at, "...", 600, 1.456f, 1);
  EXPECT_EQ(log.size(), at);
  EXPECT_EQ(Text(10, 6, 2), "S ");
}

TEST_F(MorseTrainerTest, OtherKeysAreDroppedSoAPauseWaitsForItsKey) {
  // Was: a key that is not the trainer's stayed in the buffer, and a later F9 pause ended at once on
  // it (fifteen of them filled the buffer, and F8 was lost). "x" is dropped as it is typed; F9 pauses
  // until the next key, "y".
  dir_.Write("SKY/CODE.TXT", "EE");
  host_.AddBatch(Typed("code.txt\r"));
  host_.AddBatch({pc::keys::ForChar('x'), pc::keys::F(9)});
  host_.AddBatch(Typed("y"));
  trainer_.RunTextMode();
  EXPECT_TRUE(host_.done());  // the pause waited for "y"
  EXPECT_EQ(Log().size(), 6u);
  EXPECT_TRUE(machine_.keyboard.Empty());
  EXPECT_EQ(Text(24, 27, 27), std::string(27, ' '));
}

TEST_F(MorseTrainerTest, RandomModeSendsGroupsOfFive) {
  stop_ = [](const pc::Machine& m) {
    int spaces = 0;
    for (const auto& t : m.speaker.log()) spaces += t.freq_hz == 32767 && t.duration_ticks == 6;
    return spaces >= 13;  // past the end of the first row
  };
  trainer_.RunRandomMode();
  // Character ends (rests of 2 units) between word spaces come in fives.
  int in_group = 0;
  int groups = 0;
  for (const auto& t : machine_.speaker.log()) {
    if (t.freq_hz == 32767 && t.duration_ticks == 2) ++in_group;
    if (t.freq_hz == 32767 && t.duration_ticks == 6) {
      EXPECT_EQ(in_group, 5);
      in_group = 0;
      ++groups;
    }
  }
  EXPECT_GE(groups, 13);
  // Row 10: eleven groups of five with a blank between them from column 6, then the twelfth's
  // first four before the wrap to row 11.
  for (int g = 0; g < 11; ++g) {
    for (int k = 0; k < 5; ++k) {
      int col = 6 + 6 * g + k;
      EXPECT_NE(machine_.video.At(0, 9, col - 1).ch, ' ') << col;
      EXPECT_EQ(machine_.video.At(0, 9, col - 1).attr, 0x76) << col;
    }
    EXPECT_EQ(machine_.video.At(0, 9, 6 + 6 * g + 5 - 1).ch, ' ') << g;
  }
  for (int col = 72; col <= 75; ++col) EXPECT_NE(machine_.video.At(0, 9, col - 1).ch, ' ') << col;
  EXPECT_NE(machine_.video.At(0, 10, 5).ch, ' ');  // the twelfth group's fifth at row 11, column 6
}

TEST_F(MorseTrainerTest, RandomModeIsSeededFromTheWholeClock) {
  // Was: seeded from the seconds alone, so only 60 sequences. Starts at the same second of different
  // minutes, hours and days each give their own characters.
  auto first_tones = [this](pc::CivilDate date, int seconds_of_day) {
    machine_.speaker.ClearLog();
    machine_.clock.SetStart(date, seconds_of_day);
    stop_ = [](const pc::Machine& m) { return m.speaker.log().size() >= 60; };
    trainer_.RunRandomMode();
    const auto& log = machine_.speaker.log();
    EXPECT_GE(log.size(), 60u) << "the trainer stopped before its first 60 tones";
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i < 60 && i < log.size(); ++i) out.emplace_back(log[i].freq_hz, log[i].duration_ticks);
    return out;
  };
  std::set<std::vector<std::pair<double, double>>> sequences;
  for (int minute = 0; minute < 4; ++minute) sequences.insert(first_tones({2026, 12, 22}, 10 * 3600 + minute * 60 + 7));
  sequences.insert(first_tones({2026, 12, 23}, 10 * 3600 + 7));
  sequences.insert(first_tones({2027, 1, 5}, 10 * 3600 + 7));
  EXPECT_EQ(sequences.size(), 6u);
}

TEST(MorseMenu, WithoutASoundDeviceALampShowsTheKeyingAndNoBellRings) {
  // "A" (.-) from a text file, with only the terminal's bell to hear it: while each tone sounds the
  // lamp is lit and the code panel shows the elements keyed so far; between tones the lamp is dark.
  SessionWithSettings s;
  s.Write("SKY/CODE.TXT", "A");
  hosts::BellSink bell(-1);
  s.machine().speaker.AddSink(&bell);
  struct Seen {
    std::string lamp, code;
  };
  std::vector<Seen> during_tones;
  int dark_in_rests = 0, lit_in_rests = 0;
  std::string label;
  int lamp_attr[2] = {0, 0};
  s.WatchTime([&](const pc::Machine& m) {
    const std::uint8_t lamp = m.video.At(0, 5, 44).ch;  // row 6, column 45
    if (m.speaker.log().empty() || (lamp != 0xDB && lamp != 0xB0)) return;
    const bool lit = lamp == 0xDB;
    label.clear();
    for (int c = 45; c < 48; ++c) label += static_cast<char>(m.video.At(0, 4, c - 1).ch);
    lamp_attr[lit] = m.video.At(0, 5, 44).attr;
    if (!m.speaker.log().back().Audible()) {
      (lit ? lit_in_rests : dark_in_rests) += 1;
      return;
    }
    std::string code;
    for (int c = 68; c < 76; ++c) code += static_cast<char>(m.video.At(0, 4, c - 1).ch);
    if (during_tones.empty() || during_tones.back().code != code) during_tones.push_back({lit ? "lit" : "dark", code});
  });
  s.Run("SKSCHOOL", school_keys::Navaids(4) + "code.txt{Enter}");
  s.machine().speaker.RemoveSink(&bell);
  ASSERT_EQ(during_tones.size(), 2u);
  EXPECT_EQ(during_tones[0].lamp, "lit");
  EXPECT_EQ(during_tones[0].code, " .      ");
  EXPECT_EQ(during_tones[1].lamp, "lit");
  EXPECT_EQ(during_tones[1].code, " .-     ");
  EXPECT_GT(dark_in_rests, 0);
  EXPECT_EQ(lit_in_rests, 0);
  EXPECT_EQ(bell.rung(), 0);
  EXPECT_EQ(label, "KEY");
  EXPECT_EQ(lamp_attr[0], 0x08);  // dark grey on black
  EXPECT_EQ(lamp_attr[1], 0x0E);  // yellow on black
  // Once the trainer has ended the bell rings again for other beeps.
  s.machine().speaker.AddSink(&bell);
  s.machine().speaker.Record(
      {.freq_hz = 800, .start_ns = s.machine().clock.now_ns() + 2'000'000'000ull, .duration_ns = 100'000'000});
  s.machine().speaker.RemoveSink(&bell);
  EXPECT_EQ(bell.rung(), 1);
}

TEST(MorseMenu, FilePromptAndPauseLine) {
  SessionWithSettings s;
  s.Write("SKY/CODE.TXT", "EEEE");
  s.Start("SKSCHOOL", school_keys::Navaids(4) + "code.txt");
  EXPECT_EQ(s.Text(9, 9, 15), "╔[ Code Text ]═");
  EXPECT_EQ(s.Text(11, 21, 38), "Please, enter the complete PATH and   ");
  EXPECT_EQ(s.Text(12, 21, 38), "name of the TEXT file you wish to use.");
  EXPECT_EQ(s.Text(13, 20, 41), "code.txt" + std::string(32, '_') + " ");
  EXPECT_EQ(s.Attr(13, 20), 0x70);
  EXPECT_EQ(s.Attr(16, 11), 0x00);  // black shadow below

  // F9 pauses with its line in the trainer's red on light grey.
  s.Type("{Enter}{F9}");
  EXPECT_EQ(s.Row(24), std::string(25, ' ') + " Press any key to continue " + std::string(28, ' '));
  EXPECT_EQ(s.Attr(24, 26), 0x74);
  EXPECT_EQ(s.Attr(24, 52), 0x74);
  s.Type("x");
  s.Finish();
  EXPECT_EQ(s.Tones().size(), 4u * 3);  // the four E's: dot, rest, character space
}

TEST(MorseMenu, MissingTextFileBeepsAndReturnsToTheMenu) {
  SessionWithSettings s;
  s.Run("SKSCHOOL", school_keys::Navaids(4) + "nofile.txt{Enter}");
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0].freq_hz, 100);
  EXPECT_EQ(s.Tones()[0].duration_ticks, 2);
  EXPECT_TRUE(OnTheTitleScreen(s));
}

}  // namespace
}  // namespace skykit::testing
