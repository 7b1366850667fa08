#pragma once
// How a program of the suite ends. A program's Main returns to end it (back to DOS); StartProgram
// ends it by throwing ChainRequest, which the run loop turns into a fresh start of the named program in
// the same machine. Neither is a std::exception, so a program's catch-all never swallows them.
#include <string>

namespace skykit::console {

class Console;

struct ChainRequest {
  std::string program_path;  // full DOS path of the program file, e.g. "C:\SKY\SKMENU.EXE"
};

class Program {
 public:
  virtual ~Program() = default;
  // Runs the program until it ends.
  virtual void Main() = 0;
};

}  // namespace skykit::console
