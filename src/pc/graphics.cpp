#include "pc/graphics.h"

namespace skykit::pc {

const std::array<Rgb, 16>& CgaPalette() {
  static const std::array<Rgb, 16> palette = {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00},
                                               {0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA},
                                               {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, {0x55, 0x55, 0x55},
                                               {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                                               {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55},
                                               {0xFF, 0xFF, 0xFF}}};
  return palette;
}

void GraphicsAdapter::SetMode(VideoMode mode) {
  mode_ = mode;
  const auto& cga = CgaPalette();
  switch (mode) {
    case VideoMode::kText80x25:
      width_ = height_ = 0;
      text_cols_ = 80;
      palette_.assign(cga.begin(), cga.end());
      break;
    case VideoMode::kCga320x200:
      width_ = 320;
      height_ = 200;
      text_cols_ = 40;
      // Palette 1, high intensity: black, light cyan, light magenta, white.
      palette_ = {cga[0], cga[11], cga[13], cga[15]};
      break;
    case VideoMode::kEga640x350:
      width_ = 640;
      height_ = 350;
      text_cols_ = 80;
      palette_.assign(cga.begin(), cga.end());
      break;
  }
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  text_.assign(static_cast<std::size_t>(text_cols_) * 25, {});
  Touch();
}

std::uint8_t GraphicsAdapter::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void GraphicsAdapter::SetPixel(int x, int y, std::uint8_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  std::uint8_t c = static_cast<std::uint8_t>(color % palette_.size());
  if (p != c) {
    p = c;
    Touch();
  }
}

GraphicsTextCell GraphicsAdapter::TextAt(int row0, int col0) const {
  if (row0 < 0 || row0 >= 25 || col0 < 0 || col0 >= text_cols_ || text_.empty()) return {};
  return text_[static_cast<std::size_t>(row0) * text_cols_ + col0];
}

void GraphicsAdapter::SetText(int row0, int col0, GraphicsTextCell cell) {
  if (row0 < 0 || row0 >= 25 || col0 < 0 || col0 >= text_cols_ || text_.empty()) return;
  text_[static_cast<std::size_t>(row0) * text_cols_ + col0] = cell;
  Touch();
}

}  // namespace skykit::pc
