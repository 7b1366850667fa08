#pragma once
// PNG files of 24-bit pictures (libpng), for the window's screenshots and the tests that read them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skykit::hosts {

// A picture as 0x00RRGGBB values, row after row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool WritePng(const std::string& path, const RgbImage& image, std::string* error);
// Any PNG libpng reads, converted to 8-bit RGB; nullopt with `error` set when it cannot be read.
std::optional<RgbImage> ReadPng(const std::string& path, std::string* error);

}  // namespace skykit::hosts
