#include "pc/psf_font.h"

#include <zlib.h>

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
  std::size_t table_at = 0;
  bool psf2 = false;
  if (b.size() >= 4 && static_cast<std::uint8_t>(b[0]) == 0x36 && static_cast<std::uint8_t>(b[1]) == 0x04) {
    auto mode = static_cast<std::uint8_t>(b[2]);
    f.glyph_count_ = (mode & 0x01) ? 512 : 256;
    f.bytes_per_glyph_ = static_cast<std::uint8_t>(b[3]);
    f.width_ = 8;
    f.height_ = f.bytes_per_glyph_;
    f.bytes_per_row_ = 1;
    table_at = (mode & 0x06) ? 4 + static_cast<std::size_t>(f.glyph_count_) * f.bytes_per_glyph_ : 0;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    psf2 = true;
    std::uint32_t header = Le32(b, 8), flags = Le32(b, 12);
    f.glyph_count_ = static_cast<int>(Le32(b, 16));
    f.bytes_per_glyph_ = static_cast<int>(Le32(b, 20));
    f.height_ = static_cast<int>(Le32(b, 24));
    f.width_ = static_cast<int>(Le32(b, 28));
    f.bytes_per_row_ = (f.width_ + 7) / 8;
    if (header < 32 || f.glyph_count_ <= 0 || f.glyph_count_ > 65536 || f.width_ <= 0 || f.height_ <= 0 ||
        f.bytes_per_glyph_ < f.bytes_per_row_ * f.height_)
      return std::nullopt;
    // Glyphs follow the header; the table (when flagged) follows the glyphs.
    std::size_t glyphs_end = header + static_cast<std::size_t>(f.glyph_count_) * f.bytes_per_glyph_;
    if (glyphs_end > b.size()) return std::nullopt;
    f.bitmaps_.assign(b.begin() + header, b.begin() + static_cast<std::ptrdiff_t>(glyphs_end));
    table_at = (flags & 1) ? glyphs_end : 0;
  } else {
    return std::nullopt;
  }
  if (!psf2) {
    if (f.height_ <= 0) return std::nullopt;
    std::size_t end = 4 + static_cast<std::size_t>(f.glyph_count_) * f.bytes_per_glyph_;
    if (end > b.size()) return std::nullopt;
    f.bitmaps_.assign(b.begin() + 4, b.begin() + static_cast<std::ptrdiff_t>(end));
  }
  if (table_at == 0) return f;

  std::size_t i = table_at;
  for (int glyph = 0; glyph < f.glyph_count_ && i < b.size(); ++glyph) {
    bool in_sequence = false;
    if (!psf2) {
      while (i + 1 < b.size()) {
        auto v = static_cast<char32_t>(static_cast<std::uint8_t>(b[i]) | static_cast<std::uint8_t>(b[i + 1]) << 8);
        i += 2;
        if (v == 0xFFFF) break;
        if (v == 0xFFFE) in_sequence = true;
        else if (!in_sequence) f.unicode_.emplace(v, glyph);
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

Cp437Glyphs::Cp437Glyphs(int height, const PsfFont* primary, const PsfFont* fallback)
    : height_(height), rows_(static_cast<std::size_t>(256) * height, 0) {
  available_ = primary != nullptr || fallback != nullptr;
  for (int code = 0; code < 256; ++code) {
    const PsfFont* font = nullptr;
    int glyph = 0;
    char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    if (primary && primary->has_unicode_table()) {
      if (auto g = primary->GlyphFor(cp)) {
        font = primary;
        glyph = *g;
      }
    }
    if (!font && fallback && code < fallback->glyph_count()) {
      font = fallback;
      glyph = code;
    }
    if (!font) continue;
    // A font of another height is centred in the cell (cut at the edges).
    int offset = (height - font->height()) / 2;
    for (int y = 0; y < height; ++y) {
      std::uint8_t bits = 0;
      for (int x = 0; x < 8; ++x)
        if (font->PixelSet(glyph, x, y - offset)) bits |= static_cast<std::uint8_t>(0x80 >> x);
      rows_[static_cast<std::size_t>(code) * height + y] = bits;
    }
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

Cp437Glyphs LoadSystemGlyphs(int height) {
  std::string primary_name = "Uni2-VGA" + std::to_string(height);
  std::string fallback_name = height == 16 ? "default8x16" : "cp865-8x" + std::to_string(height);
  auto primary = LoadNamed(primary_name);
  auto fallback = LoadNamed(fallback_name);
  return Cp437Glyphs(height, primary ? &*primary : nullptr, fallback ? &*fallback : nullptr);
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
