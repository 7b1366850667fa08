// The printer preview draws the diagram's printouts as the screen turned a quarter turn clockwise.
#include <gtest/gtest.h>

#include <cmath>

#include "pc/psf_font.h"
#include "printpreview/print_preview.h"
#include "rig.h"

namespace skykit::runway::diagram {
namespace {

constexpr double kDpi = 150;

struct Printout {
  pc::GraphicsAdapter screen;  // as it was dumped
  std::string stream;
};

Printout PrintView(const std::string& video, const std::string& printer) {
  Rig rig("", "Y");
  rig.MapPrinter();
  AirportFacts airport{12, "MEIGS FIELD         ", "IL", "  593", "CHICAGO HEIGHTS", "114.20", "121.15"};
  RunwaySet runways = {Runway{36, 5000, 500, -2500, 0, 0}, Runway{22, 3000, 1200, 800, 0, 0}};
  ViewResult result = ViewRunways(rig.console, Settings(video, printer), airport, runways);
  EXPECT_TRUE(result.printed);
  Printout p{rig.snapshot, rig.Printed()};
  // The printout starts by blanking the prompt.
  GraphicsText text(p.screen);
  text.Locate(24, p.screen.text_columns() - 14);
  text.Print(std::string(12, ' '), video == "CGA" ? 3 : 14);
  return p;
}

// Where the middle of screen pixel (x, y) lands on the page, in inches, by the printers' own pitches:
// Epson/IBM 10 characters and 60 bit-image columns per inch across, 1/72 inch per dot down, the
// graphics lines after two 1/6-inch line feeds and one of 8/72; the LaserJet at 75 dots per inch
// from 1 inch down, its rows starting at the left edge with the margin bytes.
struct Spot {
  double x, y;
};
Spot Where(const std::string& printer, bool cga, int x, int y) {
  if (printer == "HPL") {
    if (cga) return {(160 + 2.0 * (199 - y) + 1) / 75, 1 + (2.0 * x + 1) / 75};
    return {(200 + (349 - y) + 0.5) / 75, 1 + (x + 0.5) / 75};
  }
  double top = 1.0 / 6 + 1.0 / 6 + 8.0 / 72;
  if (cga) return {0.8 + (2.0 * (199 - y) + 1) / 60, top + (x / 4) * 8.0 / 72 + (2.0 * (x % 4) + 1) / 72};
  return {1.2 + ((349 - y) + 0.5) / 60, top + (x / 8) * 8.0 / 72 + ((x % 8) + 0.5) / 72};
}

TEST(PrintPreview, EpsonAndLaserJetPrintoutsShowTheScreenTurnedAQuarterTurn) {
  for (const char* video : {"CGA", "EGA"}) {
    for (const char* printer : {"EPS", "HPL"}) {
      SCOPED_TRACE(std::string(video) + " " + printer);
      bool cga = std::string(video) == "CGA";
      Printout p = PrintView(video, printer);
      auto pages = printpreview::RenderPrintout(p.stream, kDpi);
      ASSERT_EQ(pages.size(), 1u);
      const auto& page = pages[0];
      ColorMap map = PrintColorMap(cga ? CgaGeometry() : EgaGeometry());
      int wrong = 0, inked = 0;
      for (int y = 0; y < p.screen.height(); ++y) {
        for (int x = 0; x < p.screen.width(); ++x) {
          Spot s = Where(printer, cga, x, y);
          int px = static_cast<int>(s.x * kDpi), py = static_cast<int>(s.y * kDpi);
          ASSERT_LT(px, page.width);
          ASSERT_LT(py, page.height);
          bool ink = page.At(px, py) == pc::Rgb{0, 0, 0};
          bool dot = map[p.screen.GetPixel(x, y)] != 0;
          inked += dot;
          if (ink != dot && ++wrong <= 5) ADD_FAILURE() << "screen pixel " << x << "," << y;
        }
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(inked, 1000);  // the bars, the digits and the title really are there
    }
  }
}

TEST(PrintPreview, TextLinesAndFormFeedsMakePages) {
  EXPECT_EQ(printpreview::RenderPrintout("").size(), 1u);
  EXPECT_EQ(printpreview::RenderPrintout("\r\n\f\r\n").size(), 1u);  // blank pages are not kept
  auto pages = printpreview::RenderPrintout("LOGBOOK\r\n\fPAGE 2\r\n\f");
  ASSERT_EQ(pages.size(), 2u);
  if (!pc::SystemGlyphs(16).available()) GTEST_SKIP() << "no console fonts installed";
  auto ink_in = [](const hosts::RgbImage& page, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * kDpi); y < static_cast<int>(y1 * kDpi); ++y)
      for (int x = static_cast<int>(x0 * kDpi); x < static_cast<int>(x1 * kDpi); ++x) n += page.At(x, y) == pc::Rgb{};
    return n;
  };
  EXPECT_GT(ink_in(pages[0], 0, 0, 0.7, 1.0 / 6), 0);  // seven characters of 1/10 inch
  EXPECT_EQ(ink_in(pages[0], 0.7, 0, 8.5, 11), 0);
  EXPECT_EQ(ink_in(pages[0], 0, 1.0 / 6, 8.5, 11), 0);
  EXPECT_GT(ink_in(pages[1], 0, 0, 0.6, 1.0 / 6), 0);
}

}  // namespace
}  // namespace skykit::runway::diagram
