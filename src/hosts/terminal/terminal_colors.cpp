#include "hosts/terminal/terminal_colors.h"

#include <array>
#include <string_view>

namespace skykit::hosts {
namespace {

// CGA colour order is black, blue, green, cyan, red, magenta, brown, light grey; ANSI's is black, red,
// green, yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> kCgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(pc::Rgb a, int r, int g, int b) {
  int dr = a.r - r, dg = a.g - g, db = a.b - b;
  // Weighted as the eye sees brightness, so greys do not turn into tints.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Takes 16-255 only. From 232 on come greys, 8 to 238 in steps of 10; below that, index - 16 is a
// three-digit base-6 number, red first: 196 gives 180, digits 5 0 0, so (255, 0, 0).
pc::Rgb Entry256(int index) {
  if (index >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  int i = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(i / 36)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(i / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(i % 6)])};
}

std::string Rgb(pc::Rgb c) { return std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b); }

}  // namespace

ColorDepth ChooseColorDepth(const char* colorterm, int terminfo_colors, bool terminfo_rgb, const char* override_value) {
  if (override_value) {
    std::string_view v = override_value;
    if (v == "8") return ColorDepth::k8;
    if (v == "16") return ColorDepth::k16;
    if (v == "256") return ColorDepth::k256;
    if (v == "direct" || v == "truecolor" || v == "24bit") return ColorDepth::kDirect;
  }
  if (colorterm) {
    std::string_view v = colorterm;
    if (v == "truecolor" || v == "24bit") return ColorDepth::kDirect;
  }
  if (terminfo_rgb) return ColorDepth::kDirect;
  if (terminfo_colors >= 256) return ColorDepth::k256;
  if (terminfo_colors >= 16) return ColorDepth::k16;
  return ColorDepth::k8;
}

ColorDepth WithBrightColours(ColorDepth depth, const char* term) {
  if (depth != ColorDepth::k8 || term == nullptr) return depth;
  std::string_view t = term;
  // Families known to draw SGR 90-97 and 100-107 whatever their terminfo entry says.
  constexpr std::string_view kFamilies[] = {"xterm", "screen",    "tmux",  "rxvt", "vte", "gnome", "konsole",
                                            "putty", "alacritty", "kitty", "foot", "st-", "iterm"};
  for (std::string_view family : kFamilies) {
    if (t.starts_with(family)) return ColorDepth::k16;
  }
  return depth;
}

std::string EightColourHint() {
  return "This terminal shows 8 colours; TERM=xterm-256color (if it is one) shows all 16";
}

int Nearest256(pc::Rgb rgb) {
  int best = 16, best_d = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    pc::Rgb e = Entry256(i);
    int d = Distance(rgb, e.r, e.g, e.b);
    // Strictly less, so on a tie the lower index wins: a colour in both the cube and the grey ramp
    // gets its cube entry.
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

int NearestCga(pc::Rgb rgb) {
  const auto& cga = pc::CgaPalette();
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    int d = Distance(rgb, cga[static_cast<std::size_t>(i)].r, cga[static_cast<std::size_t>(i)].g,
                     cga[static_cast<std::size_t>(i)].b);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

namespace {

// The SGR forms of one side of a cell: foreground 38/30/90, background 48/40/100.
struct SgrSide {
  const char* direct;   // 24-bit colour
  const char* palette;  // the 256-colour palette
  int ansi;             // the eight ANSI colours
  int bright;           // the aixterm bright set
  const char* none;     // the terminal's default colour
  bool bold_is_bright;  // 8 colours: a bright foreground is drawn bold; a background has no bright form
};
constexpr SgrSide kForeground{"38;2;", "38;5;", 30, 90, "39", true};
constexpr SgrSide kBackground{"48;2;", "48;5;", 40, 100, "49", false};

std::string Sgr(const SgrSide& side, ColorDepth depth, pc::Rgb rgb) {
  switch (depth) {
    case ColorDepth::kDirect: return side.direct + Rgb(rgb);
    case ColorDepth::k256: return side.palette + std::to_string(Nearest256(rgb));
    case ColorDepth::k16: {
      int c = NearestCga(rgb);
      return std::to_string((c >= 8 ? side.bright : side.ansi) + kCgaToAnsi[static_cast<std::size_t>(c & 7)]);
    }
    case ColorDepth::k8: {
      int c = NearestCga(rgb);
      std::string sgr = std::to_string(side.ansi + kCgaToAnsi[static_cast<std::size_t>(c & 7)]);
      return c >= 8 && side.bold_is_bright ? "1;" + sgr : sgr;
    }
  }
  return side.none;
}

}  // namespace

std::string ForegroundSgr(ColorDepth depth, pc::Rgb rgb) { return Sgr(kForeground, depth, rgb); }

std::string BackgroundSgr(ColorDepth depth, pc::Rgb rgb) { return Sgr(kBackground, depth, rgb); }

}  // namespace skykit::hosts
