#pragma once
// The menu bar with pull-downs that drives the main loops of SKRUNWAY, SKSCHOOL and SKSETUP. Left
// and Right choose a title, Enter (or Down's first item) opens it, Alt and a title's first letter (its
// hot letter) opens that title from anywhere in the menu; Up, Down and Enter choose in a pull-down.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/windows.h"

namespace skykit::console {

// menu[m][0] is the bar title of pull-down m (m from 1; row 0 is never read), menu[m][1..K] its items
// top to bottom. An empty item between items is a separator line; empty items after the last one are
// not shown; a title whose item 1 is empty has no pull-down. Missing entries read as empty.
using MenuTable = std::vector<std::vector<std::string>>;

// row_title's value out when F1 was pressed with help_on_f1 set: col_item then holds the title that was
// highlighted, and any open pull-down has been closed.
inline constexpr int kMenuHelpRequested = -1;

// The caller's seventeen variables (and the help switch of the suite's later programs). row_title and col_item carry the bar position in and the choice
// out, so callers set them to the bar position again before every call.
struct MenuBarParams {
  bool use_mouse = false;
  int item_slots = 0;  // K
  std::string prefix;  // bar text before the first title; empty counts as one space
  int row_title = 1;   // in: bar row; out: chosen title, 0 when cancelled
  int col_item = 1;    // in: bar column; out: chosen item, 0 for a title without items or when cancelled
  int width = 80;      // 0 means 80
  int bar_attr = MakeAttr(kBlack, kLightGrey);
  int bar_highlight_attr = MakeAttr(kLightGrey, kBlack);
  int bar_hot_attr = 0;  // 0 means bar_attr
  int item_attr = MakeAttr(kBlack, kLightGrey);
  int item_highlight_attr = MakeAttr(kLightGrey, kBlack);
  int item_hot_attr = 0;  // 0 means item_attr
  int frame_attr = MakeAttr(kBlack, kLightGrey);
  int frame_style = kSingleFrame;
  int page = 0;             // set to 0 on return
  int fast = 0;             // set to 0 on return
  bool help_on_f1 = false;  // F1 ends the menu with kMenuHelpRequested (otherwise it is ignored)
};

// SKRUNWAY's form: the bar shows titles 1 to menu.size() - 1.
void MenuBar(Console& console, MenuBarParams& params, const MenuTable& menu);

// The installer's and the ground school's form: the bar shows titles 1 to titles_m.
void MenuBar(Console& console, MenuBarParams& params, int titles_m, const MenuTable& menu);

// The pilot's choice: the title (0 when cancelled) and the item (0 for a title without items).
struct MenuChoice {
  int title = 0;
  int item = 0;
  bool operator==(const MenuChoice&) const = default;
};

// The same menus for a bar described at the call, which nothing is written back into:
//   auto [title, item] = ChooseFromMenuBar(c, {.use_mouse = mouse, .item_slots = 4, .prefix = " FILES: "}, menu);
MenuChoice ChooseFromMenuBar(Console& console, const MenuBarParams& params, const MenuTable& menu);
MenuChoice ChooseFromMenuBar(Console& console, const MenuBarParams& params, int titles_m, const MenuTable& menu);

// The bar alone, as MenuBar draws it before a title is highlighted: for a screen that keeps its own
// keys while its menu bar stands on the bar row.
void DrawMenuBar(Console& console, const MenuBarParams& params, const MenuTable& menu);

}  // namespace skykit::console
