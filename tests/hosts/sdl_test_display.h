#pragma once
// An X display for the window tests: the desktop's when DISPLAY is set, otherwise a private Xvfb that
// lives until the test program ends. Also sets the SDL drivers that make the pictures repeatable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skykit::hosts::testing {

// True when a display is there (starting Xvfb on the first call if need be).
bool EnsureDisplay();

// A PNG file as 0x00RRGGBB values.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
std::optional<Picture> ReadPng(const std::string& path, std::string* error);

}  // namespace skykit::hosts::testing
