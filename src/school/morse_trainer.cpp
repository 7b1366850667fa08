#include "school/morse_trainer.h"

#include <algorithm>
#include <vector>

#include "console/basic/numbers.h"
#include "console/files.h"
#include "console/windows.h"
#include "pc/keys.h"
#include "pc/speaker.h"
#include "school/school_screen.h"

namespace skykit::school {
namespace {

using console::Console;

constexpr int kTextAttr = 0x70;    // black on light grey
constexpr int kRandomAttr = 0x76;  // brown on light grey
constexpr int kPanelAttr = 0x8F;   // white on dark grey
constexpr int kKeyPanelAttr = 0x8E;

constexpr int kFirstRow = 10;
constexpr int kLastRow = 17;
constexpr int kFirstColumn = 6;
constexpr int kMaxWpm = 32767;

constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanF8 = 0x42;
constexpr std::uint8_t kScanF9 = 0x43;

constexpr char kEndOfText = '\x1A';

}  // namespace

void MorseTrainer::RunTextMode() {
  auto w = SchoolWindow(10, 10, 14, 70, 0, 7, -1, -1, 0, " Code Text ");
  console::OpenWindow(c_, w);
  console::PrintCentered(c_, 11, "Please, enter the complete PATH and   ", kTextAttr);
  console::PrintCentered(c_, 12, "name of the TEXT file you wish to use.", kTextAttr);
  c_.Locate(13, 20);
  c_.SetEditOptions("_", false, true, true, false);
  std::string field(40, ' ');
  int length = 0;
  c_.EditField(field, length, 7, false, kTextAttr);
  std::string name = field.substr(0, static_cast<std::size_t>(std::clamp(length, 0, 40)));
  Console::TrimControl(name, 3);
  Console::UpperCase(name);
  console::PrintCenteredLine(c_, 24, name);
  // The name is taken as typed, relative to the current directory like any DOS path; the drive keeps
  // it inside its own folder.
  if (name.empty() || !c_.FileExists(name)) {
    c_.Sound(100, 2);
    return;
  }
  const std::string text = console::ReadBinaryFile(c_, name);
  TrainerScreen(Mode::kText);
  TextLoop(text);
  EndTrainer();
}

void MorseTrainer::RunRandomMode() {
  TrainerScreen(Mode::kRandom);
  RandomLoop();
  EndTrainer();
}

void MorseTrainer::TrainerScreen(Mode mode) {
  quit_request_ = false;
  wpm_ = 15;
  auto w = SchoolWindow(4, 4, 18, 77, 0, 7, 0, 0, 14, " The Morse Tutor ");
  console::OpenWindow(c_, w);
  DrawDoubleBox(c_, 4, 5, 7, 42);
  PrintAtCursor(c_, 5, 8, std::string("\x18 \x19") + " RAISE or LOWER TONE PITCH ");
  PrintAtCursor(c_, 6, 8, std::string("\x1B \x1A") + " CODE SPEED");
  c_.Color(4, 7);
  console::PrintCenteredLine(c_, 18, "F9 to pause               F8 to Quit");
  c_.PaintRect(4, 5, 7, 42, kKeyPanelAttr);
  DrawDoubleBox(c_, 4, 50, 8, 76);
  c_.PaintRect(4, 50, 8, 76, kPanelAttr);
  if (mode == Mode::kRandom) {
    random_.seed(static_cast<std::minstd_rand::result_type>(c_.Now().second));
    group_count_ = 0;
  }
  row_ = kFirstRow;
  column_ = kFirstColumn;
  keys_enabled_ = true;
  pitch_ = 600;
  ComputeTiming();
  ShowSpeed();
}

void MorseTrainer::ComputeTiming() { timing_ = school::ComputeTiming(wpm_); }

void MorseTrainer::ShowSpeed() {
  c_.PrintAt(" WPM: " + console::StrNumber(wpm_) + "     ", 5, 55, kPanelAttr);
  c_.PrintAt("FREQ: " + console::StrNumber(pitch_) + "     ", 6, 55, kPanelAttr);
}

void MorseTrainer::SendCharacter(int index) {
  const auto& entry = kMorseTable[static_cast<std::size_t>(index)];
  for (char element : entry.code) {
    c_.PrintAt("        ", 5, 68, kPanelAttr);
    c_.PrintAt(" " + std::string(entry.code) + " ", 5, 68, kPanelAttr);
    Tone(element == '.' ? timing_.dot : timing_.dash);
    Rest(timing_.dot);
  }
  Rest(2.0f * static_cast<float>(timing_.unit));
}

void MorseTrainer::Tone(float ticks) {
  c_.Sound(pitch_, ticks);
  ServiceKeys();
}

void MorseTrainer::Rest(float ticks) {
  // A rest is an inaudible tone, so that it is timed exactly like the tones around it.
  c_.Sound(pc::kInaudibleHz, ticks);
  ServiceKeys();
}

void MorseTrainer::WordSpace() { Rest(6.0f * static_cast<float>(timing_.unit)); }

void MorseTrainer::ServiceKeys() {
  if (!keys_enabled_) return;
  // The six keys are caught as they are typed, wherever they stand in the buffer; any other key stays
  // there for a later read.
  auto& keyboard = c_.machine().keyboard;
  c_.machine().IdlePoll();
  std::vector<std::uint16_t> typed;
  while (auto word = keyboard.Pop()) typed.push_back(*word);
  std::vector<std::uint16_t> caught;
  for (auto word : typed) {
    std::uint8_t ch = pc::keys::Char(word);
    std::uint8_t scan = pc::keys::Scan(word);
    bool cursor_key = (ch == 0 || ch == pc::keys::kGreyPrefix) &&
                      (scan == kScanUp || scan == kScanDown || scan == kScanLeft || scan == kScanRight);
    bool function_key = ch == 0 && (scan == kScanF8 || scan == kScanF9);
    if (cursor_key || function_key) {
      caught.push_back(word);
    } else {
      keyboard.Push(word);
    }
  }
  for (auto word : caught) HandleKey(word);
}

void MorseTrainer::HandleKey(std::uint16_t word) {
  switch (pc::keys::Scan(word)) {
    case kScanUp:
      pitch_ = RaisePitch(pitch_);
      ShowSpeed();
      break;
    case kScanDown:
      pitch_ = LowerPitch(pitch_);
      ShowSpeed();
      break;
    case kScanRight:
      wpm_ = std::min(wpm_ + 1, kMaxWpm);
      ComputeTiming();
      ShowSpeed();
      break;
    case kScanLeft:
      // The unit rule divides by the speed, so it never drops below one word per minute.
      wpm_ = std::max(wpm_ - 1, 1);
      ComputeTiming();
      ShowSpeed();
      break;
    case kScanF9:
      console::PrintCenteredLine(c_, 24, " Press any key to continue ");
      console::WaitAnyKey(c_);
      console::PrintCenteredLine(c_, 24, std::string(27, ' '));
      break;
    case kScanF8:
      quit_request_ = true;
      break;
    default:
      break;
  }
}

void MorseTrainer::RandomLoop() {
  while (!quit_request_) {
    if (group_count_ == 5) {
      WordSpace();
      group_count_ = 0;
    }
    // minstd yields 1 .. 2^31 - 2; this maps it onto [0, 1) evenly.
    double r = static_cast<double>(random_() - 1) / 2147483646.0;
    int index = static_cast<int>(r * static_cast<double>(kMorseTable.size()));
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
  for (char c : text) {
    if (quit_request_ || c == kEndOfText) break;
    if (c == ' ' || c == '\r') {
      WordSpace();
      ShowTextCharacter(c);
      continue;
    }
    int index = MorseIndexFor(c);
    if (index < 0) continue;  // line feeds, tabs, other marks and codes 128-255 are skipped
    SendCharacter(index);
    ShowTextCharacter(kMorseTable[static_cast<std::size_t>(index)].character);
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
  c_.Color(0, 7);
}

}  // namespace skykit::school
