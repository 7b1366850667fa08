#pragma once
// The graphics adapter's frame buffer as hosts see it: the video mode, its size, a palette of RGB
// colours and one colour index per pixel. Text written on a graphics screen is kept beside the pixels
// as a grid of characters, and so are the labels a program draws in glyphs of its own (SKRUNWAY's
// runway numbers), so a host that cannot show pixels can still show the words.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::pc {

class Cp437Glyphs;

enum class VideoMode {
  kText80x25,   // BIOS mode 3
  kCga320x200,  // BIOS mode 4, four colours, palette 1
  kEga640x350,  // BIOS mode 10h, sixteen colours
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The sixteen colours of the CGA/EGA text palette (brown has its halved green).
const std::array<Rgb, 16>& CgaPalette();

// A pixel rectangle, inclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const PixelRect&) const = default;
};

struct GraphicsTextCell {
  std::uint8_t ch = ' ';
  std::uint8_t color = 0;  // colour index of the glyph; 0 with ch ' ' is an empty cell
};

// Text a program drew as pixels of its own, centred on pixel (x, y) in colour index `color`.
struct GraphicsLabel {
  int x = 0;
  int y = 0;
  std::string text;
  std::uint8_t color = 0;
  bool operator==(const GraphicsLabel&) const = default;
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

  // Labels stay until the mode is set again or a viewport fill paints over their centre.
  void AddLabel(GraphicsLabel label);
  const std::vector<GraphicsLabel>& labels() const { return labels_; }

  // ---- The drawing statements of the graphics screens (BASIC's VIEW SCREEN, LINE, PSET, POINT and
  // PRINT): coordinates are screen pixels, and drawing is clipped to the viewport.

  // Sets the viewport; `fill` paints it, `border` draws a frame one pixel outside it.
  void SetViewport(PixelRect rect, std::optional<std::uint8_t> fill = std::nullopt,
                   std::optional<std::uint8_t> border = std::nullopt);
  // The whole screen again.
  void ResetViewport();
  PixelRect viewport() const { return viewport_; }

  void PSet(int x, int y, std::uint8_t color);
  // Colour index of a pixel, or -1 outside the viewport.
  int Point(int x, int y) const;
  // A one-pixel line including both end points (Bresenham).
  void Line(int x1, int y1, int x2, int y2, std::uint8_t color);

  // Height of the glyph cell of a text row: 8 on the CGA screen, 14 on the EGA screen.
  int glyph_height() const { return mode_ == VideoMode::kEga640x350 ? 14 : 8; }
  // Draws a character in a text cell (0-based) as a PC does: the glyph in `color` on colour 0, over
  // whatever was there. The cell is recorded in the text grid even when no font could be read.
  void DrawChar(int row0, int col0, std::uint8_t ch, std::uint8_t color);
  // Glyphs to draw with instead of the system fonts (nullptr: the system fonts). For tests.
  void UseGlyphs(const Cp437Glyphs* glyphs) { glyphs_ = glyphs; }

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
  std::vector<GraphicsLabel> labels_;
  PixelRect viewport_;
  const Cp437Glyphs* glyphs_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace skykit::pc
