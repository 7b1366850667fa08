#include "hosts/sdl/sdl_frame.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pc/machine.h"

namespace skykit::hosts {
namespace {

std::uint64_t FieldAt(std::uint64_t ns) {
  return static_cast<std::uint64_t>(static_cast<double>(ns) * kFieldsPerSecond / 1e9);
}

// The mouse driver's default graphics pointer, hot spot at the tip: 'X' the screen mask's black
// outline, '#' the cursor mask's white arrow, '.' the picture shows through.
constexpr std::array<std::string_view, 16> kArrow = {{
    "XX..............",
    "X#X.............",
    "X##X............",
    "X###X...........",
    "X####X..........",
    "X#####X.........",
    "X######X........",
    "X#######X.......",
    "X########X......",
    "X#####XXXXX.....",
    "X##X##X.........",
    "X#X.X##X........",
    "XX..X##X........",
    ".....X##X.......",
    ".....X##X.......",
    "......XXX.......",
}};

// The text pointer: the driver's default masks keep the character and XOR the attribute with 77h,
// which swaps both colours for their complements and keeps blink and intensity.
constexpr std::uint8_t kTextPointerXor = 0x77;

void DrawArrow(Frame& f, Point tip, bool half_width) {
  int width = half_width ? 8 : 16;
  for (int y = 0; y < 16; ++y) {
    int fy = tip.y + y;
    if (fy < 0 || fy >= f.height) continue;
    for (int x = 0; x < width; ++x) {
      int fx = tip.x + x;
      if (fx < 0 || fx >= f.width) continue;
      // The CGA's four-colour mode packs two mask bits into a pixel: white wins over the outline.
      char a = half_width ? kArrow[y][2 * x] : kArrow[y][x];
      char b = half_width ? kArrow[y][2 * x + 1] : a;
      char m = (a == '#' || b == '#') ? '#' : (a == 'X' || b == 'X') ? 'X' : '.';
      if (m == '.') continue;
      f.pixels[static_cast<std::size_t>(fy) * f.width + fx] = m == '#' ? 0xFFFFFFu : 0u;
    }
  }
}

void DrawGraphics(const pc::Machine& machine, Frame& f) {
  const auto& g = machine.graphics;
  const auto& pal = g.palette();
  const auto& px = g.pixels();
  std::array<std::uint32_t, 256> packed{};
  for (std::size_t i = 0; i < pal.size() && i < packed.size(); ++i) packed[i] = PackRgb(pal[i]);
  std::size_t n = std::min(px.size(), f.pixels.size());
  for (std::size_t i = 0; i < n; ++i) f.pixels[i] = packed[px[i]];
  if (machine.mouse.visible()) {
    DrawArrow(f, FrameForDriver(machine, machine.mouse.x(), machine.mouse.y()), g.mode() == pc::VideoMode::kCga320x200);
  }
}

}  // namespace

bool CursorPhaseOn(std::uint64_t ns) { return FieldAt(ns) / 8 % 2 == 0; }
bool TextBlinkPhaseOn(std::uint64_t ns) { return FieldAt(ns) / 16 % 2 == 0; }
BlinkPhase BlinkPhaseAt(std::uint64_t ns) { return {CursorPhaseOn(ns), TextBlinkPhaseOn(ns)}; }

CursorLines CursorLinesFor(pc::CursorShape shape, bool monochrome) {
  if (shape.Hidden()) return {};
  int source_height = monochrome ? 14 : 8;
  int start = shape.start & 0x1F, end = shape.end & 0x1F;
  auto first_line = [&](int line) { return std::min(kCellHeightPx, line * kCellHeightPx / source_height); };
  auto last_line = [&](int line) {
    return std::min(kCellHeightPx - 1, (line + 1) * kCellHeightPx / source_height - 1);
  };
  if (start >= source_height) return {};  // below the cell: nothing shows
  CursorLines lines;
  lines.first = first_line(start);
  lines.last = last_line(std::min(end, source_height - 1));
  lines.split = end < start;
  return lines;
}

CellColors ColorsOf(std::uint8_t attr, bool blink_switch) {
  const auto& cga = pc::CgaPalette();
  CellColors c;
  c.fg = cga[attr & 0x0F];
  c.bg = cga[blink_switch ? (attr >> 4) & 0x07 : attr >> 4];
  c.blinks = blink_switch && (attr & 0x80) != 0;
  return c;
}

void FrameSize(const pc::Machine& machine, int& width, int& height, int cell_width_px) {
  const auto& g = machine.graphics;
  if (g.graphics() && g.width() > 0 && g.height() > 0) {
    width = g.width();
    height = g.height();
  } else {
    width = TextWidthPx(cell_width_px);
    height = kTextHeightPx;
  }
}

Rect FramePainter::Update(const pc::Machine& machine, const pc::Cp437Glyphs& glyphs, BlinkPhase phase) {
  int w = 0, h = 0;
  FrameSize(machine, w, h, cell_w_);
  bool text = !machine.graphics.graphics();
  if (!valid_ || frame_.width != w || frame_.height != h || text != text_) {
    frame_.width = w;
    frame_.height = h;
    frame_.pixels.assign(static_cast<std::size_t>(w) * h, 0);
    looks_.clear();
    graphics_generation_ = ~0ull;
    text_ = text;
    valid_ = true;
  }
  return text ? UpdateText(machine, glyphs, phase) : UpdateGraphics(machine);
}

Rect FramePainter::UpdateGraphics(const pc::Machine& machine) {
  const auto& mouse = machine.mouse;
  int px = mouse.visible() ? mouse.x() : -1, py = mouse.visible() ? mouse.y() : -1;
  if (machine.graphics.generation() == graphics_generation_ && px == pointer_x_ && py == pointer_y_) return {};
  graphics_generation_ = machine.graphics.generation();
  pointer_x_ = px;
  pointer_y_ = py;
  DrawGraphics(machine, frame_);
  return {0, 0, frame_.width, frame_.height};
}

Rect FramePainter::UpdateText(const pc::Machine& machine, const pc::Cp437Glyphs& glyphs, BlinkPhase phase) {
  const auto& video = machine.video;
  int page = video.active_page();
  const auto& mouse = machine.mouse;
  int pointer_row = -1, pointer_col = -1;
  if (mouse.visible()) {
    pointer_row = std::clamp(mouse.y() / 8, 0, pc::kRows - 1);
    pointer_col = std::clamp(mouse.x() / 8, 0, pc::kColumns - 1);
  }
  // The cursor is drawn over everything in the foreground colour of its cell, as the CRTC does.
  CursorLines lines = CursorLinesFor(video.cursor_shape(), video.monochrome());
  int cursor_row = video.cursor_row(page), cursor_col = video.cursor_col(page);
  bool cursor_shows = phase.cursor_on && (lines.split || lines.first <= lines.last);

  bool all = looks_.empty();
  // What the cells' looks are made of besides the page's bytes (which the video generation counts):
  // unchanged, nothing is drawn; only the cursor's blink changed, only its cell is looked at. A
  // program waiting at a prompt then costs the window one cell a blink, not the page a poll.
  const TextState state{video.generation(), pointer_row, pointer_col, phase.text_on, cursor_shows};
  const bool only_cursor_blinked = !all && state.WithoutCursor() == shown_state_.WithoutCursor();
  if (!all && state == shown_state_) return {};
  shown_state_ = state;
  looks_.resize(static_cast<std::size_t>(pc::kRows) * pc::kColumns);
  int top = pc::kRows, bottom = -1, left = pc::kColumns, right = -1;
  for (int r = 0; r < pc::kRows; ++r) {
    if (only_cursor_blinked && r != cursor_row) continue;
    for (int c = 0; c < pc::kColumns; ++c) {
      if (only_cursor_blinked && c != cursor_col) continue;
      pc::Cell cell = video.At(page, r, c);
      CellLook look;
      look.ch = cell.ch;
      look.pointer = r == pointer_row && c == pointer_col;
      // The text pointer: the driver's default masks keep the character and XOR the attribute.
      look.attr = look.pointer ? static_cast<std::uint8_t>(cell.attr ^ kTextPointerXor) : cell.attr;
      look.blink_switch = video.blink();
      look.text_hidden = ColorsOf(look.attr, look.blink_switch).blinks && !phase.text_on;
      if (cursor_shows && r == cursor_row && c == cursor_col) {
        look.cursor_first = static_cast<std::int8_t>(lines.first);
        look.cursor_last = static_cast<std::int8_t>(lines.last);
        look.cursor_split = lines.split;
      }
      CellLook& shown = looks_[static_cast<std::size_t>(r) * pc::kColumns + c];
      if (!all && shown == look) continue;
      shown = look;
      DrawLook(r, c, look, glyphs);
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  if (bottom < 0) return {};
  return {left * cell_w_, top * kCellHeightPx, (right - left + 1) * cell_w_, (bottom - top + 1) * kCellHeightPx};
}

void FramePainter::DrawLook(int row, int col, const CellLook& look, const pc::Cp437Glyphs& glyphs) {
  CellColors c = ColorsOf(look.attr, look.blink_switch);
  std::uint32_t bg = PackRgb(c.bg), fg = PackRgb(c.fg);
  int x0 = col * cell_w_, y0 = row * kCellHeightPx;
  bool draw_glyph = glyphs.available() && !look.text_hidden;
  for (int y = 0; y < kCellHeightPx; ++y) {
    std::uint32_t* line = frame_.pixels.data() + static_cast<std::size_t>(y0 + y) * frame_.width + x0;
    bool cursor = look.cursor_split ? (y <= look.cursor_last || y >= look.cursor_first)
                                    : (y >= look.cursor_first && y <= look.cursor_last);
    for (int x = 0; x < cell_w_; ++x) {
      bool on = cursor || (draw_glyph && (cell_w_ == kVgaCellWidthPx ? glyphs.PixelSet9(look.ch, x, y)
                                                                     : glyphs.PixelSet(look.ch, x, y)));
      line[x] = on ? fg : bg;
    }
  }
}

Frame RenderFrame(const pc::Machine& machine, const pc::Cp437Glyphs& glyphs, BlinkPhase phase, int cell_width_px) {
  FramePainter painter(cell_width_px);
  painter.Update(machine, glyphs, phase);
  return painter.frame();
}

Point FrameForDriver(const pc::Machine& machine, int driver_x, int driver_y, int cell_width_px) {
  switch (machine.graphics.mode()) {
    case pc::VideoMode::kText80x25: return {driver_x * cell_width_px / 8, driver_y * 2};
    case pc::VideoMode::kCga320x200: return {driver_x / 2, driver_y};
    case pc::VideoMode::kEga640x350: return {driver_x, driver_y};
  }
  return {driver_x, driver_y};
}

Point DriverForFrame(const pc::Machine& machine, int frame_x, int frame_y, int cell_width_px) {
  switch (machine.graphics.mode()) {
    // The driver reports text positions in whole cells.
    case pc::VideoMode::kText80x25: return {frame_x / cell_width_px * 8, frame_y / kCellHeightPx * 8};
    case pc::VideoMode::kCga320x200: return {frame_x * 2, frame_y};
    case pc::VideoMode::kEga640x350: return {frame_x, frame_y};
  }
  return {frame_x, frame_y};
}

Placement PlaceFrame(int frame_w, int frame_h, int win_w, int win_h) {
  Placement p;
  if (frame_w <= 0 || frame_h <= 0 || win_w <= 0 || win_h <= 0) return p;
  // Shrinking by a fraction drops rows and columns of pixels, which splits the glyphs: below a whole
  // scale of 1 the picture stays at 1 and what does not fit is cut off, the top left kept (the
  // menu bars and the start of every line).
  const int scale = std::max(1, std::min(win_w / frame_w, win_h / frame_h));
  p.w = frame_w * scale;
  p.h = frame_h * scale;
  p.x = std::max(0, (win_w - p.w) / 2);
  p.y = std::max(0, (win_h - p.h) / 2);
  return p;
}

}  // namespace skykit::hosts
