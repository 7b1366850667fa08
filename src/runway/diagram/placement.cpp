#include <cmath>

#include "console/basic/numbers.h"
#include "runway/diagram/diagram.h"
#include "runway/diagram/private/angles.h"

namespace skykit::runway::diagram {
namespace {

constexpr float kSmallStep = 10;
constexpr float kLargeStep = 100;

struct KeyMove {
  char key;
  float dx, dy;
};
constexpr KeyMove kMoves[] = {
    {'l', -kSmallStep, 0}, {'r', kSmallStep, 0}, {'u', 0, kSmallStep}, {'d', 0, -kSmallStep},
    {'L', -kLargeStep, 0}, {'R', kLargeStep, 0}, {'U', 0, kLargeStep}, {'D', 0, -kLargeStep},
};

class Placement {
 public:
  Placement(console::Console& console, const console::SuiteSettings& settings, bool mouse, RunwaySet& runways)
      : console_(console),
        g_(console.machine().graphics),
        geo_(ChooseGeometry(settings)),
        mouse_(mouse),
        runways_(runways) {
    float longest = 0;
    for (const auto& r : runways_) longest = std::max(longest, static_cast<float>(r.length));
    scale_ = PlacementScale(geo_.draw, longest > 0 ? longest : 1);
  }

  void Run(int airport_number) {
    pc::SetVideoMode(console_.machine(), geo_.mode);
    g_.SetViewport(geo_.draw, geo_.fill, geo_.place_border);
    if (mouse_) console_.MouseShow();
    GraphicsText text(g_);
    text.Locate(1, 1);
    text.Print("APT # " + console::StrNumber(airport_number) + " " + "Use Mouse or KEYS ", geo_.title);
    text.Print("lrudLRUD", geo_.digits);
    text.Print(" & n, ", geo_.title);
    text.Print("q", geo_.digits);
    text.Print("uit)? ", geo_.title);

    for (bool finished = false; !finished;) {
      console_.MouseHide();
      for (std::size_t i = 0; i < runways_.size(); ++i)
        DrawLine(runways_[i], i == current_ ? geo_.selected : geo_.title);
      console_.MouseShow();
      console_.machine().NoteActivity();
      finished = WaitAndAct();
    }
  }

 private:
  // Polls until a key arrives, dragging with the mouse meanwhile; true when the key was q.
  bool WaitAndAct() {
    for (;;) {
      std::string key = console_.Inkey();
      if (!key.empty()) {
        console_.MouseHide();
        bool quit = Act(key.back());
        console_.MouseShow();
        return quit;
      }
      if (mouse_) {
        bool left = false, right = false;
        console_.MouseButtons(left, right);
        // A press and release between two polls still counts as a grab.
        int presses = console_.machine().mouse.TakePresses(pc::MouseButton::kLeft);
        console_.machine().mouse.TakePresses(pc::MouseButton::kRight);
        if (left || presses > 0) Drag();
      }
    }
  }

  // An extended key acts by its scan code, so PgDn (81) quits like Q and the arrows match nothing.
  bool Act(char key) {
    if (key == 'q' || key == 'Q') return true;
    if (key == 'n' || key == 'N') {
      current_ = (current_ + 1) % runways_.size();
      return false;
    }
    for (const auto& m : kMoves) {
      if (m.key == key) MoveRunway(runways_[current_], m.dx, m.dy);
    }
    return false;
  }

  void MoveRunway(Runway& r, float dx, float dy) {
    DrawLine(r, geo_.fill);
    r.x1 += dx;
    r.x2 += dx;
    r.y1 += dy;
    r.y2 += dy;
  }

  void DrawLine(const Runway& r, std::uint8_t color) {
    g_.Line(scale_.Column(r.x1), scale_.Row(r.y1), scale_.Column(r.x2), scale_.Row(r.y2), color);
  }

  // The pointer in the plane; the CGA driver counts 640 columns, two for each pixel.
  void PointerInPlane(float& x, float& y) const {
    auto p = console_.MouseGetPixel();
    int column = geo_.cga ? Round(static_cast<float>(p.x) / 2) : p.x;
    x = scale_.PlaneX(column);
    y = scale_.PlaneY(p.y);
  }

  void Drag() {
    float x = 0, y = 0;
    PointerInPlane(x, y);
    std::size_t chosen = runways_.size();
    float best = 1000000, best_t = 0;
    for (std::size_t i = 0; i < runways_.size(); ++i) {
      const Runway& r = runways_[i];
      float l = std::sqrt((r.x2 - r.x1) * (r.x2 - r.x1) + (r.y2 - r.y1) * (r.y2 - r.y1));
      if (l == 0) continue;
      float t = ((x - r.x1) * (r.x2 - r.x1) + (y - r.y1) * (r.y2 - r.y1)) / l;
      float dist = std::sqrt(std::fabs((x - r.x1) * (x - r.x1) + (y - r.y1) * (y - r.y1) - t * t));
      if (dist < best) {
        best = dist;
        best_t = t;
        chosen = i;
      }
    }
    if (chosen == runways_.size()) return;
    Runway& grabbed = runways_[chosen];

    float a = HeadingRadians(grabbed);
    int column = scale_.Column(grabbed.x1 + best_t * std::sin(a));
    int row = scale_.Row(grabbed.y1 + best_t * std::cos(a));
    console_.MouseSetPixel(geo_.cga ? column * 2 : column, row);
    // The remembered point is the snapped pointer as read back, so that a release without moving
    // moves nothing (the exact axis point would differ from it by the rounding to a pixel).
    float last_x = 0, last_y = 0;
    PointerInPlane(last_x, last_y);

    console_.MouseHide();
    for (;;) {
      console_.machine().IdlePoll();
      bool left = false, right = false;
      console_.MouseButtons(left, right);
      if (!left) break;
      for (std::size_t i = 0; i < runways_.size(); ++i)
        if (i != chosen) DrawLine(runways_[i], geo_.title);
      float now_x = 0, now_y = 0;
      PointerInPlane(now_x, now_y);
      MoveRunway(grabbed, now_x - last_x, now_y - last_y);
      DrawLine(grabbed, geo_.selected);
      last_x = now_x;
      last_y = now_y;
    }
    console_.machine().mouse.TakePresses(pc::MouseButton::kLeft);
    console_.MouseShow();
  }

  console::Console& console_;
  pc::GraphicsAdapter& g_;
  Geometry geo_;
  bool mouse_;
  RunwaySet& runways_;
  PlaneScale scale_;
  std::size_t current_ = 0;
};

}  // namespace

void PlaceRunways(console::Console& console, const console::SuiteSettings& settings, int airport_number, bool mouse,
                  RunwaySet& runways) {
  if (runways.empty()) return;
  Placement(console, settings, mouse, runways).Run(airport_number);
}

}  // namespace skykit::runway::diagram
