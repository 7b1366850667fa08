#pragma once
// The graphics adapter's frame buffer as hosts see it: the video mode, its size, a palette of RGB
// colours and one colour index per pixel. Text written on a graphics screen is kept beside the pixels
// as a grid of characters, so a host that cannot show pixels can still show the words.
#include <array>
#include <cstdint>
#include <vector>

namespace skykit::pc {

enum class VideoMode {
  kText80x25,    // BIOS mode 3
  kCga320x200,   // BIOS mode 4, four colours, palette 1
  kEga640x350,   // BIOS mode 10h, sixteen colours
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The sixteen colours of the CGA/EGA text palette (brown has its halved green).
const std::array<Rgb, 16>& CgaPalette();

struct GraphicsTextCell {
  std::uint8_t ch = ' ';
  std::uint8_t color = 0;  // colour index of the glyph; 0 with ch ' ' is an empty cell
};

class GraphicsAdapter {
 public:
  VideoMode mode() const { return mode_; }
  bool graphics() const { return mode_ != VideoMode::kText80x25; }
  // Changing the mode clears the frame buffer, as the BIOS mode set does.
  void SetMode(VideoMode mode);

  int width() const { return width_; }
  int height() const { return height_; }
  // Palette entries for the colour indexes of the current mode.
  const std::vector<Rgb>& palette() const { return palette_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  std::uint8_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint8_t color);

  // Text grid of the graphics screen: 25 rows of 40 (CGA) or 80 (EGA) columns.
  int text_columns() const { return text_cols_; }
  int text_rows() const { return 25; }
  GraphicsTextCell TextAt(int row0, int col0) const;
  void SetText(int row0, int col0, GraphicsTextCell cell);

  std::uint64_t generation() const { return generation_; }

 protected:
  void Touch() { ++generation_; }
  std::vector<std::uint8_t>& mutable_pixels() { return pixels_; }

 private:
  VideoMode mode_ = VideoMode::kText80x25;
  int width_ = 0, height_ = 0, text_cols_ = 80;
  std::vector<Rgb> palette_;
  std::vector<std::uint8_t> pixels_;
  std::vector<GraphicsTextCell> text_;
  std::uint64_t generation_ = 0;
};

}  // namespace skykit::pc
