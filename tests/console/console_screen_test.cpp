#include <gtest/gtest.h>

#include "console/console.h"

namespace skykit::console {
namespace {

TEST(RectArea, CountsCellsAndFlagsInvertedRectangles) {
  struct Row {
    int top, left, bottom, right, cells;
  } rows[] = {
      {1, 1, 25, 80, 2000},
      {5, 5, 5, 5, 1},
      {8, 10, 12, 70, 5 * 61},
      {10, 1, 9, 80, -1},  // bottom above top
      {1, 10, 25, 9, -1},  // right left of left
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Console::RectArea(r.top, r.left, r.bottom, r.right), r.cells) << r.top << "," << r.left << "," << r.bottom << "," << r.right;
  }
}

}  // namespace
}  // namespace skykit::console
