#include "pc/text_video.h"

namespace skykit::pc {

TextVideo::TextVideo() {
  for (std::size_t i = 0; i < memory_.size(); i += 2) {
    memory_[i] = ' ';
    memory_[i + 1] = 0x07;
  }
}

std::uint8_t TextVideo::ReadByte(std::size_t offset) const { return offset < memory_.size() ? memory_[offset] : 0xFF; }

void TextVideo::WriteByte(std::size_t offset, std::uint8_t value) {
  if (offset >= memory_.size()) return;
  if (memory_[offset] != value) {
    memory_[offset] = value;
    ++generation_;
  }
}

Cell TextVideo::At(int page, int row0, int col0) const {
  if (page < 0 || page >= kPages || row0 < 0 || row0 >= kRows || col0 < 0 || col0 >= kColumns) return {};
  std::size_t off = static_cast<std::size_t>(page) * kPageBytes + (row0 * kColumns + col0) * 2;
  return {memory_[off], memory_[off + 1]};
}

void TextVideo::Set(int page, int row0, int col0, Cell cell) {
  if (page < 0 || page >= kPages || row0 < 0 || row0 >= kRows || col0 < 0 || col0 >= kColumns) return;
  std::size_t off = static_cast<std::size_t>(page) * kPageBytes + (row0 * kColumns + col0) * 2;
  WriteByte(off, cell.ch);
  WriteByte(off + 1, cell.attr);
}

void TextVideo::set_active_page(int page) {
  if (page >= 0 && page < kPages && page != active_page_) {
    active_page_ = page;
    ++generation_;
  }
}

void TextVideo::SetCursor(int page, int row0, int col0) {
  if (page < 0 || page >= kPages) return;
  if (row0 < 0) row0 = 0;
  if (row0 >= kRows) row0 = kRows - 1;
  if (col0 < 0) col0 = 0;
  if (col0 >= kColumns) col0 = kColumns - 1;
  if (cursor_[page].row != row0 || cursor_[page].col != col0) {
    cursor_[page] = {row0, col0};
    ++generation_;
  }
}

void TextVideo::set_cursor_shape(CursorShape shape) {
  if (shape.start != shape_.start || shape.end != shape_.end) {
    shape_ = shape;
    ++generation_;
  }
}

void TextVideo::set_blink(bool on) {
  if (on != blink_) {
    blink_ = on;
    ++generation_;
  }
}

}  // namespace skykit::pc
