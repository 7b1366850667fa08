#pragma once
// What the terminfo data base says about the terminal on a file descriptor. Kept apart because
// <term.h> defines hundreds of lower-case macros.
#include <optional>
#include <string>

namespace skykit::hosts {

struct TerminalCapabilities {
  int colors = 8;
  bool rgb = false;          // the RGB or Tc flag: direct colour
  bool mouse = false;        // kmous: the terminal reports mouse events
  std::string enter_screen;  // smcup: the alternate screen
  std::string exit_screen;   // rmcup
};

// nullopt (with `error` set) when TERM is missing or unknown to terminfo.
std::optional<TerminalCapabilities> QueryTerminfo(int fd, std::string* error);

}  // namespace skykit::hosts
