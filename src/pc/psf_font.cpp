#include "pc/psf_font.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "pc/cp437.h"

namespace skykit::pc {
namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Inflates gzip data; plain data passes through unchanged.
std::optional<std::string> Gunzip(const std::string& data) {
  if (data.size() < 2 || static_cast<std::uint8_t>(data[0]) != 0x1F || static_cast<std::uint8_t>(data[1]) != 0x8B)
    return data;
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::uint32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// One UTF-8 sequence at b[i]; advances i. Malformed bytes give U+FFFD.
char32_t NextUtf8(std::string_view b, std::size_t& i) {
  auto c = static_cast<std::uint8_t>(b[i++]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
  if (c >= 0x80 && extra == 0) return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= b.size()) return 0xFFFD;
    cp = (cp << 6) | (static_cast<std::uint8_t>(b[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::optional<PsfFont> PsfFont::Load(const std::filesystem::path& path) {
  auto raw = ReadWhole(path);
  if (!raw) return std::nullopt;
  auto data = Gunzip(*raw);
  if (!data) return std::nullopt;
  return Parse(*data);
}

std::optional<PsfFont> PsfFont::Parse(std::string_view b) {
  PsfFont f;
  std::size_t glyphs_at = 0, table_at = 0;
  bool psf2 = false;
  std::uint64_t count = 0, bytes_per_glyph = 0, height = 0, width = 0;
  if (b.size() >= 4 && static_cast<std::uint8_t>(b[0]) == 0x36 && static_cast<std::uint8_t>(b[1]) == 0x04) {
    auto mode = static_cast<std::uint8_t>(b[2]);
    count = (mode & 0x01) ? 512 : 256;
    bytes_per_glyph = static_cast<std::uint8_t>(b[3]);
    height = bytes_per_glyph;
    width = 8;
    glyphs_at = 4;
    table_at = (mode & 0x06) ? 1 : 0;  // placed after the glyphs below
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    psf2 = true;
    glyphs_at = Le32(b, 8);
    table_at = Le32(b, 12) & 1;
    count = Le32(b, 16);
    bytes_per_glyph = Le32(b, 20);
    height = Le32(b, 24);
    width = Le32(b, 28);
    if (glyphs_at < 32) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // Every field is a 32-bit value of the file's choosing: the limits keep each product far inside 64
  // bits (and the ints below), so the glyphs' extent is checked against the file without wrapping.
  if (count == 0 || count > kMaxGlyphs || width == 0 || width > kMaxGlyphSide || height == 0 || height > kMaxGlyphSide)
    return std::nullopt;
  std::uint64_t bytes_per_row = (width + 7) / 8;
  if (bytes_per_glyph < bytes_per_row * height || bytes_per_glyph > bytes_per_row * height + kMaxGlyphSide)
    return std::nullopt;
  std::uint64_t glyphs_end = glyphs_at + count * bytes_per_glyph;
  if (glyphs_at > b.size() || glyphs_end > b.size()) return std::nullopt;
  f.glyph_count_ = static_cast<int>(count);
  f.bytes_per_glyph_ = static_cast<int>(bytes_per_glyph);
  f.height_ = static_cast<int>(height);
  f.width_ = static_cast<int>(width);
  f.bytes_per_row_ = static_cast<int>(bytes_per_row);
  f.bitmaps_.assign(b.begin() + static_cast<std::ptrdiff_t>(glyphs_at),
                    b.begin() + static_cast<std::ptrdiff_t>(glyphs_end));
  // The table (when flagged) follows the glyphs.
  table_at = table_at ? static_cast<std::size_t>(glyphs_end) : 0;
  if (table_at == 0) return f;

  std::size_t i = table_at;
  for (int glyph = 0; glyph < f.glyph_count_ && i < b.size(); ++glyph) {
    bool in_sequence = false;
    if (!psf2) {
      while (i + 1 < b.size()) {
        auto v = static_cast<char32_t>(static_cast<std::uint8_t>(b[i]) | static_cast<std::uint8_t>(b[i + 1]) << 8);
        i += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE)
          in_sequence = true;
        else if (!in_sequence)
          f.unicode_.emplace(v, glyph);
      }
    } else {
      while (i < b.size()) {
        auto c = static_cast<std::uint8_t>(b[i]);
        if (c == 0xFF) {
          ++i;
          break;
        }
        if (c == 0xFE) {
          ++i;
          in_sequence = true;
          continue;
        }
        char32_t v = NextUtf8(b, i);
        if (!in_sequence) f.unicode_.emplace(v, glyph);
      }
    }
  }
  return f;
}

bool PsfFont::PixelSet(int glyph, int x, int y) const {
  if (glyph < 0 || glyph >= glyph_count_ || x < 0 || x >= width_ || y < 0 || y >= height_) return false;
  std::size_t at = static_cast<std::size_t>(glyph) * bytes_per_glyph_ + static_cast<std::size_t>(y) * bytes_per_row_ +
                   static_cast<std::size_t>(x / 8);
  return (bitmaps_[at] >> (7 - x % 8)) & 1;
}

std::optional<int> PsfFont::GlyphFor(char32_t code_point) const {
  auto it = unicode_.find(code_point);
  if (it == unicode_.end()) return std::nullopt;
  return it->second;
}

Cp437Glyphs::Cp437Glyphs(int height, std::span<const GlyphSource> sources)
    : height_(height), rows_(static_cast<std::size_t>(256) * height, 0) {
  auto blank = [](int code) { return code == 0x00 || code == 0x20 || code == 0xFF; };
  std::array<bool, 256> done{};
  for (const GlyphSource& source : sources) {
    if (source.font == nullptr) continue;
    available_ = true;
    const PsfFont& font = *source.font;
    std::array<int, 256> glyph_of;
    glyph_of.fill(-1);
    if (source.lookup == GlyphSource::Lookup::kCodeOrder) {
      for (int code = 0; code < 256 && code < font.glyph_count(); ++code) glyph_of[code] = code;
      for (std::uint8_t code : source.skip_codes) glyph_of[code] = -1;
    } else if (font.has_unicode_table()) {
      std::unordered_map<int, int> users;  // glyph -> how many non-blank codes it is given to
      for (int code = 0; code < 256; ++code) {
        if (auto g = font.GlyphFor(Cp437ToUnicode(static_cast<std::uint8_t>(code)))) {
          glyph_of[code] = *g;
          if (!blank(code)) ++users[*g];
        }
      }
      for (int code = 0; code < 256; ++code) {
        if (glyph_of[code] >= 0 && !blank(code) && users[glyph_of[code]] > 1) glyph_of[code] = -1;
      }
    }
    for (int code = 0; code < 256; ++code) {
      if (done[code] || glyph_of[code] < 0) continue;
      CopyGlyph(code, font, glyph_of[code]);
      done[code] = true;
    }
  }
}

Cp437Glyphs::Cp437Glyphs(int height, const PsfFont* primary, const PsfFont* fallback)
    : Cp437Glyphs(height, std::array{GlyphSource{.font = primary, .lookup = GlyphSource::Lookup::kUnicodeTable},
                                     GlyphSource{.font = fallback, .lookup = GlyphSource::Lookup::kCodeOrder}}) {}

void Cp437Glyphs::CopyGlyph(int code, const PsfFont& font, int glyph) {
  // A font of another height is centred in the cell (cut at the edges).
  int offset = (height_ - font.height()) / 2;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t bits = 0;
    for (int x = 0; x < 8; ++x)
      if (font.PixelSet(glyph, x, y - offset)) bits |= static_cast<std::uint8_t>(0x80 >> x);
    rows_[static_cast<std::size_t>(code) * height_ + y] = bits;
  }
}

std::uint8_t Cp437Glyphs::Row(std::uint8_t ch, int row) const {
  if (row < 0 || row >= height_) return 0;
  return rows_[static_cast<std::size_t>(ch) * height_ + row];
}

std::filesystem::path ConsoleFontDir() {
  if (const char* dir = std::getenv("SKYKIT_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/consolefonts";
}

namespace {

std::optional<PsfFont> LoadNamed(const std::string& base) {
  auto dir = ConsoleFontDir();
  for (const char* ext : {".psf.gz", ".psf"}) {
    if (auto f = PsfFont::Load(dir / (base + ext))) return f;
  }
  return std::nullopt;
}

// Where code page 865 differs from 437: 9Bh, 9Dh and AFh are ø, Ø and ¤ there (¢, ¥ and » in 437).
constexpr std::array<std::uint8_t, 3> kCp865Differs = {0x9B, 0x9D, 0xAF};

Cp437Glyphs LoadSystemGlyphs(int height) {
  std::string h = std::to_string(height);
  using enum GlyphSource::Lookup;
  auto vga = height == 16 ? LoadNamed("default8x16") : std::nullopt;
  auto rom = LoadNamed("cp865-8x" + h);
  auto uni = LoadNamed("Uni2-VGA" + h);
  auto ptr = [](const std::optional<PsfFont>& f) { return f ? &*f : nullptr; };
  const std::array sources = {
      GlyphSource{.font = ptr(vga), .lookup = kUnicodeTable},
      GlyphSource{.font = ptr(rom), .lookup = kCodeOrder, .skip_codes = kCp865Differs},
      GlyphSource{.font = ptr(uni), .lookup = kUnicodeTable},
  };
  return Cp437Glyphs(height, sources);
}

}  // namespace

const Cp437Glyphs& SystemGlyphs(int height) {
  static const Cp437Glyphs g8 = LoadSystemGlyphs(8);
  static const Cp437Glyphs g14 = LoadSystemGlyphs(14);
  static const Cp437Glyphs g16 = LoadSystemGlyphs(16);
  if (height <= 8) return g8;
  if (height <= 14) return g14;
  return g16;
}

}  // namespace skykit::pc
