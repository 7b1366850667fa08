#pragma once
// SKRUNWAY's graphics: the runway diagram viewer, the interactive placement of entered runways, and the
// printout of the diagram on Epson, IBM and HP LaserJet printers. The record form and runway.dat
// reading and writing live beside this in runway/; they hand the diagram what it draws through the
// small structs below.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/settings.h"
#include "pc/graphics.h"

namespace skykit::runway::diagram {

// One runway of the working table: number 1-36 (heading in tens of degrees), length in feet, start
// point (x1, y1) carrying the number and far end (x2, y2), in the diagram plane (x east, y north, feet).
// A runway the airport pack describes also has its true line: its heading in the diagram plane
// (degrees) and the letter of its start end ('L', 'C', 'R'; a blank for none). Without a heading it
// lies on its number's.
struct Runway {
  int number = 0;
  int length = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::optional<float> heading;
  char letter = ' ';
};
using RunwaySet = std::vector<Runway>;

// The number painted on the far end of runway n: the heading the other way round (18 -> 36, 19 -> 1).
constexpr int ReciprocalNumber(int n) { return n <= 18 ? n + 18 : n - 18; }
// The far end's letter: left and right change places, centre stays.
constexpr char ReciprocalLetter(char letter) { return letter == 'L' ? 'R' : letter == 'R' ? 'L' : letter; }
// The heading of runway n, n x 10 degrees, in radians (single precision, as the plane is kept).
float HeadingRadians(int n);
// The heading a runway is drawn on: its own where it has one, else its number's.
float HeadingRadians(const Runway& runway);

// What the viewer writes about the airport: its number and record fields at their stored widths
// (name 20, state 2, altitude 5, VOR name/ID 15, VOR frequency 6, ATIS frequency 6), code page 437.
struct AirportFacts {
  int number = 0;
  std::string name;
  std::string state;
  std::string altitude;
  std::string vor;
  std::string vor_freq;
  std::string atis;
};

// The graphics geometry, chosen once from the settings' video card.
struct Geometry {
  bool cga = false;
  pc::VideoMode mode = pc::VideoMode::kEga640x350;
  int text_columns = 80;
  pc::PixelRect view;  // the viewer's window
  pc::PixelRect draw;  // the placement's (and the entry's) drawing window
  std::uint8_t fill = 2;
  std::uint8_t place_border = 6;
  std::uint8_t bar = 7;
  std::uint8_t selected = 12;
  std::uint8_t digits = 14;
  std::uint8_t title = 15;
  std::uint8_t centre_line = 0;
  int dump_mode = 2;
};
Geometry CgaGeometry();
Geometry EgaGeometry();
// "CGA" gives the CGA geometry; "EGA", "VGA" and anything else the EGA geometry.
Geometry ChooseGeometry(const console::SuiteSettings& settings);

// ---- Digits

// The glyph rows of a digit: 14 rows of 8 characters, 'x' for a pixel and ' ' otherwise.
const std::array<std::string, 14>& DigitGlyph(int digit);
// Sets the pixels of a digit's glyph so that its middle is at (x, y): pixel (x + c - 4, y + r - 7) for
// glyph row r and column c counted from 1. Clipped to the viewport.
void DrawDigit(pc::GraphicsAdapter& graphics, int digit, int x, int y, std::uint8_t color);
// The runway letters L, C and R in the digits' style; nullptr for any other character.
const std::array<std::string, 14>* LetterGlyph(char letter);
// A runway end's label ("9", "27", "10L"), its characters 8 pixels apart, centred at (x, y) as
// DrawDigit centres one digit.
void DrawRunwayLabel(pc::GraphicsAdapter& graphics, std::string_view label, float x, float y, std::uint8_t color);

// ---- Text on the graphics screen, as PRINT writes it there

class GraphicsText {
 public:
  explicit GraphicsText(pc::GraphicsAdapter& graphics) : graphics_(graphics) {}
  void Locate(int row, int col) {  // 1-based
    row_ = row;
    col_ = col;
  }
  // Writes at the cursor in a colour, going on at the next row when a row is full.
  void Print(std::string_view text, std::uint8_t color);

 private:
  pc::GraphicsAdapter& graphics_;
  int row_ = 1, col_ = 1;
};

// ---- The viewer

struct ViewResult {
  bool print_requested = false;  // Y at "Print (Y-N)"
  bool printed = false;          // the whole diagram went to the printer
};

// Draws the diagram of an airport's runways (one to seven, start points as stored; far ends are
// computed) on the graphics screen, offers "Print (Y-N)", prints on Y, and returns in 80-column text
// mode with a cleared text screen. The caller has read runway.dat and handles a missing diagram.
ViewResult ViewRunways(console::Console& console, const console::SuiteSettings& settings, const AirportFacts& airport,
                       const RunwaySet& runways);

// The plane-to-pixel mapping of the viewer: pixel = (left + (x - x0) s, bottom - (y - y0) s).
struct PlaneScale {
  float s = 1;
  float x0 = 0, y0 = 0;
  float left = 0, bottom = 0;
  int Column(float x) const;  // rounded as BASIC rounds (halves to even)
  int Row(float y) const;
  float PlaneX(int column) const { return (static_cast<float>(column) - left) / s + x0; }
  float PlaneY(int row) const { return (bottom - static_cast<float>(row)) / s + y0; }
};
// The viewer's scale: bounds of all ends widened by a fifth of each extent, centred on the other axis.
PlaneScale ViewScale(const pc::PixelRect& window, const RunwaySet& runways);
// The dashes of a runway's centre line as distances from its start (feet): dashes of about 200 with
// gaps as long, the first one dash from the threshold. None for runways of 200 or less.
struct Dash {
  float from = 0, to = 0;
  bool operator==(const Dash&) const = default;
};
std::vector<Dash> CentreLineDashes(int length);
// The far end of a runway from its number, length and start point.
void ComputeFarEnd(Runway& runway);

// ---- Placement

// The drawing window's scale for runways laid out around the origin with R the longest length.
PlaneScale PlacementScale(const pc::PixelRect& window, float longest);

// Lets the pilot arrange two or more runways (keys l r u d L R U D, n for the next runway, q to quit,
// or dragging with the mouse when `mouse` is set). Returns on q with the positions in `runways`, still
// on the graphics screen; the caller stores them and returns to text mode (LeaveGraphics).
void PlaceRunways(console::Console& console, const console::SuiteSettings& settings, int airport_number, bool mouse,
                  RunwaySet& runways);

// Back to the 80-column text screen (cleared).
void LeaveGraphics(console::Console& console);

// ---- Printing

// The printer port of settings item 12 when it is ready; otherwise the 100 Hz tone and 0.
int CheckPrinter(console::Console& console, const console::SuiteSettings& settings);
// Colour map of the printout: one entry per colour, 1 = a dot.
using ColorMap = std::array<std::uint8_t, 16>;
ColorMap PrintColorMap(const Geometry& geometry);
// Sends the graphics screen to the printer (Epson/IBM bit image or HP raster, turned a quarter turn).
// Returns false when Esc aborted it or the printer stopped taking it (with the low tone); the caller
// closes the device (Console::PrinterClose).
bool DumpScreen(console::Console& console, int dump_mode, std::string_view printer_type, std::string_view port_name,
                const ColorMap& color_map);
// The print step of the viewer; true when the whole printout was sent and the printer finished it.
bool PrintDiagram(console::Console& console, const console::SuiteSettings& settings);

}  // namespace skykit::runway::diagram
