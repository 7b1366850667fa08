#include <gtest/gtest.h>

#include "pc/video_mode.h"
#include "rig.h"
#include "support/tones.h"

namespace skykit::runway::diagram {
namespace {

using testing::LastToneHz;
using testing::LastToneTicks;

const std::string kEsc = "\x1b";

// A screen of the geometry with the given pixels set, then dumped.
std::string Dump(const std::string& video, const std::string& printer,
                 const std::vector<std::pair<int, int>>& dots = {}, int color = -1) {
  Rig rig("");
  rig.MapPrinter();
  Geometry geo = video == "CGA" ? CgaGeometry() : EgaGeometry();
  pc::SetVideoMode(rig.machine, geo.mode);
  auto& g = rig.machine.graphics;
  g.SetViewport(geo.view, geo.fill, std::uint8_t{0});
  for (auto [x, y] : dots) g.SetPixel(x, y, color < 0 ? geo.bar : static_cast<std::uint8_t>(color));
  g.ResetViewport();
  EXPECT_TRUE(DumpScreen(rig.console, geo.dump_mode, printer, "LPT1:", PrintColorMap(geo)));
  return rig.Printed();
}

TEST(DumpScreen, EpsonAndIbmSendBitImageLinesOfEveryBand) {
  struct Case {
    const char* video;
    const char* printer;
    std::string header, line_start, trailer;
    int data_bytes;
  };
  const std::string reset = kEsc + "@\r\n\r\r\r\r\r\r\n";
  const Case cases[] = {
      {"CGA", "EPS", reset + kEsc + "A\x08\r\n", "        " + kEsc + "K\x90\x01", kEsc + "A\x0C", 400},
      {"EGA", "EPS", reset + kEsc + "A\x08\r\n", "            " + kEsc + "K\x5E\x01", kEsc + "A\x0C", 350},
      {"CGA", "IBM", reset + kEsc + "A\x08" + kEsc + "2\r\n", "        " + kEsc + "K\x90\x01",
       kEsc + "A\x0C" + kEsc + "2", 400},
      {"EGA", "IBM", reset + kEsc + "A\x08" + kEsc + "2\r\n", "            " + kEsc + "K\x5E\x01",
       kEsc + "A\x0C" + kEsc + "2", 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.video) + " " + c.printer);
    std::string out = Dump(c.video, c.printer);  // an empty screen still gives every line
    std::size_t line = c.line_start.size() + static_cast<std::size_t>(c.data_bytes) + 2;
    ASSERT_EQ(out.size(), c.header.size() + 80 * line + c.trailer.size());
    EXPECT_EQ(out.substr(0, c.header.size()), c.header);
    EXPECT_EQ(out.substr(out.size() - c.trailer.size()), c.trailer);
    for (int i = 0; i < 80; ++i) {
      std::string l = out.substr(c.header.size() + static_cast<std::size_t>(i) * line, line);
      ASSERT_EQ(l.substr(0, c.line_start.size()), c.line_start) << i;
      EXPECT_EQ(l.substr(c.line_start.size(), static_cast<std::size_t>(c.data_bytes)),
                std::string(static_cast<std::size_t>(c.data_bytes), '\0'))
          << i;
      EXPECT_EQ(l.substr(line - 2), "\r\n") << i;
    }
  }
}

TEST(DumpScreen, HpLaserJetSendsARasterRowPerScreenColumn) {
  struct Case {
    const char* video;
    std::string header, row_start;
    int margin, data, rows;
  };
  const Case cases[] = {
      {"CGA", kEsc + "*p400X" + kEsc + "*p300Y" + kEsc + "*t75R" + kEsc + "*r0A", kEsc + "*b70W", 20, 50, 640},
      {"EGA", kEsc + "*p510X" + kEsc + "*p300Y" + kEsc + "*t75R" + kEsc + "*r0A", kEsc + "*b69W", 25, 44, 640},
  };
  const std::string trailer = kEsc + "*rB" + kEsc + "E\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.video);
    std::string out = Dump(c.video, "HPL");
    std::size_t row = c.row_start.size() + static_cast<std::size_t>(c.margin + c.data);
    ASSERT_EQ(out.size(), c.header.size() + static_cast<std::size_t>(c.rows) * row + trailer.size());
    EXPECT_EQ(out.substr(0, c.header.size()), c.header);
    EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer);
    for (int i = 0; i < c.rows; ++i) {
      std::string r = out.substr(c.header.size() + static_cast<std::size_t>(i) * row, row);
      ASSERT_EQ(r.substr(0, c.row_start.size()), c.row_start) << i;
      EXPECT_EQ(r.substr(c.row_start.size()), std::string(static_cast<std::size_t>(c.margin + c.data), '\0')) << i;
    }
  }
}

TEST(DumpScreen, PixelsBecomeDotsTurnedAQuarterTurn) {
  // CGA Epson: pixel (5, 199) is the second column of the second band, at the line's first dot
  // column; each screen pixel is two dots high (bits 5 and 4) and two dot columns wide.
  std::string eps = Dump("CGA", "EPS", {{5, 199}, {4, 0}});
  const std::size_t header = 16, line = 8 + 4 + 400 + 2;
  std::string band1 = eps.substr(header + line + 12, 400);
  EXPECT_EQ(static_cast<std::uint8_t>(band1[0]), 0x30);
  EXPECT_EQ(static_cast<std::uint8_t>(band1[1]), 0x30);
  EXPECT_EQ(static_cast<std::uint8_t>(band1[398]), 0xC0);  // (4, 0): the last dot column, bits 7 and 6
  EXPECT_EQ(static_cast<std::uint8_t>(band1[399]), 0xC0);
  EXPECT_EQ(band1.substr(2, 396), std::string(396, '\0'));

  // EGA HP: pixel (3, 340) is raster row 3, byte 25 + 1 (y 341..334), bit 7 - 1.
  std::string hpl = Dump("EGA", "HPL", {{3, 340}}, 14);
  const std::size_t start = 25, row = 6 + 69;
  std::string r3 = hpl.substr(start + 3 * row + 6, 69);
  EXPECT_EQ(static_cast<std::uint8_t>(r3[26]), 0x40);

  // CGA HP: pixel (0, 194) is in the first group (199..192) at e = 5: second byte, bits 5 and 4.
  std::string cga_hpl = Dump("CGA", "HPL", {{0, 194}}, 3);
  std::string first = cga_hpl.substr(25 + 6, 70), second = cga_hpl.substr(25 + 76 + 6, 70);
  EXPECT_EQ(static_cast<std::uint8_t>(first[21]), 0x30);
  EXPECT_EQ(first, second);  // each row twice
}

TEST(DumpScreen, TheFillAndTheCentreLineColourStayWhite) {
  EXPECT_EQ(Dump("EGA", "EPS", {{0, 0}}, 2), Dump("EGA", "EPS"));
  EXPECT_EQ(Dump("EGA", "EPS", {{0, 0}}, 0), Dump("EGA", "EPS"));
  EXPECT_NE(Dump("EGA", "EPS", {{0, 0}}, 15), Dump("EGA", "EPS"));
  ColorMap cga = PrintColorMap(CgaGeometry());
  EXPECT_EQ(cga, (ColorMap{0, 1, 0, 1}));
  ColorMap ega = PrintColorMap(EgaGeometry());
  EXPECT_EQ(ega, (ColorMap{0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST(DumpScreen, AnUnknownPrinterTypeSendsNothing) { EXPECT_EQ(Dump("EGA", "XYZ"), ""); }

TEST(DumpScreen, EscStopsThePrintoutWithALowTone) {
  Rig rig("");
  rig.MapPrinter();
  pc::SetVideoMode(rig.machine, pc::VideoMode::kEga640x350);
  rig.Type("{Esc}");
  EXPECT_FALSE(DumpScreen(rig.console, 2, "HPL", "LPT1:", PrintColorMap(EgaGeometry())));
  std::string out = rig.Printed();
  ASSERT_GE(out.size(), 25u);
  EXPECT_EQ(out.substr(0, 25), kEsc + "*p510X" + kEsc + "*p300Y" + kEsc + "*t75R" + kEsc + "*r0A");
  EXPECT_LT(out.size(), 25u + 640u * 75u);
  EXPECT_EQ((out.size() - 25) % 75, 0u);  // whole rows only
  EXPECT_THAT(rig.machine.speaker.log(), LastToneHz(100));
  EXPECT_THAT(rig.machine.speaker.log(), LastToneTicks(1));
}

TEST(PrintDiagram, APrinterThatIsNotReadyGivesTheLowToneAndNoBytes) {
  Rig rig("");
  pc::SetVideoMode(rig.machine, pc::VideoMode::kCga320x200);
  EXPECT_FALSE(PrintDiagram(rig.console, Settings("CGA")));
  ASSERT_EQ(rig.machine.speaker.log().size(), 1u);
  EXPECT_EQ(rig.machine.speaker.log()[0].freq_hz, 100);
  EXPECT_EQ(rig.machine.speaker.log()[0].duration_ticks, 1);
  EXPECT_EQ(rig.Printed(), "");
}

TEST(PrintDiagram, BlanksThePromptAndReadsTheWholeScreenWhateverTheViewport) {
  Rig rig("");
  rig.MapPrinter();
  pc::SetVideoMode(rig.machine, pc::VideoMode::kCga320x200);
  GraphicsText text(rig.machine.graphics);
  text.Locate(24, 26);
  text.Print("Print (Y-N)", 3);
  rig.machine.graphics.SetPixel(0, 199, 3);  // outside the viewer's window
  rig.machine.graphics.SetViewport(CgaGeometry().view);
  EXPECT_TRUE(PrintDiagram(rig.console, Settings("CGA")));
  EXPECT_EQ(static_cast<std::uint8_t>(rig.Printed()[16 + 12]), 0xC0);
  EXPECT_EQ(GridText(rig.machine.graphics, 24, 26, 12), std::string(12, ' '));
  EXPECT_EQ(rig.machine.graphics.TextAt(23, 25).color, 3);
}

}  // namespace
}  // namespace skykit::runway::diagram
