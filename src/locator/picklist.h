#pragma once
// The scrolling pick list SKFIND shows long lists in (a state's airports, the sceneries that may hold
// an airport): a framed window with a scroll bar in its right border, driven by the keyboard or the
// mouse. The view arithmetic is kept apart from the screen so that it can be checked key by key.
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"

namespace skykit::locator {

// What the list's keys and scroll-bar clicks do to the selection and the view. Items count from 1;
// `visible` is the window's number of rows. Invariant: 1 <= first <= selected <= first + visible - 1
// (for a list of at least one item), and first never passes the point where the last page starts.
class PickListView {
 public:
  PickListView(int count, int visible) : count_(count), visible_(visible) {}

  int count() const { return count_; }
  int visible() const { return visible_; }
  int selected() const { return selected_; }
  int first() const { return first_; }
  int last_visible() const { return first_ + visible_ - 1; }

  void Up();        // Up arrow, Ctrl-E
  void Down();      // Down arrow, Ctrl-X
  void PageUp();    // PgUp, Ctrl-R, a click on the track above the thumb
  void PageDown();  // PgDn, Ctrl-C, a click on the track below the thumb
  void Home();
  void End();
  // A click on the up or down arrow scrolls the view one row; false when it is already at that end.
  bool ScrollUp();
  bool ScrollDown();
  // A click on the window row `offset` (0 = top row) selects the item shown there, capped at the count.
  // Returns the item number now selected.
  int Select(int offset);

  // Row of the scroll thumb for a window whose interior starts on row `top`.
  int ThumbRow(int top) const;

 private:
  int count_;
  int visible_;
  int selected_ = 1;
  int first_ = 1;
};

// The defaults are SKFIND's lists: rows 4-20 from column 10, white on light blue, the selection light
// blue on white.
struct PickListParams {
  int top = 4;  // interior rectangle of the window
  int left = 10;
  int bottom = 20;
  int right = 40;
  int style = 2;
  std::string title;
  int frame_attr = console::MakeAttr(console::kWhite, console::kLightBlue);      // the track off the thumb
  int normal_attr = console::MakeAttr(console::kWhite, console::kLightBlue);     // items
  int highlight_attr = console::MakeAttr(console::kLightBlue, console::kWhite);  // selection, thumb
  bool mouse = false;
  int mouse_bottom = 25;  // lowest row the pointer is confined to
  // F1: shows the list's help and the list goes on (a help that puts the screen back as it was); F1
  // does nothing without it.
  std::function<void()> on_help;
};

struct PickResult {
  int number = 0;    // the selected item when the list closed
  std::string text;  // the chosen item's text; empty when cancelled
  bool cancelled = false;
};

// Shows the items and waits until one is accepted (Enter, or a second click on the selected item) or
// the list is cancelled (Esc, the right button). Precondition: items is not empty.
PickResult PickList(console::Console& console, const std::vector<std::string>& items, const PickListParams& params);

}  // namespace skykit::locator
