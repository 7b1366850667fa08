// Attributes, direct screen writes, rectangles, timing, keyboard, mouse, printer and the console
// statements.
#include <algorithm>

#include "console/console.h"
#include "pc/ascii.h"
#include "pc/keys.h"

namespace skykit::console {
namespace {
// Turns screen positions counted from 1 into reads and writes of text video memory on a
// pc::Machine, and passes timing, keyboard, mouse, printer and sound requests to the same machine.
// The direct writes take colour and page from the caller and leave the cursor alone. Cls, Locate
// and Print work on page 0 instead and share the current colours, the cursor and cursor_past_end_,
// which holds a line wrap back until the next character. The ScreenImage functions change only
// memory; SaveImageRect followed by RestoreRect can bring part of an image to the screen.
constexpr int kPageLength = pc::kPageBytes;
}

Console::Console(pc::Machine& machine) : machine_(machine) {}

// ---- Attributes and whole-screen effects

void Console::SetBlink(bool flag) { machine_.video.set_blink(flag); }

// A cell takes two bytes, character first and attribute second. With 80 columns, row 2, column 3
// of page 0 gives (1 * 80 + 2) * 2 = 164.
std::size_t Console::CellOffset(int row, int col, int page) const {
  // On a monochrome adapter the page argument is ignored and page 0 is used.
  int p = machine_.video.monochrome() ? 0 : page;
  long off = (static_cast<long>(row - 1) * pc::kColumns + (col - 1)) * 2 + static_cast<long>(p) * kPageLength;
  return off < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(off);
}

// Every write of a colour adapter waits for a horizontal retrace on real CGA hardware; here it costs
// nothing, since there is no snow to avoid.
void Console::WriteCell(std::size_t offset, pc::Cell cell, bool /*fast*/) {
  machine_.video.WriteByte(offset, cell.ch);
  machine_.video.WriteByte(offset + 1, cell.attr);
}

// Writes only the attribute byte of each cell, so the text stays as it was. The bounds are
// inclusive, and an inverted rectangle paints nothing.
void Console::PaintRect(int top, int left, int bottom, int right, int attr, int page, bool /*fast*/) {
  machine_.NoteActivity();
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c)
      machine_.video.WriteByte(CellOffset(r, c, page) + 1, static_cast<std::uint8_t>(attr));
  }
}

// Blanks the active page in eight passes, each taking every eighth cell. With 25 rows a pass
// covers 25 * 10 = 250 cells, and the one starting at 7 visits cells 7, 15, 23 and so on up to
// 1999.
void Console::DissolveClear(int attr) {
  machine_.NoteActivity();
  // The starts must remain a permutation of 0 to 7: a missing value would leave an eighth of the
  // cells uncleared.
  static constexpr std::array<int, 8> kPassStarts = {0, 7, 1, 6, 2, 5, 3, 4};
  int rows = GetScreenRows();
  int page = machine_.video.active_page();
  std::size_t base = static_cast<std::size_t>(page) * kPageLength;
  for (int start : kPassStarts) {
    for (int i = 0; i < rows * 10; ++i) {
      // Waiting before every cell is what makes the effect visible; 25 rows cost 2000 * 4 = 8000
      // retraces.
      machine_.WaitRetraces(4);
      std::size_t cell = static_cast<std::size_t>(start + i * 8);
      WriteCell(base + cell * 2, {' ', static_cast<std::uint8_t>(attr)}, false);
    }
  }
}

// Derived from constants alone, so the answer does not follow the video mode. A row takes 160
// bytes, so a 4096-byte page would give 25, the remainder being dropped.
int Console::GetScreenRows() const {
  int rows = kPageLength / pc::kColumns / 2;
  return rows > 25 ? rows - 1 : rows;
}

// Both edges count: rows 2 to 4 and columns 5 to 9 give 3 * 5 = 15. The rectangle copies below
// take the -1 of an inverted rectangle as nothing to do.
int Console::RectArea(int top, int left, int bottom, int right) {
  if (bottom < top || right < left) return -1;
  return (bottom - top + 1) * (right - left + 1);
}

// ---- Direct writes and rectangles

void Console::PrintAt(std::string_view text, int row, int col, int attr, int page, bool fast) {
  if (text.empty()) return;
  machine_.NoteActivity();
  // The offset is worked out once and then advances by cells, so text running past column 80
  // continues at the start of the next row.
  std::size_t off = CellOffset(row, col, page);
  for (char ch : text) {
    WriteCell(off, {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)}, fast);
    off += 2;
  }
}

// Steps over the attribute bytes, so the new text takes on the colours already on the screen.
void Console::PrintCharsAt(std::string_view text, int row, int col, int page, bool /*fast*/) {
  if (text.empty()) return;
  machine_.NoteActivity();
  std::size_t off = CellOffset(row, col, page);
  for (char ch : text) {
    machine_.video.WriteByte(off, static_cast<std::uint8_t>(ch));
    off += 2;
  }
}

// Cells are stored row by row, left to right, which is the order RestoreRect expects. An inverted
// rectangle gives an empty buffer.
CellBuffer Console::SaveRect(int top, int left, int bottom, int right, int page, bool /*fast*/) {
  CellBuffer out;
  int area = RectArea(top, left, bottom, right);
  if (area <= 0) return out;
  out.reserve(static_cast<std::size_t>(area));
  for (int r = top; r <= bottom; ++r) {
    std::size_t off = CellOffset(r, left, page);
    for (int c = left; c <= right; ++c, off += 2) {
      out.push_back({machine_.video.ReadByte(off), machine_.video.ReadByte(off + 1)});
    }
  }
  return out;
}

// The buffer carries no dimensions, so the rectangle must have the width it was saved with. Six
// cells saved as 2 rows of 3 and restored as 3 rows of 2 would put the third cell at the start of
// row two. A short buffer leaves the remaining cells untouched.
void Console::RestoreRect(const CellBuffer& buffer, int top, int left, int bottom, int right, int page, bool fast) {
  int area = RectArea(top, left, bottom, right);
  if (area <= 0) return;
  machine_.NoteActivity();
  std::size_t i = 0;
  for (int r = top; r <= bottom; ++r) {
    std::size_t off = CellOffset(r, left, page);
    for (int c = left; c <= right && i < buffer.size(); ++c, off += 2) WriteCell(off, buffer[i++], fast);
  }
}

CellBuffer Console::SaveImageRect(const ScreenImage& image, int top, int left, int bottom, int right) {
  CellBuffer out;
  if (RectArea(top, left, bottom, right) <= 0) return out;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      // A negative index becomes a huge size_t and fails the bounds test below. Cells outside the
      // image are filled with a default cell rather than skipped, so the buffer keeps the shape of
      // the rectangle.
      std::size_t i = static_cast<std::size_t>((r - 1) * pc::kColumns + (c - 1));
      out.push_back(i < image.cells.size() ? image.cells[i] : pc::Cell{});
    }
  }
  return out;
}

// Characters falling outside the image are dropped one by one. From row 1, column 0 the index
// starts at the largest size_t, so the first character is lost, the increment wraps to 0 and the
// second lands in the first cell.
void Console::WriteImageText(ScreenImage& image, std::string_view text, int row, int col, int attr) {
  std::size_t i = static_cast<std::size_t>((row - 1) * pc::kColumns + (col - 1));
  for (char ch : text) {
    if (i < image.cells.size()) image.cells[i] = {static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(attr)};
    ++i;
  }
}

void Console::FillImageAttr(ScreenImage& image, int top, int left, int bottom, int right, int attr) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      std::size_t i = static_cast<std::size_t>((r - 1) * pc::kColumns + (c - 1));
      if (i < image.cells.size()) image.cells[i].attr = static_cast<std::uint8_t>(attr);
    }
  }
}

void Console::ClearImage(ScreenImage& image, int attr) { image.cells.fill({' ', static_cast<std::uint8_t>(attr)}); }

// The video side counts rows and columns from 0, hence the subtractions.
pc::Cell Console::CellAt(int row, int col, int page) const { return machine_.video.At(page, row - 1, col - 1); }

// ---- Timing

void Console::WaitSeconds(int seconds) {
  // Counts 18 ticks to the second, slightly under the real rate of about 18.2, so 5 seconds waits
  // for 90 tick changes. The test also keeps a negative value from turning into a huge unsigned
  // count.
  if (seconds > 0) machine_.WaitTickChanges(static_cast<std::uint32_t>(seconds) * 18);
}

void Console::WaitTicks(int ticks) {
  if (ticks > 0) machine_.WaitTickChanges(static_cast<std::uint32_t>(ticks));
}

void Console::WaitRetraces(std::int64_t count) { machine_.WaitRetraces(count); }

std::uint32_t Console::TickCount() const { return machine_.clock.Ticks(); }

// ---- Keyboard

void Console::FlushKeys() { machine_.keyboard.Clear(); }

// Blocks until an acceptable character arrives and returns it in upper case. Since the comparison
// comes after the conversion, letters in allowed must be capitals; an empty allowed accepts any
// character key.
std::string Console::WaitKeyIn(std::string_view allowed) {
  for (;;) {
    std::uint16_t word = machine_.WaitKey(true);
    if (ServiceHelp(word)) continue;
    std::uint8_t ch = pc::keys::Char(word);
    // The grey prefix marks an extended key only when a scan code comes with it; with scan code 0
    // it is an ordinary character and is kept.
    if (ch == 0 || ch == pc::keys::kGreyPrefix) {
      if (ch == 0 || pc::keys::Scan(word) != 0) continue;  // function and cursor keys
    }
    ch = static_cast<std::uint8_t>(pc::text::ToUpper(static_cast<char>(ch)));
    if (!allowed.empty() && allowed.find(static_cast<char>(ch)) == std::string_view::npos) continue;
    return std::string(1, static_cast<char>(ch));
  }
}

// Returns without waiting for input, and one result can carry both a key and button presses.
KeyOrClick Console::PollKeyOrClick(bool use_mouse) {
  // The keyboard type is asked for on the first call and remembered from then on.
  if (!keyboard_detected_) {
    keyboard_detected_ = true;
    enhanced_keyboard_ = machine_.keyboard.enhanced();
  }
  KeyOrClick out;
  if (auto word = machine_.TakeKey(enhanced_keyboard_); word && !ServiceHelp(*word)) {
    out.ascii = pc::keys::Char(*word);
    out.scan = pc::keys::Scan(*word);
    // Grey keys are reported like other extended keys, with ascii 0 and the scan code, so callers
    // have one case to test.
    if (out.ascii == pc::keys::kGreyPrefix && out.scan != 0) out.ascii = 0;
  }
  if (use_mouse && machine_.mouse.installed()) {
    out.left_presses = machine_.mouse.TakePresses(pc::MouseButton::kLeft);
    out.right_presses = machine_.mouse.TakePresses(pc::MouseButton::kRight);
  }
  return out;
}

void Console::SetLockKeys(bool insert, bool caps, bool num, bool scroll) {
  using namespace pc::key_flags;
  // The low four bits hold the Shift, Ctrl and Alt states and must survive. The lock bits are
  // rebuilt from the arguments, so false switches a lock off.
  std::uint8_t f = machine_.keyboard.flags() & 0x0F;
  if (insert) f |= kInsert;
  if (caps) f |= kCaps;
  if (num) f |= kNum;
  if (scroll) f |= kScroll;
  machine_.keyboard.set_flags(f);
}

// ---- Mouse

int Console::MouseReset() { return machine_.mouse.Reset(); }
void Console::MouseShow() {
  if (machine_.mouse.installed()) machine_.mouse.Show();
}
void Console::MouseHide() {
  if (machine_.mouse.installed()) machine_.mouse.Hide();
}

// Text cells are 8 by 8 mouse units: x = 20 gives 20 / 8 + 1 = column 3.
CellPos Console::MouseGetCell() const { return {machine_.mouse.y() / 8 + 1, machine_.mouse.x() / 8 + 1}; }

// Aims inside the cell rather than at its edge: column 3 becomes x = 19, which MouseGetCell reads
// back as 3.
void Console::MouseSetCell(int row, int col) { machine_.mouse.MoveTo((col - 1) * 8 + 3, (row - 1) * 8 + 3); }

void Console::MouseLimitCell(int top, int left, int bottom, int right) {
  machine_.mouse.SetLimitsX((left - 1) * 8, (right - 1) * 8);
  machine_.mouse.SetLimitsY((top - 1) * 8, (bottom - 1) * 8);
}

PixelPos Console::MouseGetPixel() const { return {machine_.mouse.x(), machine_.mouse.y()}; }
void Console::MouseSetPixel(int x, int y) { machine_.mouse.MoveTo(x, y); }

void Console::MouseButtons(bool& left, bool& right) const {
  left = machine_.mouse.installed() && machine_.mouse.ButtonDown(pc::MouseButton::kLeft);
  right = machine_.mouse.installed() && machine_.mouse.ButtonDown(pc::MouseButton::kRight);
}

// ---- Printer

bool Console::PrinterReady(int port) const {
  using namespace pc::printer_status;
  if (port < 1 || port > 3) return false;
  std::uint8_t s = machine_.printers.Status(port);
  // The printer must be selected and show none of the three error bits.
  return (s & kSelected) && !(s & (kTimeOut | kIoError | kOutOfPaper));
}

bool Console::PrinterSend(int port, std::string_view bytes) {
  machine_.NoteActivity();
  return machine_.printers.Write(port, bytes);
}

bool Console::PrinterClose(int port) {
  machine_.NoteActivity();
  return machine_.printers.EndJob(port);
}

// ---- Console statements

void Console::Color(int fg, int bg) {
  // The masks wrap out-of-range values instead of rejecting them: 33 becomes 1. Nothing is
  // redrawn; the colours apply to later output.
  fg_ = fg & 31;
  bg_ = bg & 15;
}

// Blanks in the current attribute, foreground included: the hardware cursor takes the foreground of
// the cell under it, so after COLOR 7, 0 and CLS it shows grey, not black on black.
void Console::Cls() {
  machine_.NoteActivity();
  std::uint8_t attr = static_cast<std::uint8_t>(MakeAttr(fg_, bg_));
  for (int r = 1; r <= pc::kRows; ++r) {
    for (int c = 1; c <= pc::kColumns; ++c) WriteCell(CellOffset(r, c, 0), {' ', attr}, true);
  }
  machine_.video.SetCursor(0, 0, 0);
  // A wrap left pending here would make the next Print start on row 2.
  cursor_past_end_ = false;
}

// Out-of-range positions are clamped: row 0, column 90 goes to row 1, column 80. Moving the cursor
// also cancels a pending wrap.
void Console::Locate(int row, int col) {
  cursor_past_end_ = false;
  machine_.video.SetCursor(0, std::clamp(row, 1, pc::kRows) - 1, std::clamp(col, 1, pc::kColumns) - 1);
}

void Console::ShowCursor(bool visible) {
  // Bit 5 of the start scan line turns the hardware cursor off. Changing that bit alone keeps the
  // shape for when the cursor is shown again.
  auto shape = machine_.video.cursor_shape();
  if (visible) {
    shape.start &= static_cast<std::uint8_t>(~0x20);
  } else {
    shape.start |= 0x20;
  }
  machine_.video.set_cursor_shape(shape);
}

int Console::CsrLin() const { return machine_.video.cursor_row(0) + 1; }
int Console::Pos() const { return machine_.video.cursor_col(0) + 1; }

// Moves rows 2 to 24 up by one and leaves row 25 alone. Going from the top down matters, because
// each row has to be read before it is overwritten. The cursor is left to the caller.
void Console::ScrollUp() {
  for (int r = 1; r < 24; ++r) {
    for (int c = 1; c <= pc::kColumns; ++c) {
      auto src = CellOffset(r + 1, c, 0);
      WriteCell(CellOffset(r, c, 0), {machine_.video.ReadByte(src), machine_.video.ReadByte(src + 1)}, true);
    }
  }
  std::uint8_t attr = static_cast<std::uint8_t>(MakeAttr(fg_, bg_));
  for (int c = 1; c <= pc::kColumns; ++c) WriteCell(CellOffset(24, c, 0), {' ', attr}, true);
}

void Console::Print(std::string_view text, bool line_end) {
  machine_.NoteActivity();
  int row = CsrLin();
  // Column 81 stands for a full row whose wrap has not happened yet. Eighty characters printed
  // from column 1 of row 5 with a line end therefore finish on row 6, with no blank row between.
  int col = cursor_past_end_ ? pc::kColumns + 1 : Pos();
  std::uint8_t attr = static_cast<std::uint8_t>(MakeAttr(fg_, bg_));
  for (char ch : text) {
    if (col > pc::kColumns) {
      // Text running past column 80 continues on the next row, scrolling within rows 1-24.
      col = 1;
      if (row >= 24)
        ScrollUp();
      else
        ++row;
    }
    WriteCell(CellOffset(row, col, 0), {static_cast<std::uint8_t>(ch), attr}, true);
    ++col;
  }
  if (line_end) {
    col = 1;
    if (row >= 24) {
      ScrollUp();
      // A line end on row 25 also lands here, which brings the output back into the scrolling
      // rows.
      row = 24;
    } else {
      ++row;
    }
  }
  // The cursor cannot stand on column 81, so it is shown on column 80 and the flag remembers the
  // difference.
  machine_.video.SetCursor(0, row - 1, std::min(col, pc::kColumns) - 1);
  cursor_past_end_ = col > pc::kColumns;
}

std::string Console::Inkey() {
  auto word = machine_.TakeKey(true);
  if (!word || ServiceHelp(*word)) return {};
  std::uint8_t ch = pc::keys::Char(*word);
  std::uint8_t scan = pc::keys::Scan(*word);
  // The braces build a two-character string, NUL and then the scan code; parentheses would select
  // the count-and-character constructor and give an empty string.
  if (ch == 0 || (ch == pc::keys::kGreyPrefix && scan != 0)) return std::string{'\0', static_cast<char>(scan)};
  return std::string(1, static_cast<char>(ch));
}

void Console::Sound(double freq_hz, double ticks) { machine_.Tone(freq_hz, ticks); }

void Console::Play(std::string_view notes) {
  auto parsed = ParseNoteString(notes, note_state_);
  // Tones returned along with an error still sound before the exception is thrown.
  for (const auto& tone : parsed.tones) machine_.Tone(tone.freq_hz, tone.duration_ticks);
  if (parsed.error_at) throw RunTimeError(error_code::kIllegalFunctionCall, "Illegal function call");
}

// The AT BIOS bell: timer divisor 1331 (896 Hz) for 31/64 of a second.
void Console::Beep() { machine_.Tone(pc::kPitHz / 1331.0, 31.0 / 64.0 * pc::kTicksPerSecond); }

}  // namespace skykit::console
