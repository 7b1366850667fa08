#pragma once
// " The Morse Tutor ": sends a text file or random groups of five on the speaker, shows each character
// once sent, and lets the pilot change pitch, speed and timing, pause or quit between two sounds. Two
// drills share its screen: Koch lessons copied by the student, and navaid idents from the airport data
// base.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "airportdb/airportdb.h"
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
  // "KOCH LESSONS": rounds of groups from the lesson's characters; the student types what is heard,
  // Enter checks the copy, and 90 % moves on. The lesson is kept in KOCH.LSN in `adventure_dir`.
  void RunKochMode(const std::string& adventure_dir);
  // "NAVAID IDENTS": the VORs about the home airport (the one SKFIND last flew from, found through the
  // start-up mode in `simulator_dir`, or one the student names) from NAVAIDS.DAT in `airport_dir`, each
  // ident keyed as the station keys it; the student types it and sees the station. A data base
  // without the navaid file gives the idents of its airport records instead.
  void RunIdentDrill(const std::string& airport_dir, const std::string& simulator_dir);

  // The lesson file's name in the adventure directory.
  static constexpr std::string_view kLessonFile = "KOCH.LSN";

 private:
  enum class Mode { kText, kRandom, kKoch, kIdent };

  void TrainerScreen(Mode mode);
  void ComputeTiming();
  void ShowSpeed();
  void SendCharacter(int index);
  void Tone(float ticks);
  void Rest(float ticks);
  void WordSpace();
  void ServiceKeys();
  void HandleKey(std::uint16_t word);
  void ShowHelp();
  void RandomLoop();
  int RandomBelow(int count);
  void TextLoop(const std::string& text);
  void ShowRandomCharacter(int index);
  void ShowTextCharacter(char c);
  void EndTrainer();

  // Koch lessons (koch_lessons.cpp).
  int ReadLesson(const std::string& path);
  bool SaveLesson(const std::string& path, int lesson);
  void KochLoop(const std::string& lesson_path);
  std::string SendKochRound(const std::string& characters);
  void TakeCopyKey(std::uint16_t word);
  void ShowCopy();
  void ShowKochCopy();
  bool WaitForCopyEnd();
  bool WaitNextRound();

  // Navaid idents (ident_drill.cpp).
  void VorDrill(const airportdb::AirportFiles& files, const std::string& simulator_dir);
  std::optional<int> LastFlownAirport(const airportdb::AirportFiles& files, const std::string& simulator_dir);
  std::optional<int> TypedAirport(const airportdb::AirportFiles& files);
  void IdentLoop(const airportdb::AirportFiles& files);
  // Keys `ident` up to `sendings` times with a rest between while the student types it; the answer,
  // trimmed and in upper case.
  std::string CopyIdent(const std::string& ident, int sendings, float pause_ticks);
  void ShowIdentCopy();
  void ShowDrillLine(int row, const std::string& text);
  void ClearDrillRows(int from);

  console::Console& c_;
  Mode mode_ = Mode::kText;
  SpeedChoice speed_;  // the timing choice is kept between runs of the trainer; the speeds start afresh
  int pitch_ = 600;
  MorseTiming timing_;
  int row_ = 10;
  int column_ = 6;
  int group_count_ = 0;
  bool quit_request_ = false;
  bool keys_enabled_ = false;
  bool show_code_ = true;  // the code of the character being sent, in the speed panel
  bool lamp_ = false;      // no sound device: each tone lights a lamp on the screen
  // Koch copy: typed keys go to the copy while `copying_`; Enter sets `copy_done_`.
  bool copying_ = false;
  bool copy_done_ = false;
  std::string copy_;
  std::size_t copy_limit_ = 0;
  std::mt19937 random_;
};

}  // namespace skykit::school
