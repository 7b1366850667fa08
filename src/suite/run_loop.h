#pragma once
// Runs the suite's programs on one machine: starts the named program, follows its chain requests
// (a program of the suite starts afresh in the same machine; no other program file is ever started,
// and no host executable), and reports how the run ended.
#include <functional>
#include <string>

#include "pc/machine.h"

namespace skykit::suite {

enum class EndKind {
  kExitToDos,       // the program returned
  kInputExhausted,  // headless: the key script ran out while the program waited for input
  kRunTimeError,    // a run-time error no catch-all handled
  kHostClosed,      // the terminal or window went away
  kTimeLimit,       // headless: the virtual time limit passed
  kUnknownProgram,  // the program asked for is not one of the suite's
};

struct RunEnd {
  EndKind kind = EndKind::kExitToDos;
  std::string program;  // the program that was running at the end (e.g. "SKMENU")
  std::string detail;   // chain target, error text
  int exit_status = 0;
  // The final line of a headless run: "exit to DOS", "chain to NAME", "input exhausted", ...
  std::string Describe() const;
};

// Name of the suite program a file names ("C:\SKY\SKMENU.EXE" -> "SKMENU"); empty when the file is not
// one of the suite's programs.
std::string SuiteProgramName(std::string_view program_file);

// Runs `program` (a registry name such as "SKMENU", or a program file name) with `args` as its command
// line until it ends. Any other name is a command line for the PC's command processor ("INSTALL,T" in
// A:\ runs disk 1's INSTALL.BAT); the run ends as the last suite program it started did, or as an
// unknown program with what the command processor said. `on_chain` is told each time one program hands over to another.
RunEnd RunPrograms(pc::Machine& machine, const std::string& program, const std::string& args,
                   const std::function<void(const std::string&)>& on_chain = {});

}  // namespace skykit::suite
