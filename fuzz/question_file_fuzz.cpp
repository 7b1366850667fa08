// SKTEST.QST of any content through the ground school's test: the block search by number, the block
// shown in the question window, the answer key and the score.
#include <cctype>
#include <string>

#include "console/windows.h"
#include "fuzz_drive.h"
#include "school/question_test.h"

namespace {

using namespace skykit;

// Input: a question number of up to two characters (a length byte, then the characters; empty asks for
// the next question), the answer typed (one byte), then the bytes of SKTEST.QST.
void RunOnce(fuzz::InputCutter in) {
  std::string number;
  for (char ch : in.Piece(in.Byte() % 3)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) number += ch;
  }
  const char answer = static_cast<char>('A' + in.Byte() % 14);
  fuzz::PutFile("SKY/SKTEST.QST", in.Rest());

  // Sound off, the number, the answer, then another question until the script is used up.
  fuzz::ScriptedMachine sm("Y" + number + "{Enter}" + answer + "Y{Enter}" + answer + "Q");
  console::Console c(sm.machine);
  console::ScreenStore screen;
  school::QuestionTest test(c, "C:\\SKY\\", screen);
  try {
    test.RunTest();
  } catch (const pc::MachineHalt&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RunInput(data, size, RunOnce);
}
