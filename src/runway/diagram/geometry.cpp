#include <algorithm>
#include <cmath>
#include <numbers>

#include "console/basic/numbers.h"
#include "runway/diagram/diagram.h"
#include "runway/diagram/private/angles.h"

namespace skykit::runway::diagram {

Geometry CgaGeometry() {
  return {.cga = true,
          .mode = pc::VideoMode::kCga320x200,
          .text_columns = 40,
          .view = {1, 20, 318, 179},
          .draw = {1, 20, 318, 198},
          .fill = 0,
          .place_border = 1,
          .bar = 1,
          .selected = 2,
          .digits = 3,
          .title = 3,
          .centre_line = 2,
          .dump_mode = 0};
}

Geometry EgaGeometry() { return {.view = {1, 20, 638, 319}, .draw = {1, 20, 638, 348}}; }

Geometry ChooseGeometry(const console::SuiteSettings& settings) {
  return settings.video_card == "CGA" ? CgaGeometry() : EgaGeometry();
}

float HeadingRadians(int n) { return static_cast<float>(n * 10) * std::numbers::pi_v<float> / 180.0f; }

float HeadingRadians(const Runway& runway) {
  return runway.heading ? *runway.heading * std::numbers::pi_v<float> / 180.0f : HeadingRadians(runway.number);
}

int Round(float value) {
  // Graphics coordinates are integers: a point beyond them (a damaged runway.dat's NaN, infinite or
  // huge coordinates) is BASIC's "Overflow", which SKRUNWAY's catch-all screen reports.
  auto whole = console::Cint(static_cast<double>(value));
  if (!whole) throw console::RunTimeError(console::error_code::kOverflow, "Overflow");
  return *whole;
}

int PlaneScale::Column(float x) const { return Round(left + (x - x0) * s); }
int PlaneScale::Row(float y) const { return Round(bottom - (y - y0) * s); }

void ComputeFarEnd(Runway& runway) {
  float a = HeadingRadians(runway);
  auto length = static_cast<float>(runway.length);
  runway.x2 = runway.x1 + length * std::sin(a);
  runway.y2 = runway.y1 + length * std::cos(a);
}

PlaneScale ViewScale(const pc::PixelRect& window, const RunwaySet& runways) {
  float xmin = 1000000, xmax = -1000000, ymin = 1000000, ymax = -1000000;
  for (const auto& r : runways) {
    xmin = std::min({xmin, r.x1, r.x2});
    xmax = std::max({xmax, r.x1, r.x2});
    ymin = std::min({ymin, r.y1, r.y2});
    ymax = std::max({ymax, r.y1, r.y2});
  }
  float ex = xmax - xmin, ey = ymax - ymin;
  xmin -= 0.2f * ex;
  xmax += 0.2f * ex;
  ymin -= 0.2f * ey;
  ymax += 0.2f * ey;
  auto width = static_cast<float>(window.right - window.left);
  auto height = static_cast<float>(window.bottom - window.top);
  float sx = xmax - xmin == 0 ? 1000000.0f : width / (xmax - xmin);
  float sy = ymax - ymin == 0 ? 1000000.0f : height / (ymax - ymin);
  PlaneScale p;
  p.left = static_cast<float>(window.left);
  p.bottom = static_cast<float>(window.bottom);
  if (sx > sy) {
    p.s = sy;
    p.y0 = ymin;
    p.x0 = (xmin + xmax) / 2 - width / (2 * p.s);
  } else {
    p.s = sx;
    p.x0 = xmin;
    p.y0 = (ymin + ymax) / 2 - height / (2 * p.s);
  }
  return p;
}

PlaneScale PlacementScale(const pc::PixelRect& window, float longest) {
  auto width = static_cast<float>(window.right - window.left);
  auto height = static_cast<float>(window.bottom - window.top);
  float sx = width / (2 * longest), sy = height / (2 * longest);
  PlaneScale p;
  p.left = static_cast<float>(window.left);
  p.bottom = static_cast<float>(window.bottom);
  if (sx > sy) {
    p.s = sy;
    p.y0 = -longest;
    p.x0 = -width / (2 * p.s);
  } else {
    p.s = sx;
    p.x0 = -longest;
    p.y0 = -height / (2 * p.s);
  }
  return p;
}

void LeaveGraphics(console::Console& console) { pc::SetVideoMode(console.machine(), pc::VideoMode::kText80x25); }

}  // namespace skykit::runway::diagram
