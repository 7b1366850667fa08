#include "console/windows.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace skykit::console {
namespace {

constexpr std::uint8_t kShade = 176;

// Code page 437 frame pieces: top-left, horizontal, top-right, vertical, bottom-left, bottom-right.
struct FrameChars {
  char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};
constexpr std::array<FrameChars, 5> kFrames = {{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xBD'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xBE'},
}};

struct Rect {
  int top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};

// Where a window is drawn: the screen page or an image. Both give text writes and attribute fills.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void Text(std::string_view text, int row, int col, int attr) = 0;
  virtual void Attr(int top, int left, int bottom, int right, int attr) = 0;
};

class ScreenSurface : public Surface {
 public:
  ScreenSurface(Console& console, int page, bool fast) : console_(console), page_(page), fast_(fast) {}
  void Text(std::string_view text, int row, int col, int attr) override {
    console_.PrintAt(text, row, col, attr, page_, fast_);
  }
  void Attr(int top, int left, int bottom, int right, int attr) override {
    console_.PaintRect(top, left, bottom, right, attr, page_, fast_);
  }

 private:
  Console& console_;
  int page_;
  bool fast_;
};

class ImageSurface : public Surface {
 public:
  explicit ImageSurface(ScreenImage& image) : image_(image) {}
  void Text(std::string_view text, int row, int col, int attr) override {
    Console::WriteImageText(image_, text, row, col, attr);
  }
  void Attr(int top, int left, int bottom, int right, int attr) override {
    Console::FillImageAttr(image_, top, left, bottom, right, attr);
  }

 private:
  ScreenImage& image_;
};

// One complete window at interior `r`: frame, title, cleared interior and shadow. The style has been
// validated by the caller.
void DrawWindowAt(Surface& surface, const WindowParams& window, Rect r) {
  const FrameChars& f = kFrames[static_cast<std::size_t>(window.style)];
  const int frame_attr = Console::MakeAttr(window.fg, window.bg);
  const int w = r.right - r.left + 3;
  const std::size_t inner = static_cast<std::size_t>(std::max(w - 2, 0));

  std::string top_line = f.top_left + std::string(inner, f.horizontal) + f.top_right;
  std::string middle_line = f.vertical + std::string(inner, ' ') + f.vertical;
  std::string bottom_line = f.bottom_left + std::string(inner, f.horizontal) + f.bottom_right;

  const bool titled = !window.title.empty() && static_cast<int>(window.title.size()) <= w - 5;
  if (titled) top_line.replace(1, window.title.size() + 2, "[" + window.title + "]");

  surface.Text(top_line, r.top - 1, r.left - 1, frame_attr);
  if (titled && window.title_color != -1) {
    // Only the title text takes its own colour; the brackets stay in the frame colour.
    int title_attr = window.title_color < 32 ? Console::MakeAttr(window.title_color, window.bg) : window.title_color;
    surface.Text(window.title, r.top - 1, r.left + 1, title_attr & 0xFF);
  }
  for (int row = r.top; row <= r.bottom; ++row) surface.Text(middle_line, row, r.left - 1, frame_attr);
  surface.Text(bottom_line, r.bottom + 1, r.left - 1, frame_attr);

  if (window.shadow == 0) return;
  if (window.shadow > 0) {
    const std::string shade_pair(2, static_cast<char>(kShade));
    const int shade_attr = window.shadow & 0xFF;
    for (int row = r.top; row <= r.bottom + 1; ++row) surface.Text(shade_pair, row, r.left - 3, shade_attr);
    surface.Text(std::string(static_cast<std::size_t>(std::max(w, 0)), static_cast<char>(kShade)), r.bottom + 2,
                 r.left - 3, shade_attr);
    return;
  }
  // Attribute-only shadows leave the characters below visible (dimmed) or hidden (black on black).
  const int shadow_attr = window.shadow == kBlackShadowLeft ? 0 : MakeAttr(kDarkGrey, kBlack);
  if (window.shadow <= -3) {
    surface.Attr(r.top, r.right + 2, r.bottom + 2, r.right + 3, shadow_attr);
    surface.Attr(r.bottom + 2, r.left + 1, r.bottom + 2, r.right + 2, shadow_attr);
  } else {
    surface.Attr(r.top, r.left - 3, r.bottom + 1, r.left - 2, shadow_attr);
    surface.Attr(r.bottom + 2, r.left - 3, r.bottom + 2, r.right - 1, shadow_attr);
  }
}

// Draws the window growing from its centre: 3 columns and 1 row outwards per step, each edge stopping
// at its final place; `after_step` runs after every drawn step (the retrace wait).
template <class AfterStep>
void DrawGrowing(Surface& surface, const WindowParams& window, AfterStep after_step) {
  const Rect final_rect{window.top, window.left, window.bottom, window.right};
  const int cols = window.right - window.left + 1;
  const int rows = window.bottom - window.top + 1;
  Rect cur{window.top + rows / 2, window.left + cols / 2, window.bottom - rows / 2, window.right - cols / 2};
  do {
    cur.left = std::max(cur.left - 3, final_rect.left);
    cur.right = std::min(cur.right + 3, final_rect.right);
    cur.top = std::max(cur.top - 1, final_rect.top);
    cur.bottom = std::min(cur.bottom + 1, final_rect.bottom);
    DrawWindowAt(surface, window, cur);
    after_step();
  } while (!(cur == final_rect));
}

void ValidateStyle(WindowParams& window) {
  if (window.style < 0 || window.style > 4) window.style = 0;
}

void ResetAfterDrawing(WindowParams& window) {
  window.explode = 0;
  window.shadow = 0;
  window.title.clear();
}

}  // namespace

void OpenWindow(Console& console, WindowParams& window) {
  ValidateStyle(window);
  ScreenSurface surface(console, window.page, window.fast);
  const Rect final_rect{window.top, window.left, window.bottom, window.right};
  if (window.explode == 0) {
    DrawWindowAt(surface, window, final_rect);
  } else {
    const int wait = window.explode;
    DrawGrowing(surface, window, [&] {
      if (wait > 0) console.WaitRetraces(wait);
    });
  }
  console.ShowCursor(false);
  ResetAfterDrawing(window);
}

void OpenWindow(Console& console, WindowParams&& window) { OpenWindow(console, window); }

void DrawImageWindow(ScreenImage& image, WindowParams& window) {
  ValidateStyle(window);
  ImageSurface surface(image);
  if (window.explode != 0) {
    DrawWindowAt(surface, window, {window.top, window.left, window.bottom, window.right});
  } else {
    DrawGrowing(surface, window, [] {});
  }
  ResetAfterDrawing(window);
}

void DrawImageWindow(Console& console, ScreenImage& image, WindowParams& window) {
  DrawImageWindow(image, window);
  console.ShowCursor(false);
}

void DrawImageWindow(Console& console, ScreenImage& image, WindowParams&& window) {
  DrawImageWindow(console, image, window);
}

void PrintCentered(Console& console, int row, std::string_view text, int attr) {
  // INT((80 - length) / 2) is column 0 for texts of 79 and 80 characters, which would put the first
  // character at the end of the row above; such texts start at column 1 instead.
  int col = std::max((80 - static_cast<int>(text.size())) / 2, 1);
  console.PrintAt(text, row, col, attr, 0, false);
}

void PrintCenteredLine(Console& console, int row, std::string_view text) {
  int col = std::max((80 - static_cast<int>(text.size())) / 2, 1);
  console.Locate(row, col);
  console.Print(text, false);
}

void WaitAnyKey(Console& console) {
  while (console.Inkey().empty()) {}
}

void ScreenStore::SaveScreen(Console& console) { buffer_ = console.SaveRect(1, 1, pc::kRows, pc::kColumns, 0, false); }

void ScreenStore::RestoreScreen(Console& console) {
  console.RestoreRect(buffer_, 1, 1, pc::kRows, pc::kColumns, 0, false);
}

}  // namespace skykit::console
