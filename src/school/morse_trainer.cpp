#include "school/morse_trainer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "console/windows.h"
#include "pc/bounded_read.h"
#include "pc/keys.h"
#include "pc/speaker.h"
#include "school/school_screen.h"
#include "school/screen_help.h"

namespace skykit::school {
namespace {

using console::Console;
using console::MakeAttr;
using enum console::Colour;
namespace scan = console::scan;

constexpr int kTextAttr = MakeAttr(kBlack, kLightGrey);
constexpr int kRandomAttr = MakeAttr(kBrown, kLightGrey);
constexpr int kPanelAttr = MakeAttr(kWhite, kDarkGrey);
constexpr int kKeyPanelAttr = MakeAttr(kYellow, kDarkGrey);
// Without a sound device the keying is a lamp between the two panels: lit for each tone.
constexpr int kLampRow = 6;
constexpr int kLampColumn = 45;
constexpr int kLampOnAttr = MakeAttr(kYellow, kBlack);
constexpr int kLampOffAttr = MakeAttr(kDarkGrey, kBlack);
constexpr std::string_view kLampOn = "\xDB\xDB\xDB";
constexpr std::string_view kLampOff = "\xB0\xB0\xB0";

constexpr int kFirstRow = 10;
constexpr int kLastRow = 17;
constexpr int kFirstColumn = 6;

// The keys beyond the six of the trainer's panel, on the free row below it.
constexpr std::string_view kMoreKeys = "F1 Help   F5 Timing   PgUp PgDn Overall";

// F1: the keys and the ranges, over the trainer until a key is pressed.
constexpr std::array<std::string_view, 12> kHelpLines = {
    "\x18 \x19         tone pitch, 300 to 3000 Hz",
    "\x1B \x1A         character speed, 1 to 43 words per minute",
    "F5          timing: CLASSIC, PARIS or FARNSWORTH",
    "PgUp PgDn   Farnsworth overall speed, up to the character speed",
    "F9 pause    F8 or Esc quit",
    "",
    "CLASSIC     the tutor's own: below 13 WPM only the spaces grow",
    "PARIS       standard: 3 dots between characters, 7 between words",
    "FARNSWORTH  characters at speed, spaces set by the overall speed",
    "Koch lessons: type what you hear; Enter checks, 90% moves on",
    "Navaid idents: type the ident, Enter; Esc ends the drill",
    "                   Press any key",
};

// Spacing choices in the order F5 steps through them.
constexpr std::array<Spacing, 3> kSpacingCycle = {Spacing::kClassic, Spacing::kStandard, Spacing::kFarnsworth};

constexpr char kEndOfText = '\x1A';
constexpr std::size_t kPracticeTextLimit = 1u << 20;

}  // namespace

void MorseTrainer::RunTextMode() {
  // The file's question only: the trainer's screen that follows reads its keys itself, F1 among them.
  std::optional<console::HelpScope> help(std::in_place, c_, help::kCodeText);
  console::OpenWindow(c_, kPopup.At(10, 10, 14, 70).Titled(" Code Text ", kBlack));
  console::PrintCentered(c_, 11, "Please, enter the complete PATH and   ", kTextAttr);
  console::PrintCentered(c_, 12, "name of the TEXT file you wish to use.", kTextAttr);
  namespace chars = console::chars;
  std::string name = TypeField(c_, 13, 20, 40, chars::kLetters | chars::kDigits | chars::kOther, kTextAttr).text;
  help.reset();
  Console::TrimControl(name, 3);
  Console::UpperCase(name);
  console::PrintCenteredLine(c_, 24, name);
  // The name is taken as typed, relative to the current directory like any DOS path; the drive keeps
  // it inside its own folder.
  if (name.empty() || !c_.FileExists(name)) {
    c_.Sound(100, 2);
    return;
  }
  // A text longer than a week of keying is refused with the tone of a missing one.
  const auto text = pc::ReadDriveFileAtMost(c_.machine().drives, name, kPracticeTextLimit);
  if (!text) {
    c_.Sound(100, 2);
    return;
  }
  TrainerScreen(Mode::kText);
  TextLoop(*text);
  EndTrainer();
}

void MorseTrainer::RunRandomMode() {
  TrainerScreen(Mode::kRandom);
  RandomLoop();
  EndTrainer();
}

void MorseTrainer::TrainerScreen(Mode mode) {
  mode_ = mode;
  quit_request_ = false;
  speed_.wpm = 15;
  speed_.overall_wpm = std::min(speed_.overall_wpm, speed_.wpm);
  console::OpenWindow(c_, kSheet.At(4, 4, 18, 77).Titled(" The Morse Tutor ", kYellow));
  DrawDoubleBox(c_, 4, 5, 7, 42);
  PrintAtCursor(c_, 5, 8, std::string("\x18 \x19") + " RAISE or LOWER TONE PITCH ");
  PrintAtCursor(c_, 6, 8, std::string("\x1B \x1A") + " CODE SPEED");
  c_.Color(kRed, kLightGrey);
  console::PrintCenteredLine(c_, 18, "F9 to pause               F8 to Quit");
  c_.PaintRect(4, 5, 7, 42, kKeyPanelAttr);
  DrawDoubleBox(c_, 4, 50, 8, 76);
  c_.PaintRect(4, 50, 8, 76, kPanelAttr);
  c_.PrintAt(std::string(kMoreKeys), 8, 6, kTextAttr);
  show_code_ = mode == Mode::kText || mode == Mode::kRandom;
  // A bell cannot give a tone's length: the lamp shows the keying, and the bell stays quiet.
  lamp_ = c_.machine().speaker.heard_as_bell();
  c_.machine().speaker.set_bell_quiet(lamp_);
  if (lamp_) {
    c_.PrintAt("KEY", kLampRow - 1, kLampColumn, kTextAttr);
    c_.PrintAt(std::string(kLampOff), kLampRow, kLampColumn, kLampOffAttr);
  }
  if (mode != Mode::kText) {
    SeedFromClock(c_, random_);
    group_count_ = 0;
  }
  row_ = kFirstRow;
  column_ = kFirstColumn;
  keys_enabled_ = true;
  pitch_ = 600;
  ComputeTiming();
  ShowSpeed();
}

int MorseTrainer::RandomBelow(int count) {
  // A number in [0, 1) scaled, as INT(RND * count) would give.
  const double r = static_cast<double>(random_()) / 4294967296.0;
  return static_cast<int>(r * static_cast<double>(count));
}

void MorseTrainer::ComputeTiming() { timing_ = school::ComputeTiming(speed_); }

void MorseTrainer::ShowSpeed() {
  c_.PrintAt(" WPM: " + console::StrNumber(speed_.wpm) + "     ", 5, 55, kPanelAttr);
  c_.PrintAt("FREQ: " + console::StrNumber(pitch_) + "     ", 6, 55, kPanelAttr);
  std::string timing = "TIME: " + SpacingLabel(speed_);
  timing.resize(21, ' ');
  c_.PrintAt(timing, 7, 55, kPanelAttr);
}

void MorseTrainer::SendCharacter(int index) {
  const auto& entry = kMorseTable[static_cast<std::size_t>(index)];
  for (std::size_t k = 0; k < entry.code.size(); ++k) {
    // The drills are copied by ear (or by the lamp): the code stays hidden there. With the lamp the
    // code grows element by element as it is keyed.
    if (show_code_) {
      c_.PrintAt("        ", 5, 68, kPanelAttr);
      c_.PrintAt(" " + std::string(entry.code.substr(0, lamp_ ? k + 1 : entry.code.size())) + " ", 5, 68, kPanelAttr);
    }
    Tone(entry.code[k] == '.' ? timing_.dot : timing_.dash);
    Rest(timing_.element_rest);
  }
  Rest(timing_.character_rest);
}

void MorseTrainer::Tone(float ticks) {
  if (lamp_) c_.PrintAt(std::string(kLampOn), kLampRow, kLampColumn, kLampOnAttr);
  c_.Sound(pitch_, ticks);
  if (lamp_) c_.PrintAt(std::string(kLampOff), kLampRow, kLampColumn, kLampOffAttr);
  ServiceKeys();
}

void MorseTrainer::Rest(float ticks) {
  // A rest is an inaudible tone, so that it is timed exactly like the tones around it.
  c_.Sound(pc::kInaudibleHz, ticks);
  ServiceKeys();
}

void MorseTrainer::WordSpace() { Rest(timing_.word_rest); }

void MorseTrainer::ServiceKeys() {
  if (!keys_enabled_) return;
  // Every key typed is read now and used or dropped: one left waiting would stay in the buffer, and
  // fifteen of them would leave no room for F8.
  auto& keyboard = c_.machine().keyboard;
  c_.machine().IdlePoll();
  while (auto word = keyboard.Pop()) {
    switch (TrainerKeyFor(*word, copying_)) {
      case TrainerKey::kCopy: TakeCopyKey(*word); break;
      case TrainerKey::kControl: HandleKey(*word); break;
      case TrainerKey::kDrop: break;
    }
  }
}

void MorseTrainer::HandleKey(std::uint16_t word) {
  if (pc::keys::Char(word) == console::ascii::kEsc) {
    quit_request_ = true;
    return;
  }
  switch (pc::keys::Scan(word)) {
    case scan::kUp:
      pitch_ = RaisePitch(pitch_);
      ShowSpeed();
      break;
    case scan::kDown:
      pitch_ = LowerPitch(pitch_);
      ShowSpeed();
      break;
    case scan::kRight:
      speed_.wpm = std::min(speed_.wpm + 1, kMaxWpm);
      ComputeTiming();
      ShowSpeed();
      break;
    case scan::kLeft:
      // The unit rule divides by the speed, so it never drops below one word per minute.
      speed_.wpm = std::max(speed_.wpm - 1, kMinWpm);
      speed_.overall_wpm = std::min(speed_.overall_wpm, speed_.wpm);
      ComputeTiming();
      ShowSpeed();
      break;
    case scan::F(5): {
      auto at = std::find(kSpacingCycle.begin(), kSpacingCycle.end(), speed_.spacing) - kSpacingCycle.begin();
      speed_.spacing = kSpacingCycle[static_cast<std::size_t>(at + 1) % kSpacingCycle.size()];
      speed_.overall_wpm = std::min(speed_.overall_wpm, speed_.wpm);
      ComputeTiming();
      ShowSpeed();
      break;
    }
    case scan::kPgUp:
      speed_.overall_wpm = std::min(speed_.overall_wpm + 1, speed_.wpm);
      ComputeTiming();
      ShowSpeed();
      break;
    case scan::kPgDn:
      speed_.overall_wpm = std::max(speed_.overall_wpm - 1, kMinWpm);
      ComputeTiming();
      ShowSpeed();
      break;
    case scan::F(1): ShowHelp(); break;
    case scan::F(9):
      console::PrintCenteredLine(c_, 24, " Press any key to continue ");
      console::WaitAnyKey(c_);
      console::PrintCenteredLine(c_, 24, std::string(27, ' '));
      break;
    case scan::F(8): quit_request_ = true; break;
    default: break;
  }
}

void MorseTrainer::ShowHelp() {
  console::ScreenStore under;
  under.SaveScreen(c_);
  const int bottom = 5 + static_cast<int>(kHelpLines.size()) - 1;
  console::OpenWindow(c_, kPopup.At(5, 7, bottom, 73).Titled(" Morse Tutor Keys ", kRed));
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    c_.PrintAt(std::string(kHelpLines[i]), 5 + static_cast<int>(i), 9, kTextAttr);
  }
  console::WaitAnyKey(c_);
  under.RestoreScreen(c_);
}

void MorseTrainer::RandomLoop() {
  while (!quit_request_) {
    if (group_count_ == 5) {
      WordSpace();
      group_count_ = 0;
    }
    int index = RandomBelow(kGroupCharacters);
    ++group_count_;
    SendCharacter(index);
    ShowRandomCharacter(index);
  }
}

void MorseTrainer::ShowRandomCharacter(int index) {
  c_.PrintAt(std::string(1, kMorseTable[static_cast<std::size_t>(index)].character), row_, column_, kRandomAttr);
  ++column_;
  if (group_count_ == 5) ++column_;  // a blank column between groups of five
  if (column_ >= 76) {
    column_ = kFirstColumn;
    ++row_;
    if (row_ > kLastRow) row_ = kFirstRow;
  }
}

void MorseTrainer::TextLoop(const std::string& text) {
  for (std::size_t at = 0; at < text.size() && !quit_request_;) {
    const char c = text[at];
    if (c == kEndOfText) break;
    if (c == ' ' || c == '\r') {
      WordSpace();
      ShowTextCharacter(c);
      ++at;
      continue;
    }
    const TextSign sign = SignAt(text, at);
    at += sign.length;
    if (sign.index < 0) continue;  // line feeds, tabs, other marks and codes 128-255 are skipped
    SendCharacter(sign.index);
    for (char shown : SignText(sign.index)) ShowTextCharacter(shown);
  }
}

void MorseTrainer::ShowTextCharacter(char c) {
  c_.PrintAt(std::string(1, c), row_, column_, kTextAttr);
  ++column_;
  if (column_ == 75) {
    column_ = kFirstColumn;
    ++row_;
    if (row_ > kLastRow) row_ = kFirstRow;
  }
}

void MorseTrainer::EndTrainer() {
  keys_enabled_ = false;
  c_.machine().speaker.set_bell_quiet(false);
  c_.Color(kBlack, kLightGrey);
}

}  // namespace skykit::school
