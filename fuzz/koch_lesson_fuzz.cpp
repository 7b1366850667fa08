// KOCH.LSN of any content (and the copy a save cut short leaves beside it) through the trainer's Koch
// lessons: the lesson read back is one of the lessons, its round is sent, the copy is checked.
#include <filesystem>
#include <string>

#include "fuzz_drive.h"
#include "school/morse_trainer.h"

namespace {

using namespace skykit;

// Input: the length of KOCH.LSN (1 byte), a copy typed (1 byte count, then the keys), KOCH.LSN, then
// the copy beside it.
void RunOnce(fuzz::InputCutter in) {
  const std::size_t lesson_length = in.Byte();
  std::string copy;
  for (char ch : in.Piece(in.Byte() % 16)) copy += static_cast<char>('A' + static_cast<unsigned char>(ch) % 26);
  std::filesystem::create_directories(fuzz::ScratchDrive() / "SKY" / "ADV");
  fuzz::PutFile("SKY/ADV/KOCH.LSN", in.Piece(lesson_length));
  fuzz::PutFile("SKY/ADV/KOCH.LS$", in.Rest());
  fuzz::ScriptedMachine sm(copy + "{Enter}{Esc}");
  console::Console c(sm.machine);
  school::MorseTrainer trainer(c);
  try {
    trainer.RunKochMode("C:\\SKY\\ADV\\");
  } catch (const pc::MachineHalt&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
