#pragma once
// " The Morse Tutor ": sends a text file or random groups of five on the speaker, shows each character
// once sent, and lets the pilot change pitch and speed, pause or quit between two sounds.
#include <cstdint>
#include <random>
#include <string>

#include "console/console.h"
#include "school/morse.h"

namespace skykit::school {

class MorseTrainer {
 public:
  explicit MorseTrainer(console::Console& console) : c_(console) {}

  // "MORSE CODE TXT": asks for the file, then sends it to its end or until F8.
  void RunTextMode();
  // "MORSE CODE RND": random characters in groups of five until F8.
  void RunRandomMode();

 private:
  enum class Mode { kText, kRandom };

  void TrainerScreen(Mode mode);
  void ComputeTiming();
  void ShowSpeed();
  void SendCharacter(int index);
  void Tone(float ticks);
  void Rest(float ticks);
  void WordSpace();
  void ServiceKeys();
  void HandleKey(std::uint16_t word);
  void RandomLoop();
  void TextLoop(const std::string& text);
  void ShowRandomCharacter(int index);
  void ShowTextCharacter(char c);
  void EndTrainer();

  console::Console& c_;
  int wpm_ = 15;
  int pitch_ = 600;
  MorseTiming timing_;
  int row_ = 10;
  int column_ = 6;
  int group_count_ = 0;
  bool quit_request_ = false;
  bool keys_enabled_ = false;
  std::minstd_rand random_;
};

}  // namespace skykit::school
