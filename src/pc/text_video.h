#pragma once
// The colour text adapter: four 80 x 25 pages of (character, attribute) byte pairs laid out as video
// memory is (page p at offset p x 4096), plus the cursor and the blink / bright-background switch.
#include <array>
#include <cstddef>
#include <cstdint>

namespace skykit::pc {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kPageBytes = 4096;  // BIOS page length of the 80 x 25 colour text mode
constexpr int kPages = 4;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Cursor shape as scan-line start and end; a start with bit 5 set hides the cursor (as the CRT
// controller does).
struct CursorShape {
  std::uint8_t start = 6;
  std::uint8_t end = 7;
  bool Hidden() const { return (start & 0x20) != 0; }
};

class TextVideo {
 public:
  TextVideo();

  // Raw video memory, as the program sees it through segment B800h. Offsets past the end are ignored.
  std::uint8_t ReadByte(std::size_t offset) const;
  void WriteByte(std::size_t offset, std::uint8_t value);

  // Cells of a page, 0-based row and column.
  Cell At(int page, int row0, int col0) const;
  void Set(int page, int row0, int col0, Cell cell);

  int active_page() const { return active_page_; }
  void set_active_page(int page);

  // Cursor of a page, 0-based.
  int cursor_row(int page = 0) const { return cursor_[page].row; }
  int cursor_col(int page = 0) const { return cursor_[page].col; }
  void SetCursor(int page, int row0, int col0);
  CursorShape cursor_shape() const { return shape_; }
  void set_cursor_shape(CursorShape shape);

  // true: attribute bit 7 blinks the text; false: it selects the bright background colours.
  bool blink() const { return blink_; }
  void set_blink(bool on);

  bool monochrome() const { return monochrome_; }
  void set_monochrome(bool mono) { monochrome_ = mono; }

  // Grows on every change a host may need to present.
  std::uint64_t generation() const { return generation_; }

 private:
  struct CursorPos {
    int row = 0;
    int col = 0;
  };
  std::array<std::uint8_t, kPages * kPageBytes> memory_{};
  std::array<CursorPos, kPages> cursor_{};
  CursorShape shape_{};
  int active_page_ = 0;
  bool blink_ = true;
  bool monochrome_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace skykit::pc
