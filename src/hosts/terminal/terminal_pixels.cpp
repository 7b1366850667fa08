#include "hosts/terminal/terminal_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace skykit::hosts {
namespace {

constexpr std::size_t kMaxColors = 16;
constexpr std::size_t kKittyChunk = 4096;
constexpr std::size_t kMaxReplyLength = 512;  // longer than any answer we asked for

std::uint8_t PixelAt(const IndexedImage& image, int x, int y, int scale) {
  auto i =
      static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x / scale);
  return static_cast<std::uint8_t>(image.pixels[i] % kMaxColors);
}

int Percent(std::uint8_t v) { return (v * 100 + 127) / 255; }

// One colour's row of sixels, with runs of four or more written as "!n".
void AppendRuns(std::string& out, const std::vector<char>& sixels) {
  std::size_t end = sixels.size();
  while (end > 0 && sixels[end - 1] == '?') --end;  // nothing drawn at the end of the row
  for (std::size_t i = 0; i < end;) {
    std::size_t j = i;
    while (j < end && sixels[j] == sixels[i]) ++j;
    std::size_t run = j - i;
    if (run >= 4) {
      out += '!';
      out += std::to_string(run);
      out += sixels[i];
    } else {
      out.append(run, sixels[i]);
    }
    i = j;
  }
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string_view> SplitList(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t p = s.find(sep);
    parts.push_back(s.substr(0, p));
    if (p == std::string_view::npos) return parts;
    s.remove_prefix(p + 1);
  }
}

std::vector<std::string_view> SplitParams(std::string_view s) { return SplitList(s, ';'); }

}  // namespace

std::string EncodeSixel(const IndexedImage& image, int scale) {
  scale = std::max(1, scale);
  int w = image.width * scale, h = image.height * scale;
  std::string out = "\x1bPq\"1;1;" + std::to_string(w) + ';' + std::to_string(h);
  const auto& pal = *image.palette;
  for (std::size_t n = 0; n < std::min(pal.size(), kMaxColors); ++n) {
    out += '#' + std::to_string(n) + ";2;" + std::to_string(Percent(pal[n].r)) + ';' +
           std::to_string(Percent(pal[n].g)) + ';' + std::to_string(Percent(pal[n].b));
  }
  std::vector<char> sixels(static_cast<std::size_t>(w));
  for (int band = 0; band < h; band += 6) {
    std::array<bool, kMaxColors> used{};
    for (int y = band; y < std::min(band + 6, h); ++y) {
      for (int x = 0; x < w; ++x) used[PixelAt(image, x, y, scale)] = true;
    }
    bool first = true;
    for (std::size_t color = 0; color < kMaxColors; ++color) {
      if (!used[color]) continue;
      for (int x = 0; x < w; ++x) {
        int bits = 0;
        for (int k = 0; k < 6 && band + k < h; ++k) {
          if (PixelAt(image, x, band + k, scale) == color) bits |= 1 << k;
        }
        sixels[static_cast<std::size_t>(x)] = static_cast<char>('?' + bits);
      }
      if (!first) out += '$';  // back to the band's first column for the next colour
      first = false;
      out += '#' + std::to_string(color);
      AppendRuns(out, sixels);
    }
    if (band + 6 < h) out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string EncodeKitty(const IndexedImage& image, int scale) {
  scale = std::max(1, scale);
  int w = image.width * scale, h = image.height * scale;
  const auto& pal = *image.palette;
  std::string rgb;
  rgb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t index = PixelAt(image, x, y, scale);
      pc::Rgb c = index < pal.size() ? pal[index] : pc::Rgb{};
      rgb += static_cast<char>(c.r);
      rgb += static_cast<char>(c.g);
      rgb += static_cast<char>(c.b);
    }
  }
  std::string data = Base64(rgb);
  // The frame replaces the last one: same id, the cursor stays put (C=1), no replies (q=2) to read
  // back out of the keyboard input.
  std::string out;
  std::size_t pos = 0;
  do {
    std::size_t len = std::min(kKittyChunk, data.size() - pos);
    bool more = pos + len < data.size();
    out += "\x1b_G";
    if (pos == 0) {
      out += "a=T,f=24,s=" + std::to_string(w) + ",v=" + std::to_string(h) + ",i=" + std::to_string(kKittyImageId) +
             ",C=1,q=2,";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, pos, len);
    out += "\x1b\\";
    pos += len;
  } while (pos < data.size());
  return out;
}

std::string KittyRemove() { return "\x1b_Ga=d\x1b\\"; }

std::string PixelProbeQuery(bool ask_kitty) {
  std::string query = ask_kitty ? "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" : "";
  return query + "\x1b[16t\x1b[c";
}

bool AsksForKitty(const char* term, const char* tmux_env, const char* sty_env) {
  auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  if (set(tmux_env) || set(sty_env)) return false;
  std::string_view t = term != nullptr ? term : "";
  return !(t.starts_with("tmux") || t.starts_with("screen"));
}

PixelProbe::Match PixelProbe::Classify() const {
  std::string_view s = pending_;
  if (s.size() > kMaxReplyLength) return Match::kNot;
  if (s.size() < 2) return Match::kPrefix;
  if (s[1] == '_') {
    // A kitty graphics reply: ESC _ G ... ESC backslash.
    if (s.size() >= 3 && s[2] != 'G') return Match::kNot;
    std::size_t esc = s.find('\x1b', 1);
    if (esc == std::string_view::npos) return Match::kPrefix;
    if (esc + 1 == s.size()) return Match::kPrefix;
    return s[esc + 1] == '\\' && esc + 2 == s.size() ? Match::kComplete : Match::kNot;
  }
  if (s[1] != '[') return Match::kNot;
  // ESC [ ? n;n;... c (Device Attributes) or ESC [ 6;h;w t (cell size).
  std::size_t i = 2;
  bool da = s.size() > 2 && s[2] == '?';
  if (da) ++i;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if ((c >= '0' && c <= '9') || c == ';') continue;
    if (i + 1 != s.size()) return Match::kNot;
    if (da && c == 'c') return Match::kComplete;
    if (!da && c == 't') {
      auto params = SplitParams(s.substr(2, i - 2));
      if (params.size() == 3 && params[0] == "6" && IsDigits(params[1]) && IsDigits(params[2])) return Match::kComplete;
    }
    return Match::kNot;
  }
  return Match::kPrefix;
}

void PixelProbe::Take() {
  std::string_view s = pending_;
  if (s[1] == '_') {
    std::string_view body = s.substr(3, s.size() - 5);  // between "ESC _ G" and "ESC \"
    std::size_t semi = body.find(';');
    // Our query's id among the keys, then "OK" (an error reply names the failure instead).
    if (semi != std::string_view::npos && body.substr(semi + 1) == "OK") {
      for (auto key : SplitList(body.substr(0, semi), ',')) {
        if (key == "i=31") kitty_ = true;
      }
    }
  } else if (s.back() == 'c') {
    answered_ = true;
    auto params = SplitParams(s.substr(3, s.size() - 4));
    // The first number is the terminal's class; the rest are its features, 4 being sixel graphics.
    for (std::size_t k = 1; k < params.size(); ++k) {
      if (params[k] == "4") sixel_ = true;
    }
  } else {
    auto params = SplitParams(s.substr(2, s.size() - 3));
    cell_h_ = std::stoi(std::string(params[1]));
    cell_w_ = std::stoi(std::string(params[2]));
  }
  pending_.clear();
}

std::string PixelProbe::Feed(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (pending_.empty()) {
      if (c == '\x1b') {
        pending_ += c;
      } else {
        out += c;
      }
      continue;
    }
    pending_ += c;
    switch (Classify()) {
      case Match::kPrefix: break;
      case Match::kComplete: Take(); break;
      case Match::kNot:
        // Not an answer: pass it on, except a new ESC that may begin one.
        if (c == '\x1b') {
          out.append(pending_, 0, pending_.size() - 1);
          pending_ = "\x1b";
        } else {
          out += pending_;
          pending_.clear();
        }
        break;
    }
  }
  return out;
}

std::string PixelProbe::Finish() {
  std::string out;
  out.swap(pending_);
  return out;
}

void DrawPointerArrow(std::vector<std::uint8_t>& pixels, int width, int height, const std::vector<pc::Rgb>& palette,
                      int x, int y) {
  // 'X' outline, '#' inside.
  static constexpr const char* kArrow[] = {
      "X",         "XX",        "X#X",     "X##X",     "X###X",    "X####X",    "X#####X",   "X######X",
      "X#######X", "X#####XXX", "X##X##X", "X#X X##X", "XX  X##X", "X    X##X", "     X##X", "      XX",
  };
  if (palette.empty()) return;
  auto brightness = [&](std::size_t i) { return palette[i].r * 3 + palette[i].g * 6 + palette[i].b; };
  std::size_t dark = 0, light = 0;
  for (std::size_t i = 1; i < palette.size() && i < kMaxColors; ++i) {
    if (brightness(i) < brightness(dark)) dark = i;
    if (brightness(i) > brightness(light)) light = i;
  }
  for (int r = 0; r < static_cast<int>(std::size(kArrow)); ++r) {
    for (int c = 0; kArrow[r][c] != '\0'; ++c) {
      char m = kArrow[r][c];
      int px = x + c, py = y + r;
      if (m == ' ' || px < 0 || py < 0 || px >= width || py >= height) continue;
      pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] =
          static_cast<std::uint8_t>(m == '#' ? light : dark);
    }
  }
}

bool PixelForCell(const PixelPlacement& at, int width, int height, int col0, int row0, int* x, int* y) {
  int cw = at.cell_w > 0 ? at.cell_w : kAssumedCellWidth;
  int ch = at.cell_h > 0 ? at.cell_h : kAssumedCellHeight;
  int scale = std::max(1, at.scale);
  int c = col0 - at.left, r = row0 - at.top;
  if (c < 0 || r < 0) return false;
  int fx = (c * cw + cw / 2) / scale, fy = (r * ch + ch / 2) / scale;
  if (fx >= width || fy >= height) return false;
  *x = fx;
  *y = fy;
  return true;
}

PixelMethod ChoosePixelMethod(const char* env, bool kitty, bool sixel) {
  if (env != nullptr) {
    if (std::strcmp(env, "kitty") == 0) return PixelMethod::kKitty;
    if (std::strcmp(env, "sixel") == 0) return PixelMethod::kSixel;
    if (std::strcmp(env, "blocks") == 0) return PixelMethod::kBlocks;
  }
  if (kitty) return PixelMethod::kKitty;
  if (sixel) return PixelMethod::kSixel;
  return PixelMethod::kBlocks;
}

int PixelScale(int width, int height, int cols, int rows, int cell_w, int cell_h) {
  if (width <= 0 || height <= 0 || cell_w <= 0 || cell_h <= 0) return 1;
  return std::max(1, std::min(cols * cell_w / width, rows * cell_h / height));
}

}  // namespace skykit::hosts
