#include <cmath>

#include "console/basic/numbers.h"
#include "pc/ascii.h"
#include "runway/diagram/diagram.h"
#include "runway/diagram/private/angles.h"

namespace skykit::runway::diagram {
namespace {

// An end's label: its number and, for a runway the pack describes, its letter ("10L" at the start,
// "28R" at the far end).
std::string EndLabel(int number, char letter) {
  std::string label = std::to_string(number);
  if (letter != ' ') label += letter;
  return label;
}

void DrawRunwayBar(pc::GraphicsAdapter& g, const Geometry& geo, const PlaneScale& scale, const Runway& r) {
  float a = HeadingRadians(r);
  float sin_a = std::sin(a), cos_a = std::cos(a);
  auto x1 = static_cast<float>(scale.Column(r.x1)), y1 = static_cast<float>(scale.Row(r.y1));
  auto x2 = static_cast<float>(scale.Column(r.x2)), y2 = static_cast<float>(scale.Row(r.y2));

  // A bar about 13 pixels wide: 121 parallel lines, the offset stepped in single precision.
  float d = -6.0f;
  for (int i = 0; i < 121; ++i, d += 0.1f) {
    g.Line(Round(x1 + d * cos_a), Round(y1 + d * sin_a), Round(x2 + d * cos_a), Round(y2 + d * sin_a), geo.bar);
  }
}

void DrawRunwayNumbers(pc::GraphicsAdapter& g, const Geometry& geo, const PlaneScale& scale, const Runway& r) {
  float a = HeadingRadians(r);
  float sin_a = std::sin(a), cos_a = std::cos(a);
  auto x1 = static_cast<float>(scale.Column(r.x1)), y1 = static_cast<float>(scale.Row(r.y1));
  auto x2 = static_cast<float>(scale.Column(r.x2)), y2 = static_cast<float>(scale.Row(r.y2));
  DrawRunwayLabel(g, EndLabel(r.number, r.letter), x1 - 10 * sin_a, y1 + 10 * cos_a, geo.digits);
  DrawRunwayLabel(g, EndLabel(ReciprocalNumber(r.number), ReciprocalLetter(r.letter)), x2 + 10 * sin_a, y2 - 10 * cos_a,
                  geo.digits);
}

void DrawCentreLine(pc::GraphicsAdapter& g, const Geometry& geo, const PlaneScale& scale, const Runway& r) {
  float a = HeadingRadians(r);
  float sin_a = std::sin(a), cos_a = std::cos(a);
  for (const Dash& d : CentreLineDashes(r.length)) {
    g.Line(scale.Column(r.x1 + d.from * sin_a), scale.Row(r.y1 + d.from * cos_a), scale.Column(r.x1 + d.to * sin_a),
           scale.Row(r.y1 + d.to * cos_a), geo.centre_line);
  }
}

}  // namespace

std::vector<Dash> CentreLineDashes(int length) {
  std::vector<Dash> dashes;
  if (length <= 200) return dashes;
  float f = (static_cast<float>(length) - 200) / 400;
  auto count = static_cast<int>(console::IntFloor(static_cast<double>(f + 0.9999f)));
  float dash = 200 * f / static_cast<float>(count);
  for (int h = 1; h <= count; ++h) {
    auto d1 = static_cast<float>(console::IntFloor(static_cast<double>(dash + static_cast<float>(h - 1) * 2 * dash)));
    auto d2 = static_cast<float>(console::IntFloor(static_cast<double>(d1 + dash)));
    dashes.push_back({d1, d2});
  }
  return dashes;
}

ViewResult ViewRunways(console::Console& console, const console::SuiteSettings& settings, const AirportFacts& airport,
                       const RunwaySet& stored) {
  Geometry geo = ChooseGeometry(settings);
  RunwaySet runways = stored;
  for (auto& r : runways) ComputeFarEnd(r);

  pc::SetVideoMode(console.machine(), geo.mode);
  auto& g = console.machine().graphics;
  g.SetViewport(geo.view, geo.fill, std::uint8_t{0});
  GraphicsText text(g);
  text.Locate(1, 1);
  text.Print("Airport #", geo.title);
  const std::string_view name = pc::text::TrimRight(airport.name);
  text.Print(console::StrNumber(airport.number) + " " + "   " + std::string(name) + ", " + airport.state, geo.digits);

  PlaneScale scale = ViewScale(geo.view, runways);
  for (const auto& r : runways) DrawRunwayBar(g, geo, scale, r);
  for (const auto& r : runways) DrawRunwayNumbers(g, geo, scale, r);
  for (const auto& r : runways) DrawCentreLine(g, geo, scale, r);

  const std::pair<const char*, const std::string*> info[] = {{" ALT = ", &airport.altitude},
                                                             {" VOR = ", &airport.vor},
                                                             {" FREQ= ", &airport.vor_freq},
                                                             {" ATIS= ", &airport.atis}};
  for (int i = 0; i < 4; ++i) {
    text.Locate(5 + i, 2);
    text.Print(std::string(info[i].first) + *info[i].second + " ", geo.digits);
  }

  ViewResult result;
  text.Locate(24, geo.text_columns - 14);
  text.Print("Print (Y-N)", geo.digits);
  console.machine().NoteActivity();
  if (console.WaitKeyIn("YN") == "Y") {
    result.print_requested = true;
    result.printed = PrintDiagram(console, settings);
  }
  LeaveGraphics(console);
  return result;
}

}  // namespace skykit::runway::diagram
