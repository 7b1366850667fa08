#pragma once
// The shared text viewer: a loader that reads a DOS text file into a store of fixed-width lines, and a
// framed window that scrolls through the store by keyboard and mouse until Esc. The logbook's help, the
// installer's instructions and the ground school's textbook chapters all go through it.
#include <cstddef>
#include <string>
#include <string_view>

#include "console/basic/text_lines.h"
#include "console/console.h"

namespace skykit::console {

// N + 1 16-bit elements (indices 0 to N) in a far block. Line k (from 1) of width W occupies the W bytes
// from (k - 1) x W counted from element 1. Only INT(N / W) lines are ever stored, although the block
// would hold twice as many: N counts elements, the lines count bytes, and the callers rely on the
// smaller figure (457 lines of 70 for N = 32000).
struct LineStore {
  LineStore() = default;
  explicit LineStore(int elements) { Resize(elements); }

  // Callers enlarge the store before loading and shrink it once the viewer has returned.
  void Resize(int elements) { block.Resize(elements < 0 ? 0 : 2 * (static_cast<std::size_t>(elements) + 1)); }
  // N; 0 for a store that was never sized.
  int Elements() const { return block.size() < 2 ? 0 : static_cast<int>(block.size() / 2) - 1; }
  // C = INT(N / W); 0 for a width of 0 or less.
  int Capacity(int width) const { return width <= 0 ? 0 : Elements() / width; }

  // Line k of width W (from 1). The text is stored as given; the loader pads it to W.
  void PutLine(int k, std::string_view text) { block.PutFarRecord(kFirstLineByte, k, text); }
  std::string GetLine(int k, int width) const;

  FarBlock block;

 private:
  static constexpr std::size_t kFirstLineByte = 2;  // element 1
};

struct LoadResult {
  int line_count = 0;
  bool failed = false;  // nothing loaded: width 0 or less, capacity 0, or no such file
};

// Reads file_name (a DOS path) into store as lines of exactly width characters, padded with blanks.
// A text line longer than width continues on the following stored lines when wrap is true and is cut
// off otherwise; lines beyond the store's capacity are dropped without a message. A file that exists
// but cannot be read raises the DOS error as a RunTimeError for the caller's error handling.
LoadResult LoadTextFile(Console& console, std::string_view file_name, int width, bool wrap, LineStore& store,
                        LineEnds line_ends = LineEnds::kDos);

// ---- Scrolling rules of the viewer, kept apart from the screen so they can be checked on their own.

enum class ViewAction { kNone, kLineUp, kLineDown, kColumnLeft, kColumnRight, kPageUp, kPageDown, kHome, kEnd, kExit };

// The action of one poll result: a key if one arrived, else a right button press (up), else a left one
// (down). Unknown keys give kNone.
ViewAction ViewActionFor(const KeyOrClick& input);

struct ViewPosition {
  int top_line = 1;  // first line shown, from 1
  int left_col = 1;  // first character shown, from 1
  bool operator==(const ViewPosition&) const = default;
};

struct ViewGeometry {
  int width = 0;       // W, the stored line width
  int line_count = 0;  // lines in the store
  int rows = 0;        // R, window rows
  int visible = 0;     // V, characters shown per row (interior width less one blank column each side)
};

// The position after action; kNone and kExit leave it unchanged. The top line never drops below 1.
ViewPosition Scroll(ViewPosition pos, ViewAction action, const ViewGeometry& geometry);

// Shows store in a window whose interior is top..bottom, left..right (the frame lies one cell outside)
// and scrolls it until Esc, then puts back what was under the window and its frame. The window and frame
// take the colours of frame_attr; text and blank interior take text_attr. A shadow (dim, -2, for most
// callers) lies outside the restored rectangle and stays until the caller repaints its screen.
void ViewText(Console& console, const LineStore& store, int width, int line_count, int top, int left, int bottom,
              int right, int frame_style, int frame_attr, int text_attr, int title_color, std::string_view title,
              int shadow = -2);

}  // namespace skykit::console
