#pragma once
// Screenshots as PNG files: a text page drawn in the VGA's 9 x 16 text cell at 720 x 400 (the ninth
// column repeating the eighth for the line-drawing characters C0h-DFh), or with `cell_width_px` 8 in
// the glyphs alone at 640 x 400; a graphics screen at its own resolution in its palette. The mouse
// pointer is never part of a screenshot.
#include <string>

#include "pc/machine.h"

namespace skykit::hosts {

// An RGB picture, row after row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<pc::Rgb> pixels;
  pc::Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

RgbImage RenderScreen(const pc::Machine& machine, int cell_width_px = 9);
bool WritePng(const RgbImage& image, const std::string& path, std::string* error);
bool WriteScreenPng(const pc::Machine& machine, const std::string& path, std::string* error, int cell_width_px = 9);

}  // namespace skykit::hosts
