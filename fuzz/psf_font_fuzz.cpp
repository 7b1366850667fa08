// Console fonts from any bytes: the reader, a glyph set built from what it accepts, and every pixel.
#include <string_view>

#include "pc/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto font = skykit::pc::PsfFont::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!font) return 0;
  for (int g = 0; g < font->glyph_count() && g < 512; ++g) {
    for (int y = 0; y < font->height() && y < 64; ++y) {
      for (int x = 0; x < font->width() && x < 64; ++x) (void)font->PixelSet(g, x, y);
    }
  }
  (void)font->GlyphFor(0x2550);
  skykit::pc::Cp437Glyphs glyphs(16, &*font, &*font);
  for (int ch = 0; ch < 256; ++ch) (void)glyphs.Row(static_cast<std::uint8_t>(ch), 15);
  return 0;
}
