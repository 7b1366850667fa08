// Screenshots of the diagram as PNG files, read back. They are kept in the build's test_output folder
// for people to look at, with the printer previews of the same diagram.
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "hosts/headless/screen_png.h"
#include "pc/psf_font.h"
#include "printpreview/print_preview.h"
#include "rig.h"

namespace skykit::runway::diagram {
namespace {

std::filesystem::path OutputDir() {
  std::filesystem::path dir = SKYKIT_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

std::optional<hosts::RgbImage> ReadPng(const std::string& path) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return std::nullopt;
  img.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  hosts::RgbImage out{static_cast<int>(img.width), static_cast<int>(img.height), {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) out.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return out;
}

AirportFacts Meigs() { return {12, "MEIGS FIELD         ", "IL", "  593", "CHICAGO HEIGHTS", "114.20", "121.15"}; }
RunwaySet Runways() { return {Runway{36, 5000, 500, -2500, 0, 0}, Runway{22, 3000, 1200, 800, 0, 0}}; }

TEST(Screenshot, TheDiagramIsWrittenAtTheScreensResolutionInItsPalette) {
  for (const char* video : {"CGA", "EGA"}) {
    SCOPED_TRACE(video);
    Rig rig("", "N");
    ViewRunways(rig.console, Settings(video), Meigs(), Runways());
    pc::Machine shown;
    shown.graphics = rig.snapshot;
    auto path = (OutputDir() / (std::string("runway_diagram_") + video + ".png")).string();
    std::string error;
    ASSERT_TRUE(hosts::WriteScreenPng(shown, path, &error)) << error;
    auto image = ReadPng(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, rig.snapshot.width());
    ASSERT_EQ(image->height, rig.snapshot.height());
    int wrong = 0;
    for (int y = 0; y < image->height; ++y)
      for (int x = 0; x < image->width; ++x)
        wrong += image->At(x, y) != rig.snapshot.palette()[rig.snapshot.GetPixel(x, y)];
    EXPECT_EQ(wrong, 0);
  }
}

TEST(Screenshot, TheTextScreenIsDrawnInTheVgaCellAt720By400OrInEightDotCellsOnRequest) {
  Rig rig("");
  rig.machine.video.Set(0, 0, 0, pc::Cell{219, 0x1E});  // full block, yellow on blue: a line-drawing code
  rig.machine.video.Set(0, 0, 2, pc::Cell{177, 0x1E});  // medium shade: not one, its ninth column is blank
  rig.machine.video.Set(0, 24, 79, pc::Cell{' ', 0x4F});
  const pc::Rgb yellow{0xFF, 0xFF, 0x55}, blue{0, 0, 0xAA}, black{0, 0, 0};
  hosts::RgbImage image = hosts::RenderScreen(rig.machine);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  EXPECT_EQ(image.At(719, 399), (pc::Rgb{0xAA, 0, 0}));
  EXPECT_EQ(image.At(9, 0), black);
  if (pc::SystemGlyphs(16).available()) {
    EXPECT_EQ(image.At(0, 0), yellow);
    EXPECT_EQ(image.At(7, 15), yellow);
    EXPECT_EQ(image.At(8, 15), yellow);  // the ninth column repeats the eighth for C0h-DFh
    for (int y = 0; y < 16; ++y) EXPECT_EQ(image.At(2 * 9 + 8, y), blue) << y;
  }
  hosts::RgbImage narrow = hosts::RenderScreen(rig.machine, 8);
  ASSERT_EQ(narrow.width, 640);
  EXPECT_EQ(narrow.At(639, 399), (pc::Rgb{0xAA, 0, 0}));
  EXPECT_EQ(narrow.At(8, 0), black);
}

TEST(Screenshot, PrinterPreviewsOfTheDiagramAreWritten) {
  for (const char* video : {"CGA", "EGA"}) {
    for (const char* printer : {"EPS", "HPL"}) {
      Rig rig("Y");
      rig.MapPrinter();
      ViewRunways(rig.console, Settings(video, printer), Meigs(), Runways());
      auto path = (OutputDir() / (std::string("runway_print_") + video + "_" + printer + ".png")).string();
      std::string error;
      ASSERT_TRUE(printpreview::WritePrintoutPng(rig.Printed(), path, &error)) << error;
      auto image = ReadPng(path);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->width, 1275);  // 8.5 inches at 150 dots per inch
      EXPECT_EQ(image->height, 1650);
    }
  }
}

}  // namespace
}  // namespace skykit::runway::diagram
