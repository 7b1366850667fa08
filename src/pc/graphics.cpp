#include "pc/graphics.h"

#include <cstdlib>
#include <utility>

#include "pc/psf_font.h"

namespace skykit::pc {

const std::array<Rgb, 16>& CgaPalette() {
  static const std::array<Rgb, 16> palette = {{{0x00, 0x00, 0x00},
                                               {0x00, 0x00, 0xAA},
                                               {0x00, 0xAA, 0x00},
                                               {0x00, 0xAA, 0xAA},
                                               {0xAA, 0x00, 0x00},
                                               {0xAA, 0x00, 0xAA},
                                               {0xAA, 0x55, 0x00},
                                               {0xAA, 0xAA, 0xAA},
                                               {0x55, 0x55, 0x55},
                                               {0x55, 0x55, 0xFF},
                                               {0x55, 0xFF, 0x55},
                                               {0x55, 0xFF, 0xFF},
                                               {0xFF, 0x55, 0x55},
                                               {0xFF, 0x55, 0xFF},
                                               {0xFF, 0xFF, 0x55},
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
  labels_.clear();
  viewport_ = {0, 0, width_ - 1, height_ - 1};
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

void GraphicsAdapter::AddLabel(GraphicsLabel label) {
  if (!graphics() || label.text.empty()) return;
  labels_.push_back(std::move(label));
  Touch();
}

void GraphicsAdapter::SetViewport(PixelRect rect, std::optional<std::uint8_t> fill,
                                  std::optional<std::uint8_t> border) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  viewport_ = rect;
  if (border) {
    for (int x = rect.left - 1; x <= rect.right + 1; ++x) {
      SetPixel(x, rect.top - 1, *border);
      SetPixel(x, rect.bottom + 1, *border);
    }
    for (int y = rect.top; y <= rect.bottom; ++y) {
      SetPixel(rect.left - 1, y, *border);
      SetPixel(rect.right + 1, y, *border);
    }
  }
  if (fill) {
    for (int y = rect.top; y <= rect.bottom; ++y)
      for (int x = rect.left; x <= rect.right; ++x) SetPixel(x, y, *fill);
    std::erase_if(labels_, [&rect](const GraphicsLabel& l) { return rect.Contains(l.x, l.y); });
  }
}

void GraphicsAdapter::ResetViewport() { viewport_ = {0, 0, width_ - 1, height_ - 1}; }

void GraphicsAdapter::PSet(int x, int y, std::uint8_t color) {
  if (viewport_.Contains(x, y)) SetPixel(x, y, color);
}

int GraphicsAdapter::Point(int x, int y) const {
  if (!graphics() || !viewport_.Contains(x, y)) return -1;
  return GetPixel(x, y);
}

void GraphicsAdapter::Line(int x1, int y1, int x2, int y2, std::uint8_t color) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PSet(x1, y1, color);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void GraphicsAdapter::DrawChar(int row0, int col0, std::uint8_t ch, std::uint8_t color) {
  if (!graphics() || row0 < 0 || row0 >= 25 || col0 < 0 || col0 >= text_cols_) return;
  SetText(row0, col0, {ch, color});
  const Cp437Glyphs& glyphs = glyphs_ ? *glyphs_ : SystemGlyphs(glyph_height());
  if (!glyphs.available()) return;
  int h = glyph_height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 8; ++x) SetPixel(col0 * 8 + x, row0 * h + y, glyphs.PixelSet(ch, x, y) ? color : 0);
}

}  // namespace skykit::pc
