#pragma once
// Pictures of the machine's screen for files: UTF-8 text rows, or text with ANSI colours.
#include <string>

#include "pc/machine.h"

namespace skykit::hosts {

// The 25 rows of the active text page, 80 characters each, one line a row.
std::string ScreenText(const pc::Machine& machine);
// The same with SGR colour sequences (the CGA colours as 24-bit RGB).
std::string ScreenAnsi(const pc::Machine& machine);
// Writes the screen to a file chosen by extension (.txt, .ansi; .png where a renderer is present).
bool WriteScreen(const pc::Machine& machine, const std::string& path, std::string* error, int cell_width_px = 9);
// The sound log, one tone a line: start in ms, frequency in Hz, duration in ticks.
std::string SoundLog(const pc::Machine& machine);

}  // namespace skykit::hosts
