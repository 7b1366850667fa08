#include "util/printer_test.h"

#include <string>

#include "pc/video_mode.h"
#include "runway/diagram/diagram.h"

namespace skykit::util {
namespace {

constexpr char kCommandByte = 27;  // ESC: the byte that opens a printer command
constexpr char kFormFeed = 12;

// The page's heading: plain text lines, after the LaserJet's reset (which the dot-matrix printers get
// from the pattern's own first line).
std::string Heading(const console::SuiteSettings& s) {
  const std::string lines = "SKYKIT PRINTER TEST\r\n\r\nPrinter " + s.printer_type + " on " + s.printer_port +
                            ", video card " + s.video_card +
                            "\r\nThe frame, the diagonals and the digits 0 to 9 "
                            "below should print sharp and whole.\r\n\r\n";
  return s.printer_type == "HPL" ? std::string{kCommandByte, 'E'} + lines : lines;
}

// A frame round the screen, its two diagonals and the ten digits across the middle, all in the one
// colour the printout prints.
void DrawPattern(pc::GraphicsAdapter& g, const runway::diagram::Geometry& geo) {
  const int right = g.width() - 1;
  const int bottom = g.height() - 1;
  const std::uint8_t ink = geo.title;
  g.Line(0, 0, right, 0, ink);
  g.Line(right, 0, right, bottom, ink);
  g.Line(right, bottom, 0, bottom, ink);
  g.Line(0, bottom, 0, 0, ink);
  g.Line(0, 0, right, bottom, ink);
  g.Line(right, 0, 0, bottom, ink);
  for (int digit = 0; digit <= 9; ++digit) {
    runway::diagram::DrawDigit(g, digit, (digit + 1) * right / 11, bottom / 2, ink);
  }
}

}  // namespace

bool KnownPrinter(const console::SuiteSettings& s) {
  return s.printer_type == "IBM" || s.printer_type == "EPS" || s.printer_type == "HPL";
}

bool PrintTestPage(console::Console& console, const console::SuiteSettings& settings, int port) {
  if (!console.PrinterSend(port, Heading(settings))) return false;
  const runway::diagram::Geometry geo = runway::diagram::ChooseGeometry(settings);
  pc::SetVideoMode(console.machine(), geo.mode);
  auto& g = console.machine().graphics;
  g.ResetViewport();
  DrawPattern(g, geo);
  runway::diagram::ColorMap map{};
  map[geo.title & 15] = 1;
  const bool whole =
      runway::diagram::DumpScreen(console, geo.dump_mode, settings.printer_type, settings.printer_port, map);
  runway::diagram::LeaveGraphics(console);
  // The LaserJet's closing reset has put the page out; a dot-matrix printer needs the form feed.
  const bool fed = whole && (settings.printer_type == "HPL" || console.PrinterSend(port, std::string(1, kFormFeed)));
  // The device is closed however the page ended; a printer that never finished it was not ready.
  return console.PrinterClose(port) && fed;
}

}  // namespace skykit::util
