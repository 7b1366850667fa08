#pragma once
// Console bitmap fonts in the PC Screen Font formats (PSF1 and PSF2, optionally gzip-compressed), and
// the code page 437 glyph sets built from them for the graphics screens and screenshots.
//
// PSF1 header (4 bytes): 36 04, mode (bit 0: 512 glyphs, bits 1-2: Unicode table), bytes per glyph.
// Its Unicode table gives each glyph a list of 16-bit code points ended by FFFF (FFFE opens sequences).
// PSF2 header (32 bytes): 72 B5 4A 86, version, header size, flags (bit 0: Unicode table), glyph count,
// bytes per glyph, height, width; its table is UTF-8 with FF ending each glyph's list (FE: sequences).
// See the kbd project's psffile.h for the layouts.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skykit::pc {

class PsfFont {
 public:
  // Reads a .psf or .psf.gz file; nullopt when it is missing or not a PSF font.
  static std::optional<PsfFont> Load(const std::filesystem::path& path);
  static std::optional<PsfFont> Parse(std::string_view bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  int glyph_count() const { return glyph_count_; }
  bool has_unicode_table() const { return !unicode_.empty(); }

  bool PixelSet(int glyph, int x, int y) const;
  // The glyph the font's Unicode table gives a code point (single code points only).
  std::optional<int> GlyphFor(char32_t code_point) const;

 private:
  // Beyond any console font (kbd's own limits are 512 glyphs of at most 64 x 128): a larger header is
  // a damaged or hostile file.
  static constexpr std::uint64_t kMaxGlyphs = 65536;
  static constexpr std::uint64_t kMaxGlyphSide = 1024;

  int width_ = 0, height_ = 0, glyph_count_ = 0, bytes_per_glyph_ = 0, bytes_per_row_ = 0;
  std::vector<std::uint8_t> bitmaps_;
  std::unordered_map<char32_t, int> unicode_;
};

// One font a code page 437 glyph set is built from, and how its glyphs are found.
struct GlyphSource {
  enum class Lookup {
    kUnicodeTable,  // through the font's Unicode table
    kCodeOrder,     // glyph N is code N (a font laid out in a code page's order)
  };
  const PsfFont* font = nullptr;
  Lookup lookup = Lookup::kUnicodeTable;
  // Codes where a code-ordered font's own code page differs from 437; they come from a later source.
  std::span<const std::uint8_t> skip_codes = {};
};

// The 256 glyphs of code page 437 in an 8-pixel-wide cell, one byte per glyph row, bit 7 leftmost.
class Cp437Glyphs {
 public:
  Cp437Glyphs() = default;
  // Each code comes from the first source that has it. A Unicode table that gives one glyph to two
  // characters of the code page (Uni2-VGA16 draws the double lines with the single-line glyphs) is no
  // source for either: a later source must draw them apart. The blanks (00h, 20h, FFh) may share.
  Cp437Glyphs(int height, std::span<const GlyphSource> sources);
  // `primary` through its Unicode table, then `fallback` by code. Either may be missing.
  Cp437Glyphs(int height, const PsfFont* primary, const PsfFont* fallback);

  bool available() const { return available_; }
  int height() const { return height_; }
  std::uint8_t Row(std::uint8_t ch, int row) const;
  bool PixelSet(std::uint8_t ch, int x, int y) const { return x >= 0 && x < 8 && (Row(ch, y) >> (7 - x)) & 1; }
  // The same in the VGA's 9-dot text cell: the ninth column is blank, except for the line-drawing
  // characters C0h-DFh, whose eighth column repeats there so that lines run on into the next cell
  // (IBM VGA Technical Reference, attribute controller, "line graphics enable").
  bool PixelSet9(std::uint8_t ch, int x, int y) const {
    return x == 8 ? RepeatsEighthColumn(ch) && PixelSet(ch, 7, y) : PixelSet(ch, x, y);
  }
  static constexpr bool RepeatsEighthColumn(std::uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

 private:
  void CopyGlyph(int code, const PsfFont& font, int glyph);

  int height_ = 0;
  bool available_ = false;
  std::vector<std::uint8_t> rows_;
};

// Where the system's console fonts are: $SKYKIT_FONT_DIR when set, else /usr/share/consolefonts.
std::filesystem::path ConsoleFontDir();

// The system glyph set of height 8, 14 or 16, read once from ConsoleFontDir(): 16 lines from
// default8x16 (the VGA's own font with a complete code page 437 table), 8 and 14 lines from cp865-8x8
// and cp865-8x14 in code order (the PC's ROM fonts but for the three codes where 865 differs), then
// Uni2-VGA8/14/16 for what is still missing. Unavailable when no font file is found: callers then
// draw no glyphs.
const Cp437Glyphs& SystemGlyphs(int height);

}  // namespace skykit::pc
