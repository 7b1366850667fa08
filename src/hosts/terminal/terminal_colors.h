#pragma once
// How many colours the terminal has, and the SGR parameters that come closest to a PC colour there.
#include <string>

#include "pc/graphics.h"

namespace skykit::hosts {

enum class ColorDepth {
  k8,       // the eight ANSI colours; bright foregrounds by bold
  k16,      // ANSI colours with the bright set (90-97, 100-107)
  k256,     // the xterm 256-colour palette: the fixed cube and grey ramp, nearest entry
  kDirect,  // 24-bit colour: the CGA palette exactly
};

// From COLORTERM ("truecolor" or "24bit"), the terminal's colour count and its RGB/Tc flag.
// SKYKIT_COLORS=8|16|256|direct overrides the guess.
ColorDepth ChooseColorDepth(const char* colorterm, int terminfo_colors, bool terminfo_rgb, const char* override_value);

// An 8-colour terminfo entry for a terminal that draws the aixterm bright colours all the same (xterm,
// screen and tmux, rxvt, the VTE terminals ... whose TERM often says less than they do): 16 colours
// there, so bright backgrounds stay bright. Any other depth, or another terminal, is left as it is.
ColorDepth WithBrightColours(ColorDepth depth, const char* term);
// For a terminal left at 8 colours, the one line that tells the person how to get them all.
std::string EightColourHint();

// The xterm palette entry 16-255 nearest to `rgb` (entries 0-15 are left out: terminals theme them).
int Nearest256(pc::Rgb rgb);
// The CGA colour 0-15 nearest to `rgb`.
int NearestCga(pc::Rgb rgb);

// SGR parameters (without ESC [ and m) for a foreground or background colour, e.g. "38;2;170;0;0".
std::string ForegroundSgr(ColorDepth depth, pc::Rgb rgb);
std::string BackgroundSgr(ColorDepth depth, pc::Rgb rgb);

}  // namespace skykit::hosts
