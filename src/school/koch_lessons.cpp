// Koch lessons: rounds of random groups from the lesson's characters, copied by the student as they are
// heard (nothing is shown while a round is sent), then checked. The lesson reached is kept in a small
// file of the adventure directory, so the next session starts where this one ended.
#include <algorithm>

#include "console/basic/numbers.h"
#include "console/windows.h"
#include "pc/ascii.h"
#include "pc/bounded_read.h"
#include "pc/keys.h"
#include "school/morse_trainer.h"
#include "school/school_screen.h"

namespace skykit::school {
namespace {

using console::MakeAttr;
using enum console::Colour;

constexpr int kTextAttr = MakeAttr(kBlack, kLightGrey);
constexpr int kSentAttr = MakeAttr(kBrown, kLightGrey);  // the random mode's
constexpr int kLeftColumn = 6;
constexpr std::size_t kRowWidth = 70;  // columns 6 to 75, inside the window's frame at 78
constexpr std::size_t kCopyRows = 2;
// "COPY: " and the copy, wrapped onto a second row.
constexpr std::size_t kLongestCopy = kCopyRows * kRowWidth - 6 - 1;  // a cell for the cursor

constexpr int kLessonRow = 10;
constexpr int kHintRow = 11;
constexpr int kNewestRow = 12;
constexpr int kCopyRow = 13;
constexpr int kSentRow = 15;
constexpr int kResultRow = 16;
constexpr int kNextRow = 17;

// The standby copy of a lesson being saved: the same name with the extension NEW.
std::string Beside(const std::string& path) { return path.substr(0, path.rfind('.')) + ".NEW"; }

std::string Spaced(const std::string& characters) {
  std::string out;
  for (char c : characters) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

std::string Row(std::string text) {
  text.resize(kRowWidth, ' ');
  return text;
}

// The lesson and its characters on one row: spaced out while they fit, run together from lesson 27 on.
std::string LessonText(int lesson) {
  const std::string head = "LESSON" + console::StrNumber(lesson) + " OF" + console::StrNumber(LastKochLesson()) + ": ";
  const std::string spaced = head + Spaced(KochCharacters(lesson));
  return spaced.size() <= kRowWidth ? spaced : head + KochCharacters(lesson);
}

char Newest(int lesson) { return KochCharacters(lesson).back(); }

// The lesson stored in a file's text, or 0 when it holds none.
// The file holds one lesson number and its line end; anything much longer is no lesson file, and the
// first lesson stands.
constexpr std::size_t kLessonFileLimit = 256;

int ParseLesson(const std::string& text) {
  int value = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (!pc::text::IsDigit(c)) break;
    value = value * 10 + (c - '0');
    if (++digits > 3) return 0;
  }
  return digits > 0 && value >= kFirstKochLesson && value <= LastKochLesson() ? value : 0;
}

}  // namespace

void MorseTrainer::RunKochMode(const std::string& adventure_dir) {
  TrainerScreen(Mode::kKoch);
  KochLoop(adventure_dir + std::string(kLessonFile));
  EndTrainer();
}

int MorseTrainer::ReadLesson(const std::string& path) {
  // The lesson file, or the copy written beside it when a save was cut short before its rename.
  auto& drives = c_.machine().drives;
  for (const std::string& name : {path, Beside(path)}) {
    if (auto text = pc::ReadDriveFileAtMost(drives, name, kLessonFileLimit)) {
      if (int lesson = ParseLesson(*text)) return lesson;
    }
  }
  return kFirstKochLesson;
}

bool MorseTrainer::SaveLesson(const std::string& path, int lesson) {
  // The new lesson stands under the standby name first, then replaces the lesson file whole (written
  // beside it, synced, renamed over it): a refusal or a kill at any step leaves the old lesson or the
  // new one, and the lesson file is never deleted to make way.
  auto& drives = c_.machine().drives;
  const std::string beside = Beside(path);
  const std::string text = std::to_string(lesson) + "\r\n";
  const bool saved =
      drives.WriteFile(beside, text) == pc::DosError::kNone && drives.WriteFile(path, text) == pc::DosError::kNone;
  drives.Delete(beside);
  return saved;
}

void MorseTrainer::KochLoop(const std::string& lesson_path) {
  int lesson = ReadLesson(lesson_path);
  while (!quit_request_) {
    for (int row = kLessonRow; row <= kNextRow; ++row) c_.PrintAt(std::string(kRowWidth + 1, ' '), row, 5, kTextAttr);
    c_.PrintAt(LessonText(lesson), kLessonRow, kLeftColumn, kTextAttr);
    c_.PrintAt("Type the groups as you hear them, then Enter.   NEW: " + std::string(1, Newest(lesson)), kHintRow,
               kLeftColumn, kTextAttr);
    copy_.clear();
    copy_done_ = false;
    copying_ = true;
    copy_limit_ = kLongestCopy;
    ShowCopy();
    const std::string sent = SendKochRound(KochCharacters(lesson));
    if (!quit_request_ && !copy_done_) {
      c_.PrintAt(Row("Round sent: finish the copy, then Enter."), kHintRow, kLeftColumn, kTextAttr);
      WaitForCopyEnd();
    }
    copying_ = false;
    if (quit_request_) break;
    ShowCopy();

    const CopyScore score = ScoreCopy(sent, copy_, Newest(lesson));
    const int next = LessonAfter(lesson, score.accuracy, score.NewestPercent());
    c_.PrintAt("NEW " + std::string(1, Newest(lesson)) + ":" + console::StrNumber(score.newest_copied) + " OF" +
                   console::StrNumber(score.newest_sent) + " COPIED," + console::StrNumber(score.NewestPercent()) + "%",
               kNewestRow, kLeftColumn, kTextAttr);
    c_.PrintAt("SENT: " + sent, kSentRow, kLeftColumn, kSentAttr);
    std::string result = "ACCURACY" + console::StrNumber(score.accuracy) + "%   ";
    if (next != lesson) {
      result += SaveLesson(lesson_path, next) ? "ON TO LESSON" + console::StrNumber(next)
                                              : "LESSON" + console::StrNumber(next) + " NOT SAVED";
    } else if (score.accuracy < kKochPassPercent) {
      result += "90% MOVES ON: LESSON AGAIN";
    } else if (score.NewestPercent() < kKochPassPercent) {
      result += std::string(1, Newest(lesson)) + " BELOW 90%: LESSON AGAIN";
    } else {
      result += "ALL LESSONS DONE";
    }
    c_.PrintAt(result, kResultRow, kLeftColumn, kTextAttr);
    lesson = next;
    c_.PrintAt("Any key: next round      F8: quit", kNextRow, kLeftColumn, kTextAttr);
    if (!WaitNextRound()) break;
  }
}

std::string MorseTrainer::SendKochRound(const std::string& characters) {
  const std::string round = KochRound(characters, [this] { return static_cast<double>(random_()) / 4294967296.0; });
  std::string sent;
  for (char c : round) {
    if (quit_request_) break;
    if (c == ' ') {
      WordSpace();
    } else {
      SendCharacter(MorseIndexFor(c));
    }
    sent += c;
  }
  return sent;
}

void MorseTrainer::TakeCopyKey(std::uint16_t word) {
  const auto ch = static_cast<char>(pc::keys::Char(word));
  if (ch == console::ascii::kEnter) {
    copy_done_ = true;
  } else if (ch == console::ascii::kBackspace) {
    if (!copy_.empty()) copy_.pop_back();
  } else if (ch >= ' ' && copy_.size() < copy_limit_) {
    copy_ += pc::text::ToUpper(ch);
  }
  ShowCopy();
}

void MorseTrainer::ShowCopy() {
  if (mode_ == Mode::kIdent) {
    ShowIdentCopy();
  } else {
    ShowKochCopy();
  }
}

void MorseTrainer::ShowKochCopy() {
  // Wrapped onto the next row rather than cut at the window's edge.
  std::string shown = "COPY: " + copy_;
  if (copying_) shown += '_';
  shown.resize(kCopyRows * kRowWidth, ' ');
  for (std::size_t r = 0; r < kCopyRows; ++r) {
    c_.PrintAt(shown.substr(r * kRowWidth, kRowWidth), kCopyRow + static_cast<int>(r), kLeftColumn, kTextAttr);
  }
}

bool MorseTrainer::WaitForCopyEnd() {
  // Sending is over; the student may finish typing. Enter ends the copy, F8 and Esc quit.
  while (!copy_done_ && !quit_request_) ServiceKeys();
  return copy_done_;
}

bool MorseTrainer::WaitNextRound() {
  const std::uint16_t key = c_.machine().WaitKey();
  if (key == pc::keys::F(8) || pc::keys::Char(key) == console::ascii::kEsc) quit_request_ = true;
  return !quit_request_;
}

}  // namespace skykit::school
