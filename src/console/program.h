#pragma once
// How a program of the suite ends. A program's Main returns to end it (back to DOS); StartProgram
// ends it by throwing ChainRequest, which the run loop turns into a fresh start of the named program in
// the same machine. Neither is a std::exception, so a program's catch-all never swallows them.
#include <string>
#include <string_view>

#include "pc/ascii.h"

namespace skykit::console {

class Console;

struct ChainRequest {
  std::string program_path;  // full DOS path of the program file, e.g. "C:\SKY\SKMENU.EXE"
};

// The program a program file names, as the run loop looks it up: "C:\SKY\skmenu.exe" is "SKMENU".
inline std::string ProgramNameOf(std::string_view file) {
  if (const auto slash = file.find_last_of("\\/:"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::string name = pc::text::Upper(file);
  if (name.size() > 4 && name.ends_with(".EXE")) name.resize(name.size() - 4);
  return name;
}

class Program {
 public:
  virtual ~Program() = default;
  // Runs the program until it ends.
  virtual void Main() = 0;
};

}  // namespace skykit::console
