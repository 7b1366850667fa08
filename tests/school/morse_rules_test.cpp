// The Morse trainer's rules without a screen: the three timings, the limits, the keys it takes while it
// sends, the Koch order and its lessons, the copy check and the idents of an airport record.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "airportdb/airportdb.h"
#include "pc/clock.h"
#include "pc/keys.h"
#include "school/morse.h"
#include "school/navaid_idents.h"

namespace skykit::testing {
namespace {

using school::Spacing;

double Ms(float ticks) { return static_cast<double>(ticks) / pc::kTicksPerSecond * 1000; }

TEST(MorseTiming, ElementAndSpaceLengthsInEachTiming) {
  // Expected lengths from outside the code: the classic rule's worked values in ticks (dot 21.84 / E,
  // character gap dot + 2 units, word gap dot + 8 units) turned into ms at 18.2065 ticks a second; PARIS
  // timing as dot 1200 / wpm ms, 3 dots between characters, 7 between words; Farnsworth by the ARRL's
  // formula: spacing time ta = (60 c - 37.2 s) / (c s) seconds a word, character gap 3 ta / 19, word
  // gap 7 ta / 19.
  struct Case {
    Spacing spacing;
    int wpm, overall;
    double dot_ms, dash_ms, character_gap_ms, word_gap_ms;
  };
  const Case cases[] = {
      {Spacing::kClassic, 5, 0, 92.275, 276.82, 2179.4, 8440.9},   // 1.68 ticks, unit 19
      {Spacing::kClassic, 15, 0, 79.972, 239.92, 189.82, 519.37},  // 1.456, unit 1
      {Spacing::kClassic, 25, 0, 47.983, 143.95, 157.83, 487.39},  // 0.8736, unit 1
      {Spacing::kStandard, 5, 0, 240, 720, 720, 1680},
      {Spacing::kStandard, 15, 0, 80, 240, 240, 560},
      {Spacing::kStandard, 25, 0, 48, 144, 144, 336},
      {Spacing::kFarnsworth, 25, 5, 48, 144, 1659.79, 3872.84},
      {Spacing::kFarnsworth, 25, 15, 48, 144, 396.63, 925.47},
      {Spacing::kFarnsworth, 15, 5, 80, 240, 1503.16, 3507.37},
      {Spacing::kFarnsworth, 25, 25, 48, 144, 144, 336},  // overall = character speed: PARIS
      {Spacing::kFarnsworth, 15, 25, 80, 240, 240, 560},  // overall above: held at 15
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << school::SpacingLabel({c.spacing, c.wpm, c.overall}) << " at " << c.wpm);
    auto t = school::ComputeTiming(school::SpeedChoice{.spacing = c.spacing, .wpm = c.wpm, .overall_wpm = c.overall});
    EXPECT_NEAR(Ms(t.dot), c.dot_ms, 0.05);
    EXPECT_NEAR(Ms(t.dash), c.dash_ms, 0.05);
    EXPECT_NEAR(Ms(t.element_rest), c.dot_ms, 0.05);  // within a character: one dot
    EXPECT_NEAR(Ms(t.element_rest + t.character_rest), c.character_gap_ms, 0.05);
    EXPECT_NEAR(Ms(t.element_rest + t.character_rest + t.word_rest), c.word_gap_ms, 0.05);
  }
}

TEST(MorseTiming, AParisWordTakesAMinuteOverTheOverallSpeed) {
  struct Case {
    int wpm, overall;
  };
  for (const Case c : {Case{5, 5}, Case{15, 15}, Case{40, 40}, Case{20, 10}, Case{25, 5}, Case{60, 13}}) {
    SCOPED_TRACE(::testing::Message() << c.wpm << "/" << c.overall);
    const auto t = school::ComputeStandardTiming(c.wpm, c.overall);
    double ticks = t.word_rest;  // the word space that ends it
    for (const auto& step : school::KeyText("PARIS", t)) ticks += step.ticks;
    EXPECT_NEAR(ticks / pc::kTicksPerSecond, 60.0 / c.overall, 1e-4);
  }
}

TEST(MorseTiming, KeyTextMakesOneWordSpaceOfAnyRunOfBlanksAndSkipsUncodedCharacters) {
  const auto t = school::ComputeStandardTiming(20, 20);
  const auto steps = school::KeyText("  E \r\n\t T!", t);
  // E: dot, its rest, the character rest; one word space; T: dash, its rest, the character rest.
  ASSERT_EQ(steps.size(), 7u);
  EXPECT_TRUE(steps[0].on);
  EXPECT_FLOAT_EQ(steps[0].ticks, t.dot);
  EXPECT_FLOAT_EQ(steps[1].ticks, t.element_rest);
  EXPECT_FALSE(steps[2].on);
  EXPECT_FLOAT_EQ(steps[2].ticks, t.character_rest);
  EXPECT_FALSE(steps[3].on);
  EXPECT_FLOAT_EQ(steps[3].ticks, t.word_rest);
  EXPECT_TRUE(steps[4].on);
  EXPECT_FLOAT_EQ(steps[4].ticks, t.dash);
  EXPECT_FLOAT_EQ(steps[6].ticks, t.character_rest);
}

TEST(MorseLimits, SpeedStopsWhereTheClassicSpacesWouldVanishAndPitchWithinHearing) {
  // 43 words per minute is the last speed at which the classic unit is still positive.
  EXPECT_EQ(school::kMaxWpm, 43);
  EXPECT_GT(school::ComputeTiming(43).unit, 0);
  EXPECT_EQ(school::ComputeTiming(44).unit, 0);
  EXPECT_EQ(school::ComputeTiming(school::SpeedChoice{.wpm = 99}).dot, school::ComputeTiming(43).dot);
  EXPECT_EQ(school::ComputeTiming(school::SpeedChoice{.wpm = 0}).unit, school::ComputeTiming(1).unit);
  // The pitch steps reach 3000 Hz and 300 Hz, never pass them and stay there.
  int p = 600;
  for (int i = 0; i < 40; ++i) {
    p = school::RaisePitch(p);
    ASSERT_LE(p, 3000);
  }
  EXPECT_EQ(p, 3000);
  for (int i = 0; i < 40; ++i) {
    p = school::LowerPitch(p);
    ASSERT_GE(p, 300);
  }
  EXPECT_EQ(p, 300);
}

TEST(MorseKeys, TheTrainerTakesItsOwnKeysAndWhileCopyingTheTypedOnes) {
  namespace keys = pc::keys;
  using school::TrainerKey;
  const struct {
    const char* key;
    std::uint16_t word;
    TrainerKey sending;  // while a text or random groups are sent
    TrainerKey copying;  // while a Koch round or an ident is copied
  } cases[] = {
      {"grey Up", keys::kUp, TrainerKey::kControl, TrainerKey::kControl},
      {"keypad Left", keys::Word(keys::scan::kLeft, 0), TrainerKey::kControl, TrainerKey::kControl},
      {"grey PgDn", keys::kPgDn, TrainerKey::kControl, TrainerKey::kControl},
      {"keypad 8 with Num Lock", keys::Word(keys::scan::kUp, '8'), TrainerKey::kDrop, TrainerKey::kCopy},
      {"grey Home", keys::kHome, TrainerKey::kDrop, TrainerKey::kDrop},
      {"F1", keys::F(1), TrainerKey::kControl, TrainerKey::kControl},
      {"F5", keys::F(5), TrainerKey::kControl, TrainerKey::kControl},
      {"F8", keys::F(8), TrainerKey::kControl, TrainerKey::kControl},
      {"F9", keys::F(9), TrainerKey::kControl, TrainerKey::kControl},
      {"F2", keys::F(2), TrainerKey::kDrop, TrainerKey::kDrop},
      {"Esc leaves like F8, also in a copy", keys::kEsc, TrainerKey::kControl, TrainerKey::kControl},
      {"a letter", keys::ForChar('k'), TrainerKey::kDrop, TrainerKey::kCopy},
      {"Enter", keys::kEnter, TrainerKey::kDrop, TrainerKey::kCopy},
      {"Backspace", keys::kBackspace, TrainerKey::kDrop, TrainerKey::kCopy},
      {"Ctrl-Backspace", keys::kCtrlBackspace, TrainerKey::kDrop, TrainerKey::kDrop},
      {"Ctrl-A", keys::Ctrl('A'), TrainerKey::kDrop, TrainerKey::kDrop},
      {"character E0h typed on the keypad", keys::Word(0, keys::kGreyPrefix), TrainerKey::kDrop, TrainerKey::kDrop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(school::TrainerKeyFor(c.word, false), c.sending);
    EXPECT_EQ(school::TrainerKeyFor(c.word, true), c.copying);
  }
}

TEST(KochLessons, FollowTheKochOrder) {
  EXPECT_EQ(school::kKochOrder, "KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X");
  EXPECT_EQ(school::LastKochLesson(), 39);
  EXPECT_EQ(school::KochCharacters(1), "KM");
  EXPECT_EQ(school::KochCharacters(2), "KMR");
  EXPECT_EQ(school::KochCharacters(12), "KMRSUAPTLOWI.");
  EXPECT_EQ(school::KochCharacters(39), school::kKochOrder);
  EXPECT_EQ(school::KochCharacters(0), "KM");
  EXPECT_EQ(school::KochCharacters(80), school::kKochOrder);
  // Every character once, and every one has a code (all the characters of random groups but the hyphen).
  std::set<char> seen;
  for (char c : school::kKochOrder) {
    EXPECT_TRUE(seen.insert(c).second) << c;
    EXPECT_GE(school::MorseIndexFor(c), 0) << c;
    EXPECT_LT(school::MorseIndexFor(c), school::kGroupCharacters) << c;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(school::kGroupCharacters) - 1);
}

TEST(KochLessons, NinetyPerCentMovesOn) {
  struct Case {
    int lesson, accuracy, next;
  };
  const Case cases[] = {
      {1, 100, 2}, {1, 90, 2}, {1, 89, 1}, {5, 0, 5}, {38, 95, 39}, {39, 100, 39}, {0, 100, 2}, {99, 10, 39},
  };
  for (const auto& c : cases)
    EXPECT_EQ(school::LessonAfter(c.lesson, c.accuracy), c.next) << c.lesson << " " << c.accuracy;
}

TEST(KochLessons, TheNewestCharacterIsAboutAThirdOfEveryRound) {
  // Was: groups drawn evenly from the lesson's characters, so at lesson 20 the new one was one in 21.
  for (int lesson : {1, 2, 12, 39}) {
    SCOPED_TRACE(lesson);
    const std::string characters = school::KochCharacters(lesson);
    std::mt19937 random(static_cast<unsigned>(lesson));
    std::uniform_real_distribution<double> uniform(0, 1);
    std::map<char, int> count;
    int letters = 0;
    for (int round = 0; round < 2000; ++round) {
      const std::string text = school::KochRound(characters, [&] { return uniform(random); });
      ASSERT_EQ(text.size(), 59u);  // ten groups of five, a blank between groups
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (i % 6 == 5) {
          ASSERT_EQ(text[i], ' ') << text;
          continue;
        }
        ASSERT_NE(characters.find(text[i]), std::string::npos) << text;
        ++count[text[i]];
        ++letters;
      }
    }
    EXPECT_NEAR(static_cast<double>(count[characters.back()]) / letters, 1.0 / 3, 0.01);
    // The older characters share the rest alike.
    const double older_each = letters * 2.0 / 3 / static_cast<double>(characters.size() - 1);
    for (char c : characters.substr(0, characters.size() - 1))
      EXPECT_NEAR(count[c], older_each, older_each * 0.15) << c;
  }
}

TEST(KochLessons, ALessonIsPassedOnlyWithTheNewestCharacterCopiedToo) {
  // Lesson 2 (K M R): the new R is 15 of the 50 characters sent.
  const std::string sent = "KRMKM RKMRK MKRMK RKMMR KRMKM RMKRK MRKMK RMKRM KMRKM RKMKR";
  auto changed = [&sent](char from, const std::string& to, int times) {
    std::string out;
    for (char c : sent) {
      if (c == from && times > 0) {
        out += to;
        --times;
      } else {
        out += c;
      }
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string copy;
    int accuracy, newest_copied, next_lesson;
  };
  const Case cases[] = {
      {"all right", sent, 100, 15, 3},
      {"every R left out: the rest is right", changed('R', "", 15), 70, 0, 2},
      {"every R heard as K", changed('R', "K", 15), 70, 0, 2},
      {"two R of fifteen wrong: 96 % over all, the R at 86 %", changed('R', "M", 2), 96, 13, 2},
      {"one R wrong: 98 %, the R at 93 %", changed('R', "K", 1), 98, 14, 3},
      {"an R missed at the start still lines the rest up", sent.substr(0, 1) + sent.substr(2), 98, 14, 3},
      {"five K wrong, the R all right: 90 %", changed('K', "M", 5), 90, 15, 3},
      {"six K wrong: 88 %", changed('K', "M", 6), 88, 15, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const school::CopyScore score = school::ScoreCopy(sent, c.copy, 'R');
    EXPECT_EQ(score.accuracy, c.accuracy);
    EXPECT_EQ(score.newest_sent, 15);
    EXPECT_EQ(score.newest_copied, c.newest_copied);
    EXPECT_EQ(school::LessonAfter(2, score.accuracy, score.NewestPercent()), c.next_lesson);
  }
}

TEST(CopyCheck, CountsEachMissedAddedOrWrongCharacterOnce) {
  const std::string sent = "KMMKM MKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM";  // 50 characters
  struct Case {
    const char* what;
    std::string copied;
    int percent;
  };
  const Case cases[] = {
      {"all right", sent, 100},
      {"lower case and other blanks", "kmmkmmkkmk kkmmkmkmkm kmkkmmmkkm kmkmkmmmkk kmkmmkkkmm", 100},
      {"one wrong", "KMMKK MKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM", 98},
      {"one missed: the rest still counts", "KMMK MKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM", 98},
      {"one added", "KMMKMM MKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM", 98},
      {"five wrong: 90 %, still a pass", "XXXXX MKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM", 90},
      {"six wrong", "XXXXX XKKMK KKMMK MKMKM KMKKM MMKKM KMKMK MMMKK KMKMM KKKMM", 88},
      {"the first half", "KMMKM MKKMK KKMMK MKMKM KMKKM", 50},
      {"nothing", "", 0},
      {"far too much", std::string(200, 'X'), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(school::CopyAccuracy(sent, c.copied), c.percent) << c.what;
}

TEST(NavaidIdents, TheAirportsFromItsNotesAndTheVorsFromItsName) {
  struct Case {
    const char* notes;
    const char* vor_name;
    std::vector<std::pair<std::string, bool>> idents;
  };
  const Case cases[] = {
      {"KORD [ORD] CHICAGO - SCHEDULED SERVICE", "", {{"KORD", false}}},
      {"KORD Chicago O'Hare International Airport", "CHICAGO HTS CGT", {{"KORD", false}, {"CGT", true}}},
      {"3N6 OLD BRIDGE", "", {{"3N6", false}}},  // a local ident with digits
      {"", "JOLIET", {}},                        // a VOR name without an ident
      {"1234 NUMBERS ONLY", "", {}},
      {"KORDX TOO LONG", "OBH", {{"OBH", true}}},
      {"(SEE NOTES)", "", {}},
  };
  for (const auto& c : cases) {
    airportdb::AirportRecord r;
    r.field(airportdb::kNotes) = c.notes;
    r.field(airportdb::kVorName) = c.vor_name;
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& i : school::NavaidIdents(r)) got.emplace_back(i.ident, i.vor);
    EXPECT_EQ(got, c.idents) << c.notes << " / " << c.vor_name;
  }
}

}  // namespace
}  // namespace skykit::testing
