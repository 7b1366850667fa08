/*
 * Reads the terminal's abilities by name from terminfo: setupterm loads the entry for TERM first,
 * and the two helpers then turn single lookups into a string or a flag.
 */
#include "hosts/terminal/terminfo.h"

#include <cstdlib>

#include <curses.h>
#include <term.h>

namespace skykit::hosts {
namespace {

std::string StringCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // Null and the -1 pointer are both tigetstr's ways of having no string; both become empty, which
  // the kmous test relies on.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

bool FlagCap(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

std::optional<TerminalCapabilities> QueryTerminfo(int fd, std::string* error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    if (error) *error = "TERM is not set; the terminal host needs to know the terminal type";
    return std::nullopt;
  }
  int err = 0;
  // Passing &err makes setupterm return on failure; with a null pointer there it would print a
  // message and end the process.
  if (setupterm(nullptr, fd, &err) != OK) {
    if (error) *error = std::string("terminal type \"") + term + "\" is not in the terminfo data base";
    return std::nullopt;
  }
  TerminalCapabilities caps;
  caps.colors = tigetnum(const_cast<char*>("colors"));
  caps.rgb = FlagCap("RGB") || FlagCap("Tc") || tigetnum(const_cast<char*>("RGB")) > 0;
  caps.mouse = !StringCap("kmous").empty();
  caps.enter_screen = StringCap("smcup");
  caps.exit_screen = StringCap("rmcup");
  return caps;
}

}  // namespace skykit::hosts
