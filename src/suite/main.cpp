// The skykit executable: `skykit run PROGRAM ...`, `skykit demo`, and the installed program files
// (a copy named SKRUNWAY.EXE runs SKRUNWAY with the user's configuration).
#include <cstdio>
#include <string>
#include <vector>

#include "suite/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return skykit::suite::Main(argv[0], args);
}
