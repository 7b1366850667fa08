#include "hosts/headless/screen_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "pc/psf_font.h"
#include "pc/scratch_file.h"

namespace skykit::hosts {
namespace {

RgbImage RenderText(const pc::Machine& machine, int cell_width_px) {
  int cell_w = cell_width_px == 8 ? 8 : 9;
  int width = 80 * cell_w;
  RgbImage img{width, 400, std::vector<pc::Rgb>(static_cast<std::size_t>(width) * 400)};
  const auto& pal = pc::CgaPalette();
  const pc::Cp437Glyphs& font = pc::SystemGlyphs(16);
  int page = machine.video.active_page();
  bool blink_mode = machine.video.blink();
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kColumns; ++c) {
      pc::Cell cell = machine.video.At(page, r, c);
      pc::Rgb fg = pal[cell.attr & 15];
      pc::Rgb bg = pal[(cell.attr >> 4) & (blink_mode ? 7 : 15)];
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < cell_w; ++x)
          img.pixels[static_cast<std::size_t>(r * 16 + y) * width + c * cell_w + x] =
              (cell_w == 9 ? font.PixelSet9(cell.ch, x, y) : font.PixelSet(cell.ch, x, y)) ? fg : bg;
    }
  }
  return img;
}

RgbImage RenderGraphics(const pc::GraphicsAdapter& g) {
  RgbImage img{g.width(), g.height(), {}};
  img.pixels.reserve(g.pixels().size());
  const auto& pal = g.palette();
  for (std::uint8_t p : g.pixels()) img.pixels.push_back(pal[p % pal.size()]);
  return img;
}

}  // namespace

RgbImage RenderScreen(const pc::Machine& machine, int cell_width_px) {
  return machine.graphics.graphics() ? RenderGraphics(machine.graphics) : RenderText(machine, cell_width_px);
}

bool WritePng(const RgbImage& image, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (image.width <= 0 || image.height <= 0) return fail("empty picture");
  // The picture is made in memory and the file replaced whole, so a full disk never leaves half a PNG.
  std::string bytes;
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return fail("libpng could not start");
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail("cannot make the picture for " + path);
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      pc::Rgb p = image.At(x, y);
      row[static_cast<std::size_t>(x) * 3] = p.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = p.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = p.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return pc::WriteOutputFile(path, bytes, error);
}

bool WriteScreenPng(const pc::Machine& machine, const std::string& path, std::string* error, int cell_width_px) {
  return WritePng(RenderScreen(machine, cell_width_px), path, error);
}

}  // namespace skykit::hosts
