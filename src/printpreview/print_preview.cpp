#include "printpreview/print_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "pc/ascii.h"
#include "pc/keys.h"
#include "pc/psf_font.h"

namespace skykit::printpreview {
namespace {

constexpr pc::Rgb kPaper{255, 255, 255};
constexpr pc::Rgb kInk{0, 0, 0};
constexpr pc::Rgb kGap{128, 128, 128};

class Paper {
 public:
  explicit Paper(double dpi) : dpi_(dpi) { NewPage(); }

  // Marks the rectangle from (x0, y0) to (x1, y1) inches on the current page. Neighbouring dots pass
  // the same value as one's end and the other's start, so that no seam opens between them.
  void Mark(double x0_in, double y0_in, double x1_in, double y1_in) {
    if (full_) return;
    int x0 = Px(x0_in), y0 = Px(y0_in), x1 = std::max(Px(x1_in), x0 + 1), y1 = std::max(Px(y1_in), y0 + 1);
    auto& page = pages_.back();
    for (int py = std::max(0, y0); py < std::min(page.height, y1); ++py)
      for (int px = std::max(0, x0); px < std::min(page.width, x1); ++px)
        page.pixels[static_cast<std::size_t>(py) * page.width + px] = kInk;
    marked_ = true;
  }

  void Glyph(double x, double y, std::uint8_t ch) {
    const pc::Cp437Glyphs& font = pc::SystemGlyphs(16);
    if (!font.available() || ch == ' ') return;
    // A character cell is 1/10 by 1/6 inch; the 8 x 16 glyph fills most of it.
    double gw = 0.1 / 8 * 0.9, gh = (1.0 / 6) / 16 * 0.8;
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if (font.PixelSet(ch, gx, gy))
          Mark(x + 0.005 + gx * gw, y + gy * gh, x + 0.005 + (gx + 1) * gw, y + (gy + 1) * gh);
  }

  // Ends the page when it has marks; an unmarked page is simply used again.
  void NewPage() {
    if (full_ || (!pages_.empty() && !marked_)) return;
    if (pages_.size() == kMaxPreviewPages) {
      full_ = true;  // the rest of the stream is not drawn
      return;
    }
    int w = Px(kPageWidthIn), h = Px(kPageHeightIn);
    pages_.push_back(hosts::RgbImage{w, h, std::vector<pc::Rgb>(static_cast<std::size_t>(w) * h, kPaper)});
    marked_ = false;
  }

  // The pages with marks, or one blank page.
  std::vector<hosts::RgbImage> Finish() {
    if (!full_ && !marked_ && pages_.size() > 1) pages_.pop_back();
    return std::move(pages_);
  }

 private:
  int Px(double inches) const { return static_cast<int>(std::lround(inches * dpi_)); }

  double dpi_;
  std::vector<hosts::RgbImage> pages_;  // the last one is being printed
  bool marked_ = false;
  bool full_ = false;
};

class Printer {
 public:
  Printer(std::string_view stream, double dpi) : s_(stream), paper_(dpi) {}

  std::vector<hosts::RgbImage> Run() {
    while (i_ < s_.size()) {
      auto c = static_cast<std::uint8_t>(s_[i_++]);
      switch (c) {
        case pc::keys::ascii::kEsc: Escape(); break;
        case '\r': x_ = 0; break;
        case '\n': Advance(line_in_); break;
        case '\f': FormFeed(); break;
        default:
          if (c >= 32) {
            paper_.Glyph(x_, y_, c);
            x_ += 0.1;
          }
          break;
      }
    }
    return paper_.Finish();
  }

 private:
  void Advance(double inches) {
    y_ += inches;
    if (y_ >= kPageHeightIn) FormFeed();
  }
  void FormFeed() {
    paper_.NewPage();
    x_ = 0;
    y_ = 0;
  }

  std::optional<std::uint8_t> Byte() {
    if (i_ >= s_.size()) return std::nullopt;
    return static_cast<std::uint8_t>(s_[i_++]);
  }

  // A PCL number: optional sign, digits and a decimal part.
  double Number() {
    std::size_t start = i_;
    while (i_ < s_.size() && (pc::text::IsDigit(s_[i_]) || s_[i_] == '.' || s_[i_] == '+' || s_[i_] == '-')) ++i_;
    return start == i_ ? 0 : std::atof(std::string(s_.substr(start, i_ - start)).c_str());
  }

  void Escape() {
    auto c = Byte();
    if (!c) return;
    switch (*c) {
      case '@': line_in_ = 1.0 / 6; break;
      case 'A':
        if (auto n = Byte()) line_in_ = *n / 72.0;
        break;
      case '2': break;  // the IBM switch to the ESC "A" spacing, which this model always uses
      case 'K': {
        auto lo = Byte(), hi = Byte();
        if (!lo || !hi) return;
        int n = *lo + 256 * *hi;
        for (int k = 0; k < n; ++k) {
          auto b = Byte();
          if (!b) return;
          for (int bit = 0; bit < 8; ++bit)
            if ((*b >> (7 - bit)) & 1)
              paper_.Mark(x_ + k / 60.0, y_ + bit / 72.0, x_ + (k + 1) / 60.0, y_ + (bit + 1) / 72.0);
        }
        x_ += n / 60.0;
        break;
      }
      case 'E':
        paper_.NewPage();
        x_ = 0;
        y_ = 0;
        raster_dpi_ = 75;
        line_in_ = 1.0 / 6;
        break;
      case '*': Pcl(); break;
      default: break;
    }
  }

  // ESC "*" group letter, then parameters (number + letter, lower-case letters chain more).
  void Pcl() {
    auto group = Byte();
    if (!group) return;
    for (;;) {
      double value = Number();
      auto letter = Byte();
      if (!letter) return;
      const auto ch = static_cast<char>(*letter);
      Parameter(static_cast<char>(*group), pc::text::ToUpper(ch), value);
      if (pc::text::IsUpper(ch) || !pc::text::IsLetter(ch)) return;
    }
  }

  void Parameter(char group, char letter, double value) {
    if (group == 'p' && letter == 'X')
      x_ = value / 300;
    else if (group == 'p' && letter == 'Y')
      y_ = value / 300;
    else if (group == 't' && letter == 'R' && value > 0)
      raster_dpi_ = value;
    else if (group == 'r' && letter == 'A')
      raster_x_ = value == 1 ? x_ : 0;
    else if (group == 'r' && letter == 'B') {
    } else if (group == 'b' && letter == 'W') {
      auto n = static_cast<std::size_t>(std::max(0.0, value));
      double dot = 1 / raster_dpi_;
      for (std::size_t k = 0; k < n; ++k) {
        auto b = Byte();
        if (!b) return;
        for (int bit = 0; bit < 8; ++bit)
          if ((*b >> (7 - bit)) & 1) {
            auto column = static_cast<double>(k * 8 + static_cast<std::size_t>(bit));
            paper_.Mark(raster_x_ + column * dot, y_, raster_x_ + (column + 1) * dot, y_ + dot);
          }
      }
      Advance(dot);
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
  Paper paper_;
  double x_ = 0, y_ = 0;  // inches from the page's top left
  double line_in_ = 1.0 / 6;
  double raster_dpi_ = 75;
  double raster_x_ = 0;
};

}  // namespace

std::vector<hosts::RgbImage> RenderPrintout(std::string_view stream, double dpi) { return Printer(stream, dpi).Run(); }

bool WritePrintoutPng(std::string_view stream, const std::string& path, std::string* error, double dpi) {
  auto pages = RenderPrintout(stream, dpi);
  constexpr int kGapPx = 12;
  hosts::RgbImage sheet;
  sheet.width = pages.front().width;
  for (const auto& p : pages) sheet.height += p.height;
  sheet.height += kGapPx * static_cast<int>(pages.size() - 1);
  sheet.pixels.reserve(static_cast<std::size_t>(sheet.width) * sheet.height);
  for (std::size_t k = 0; k < pages.size(); ++k) {
    if (k > 0) sheet.pixels.insert(sheet.pixels.end(), static_cast<std::size_t>(sheet.width) * kGapPx, kGap);
    sheet.pixels.insert(sheet.pixels.end(), pages[k].pixels.begin(), pages[k].pixels.end());
  }
  return hosts::WritePng(sheet, path, error);
}

}  // namespace skykit::printpreview
