#pragma once
// The two graphics screens SKRUNWAY draws on, chosen once from the video card of the settings.
#include "console/settings.h"
#include "runway/runway_data.h"

namespace skykit::runway {

struct GraphicsGeometry {
  int width;         // pixels
  int height;
  int text_columns;  // text columns of the graphics screen
  PixelArea view;    // the viewer's window
  PixelArea draw;    // the entry and placement window
  int fill_color;
  int border_color;  // placement window border
  int bar_color;
  int selected_color;
  int digit_color;   // digits and information text
  int title_color;   // title text, the other runways in placement
  int centre_line_color;
  int dump_mode;     // printer dump
};

inline constexpr GraphicsGeometry kCgaGeometry{320, 200, 40, {1, 20, 318, 179}, {1, 20, 318, 198}, 0, 1, 1, 2, 3, 3, 2, 0};
inline constexpr GraphicsGeometry kEgaGeometry{640, 350, 80, {1, 20, 638, 319}, {1, 20, 638, 348}, 2, 6, 7, 12, 14, 15, 0, 2};

inline const GraphicsGeometry& GeometryFor(const console::SuiteSettings& settings) {
  return settings.cga() ? kCgaGeometry : kEgaGeometry;
}

}  // namespace skykit::runway
