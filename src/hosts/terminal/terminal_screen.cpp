#include "hosts/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "pc/cp437.h"
#include "pc/machine.h"

namespace skykit::hosts {
namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';
// The page's own proportions in cells; a graphics screen is kept close to them.
constexpr double kPageAspect = static_cast<double>(pc::kColumns) / pc::kRows;
constexpr double kAspectSlack = 1.15;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

pc::Rgb Invert(pc::Rgb c) {
  return {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
          static_cast<std::uint8_t>(255 - c.b)};
}

ScreenCell TextCell(pc::Cell cell, bool blink_mode) {
  const auto& cga = pc::CgaPalette();
  ScreenCell out;
  out.ch = pc::Cp437ToUnicode(cell.ch);
  out.fg = cga[cell.attr & 0x0F];
  out.bg = cga[blink_mode ? (cell.attr >> 4) & 0x07 : cell.attr >> 4];
  out.blink = blink_mode && (cell.attr & 0x80) != 0;
  return out;
}

// Scan lines of the cursor against the cell height: three quarters or more is a block.
CursorStyle StyleOf(pc::CursorShape shape, bool mono) {
  int height = mono ? 14 : 8;
  int start = shape.start & 0x1F, end = shape.end & 0x1F;
  if (end < start) return CursorStyle::kBlock;  // a split cursor wraps round the cell
  return (end - start + 1) * 4 >= height * 3 ? CursorStyle::kBlock : CursorStyle::kUnderline;
}

void WriteNotice(Screen& screen) {
  const std::array<std::string, 3> lines = {
      "SKYKIT needs a terminal of at least 80 x 25 characters.",
      "This one has " + std::to_string(screen.cols) + " x " + std::to_string(screen.rows) + ".",
      "Please make the window larger.",
  };
  int first = std::max(0, (screen.rows - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int row = first + static_cast<int>(i);
    if (row >= screen.rows) break;
    const std::string& line = lines[i];
    int col0 = std::max(0, (screen.cols - static_cast<int>(line.size())) / 2);
    for (std::size_t k = 0; k < line.size() && col0 + static_cast<int>(k) < screen.cols; ++k) {
      screen.at(row, col0 + static_cast<int>(k)).ch = static_cast<char32_t>(line[k]);
    }
  }
}

// Colour indexes are below 16 in every mode (the adapter keeps them within its palette).
using ColorCounts = std::array<int, 16>;

ColorCounts CountColors(const pc::GraphicsAdapter& g, int x0, int y0, int w, int h) {
  ColorCounts counts{};
  const auto& px = g.pixels();
  int x1 = std::min(x0 + w, g.width()), y1 = std::min(y0 + h, g.height());
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = px.data() + static_cast<std::size_t>(y) * g.width();
    for (int x = x0; x < x1; ++x) ++counts[row[x] & 0x0F];
  }
  return counts;
}

// The colour that covers most of the screen: the field the picture is drawn on (colour 0 on a
// cleared screen, the runway diagram's green).
std::uint8_t FieldColor(const pc::GraphicsAdapter& g) {
  ColorCounts counts = CountColors(g, 0, 0, g.width(), g.height());
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// One colour for a block of pixels. A thin line on the field survives being shrunk: the most frequent
// other colour wins, and the block is the field only when nothing else is in it.
std::uint8_t BlockColor(const pc::GraphicsAdapter& g, int x0, int y0, int w, int h, std::uint8_t field) {
  ColorCounts counts = CountColors(g, x0, y0, w, h);
  std::uint8_t best = field;
  int best_count = 0;
  for (std::size_t c = 0; c < counts.size(); ++c) {
    if (c != field && counts[c] > best_count) {
      best_count = counts[c];
      best = static_cast<std::uint8_t>(c);
    }
  }
  return best;
}

void ComposeGraphics(const pc::Machine& machine, const ScreenLayout& lay, Screen& screen) {
  const auto& g = machine.graphics;
  const auto& pal = g.palette();
  auto color = [&](std::uint8_t index) { return pal.empty() ? pc::Rgb{} : pal[index % pal.size()]; };
  std::uint8_t field = FieldColor(g);
  for (int r = 0; r < lay.rows; ++r) {
    for (int c = 0; c < lay.cols; ++c) {
      int x = c * lay.scale_x, y = 2 * r * lay.scale_y;
      pc::Rgb top = color(BlockColor(g, x, y, lay.scale_x, lay.scale_y, field));
      pc::Rgb bottom = color(BlockColor(g, x, y + lay.scale_y, lay.scale_x, lay.scale_y, field));
      ScreenCell& cell = screen.at(lay.top + r, lay.left + c);
      cell.plain = false;
      cell.bg = bottom;
      if (top == bottom) {
        cell.ch = U' ';
        cell.fg = top;
      } else {
        cell.ch = kUpperHalfBlock;
        cell.fg = top;
      }
    }
  }
  // The words on the graphics screen as real characters: every cell whose centre lies in a glyph box
  // is cleared to the background, and the character goes in the cell at the box's centre.
  int text_cols = g.text_columns(), text_rows = g.text_rows();
  if (text_cols <= 0 || text_rows <= 0 || g.width() <= 0 || g.height() <= 0) return;
  int gw = g.width() / text_cols, gh = g.height() / text_rows;
  if (gw <= 0 || gh <= 0) return;
  auto has_text = [&](int tr, int tc) {
    auto t = g.TextAt(tr, tc);
    return !(t.ch == ' ' && t.color == 0);
  };
  for (int r = 0; r < lay.rows; ++r) {
    for (int c = 0; c < lay.cols; ++c) {
      int cx = c * lay.scale_x + lay.scale_x / 2, cy = 2 * r * lay.scale_y + lay.scale_y;
      if (has_text(cy / gh, cx / gw)) {
        ScreenCell& cell = screen.at(lay.top + r, lay.left + c);
        cell.ch = U' ';
        cell.bg = color(0);
      }
    }
  }
  // The labels drawn in the program's own glyphs, as characters centred where the glyphs are, on the
  // field's colour.
  for (const pc::GraphicsLabel& label : g.labels()) {
    const int n = static_cast<int>(label.text.size());
    const int r = std::clamp(label.y / (2 * lay.scale_y), 0, lay.rows - 1);
    const int first = std::clamp((label.x - n * lay.scale_x / 2) / lay.scale_x, 0, std::max(0, lay.cols - n));
    for (int i = 0; i < n && first + i < lay.cols; ++i) {
      ScreenCell& cell = screen.at(lay.top + r, lay.left + first + i);
      cell.ch = pc::Cp437ToUnicode(static_cast<std::uint8_t>(label.text[static_cast<std::size_t>(i)]));
      cell.fg = color(label.color);
      cell.bg = color(field);
      cell.blink = false;
    }
  }
  for (int tr = 0; tr < text_rows; ++tr) {
    for (int tc = 0; tc < text_cols; ++tc) {
      if (!has_text(tr, tc)) continue;
      auto t = g.TextAt(tr, tc);
      int c = std::min(lay.cols - 1, (tc * gw + gw / 2) / lay.scale_x);
      int r = std::min(lay.rows - 1, (tr * gh + gh / 2) / (2 * lay.scale_y));
      ScreenCell& cell = screen.at(lay.top + r, lay.left + c);
      cell.ch = pc::Cp437ToUnicode(t.ch);
      cell.fg = color(t.color);
      cell.bg = color(0);
      cell.blink = false;
    }
  }
}

}  // namespace

ScreenLayout TextLayout(int term_cols, int term_rows) {
  ScreenLayout lay;
  lay.fits = term_cols >= pc::kColumns && term_rows >= pc::kRows;
  if (!lay.fits) return lay;
  lay.left = (term_cols - pc::kColumns) / 2;
  lay.top = (term_rows - pc::kRows) / 2;
  return lay;
}

ScreenLayout GraphicsLayout(int width_px, int height_px, int text_cols, int text_rows, int term_cols, int term_rows) {
  ScreenLayout lay;
  lay.fits = term_cols >= pc::kColumns && term_rows >= pc::kRows && width_px > 0 && height_px > 0;
  if (!lay.fits) return lay;
  // First the picture in 80 x 25 cells, never coarser than one cell per glyph box so that the text
  // grid keeps every character, and close to the page's proportions.
  int max_sx = std::max(1, width_px / std::max(1, text_cols));
  int max_sy = std::max(1, height_px / std::max(1, text_rows) / 2);
  int sx = std::clamp(CeilDiv(width_px, pc::kColumns), 1, max_sx);
  int sy = std::clamp(CeilDiv(height_px, 2 * pc::kRows), 1, max_sy);
  auto cols = [&] { return CeilDiv(width_px, sx); };
  auto rows = [&] { return CeilDiv(height_px, 2 * sy); };
  while (cols() > rows() * kPageAspect * kAspectSlack && sx < max_sx) ++sx;
  while (rows() * kPageAspect > cols() * kAspectSlack && sy < max_sy) ++sy;
  // A larger terminal shows it enlarged by a whole factor that divides both steps, so every glyph box
  // still covers a whole number of cells (any other factor splits words and blurs the digits), and
  // centred.
  for (int k = std::min(sx, sy); k > 1; --k) {
    if (sx % k == 0 && sy % k == 0 && CeilDiv(width_px, sx / k) <= term_cols &&
        CeilDiv(height_px, 2 * (sy / k)) <= term_rows) {
      sx /= k;
      sy /= k;
      break;
    }
  }
  lay.scale_x = sx;
  lay.scale_y = sy;
  lay.cols = std::min(cols(), term_cols);
  lay.rows = std::min(rows(), term_rows);
  lay.left = (term_cols - lay.cols) / 2;
  lay.top = (term_rows - lay.rows) / 2;
  return lay;
}

ScreenLayout LayoutFor(const pc::Machine& machine, int term_cols, int term_rows) {
  const auto& g = machine.graphics;
  if (!g.graphics()) return TextLayout(term_cols, term_rows);
  return GraphicsLayout(g.width(), g.height(), g.text_columns(), g.text_rows(), term_cols, term_rows);
}

Screen BlankScreen(int term_cols, int term_rows) {
  Screen screen;
  screen.cols = std::max(1, term_cols);
  screen.rows = std::max(1, term_rows);
  ScreenCell blank;
  blank.plain = true;
  screen.cells.assign(static_cast<std::size_t>(screen.cols) * screen.rows, blank);
  return screen;
}

Screen ComposeScreen(const pc::Machine& machine, int term_cols, int term_rows) {
  Screen screen = BlankScreen(term_cols, term_rows);

  ScreenLayout lay = LayoutFor(machine, screen.cols, screen.rows);
  if (!lay.fits) {
    WriteNotice(screen);
    return screen;
  }
  const auto& video = machine.video;
  const auto& mouse = machine.mouse;
  if (machine.graphics.graphics()) {
    ComposeGraphics(machine, lay, screen);
    if (mouse.visible()) {
      int fx = mouse.x() * machine.graphics.width() / kDriverWidth;
      int c = std::clamp(fx / lay.scale_x, 0, lay.cols - 1);
      int r = std::clamp(mouse.y() / (2 * lay.scale_y), 0, lay.rows - 1);
      ScreenCell& cell = screen.at(lay.top + r, lay.left + c);
      cell.fg = Invert(cell.fg);
      cell.bg = Invert(cell.bg);
    }
    return screen;
  }

  int page = video.active_page();
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kColumns; ++c) {
      screen.at(lay.top + r, lay.left + c) = TextCell(video.At(page, r, c), video.blink());
    }
  }
  if (mouse.visible()) {
    // The driver's default text pointer: attribute XOR 77h inverts both colours and keeps the character.
    int r = std::clamp(mouse.y() / 8, 0, pc::kRows - 1), c = std::clamp(mouse.x() / 8, 0, pc::kColumns - 1);
    pc::Cell cell = video.At(page, r, c);
    cell.attr ^= 0x77;
    screen.at(lay.top + r, lay.left + c) = TextCell(cell, video.blink());
  }
  pc::CursorShape shape = video.cursor_shape();
  screen.cursor.visible = !shape.Hidden();
  screen.cursor.row = lay.top + video.cursor_row(page);
  screen.cursor.col = lay.left + video.cursor_col(page);
  screen.cursor.style = StyleOf(shape, video.monochrome());
  return screen;
}

std::optional<DriverPoint> MouseForCell(const pc::Machine& machine, int term_cols, int term_rows, int col0, int row0) {
  ScreenLayout lay = LayoutFor(machine, std::max(1, term_cols), std::max(1, term_rows));
  if (!lay.fits) return std::nullopt;
  int c = col0 - lay.left, r = row0 - lay.top;
  if (c < 0 || r < 0 || c >= lay.cols || r >= lay.rows) return std::nullopt;
  if (!machine.graphics.graphics()) return DriverPoint{c * 8, r * 8};
  int fx = c * lay.scale_x, fy = r * 2 * lay.scale_y;
  return DriverPoint{fx * kDriverWidth / machine.graphics.width(), fy};
}

}  // namespace skykit::hosts
