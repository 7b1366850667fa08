#pragma once
// What a captured printer stream would put on paper: the suite's Epson/IBM bit-image lines, HP LaserJet
// raster rows and plain text lines, drawn on letter-size pages so that a pilot without the printer can
// see (and keep) the printout.
//
// Printer model (the commands the suite sends, everything else is skipped):
//   text            10 characters per inch; CR returns to the left edge, LF advances one line
//                   (1/6 inch until changed), FF starts a new page.
//   Epson / IBM     ESC "@" reset; ESC "A" n line spacing n/72 inch; ESC "2" (IBM: use that spacing);
//                   ESC "K" n1 n2 and n1 + 256 n2 bytes: single-density bit image, 60 dot columns
//                   per inch, each byte 8 dots 1/72 inch apart with bit 7 on top.
//   HP LaserJet     ESC "*p" n "X" / "Y" cursor position in 1/300 inch; ESC "*t" n "R" raster
//                   resolution (75, 100, 150 or 300 dpi); ESC "*r" n "A" start raster graphics (0 at
//                   the left edge, 1 at the cursor); ESC "*b" n "W" and n bytes: one raster row, bit 7
//                   leftmost; ESC "*rB" end raster graphics; ESC "E" reset (ends a page with marks).
// The page's top left corner is the first print position; a page ends at 11 inches or a form feed.
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/screen_png.h"

namespace skykit::printpreview {

constexpr double kPageWidthIn = 8.5;
constexpr double kPageHeightIn = 11.0;

// A stream of form feeds would otherwise take gigabytes of pictures: pages after this many are not
// drawn. The suite's printouts are a page or two.
constexpr std::size_t kMaxPreviewPages = 32;
// The most a page can take of the stream: a full page of 300-dpi raster rows is some 1.1 million
// bytes. A captured stream longer than the pages drawn could take is refused.
constexpr std::size_t kMaxPageBytes = 1200u * 1024;

// One picture per page that has marks (one blank page when nothing at all was printed), at `dpi`; at
// most kMaxPreviewPages.
std::vector<hosts::RgbImage> RenderPrintout(std::string_view stream, double dpi = 150);

// The pages one below the other with a grey gap, as one PNG file.
bool WritePrintoutPng(std::string_view stream, const std::string& path, std::string* error, double dpi = 150);

// `skykit print-preview FILE -o OUT.png` (and the skykit-print-preview tool): returns the process exit
// status; messages go to stderr.
int PrintPreviewMain(const std::vector<std::string>& args);

}  // namespace skykit::printpreview
