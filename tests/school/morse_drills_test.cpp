// The two drills on the trainer's screen, run from SKSCHOOL's menu: Koch lessons with their copy check
// and the lesson file, and navaid idents from a small airport data base of the test's own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "airportdb/airportdb.h"
#include "school/morse.h"
#include "school/navaid_fixture.h"
#include "school/school_fixture.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

using namespace school_keys;

const std::string kKoch = Navaids(6);
const std::string kIdents = Navaids(7);

// What the speaker sent, read back from the log: tones of one pitch, a character ends at a rest
// longer than an element's and a word at one longer still (the trainer's classic timing at 15 WPM:
// dot 1.456 ticks, character rest 2, word rest 6).
std::string Heard(const std::vector<pc::ToneEvent>& log, double element_rest, double word_rest) {
  std::string text;
  std::string code;
  for (const auto& t : log) {
    if (t.freq_hz != pc::kInaudibleHz) {
      code += t.duration_ticks < 2 * element_rest ? '.' : '-';
      continue;
    }
    if (t.duration_ticks > element_rest * 1.01 && !code.empty()) {
      for (const auto& e : school::kMorseTable) {
        if (e.code == code) text += e.character;
      }
      code.clear();
    }
    if (t.duration_ticks >= word_rest * 0.99) text += ' ';
  }
  return text;
}

TEST(KochDrill, ACopyOfNinetyPerCentMovesOnAndTheLessonIsKept) {
  struct Case {
    const char* what;
    const char* stored;  // KOCH.LSN before, or null
    int lesson;
    bool copy_right;
    std::string shown;  // the result row
    const char* after;  // KOCH.LSN after
  };
  const Case cases[] = {
      {"a new student, a right copy", nullptr, 1, true, "ACCURACY 100%   ON TO LESSON 2", "2\r\n"},
      {"the stored lesson, a poor copy", "5\r\n", 5, false, "ACCURACY 0%   90% MOVES ON: LESSON AGAIN", "5\r\n"},
      {"a damaged lesson file starts again at 1", "x\r\n", 1, true, "ACCURACY 100%   ON TO LESSON 2", "2\r\n"},
      {"the last lesson stays the last", "39\r\n", 39, true, "ACCURACY 100%   ALL LESSONS DONE", "39\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SessionWithSettings s;
    if (c.stored) s.Write("SKY/ADV/KOCH.LSN", c.stored);
    s.Start("SKSCHOOL", kKoch);
    // The round is sent; nothing of it is on the screen, only the lesson and the empty copy.
    const std::string lesson_row = "LESSON " + std::to_string(c.lesson) + " OF 39: ";
    EXPECT_EQ(s.Text(10, 6, static_cast<int>(lesson_row.size())), lesson_row);
    EXPECT_EQ(s.Text(11, 6, 40), "Round sent: finish the copy, then Enter.");
    EXPECT_EQ(s.Text(13, 6, 7), "COPY: _");
    EXPECT_EQ(s.Text(14, 6, 20), std::string(20, ' '));
    const std::string sent = Heard(s.Tones(), 1.456, 6);
    ASSERT_EQ(sent.size(), 59u) << sent;  // ten groups of five
    for (char ch : sent) {
      if (ch != ' ') {
        EXPECT_NE(school::KochCharacters(c.lesson).find(ch), std::string::npos) << ch;
      }
    }
    EXPECT_EQ(s.Text(5, 68, 8), std::string(8, ' '));  // no code shown in the panel: copied by ear
    s.Type((c.copy_right ? sent : std::string("?")) + "{Enter}");
    EXPECT_EQ(s.Text(13, 6, 7), c.copy_right ? "COPY: " + sent.substr(0, 1) : std::string("COPY: ?"));
    EXPECT_EQ(s.Text(13, 6 + 6 + static_cast<int>(c.copy_right ? sent.size() : 1), 1), " ");  // no cursor
    EXPECT_EQ(s.Text(15, 6, 65), "SENT: " + sent);  // below the copy's two rows
    EXPECT_EQ(s.Attr(15, 12), 0x76);
    EXPECT_EQ(s.Text(16, 6, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(s.Text(17, 6, 33), "Any key: next round      F8: quit");
    EXPECT_EQ(s.Read("SKY/ADV/KOCH.LSN"), c.after);
    EXPECT_FALSE(s.Exists("SKY/ADV/KOCH.NEW"));
    s.Type("{F8}");
    EXPECT_TRUE(OnTheTitleScreen(s));
    s.Finish();
  }
}

TEST(KochDrill, ALessonThatCannotBeSavedSaysSoAndKeepsTheOldFile) {
  SessionWithSettings s;
  s.Write("SKY/ADV/KOCH.LSN", "3\r\n");
  std::filesystem::create_directories(s.drive_c() / "SKY/ADV/KOCH.NEW");  // where the new file would go
  s.Start("SKSCHOOL", kKoch);
  s.Type(Heard(s.Tones(), 1.456, 6) + "{Enter}");
  EXPECT_EQ(s.Text(16, 6, 36), "ACCURACY 100%   LESSON 4 NOT SAVED  ");
  EXPECT_EQ(s.Read("SKY/ADV/KOCH.LSN"), "3\r\n");
  s.Type("{F8}");
  s.Finish();
}

// Lesson 3 passed with a right copy: the save of lesson 4 is under way when the keys run out.
void PassLessonThree(Session& s, const pc::HostFileCalls& calls) {
  s.InstallSettings();
  s.Write("SKY/ADV/KOCH.LSN", "3\r\n");
  s.Start("SKSCHOOL", kKoch);
  s.machine().drives.set_host_calls(calls);
  s.Type(Heard(s.Tones(), 1.456, 6) + "{Enter}");
}

// No file of the save is left beside the lesson: neither the standby copy nor a scratch file.
void ExpectOnlyTheLessonFile(const Session& s) {
  for (const auto& e : std::filesystem::directory_iterator(s.drive_c() / "SKY/ADV")) {
    EXPECT_EQ(e.path().filename(), "KOCH.LSN") << "left beside the lesson: " << e.path();
  }
}

// Host calls that ask `go_ahead` before each write, sync, close and rename: false refuses it (EIO).
template <class GoAhead>
pc::HostFileCalls AskingFirst(GoAhead go_ahead) {
  const pc::HostFileCalls sys = pc::HostFileCalls::System();
  auto refused = [] {
    errno = EIO;
    return -1;
  };
  return {
      .write = [=](int fd, const void* d, std::size_t c, off_t o) -> ssize_t {
        return go_ahead() ? sys.write(fd, d, c, o) : refused();
      },
      .sync = [=](int fd) { return go_ahead() ? sys.sync(fd) : refused(); },
      .close = [=](int fd) { return go_ahead() ? sys.close(fd) : (sys.close(fd), refused()); },
      .rename = [=](const char* a, const char* b) { return go_ahead() ? sys.rename(a, b) : refused(); },
  };
}

// The save's n-th host call refused, for every n until the save gets through: the old lesson stays
// and the pilot is told, or (a refused sync of the folder after the last rename) the new one is there.
TEST(KochDrill, ASaveRefusedAtAnyHostCallKeepsTheOldLessonAndSaysSo) {
  for (int n = 1;; ++n) {
    SCOPED_TRACE("host call " + std::to_string(n) + " refused");
    auto calls = std::make_shared<int>(0);
    Session s;
    PassLessonThree(s, AskingFirst([calls, n] { return ++*calls != n; }));
    ExpectOnlyTheLessonFile(s);
    if (*calls < n) {
      EXPECT_EQ(s.Text(16, 6, 30), "ACCURACY 100%   ON TO LESSON 4");
      EXPECT_EQ(s.Read("SKY/ADV/KOCH.LSN"), "4\r\n");
      break;
    }
    EXPECT_EQ(s.Text(16, 6, 36), "ACCURACY 100%   LESSON 4 NOT SAVED  ");
    const std::string lesson = s.Exists("SKY/ADV/KOCH.LSN") ? s.Read("SKY/ADV/KOCH.LSN") : "(gone)";
    EXPECT_TRUE(lesson == "3\r\n" || lesson == "4\r\n") << lesson;
  }
}

// SKSCHOOL killed before each host call (write, sync, close, rename) of the save: the lesson file is
// the old lesson or the new one, never gone and never torn.
TEST(KochDrill, ASaveKilledAtAnyHostCallLeavesTheOldOrTheNewLesson) {
  int kill_points = 0;
  for (int n = 1;; ++n) {
    Session s;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto calls = std::make_shared<int>(0);
      PassLessonThree(s, AskingFirst([calls, n] {
                        if (++*calls == n) ::kill(::getpid(), SIGKILL);
                        return true;
                      }));
      ::_exit(s.Text(16, 6, 30) == "ACCURACY 100%   ON TO LESSON 4" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string lesson = s.Exists("SKY/ADV/KOCH.LSN") ? s.Read("SKY/ADV/KOCH.LSN") : "(gone)";
    EXPECT_TRUE(lesson == "3\r\n" || lesson == "4\r\n") << "killed at host call " << n << ": " << lesson;
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(lesson, "4\r\n");
      ExpectOnlyTheLessonFile(s);
      break;
    }
    ++kill_points;
  }
  EXPECT_GE(kill_points, 4);  // the lesson file alone is written, synced, closed and renamed
}

TEST(KochDrill, TheCopyIsTypedWhileTheRoundIsSentAndBackspaceMendsIt) {
  SessionWithSettings s;
  s.Start("SKSCHOOL", kKoch + "kmx{Backspace}m");
  EXPECT_EQ(s.Text(13, 6, 11), "COPY: KMM_ ");
  s.Type("{F8}");
  s.Finish();
}

TEST(KochDrill, TheLessonRowStaysInsideTheWindowAtEveryLesson) {
  // Was: from lesson 28 on "LESSON n OF 39: K M R ..." ran over the window's right frame, and at
  // lesson 39 into row 11 over its left frame. The characters are spaced while they fit and run
  // together after that; all of them are shown, in the Koch order.
  for (int lesson = school::kFirstKochLesson; lesson <= school::LastKochLesson(); ++lesson) {
    SCOPED_TRACE(lesson);
    SessionWithSettings s;
    s.Write("SKY/ADV/KOCH.LSN", std::to_string(lesson) + "\r\n");
    s.Start("SKSCHOOL", kKoch);
    const std::string head = "LESSON " + std::to_string(lesson) + " OF 39: ";
    const std::string row = s.Text(10, 4, 74);  // the window's inside: columns 4 to 77
    ASSERT_EQ(row.substr(2, head.size()), head);
    std::string shown;
    for (char c : row.substr(2 + head.size())) {
      if (c != ' ') shown += c;
    }
    EXPECT_EQ(shown, school::KochCharacters(lesson));
    EXPECT_EQ(row.substr(72), "  ");  // columns 76 and 77 stay blank
    for (int r : {10, 11}) {
      EXPECT_EQ(s.Text(r, 3, 1), "║");
      EXPECT_EQ(s.Text(r, 78, 1), "║");
    }
    s.Finish();
  }
}

TEST(KochDrill, ACopyMissingTheNewCharacterDoesNotPass) {
  struct Case {
    const char* what;
    bool all_of_them;  // every new character missed, or just over a tenth of them
    std::string verdict;
  };
  const Case cases[] = {
      {"every M missed", true, "90% MOVES ON: LESSON AGAIN"},
      {"the others right, too many M missed", false, "M BELOW 90%: LESSON AGAIN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SessionWithSettings s;
    s.Start("SKSCHOOL", kKoch);  // lesson 1: K and the new M
    const std::string sent = Heard(s.Tones(), 1.456, 6);
    const int ms = static_cast<int>(std::count(sent.begin(), sent.end(), 'M'));
    ASSERT_GT(ms, 5);
    const int missed = c.all_of_them ? ms : ms / 10 + 1;
    std::string copy = sent;
    for (int n = 0, at = 0; n < missed; ++n) {
      at = static_cast<int>(copy.find('M', static_cast<std::size_t>(at)));
      copy[static_cast<std::size_t>(at)] = 'K';
    }
    s.Type(copy + "{Enter}");
    const int percent = (ms - missed) * 100 / ms;
    const std::string newest = "NEW M: " + std::to_string(ms - missed) + " OF " + std::to_string(ms) + " COPIED, " +
                               std::to_string(percent) + "% ";
    EXPECT_EQ(s.Text(12, 6, static_cast<int>(newest.size())), newest);
    EXPECT_NE(s.Row(16).find(c.verdict), std::string::npos) << s.Row(16);
    EXPECT_FALSE(s.Exists("SKY/ADV/KOCH.LSN"));  // still lesson 1
    s.Type("{F8}");
    s.Finish();
  }
}

TEST(KochDrill, ALongCopyWrapsOntoTheNextRow) {
  // Was: cut at 63 characters on row 13 without a word.
  SessionWithSettings s;
  s.Start("SKSCHOOL", kKoch + std::string(70, 'k'));
  EXPECT_EQ(s.Text(13, 6, 70), "COPY: " + std::string(64, 'K'));
  EXPECT_EQ(s.Text(14, 6, 8), "KKKKKK_ ");
  s.Type("{F8}");
  s.Finish();
}

// Was: a key the trainer has no use for stayed in the keyboard buffer; after fifteen of them the buffer
// was full, F8 and Esc were lost and the trainer ran on to its time limit. In every mode, after twenty
// keys it does not use (or, in a copy, twenty letters more than the copy takes), F8 and Esc leave it.
TEST(MorseTrainerKeys, AfterTwentyStrayKeysF8AndEscLeaveInEveryMode) {
  struct Mode {
    const char* name;
    std::string keys;  // from the title screen into the running trainer
    bool navaids;
  };
  const Mode modes[] = {
      {"text", Navaids(4) + "code.txt{Enter}", false},
      {"random groups", Navaids(5), false},
      {"Koch lesson", kKoch, false},
      {"VOR idents", kIdents, true},
  };
  auto twenty = [](const std::string& key) {
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += key;
    return keys;
  };
  const struct {
    const char* what;
    std::string keys;
  } strays[] = {
      {"letters", "abcdefghijklmnopqrst"},
      {"F2", twenty("{F2}")},
      {"Home", twenty("{Home}")},
      {"Ctrl+A", twenty("{Ctrl+A}")},
      {"Tab and Backspace", twenty("{Tab}{Backspace}").substr(0, 10 * 16)},
  };
  for (const auto& mode : modes) {
    for (const auto& stray : strays) {
      for (const char* leave : {"{F8}", "{Esc}"}) {
        SCOPED_TRACE(std::string(mode.name) + ", " + stray.what + ", then " + leave);
        SessionWithSettings s;
        s.Write("SKY/CODE.TXT", std::string(3000, 'E'));
        if (mode.navaids) {
          navaid_fixture::InstallNavaidPack(s);
          navaid_fixture::InstallFlightFromMeigs(s);
        }
        // Typed while the trainer sends, one key a tick as a person types.
        s.Start("SKSCHOOL", mode.keys + stray.keys + leave);
        ASSERT_FALSE(s.ended());            // not ended by the run's time limit
        EXPECT_TRUE(OnTheTitleScreen(s));   // back from the trainer
        EXPECT_LT(s.Tones().size(), 400u);  // it left at once, not at the end of its text
        EXPECT_TRUE(s.machine().keyboard.Empty());
        s.Finish();
      }
    }
  }
}

// A data base of one airport, number 2, with the idents the pack would give it.
void InstallAirport(Session& s, const std::string& notes, const std::string& vor_name) {
  airportdb::AirportRecord filler;
  airportdb::AirportRecord r;
  r.field(airportdb::kName) = "TESTVILLE MUNI";
  r.field(airportdb::kState) = "IL";
  r.field(airportdb::kNotes) = notes;
  r.field(airportdb::kVorName) = vor_name;
  s.Write("SKY/AIRPORT/RECORD.IDX", airportdb::EncodeIndex({2, 2}));
  s.Write("SKY/AIRPORT/AIRPORT.DAT", airportdb::EncodeAirportRecord(filler) + airportdb::EncodeAirportRecord(r));
}

TEST(IdentDrill, SendsTheIdentAsANavaidDoesAndNamesTheAirportAfterTheAnswer) {
  SessionWithSettings s;
  InstallAirport(s, "KTVX TESTVILLE MUNICIPAL", "");
  s.Start("SKSCHOOL", kIdents);
  EXPECT_EQ(s.Text(10, 6, 24), "Listen: an airport ident");
  EXPECT_EQ(s.Text(5, 55, 13), " WPM:  7     ");
  EXPECT_EQ(s.Text(6, 55, 14), "FREQ:  1020   ");
  EXPECT_EQ(s.Text(7, 55, 11), "TIME: PARIS");
  // Twice, at 1020 Hz, 7 words per minute in PARIS timing: a dot of 1.2 / 7 s.
  const double dot = 1.2 / 7 * pc::kTicksPerSecond;
  std::string heard;
  for (const auto& t : s.Tones()) {
    if (t.freq_hz == pc::kInaudibleHz) continue;
    EXPECT_EQ(t.freq_hz, 1020);
    heard += std::abs(t.duration_ticks - dot) < 1e-3 ? '.' : std::abs(t.duration_ticks - 3 * dot) < 1e-3 ? '-' : '?';
  }
  EXPECT_EQ(heard, "-.--...--..--.--...--..-");  // K T V X, twice
  EXPECT_EQ(Heard(s.Tones(), dot, 4 * dot), "KTVX KTVX");
  EXPECT_EQ(s.Text(12, 6, 6), "IDENT?");

  s.Type("ktvx{Enter}");
  EXPECT_EQ(s.Text(14, 6, 26), "KTVX  TESTVILLE MUNI, IL  ");
  EXPECT_EQ(s.Text(15, 6, 6), "RIGHT ");
  EXPECT_EQ(s.Text(16, 6, 13), "SCORE 1 OF 1 ");
  EXPECT_EQ(s.Text(17, 6, 34), "Any key: next ident      Esc: quit");
  s.Type("x");
  EXPECT_EQ(s.Text(14, 6, 20), std::string(20, ' '));  // the next ident: the answer rows empty again
  s.Type("ktvy{Enter}");
  EXPECT_EQ(s.Text(15, 6, 9), "NOT KTVY ");
  EXPECT_EQ(s.Text(16, 6, 13), "SCORE 1 OF 2 ");
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

TEST(IdentDrill, AVorIdentNamesTheVorAndItsAirport) {
  SessionWithSettings s;
  InstallAirport(s, "", "TESTVILLE TVO");
  s.Start("SKSCHOOL", kIdents);
  EXPECT_EQ(s.Text(10, 6, 19), "Listen: a VOR ident");
  s.Type("TVO{Enter}");
  EXPECT_EQ(s.Text(14, 6, 42), "TVO  VOR TESTVILLE TVO AT TESTVILLE MUNI, ");
  EXPECT_EQ(s.Text(15, 6, 5), "RIGHT");
  s.Type("{Esc}");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

TEST(IdentDrill, WithoutADataBaseItSaysSoAndCreatesNoFiles) {
  SessionWithSettings s;
  s.Start("SKSCHOOL", kIdents);
  EXPECT_EQ(s.Text(10, 6, 50), "No idents in the airport data base C:\\SKY\\AIRPORT\\");
  EXPECT_FALSE(s.Exists("SKY/AIRPORT/RECORD.IDX"));
  EXPECT_FALSE(s.Exists("SKY/AIRPORT/AIRPORT.DAT"));
  s.Type("x");
  EXPECT_TRUE(OnTheTitleScreen(s));
  s.Finish();
}

}  // namespace
}  // namespace skykit::testing
