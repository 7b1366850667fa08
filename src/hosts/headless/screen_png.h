#pragma once
// Screenshots as PNG files: a text page drawn with the 8 x 16 VGA font at 640 x 400, a graphics screen
// at its own resolution in its palette. The mouse pointer is never part of a screenshot.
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

RgbImage RenderScreen(const pc::Machine& machine);
bool WritePng(const RgbImage& image, const std::string& path, std::string* error);
bool WriteScreenPng(const pc::Machine& machine, const std::string& path, std::string* error);

}  // namespace skykit::hosts
