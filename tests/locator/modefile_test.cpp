#include "locator/modefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skykit::locator {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Le32(const Bytes& image, std::size_t offset) {
  return image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 |
         static_cast<std::uint32_t>(image[offset + 3]) << 24;
}

std::string Text(const Bytes& image, std::size_t offset, std::size_t width) {
  return std::string(image.begin() + static_cast<std::ptrdiff_t>(offset),
                     image.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

// --- coordinates --------------------------------------------------------------------------------------

struct CoordinateCase {
  const char* text;
  std::int32_t stored;
  const char* shown;  // decoded back
  const char* why;
};

// Worked by hand from the encoding: v = value - 16383.99995, one 65536 adjustment above 32768,
// v x 65536 rounded; decoding adds 16384 back and keeps 4 fraction digits without rounding.
const CoordinateCase kCoordinates[] = {
    {"16384", 3, "16384.0000", "0.00005 x 65536 = 3.2768"},
    {"17000", 40370179, "17000.0000", "616.00005 x 65536 = 40370179.2768"},
    {"17189.5", 52789251, "17189.5000", "fraction survives"},
    {"  21169.25", 313606147, "21169.2500", "leading blanks ignored"},
    {"16383.99995", 0, "16384.", "an integral decoded value shows a bare point"},
    {"65535.9999", -1073741827, "65535.9999", "fraction digits are cut, not rounded (…99995)"},
    {"0", -1073741821, "0.0000", "bottom of the grid"},
    {"", -1073741821, "0.0000", "no digits reads as 0"},
    {"49153", -2147418109, "49153.0000", "above the range: 32769.00005 - 65536"},
    {"98304", 1073741827, "32768.0000", "one adjustment brings it into range"},
    // The texts below leave the 32-bit range; they wrap modulo 2^32 (65536 grid units).
    {"49151.99995", INT32_MIN, "49152.", "v is exactly 32768, not above it: 2^31 wraps"},
    {"120000", -1799356413, "54464.0000", "still above 32768 after the adjustment"},
    {"-20000", 1910505475, "45536.0000", "below -32768"},
};

TEST(Coordinate, EncodesAndDecodesWorkedValues) {
  for (const CoordinateCase& c : kCoordinates) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\": " + c.why);
    EXPECT_EQ(EncodeCoordinate(c.text), c.stored);
    EXPECT_EQ(DecodeCoordinate(c.stored), c.shown);
  }
}

TEST(Coordinate, RoundsHalvesToEven) {
  // Texts one, three and five half-units (2^-17) either side of the bias, so that v x 65536 is exactly
  // +-0.5, +-1.5 and +-2.5 in double precision.
  struct Case {
    const char* text;
    std::int32_t stored;
  };
  const Case cases[] = {
      {"16383.999957629394", 0}, {"16383.999972888183", 2},  {"16383.999988146972", 2},
      {"16383.999942370605", 0}, {"16383.999927111816", -2}, {"16383.999911853027", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EncodeCoordinate(c.text), c.stored);
  }
}

TEST(Coordinate, DecodesWholeStoredRange) {
  EXPECT_EQ(DecodeCoordinate(INT32_MAX), "49151.9999");
  EXPECT_EQ(DecodeCoordinate(-1), "16383.9999");
  EXPECT_EQ(DecodeCoordinate(-1073741824), "0.");
}

// --- heading ------------------------------------------------------------------------------------------

struct HeadingCase {
  const char* text;
  std::uint16_t stored;
  const char* shown;
};

// stored = round((h + 0.5) x 256 / 360 x 256); shown = round((stored >> 7) / 1.4218).
const HeadingCase kHeadings[] = {
    {"0", 91, "0"},
    {"360", 91, "0"},
    {"720", 91, "0"},
    {"90", 16475, "90"},
    {"180", 32859, "180"},
    {"270", 49243, "270"},
    {"-90", 49243, "270"},
    {"359", 65445, "359"},
    {"45.4", 8283, "45"},
    {"45.6", 8465, "46"},
    // Halves of the degree rounding go to the even degree.
    {"0.5", 91, "0"},
    {"1.5", 455, "2"},
    {"2.5", 455, "2"},
    {"359.5", 91, "0"},
    // Below -360 the remainder would be negative; it is taken into 0-359 like any other heading.
    {"-360", 91, "0"},
    {"-450", 49243, "270"},
    {" 90 ", 16475, "90"},
    {"", 91, "0"},
};

TEST(Heading, EncodesAndDecodesWorkedValues) {
  for (const HeadingCase& c : kHeadings) {
    SCOPED_TRACE(std::string("heading \"") + c.text + "\"");
    EXPECT_EQ(EncodeHeading(c.text), c.stored);
    EXPECT_EQ(DecodeHeading(c.stored), c.shown);
  }
}

// The launcher's decoding gives back every whole heading; the display's steps of 1/1.4218 are one
// degree high for some (22, 67 and 86 among them).
TEST(Heading, ExactDecodingGivesBackEveryWholeHeading) {
  for (int h = 0; h < 360; ++h) EXPECT_EQ(ExactHeading(EncodeHeading(std::to_string(h))), h) << h;
  struct Case {
    const char* heading;
    const char* shown;
  } high[] = {{"22", "23"}, {"67", "68"}, {"86", "87"}};
  for (const Case& c : high) EXPECT_EQ(DecodeHeading(EncodeHeading(c.heading)), c.shown) << c.heading;
  EXPECT_EQ(ExactHeading(0), 0);  // 0.0 degrees stored: taken as 0, not -1
  EXPECT_EQ(ExactHeading(65535), 359);
}

TEST(Heading, DecodesSmallStepsWithoutScaling) {
  struct Case {
    std::uint16_t stored;
    const char* shown;
  };
  const Case cases[] = {{0, "0"}, {127, "0"}, {128, "1"}, {255, "1"}, {256, "1"}, {384, "2"}, {65535, "359"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DecodeHeading(c.stored), c.shown);
  }
}

TEST(Heading, PatchWritesLowByteFirst) {
  Bytes image(kVersion4ModeSize, 0);
  LaunchAirport airport;
  airport.heading = "0";
  ASSERT_EQ(PatchLaunchMode(image, airport), PatchOutcome::Done);
  EXPECT_EQ(image[kHeadingOffset], 0x5B);
  EXPECT_EQ(image[kHeadingOffset + 1], 0x00);
  airport.heading = "359";
  ASSERT_EQ(PatchLaunchMode(image, airport), PatchOutcome::Done);
  EXPECT_EQ(image[kHeadingOffset], 65445 % 256);
  EXPECT_EQ(image[kHeadingOffset + 1], 65445 / 256);
}

// --- altitude -----------------------------------------------------------------------------------------

TEST(Altitude, DecodesFeet) {
  struct Case {
    std::int32_t stored;
    const char* shown;
  };
  const Case cases[] = {
      {-46080, "0"},           {-46080 + 593 * 78, "593"}, {-46080 + 39, "0"},  // 0.5 ft rounds to even
      {-46080 + 117, "2"},                                                      // 1.5 ft rounds to even
      {-46081, "591"},  // below the ground value 46116 is added first
      {INT32_MAX, "27532432"}, {INT32_MIN, "-27530660"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DecodeAltitude(c.stored), c.shown);
  }
}

// --- frequencies --------------------------------------------------------------------------------------

const RadioSlot& Slot(Radio radio) {
  for (const RadioSlot& slot : kRadioSlots) {
    if (slot.radio == radio) return slot;
  }
  std::abort();
}

TEST(Frequency, PreparesTextsByThresholdAndWidth) {
  struct Case {
    Radio radio;
    const char* field;
    std::optional<std::string> written;
  };
  const Case cases[] = {
      {Radio::Atis, "118.5 ", "118.50"},     {Radio::Atis, "117", std::nullopt},  // must be above 117
      {Radio::Atis, "117.95", std::nullopt},                                      // whole megahertz must be above 117
      {Radio::Atis, "118.0", "118.00"},      {Radio::Atis, "  \t121.95\r", "121.95"},
      {Radio::Atis, "118.525", "118.52"},  // cut to 6
      {Radio::Atis, "118", "118.00"},      // whole megahertz keep their separator
      {Radio::Atis, "", std::nullopt},       {Radio::Atis, "NONE", std::nullopt},
      {Radio::Nav1, "107.9", std::nullopt},  {Radio::Nav1, "107.99", std::nullopt},
      {Radio::Nav1, "108.0", "108.00"},      {Radio::Nav2, "107", std::nullopt},
      {Radio::Nav2, "113.9", "113.90"},      {Radio::Ndb, "350", "350000"},
      {Radio::Ndb, "117", std::nullopt},     {Radio::Ndb, "1230", "123000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    EXPECT_EQ(FrequencyToWrite(Slot(c.radio), c.field), c.written);
  }
}

TEST(Frequency, ShowsSeparatorAsPoint) {
  EXPECT_EQ(ShowFrequency("118;50"), "118.50");
  EXPECT_EQ(ShowFrequency("1;2;34"), "1.2;34");
  EXPECT_EQ(ShowFrequency("118000"), "118000.");
  EXPECT_EQ(ShowFrequency(""), "");
}

class PatchFixture : public ::testing::Test {
 protected:
  PatchFixture() : image(kVersion4ModeSize, '#') {
    for (std::size_t offset : {kAtisOffset, kNav1Offset, kNav2Offset}) image[offset + kFrequencySeparator] = ';';
  }
  Bytes image;
  LaunchAirport airport;
};

TEST_F(PatchFixture, WritesFrequencyPartsAroundSeparator) {
  airport.atis = "118.5";
  airport.vor_frequency = "107.9";
  airport.nav2_frequency = "113.9";
  airport.beacon_frequency = "350";
  ASSERT_EQ(PatchLaunchMode(image, airport), PatchOutcome::Done);
  EXPECT_EQ(Text(image, kAtisOffset, 6), "118;50");
  EXPECT_EQ(Text(image, kNav1Offset, 6), "###;##");  // 107.9 is not above 107
  EXPECT_EQ(Text(image, kNav2Offset, 6), "113;90");
  EXPECT_EQ(Text(image, kNdbOffset, 7), "350000#");  // six characters from 389 to 394
  EXPECT_EQ(image[kNdbOffset - 1], '#');
}

TEST_F(PatchFixture, WholeMegahertzLeaveSeparatorAlone) {
  airport.atis = "118";
  ASSERT_EQ(PatchLaunchMode(image, airport), PatchOutcome::Done);
  EXPECT_EQ(Text(image, kAtisOffset, 6), "118;00");
}

TEST_F(PatchFixture, WriteFrequencyStaysInsideItsField) {
  WriteFrequency(image, Slot(Radio::Atis), "1.23456789");
  EXPECT_EQ(Text(image, kAtisOffset, 6), "1##;23");
  EXPECT_EQ(Text(image, kAtisOffset + 6, 2), "##");
  WriteFrequency(image, Slot(Radio::Nav2), "12345678");
  EXPECT_EQ(Text(image, kNav2Offset, 7), "123456#");
}

// --- aircraft -----------------------------------------------------------------------------------------

TEST(Aircraft, NamesCodes) {
  struct Case {
    std::string code;
    const char* shown;
  };
  const Case cases[] = {
      {"SIM1    ", "Cessna"},
      {"SIM2    ", "Lear Jet"},
      {"SIM3", "Sailplane"},
      {" SIM4\r\n", "Sopwith"},
      {"SIM5    ", "Xpmental"},
      {"        ", "FS3 Mode"},
      {std::string(8, '\0'), "FS3 Mode"},
      {"", "FS3 Mode"},
      {"SIM9    ", "SIM9"},
      {"sim1    ", "sim1"},
      {"MYPLANE ", "MYPLANE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ShowAircraft(c.code), c.shown);
  }
}

// --- patching and decoding whole images ---------------------------------------------------------------

LaunchAirport Meigs() {
  return {.name = "CHICAGO MEIGS       ",
          .state = "IL",
          .altitude = "593  ",
          .heading = "360",
          .north = "17189     ",
          .east = "16384     ",
          .atis = "128.25",
          .vor_frequency = "113.9 ",
          .nav2_frequency = "114.2",
          .beacon_frequency = "350   "};
}

TEST(Patch, ReportsEachOutcome) {
  Bytes mode(kVersion4ModeSize, 0);
  EXPECT_EQ(PatchLaunchMode(mode, Meigs()), PatchOutcome::Done);

  Bytes fs3(kVersion3ModeSize, 0x55);
  const Bytes before = fs3;
  EXPECT_EQ(PatchLaunchMode(fs3, Meigs()), PatchOutcome::TooShort);
  EXPECT_EQ(fs3, before);

  Bytes almost(kVersion4ModeSize - 1, 0x55);
  EXPECT_EQ(PatchLaunchMode(almost, Meigs()), PatchOutcome::TooShort);

  std::optional<Bytes> unreadable;
  EXPECT_EQ(PatchLaunchMode(unreadable, Meigs()), PatchOutcome::NotOpened);
  std::optional<Bytes> read = Bytes(kVersion4ModeSize, 0);
  EXPECT_EQ(PatchLaunchMode(read, Meigs()), PatchOutcome::Done);
  EXPECT_EQ(Le32(*read, kEastOffset), 3u);
}

TEST(Patch, WritesNamedFieldsOnly) {
  Bytes image(600);  // larger than a mode: the tail belongs to whoever wrote it
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 % 251);
  const Bytes before = image;
  LaunchAirport airport = Meigs();
  airport.vor_frequency = "107.9";  // left alone
  ASSERT_EQ(PatchLaunchMode(image, airport), PatchOutcome::Done);
  ASSERT_EQ(image.size(), before.size());

  EXPECT_EQ(Le32(image, kEastOffset), 3u);  // bytes 03 00 00 00
  EXPECT_EQ(Le32(image, kNorthOffset), static_cast<std::uint32_t>(EncodeCoordinate("17189")));
  EXPECT_EQ(Text(image, kAltitudeOffset, 4), std::string("\x00\x4C\xFF\xFF", 4));
  EXPECT_EQ(Text(image, kTitleOffset, kTitleWidth), "SKYKIT LAUNCH MODE - Bittern  ");

  auto written = [](std::size_t i) {
    auto in = [i](std::size_t from, std::size_t width) { return i >= from && i < from + width; };
    return in(kEastOffset, 12) || in(kHeadingOffset, 2 + kTitleWidth) || in(kAtisOffset, 3) || in(kAtisOffset + 4, 2) ||
           in(kNav2Offset, 3) || in(kNav2Offset + 4, 2) || in(kNdbOffset, 6);
  };
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (!written(i)) {
      EXPECT_EQ(image[i], before[i]) << "byte " << i;
    }
  }
}

TEST(Patch, WorksOnStringImages) {
  std::string image(kVersion4ModeSize, ' ');
  for (std::size_t offset : {kAtisOffset, kNav1Offset, kNav2Offset}) image[offset + kFrequencySeparator] = ';';
  ASSERT_EQ(PatchLaunchMode(image, Meigs()), PatchOutcome::Done);
  const LaunchModeView view = DecodeLaunchMode(image);
  EXPECT_EQ(view.title, kLaunchModeTitle);
  EXPECT_EQ(view.altitude, "0");
  EXPECT_EQ(view.east, "16384.0000");
  EXPECT_EQ(view.north, "17189.0000");
  EXPECT_EQ(view.heading, "0");
  EXPECT_EQ(view.atis, "128.25");
  EXPECT_EQ(view.nav1, "113.90");
  EXPECT_EQ(view.nav2, "114.20");
  EXPECT_EQ(view.ndb, "350");
  EXPECT_EQ(view.aircraft, "FS3 Mode");

  std::string short_image(kVersion3ModeSize, ' ');
  EXPECT_EQ(PatchLaunchMode(short_image, Meigs()), PatchOutcome::TooShort);
}

TEST(Decode, TextsBeyondTheEndAreEmpty) {
  Bytes image(20, 0);  // east and north are in, heading and everything after are not
  const LaunchModeView view = DecodeLaunchMode(image);
  EXPECT_EQ(view.east, "16384.");
  EXPECT_EQ(view.north, "16384.");
  EXPECT_EQ(view.altitude, "591");  // stored 0 is 46080 / 78 feet
  EXPECT_EQ(view.heading, "");
  EXPECT_EQ(view.title, "");
  EXPECT_EQ(view.atis, "");
  EXPECT_EQ(view.ndb, "");
  EXPECT_EQ(view.aircraft, "FS3 Mode");

  Bytes fs3(kVersion3ModeSize, ' ');
  std::copy_n("121;90", 6, fs3.begin() + kAtisOffset);
  EXPECT_EQ(DecodeLaunchMode(fs3).aircraft, "FS3 Mode");
  EXPECT_EQ(DecodeLaunchMode(fs3).atis, "121.90");
  EXPECT_EQ(DecodeLaunchMode(Bytes{}).title, "");
}

// --- the committed sample files -----------------------------------------------------------------------

Bytes ReadSample(const std::string& name) {
  const char* root = std::getenv("SKYKIT_SOURCE_DIR");
  if (root == nullptr) return {};
  std::ifstream in(std::string(root) + "/content/sim/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleFiles, LaunchModeDecodesAsDocumented) {
  const Bytes image = ReadSample("LAUNCH.MOD");
  ASSERT_EQ(image.size(), kVersion4ModeSize);
  const LaunchModeView view = DecodeLaunchMode(image);
  EXPECT_EQ(view.title, "SKYKIT START MODE - MEIGS 36  ");
  EXPECT_EQ(view.altitude, "593");
  EXPECT_EQ(view.north, "17191.8000");
  EXPECT_EQ(view.east, "16673.5000");
  EXPECT_EQ(view.atis, "128.25");
  EXPECT_EQ(view.nav1, "113.90");
  EXPECT_EQ(view.nav2, "114.20");
  EXPECT_EQ(view.ndb, "350");
  EXPECT_EQ(view.heading, "0");
  EXPECT_EQ(view.aircraft, "Cessna");
}

TEST(SampleFiles, StartupFilesNameLaunchMode) {
  for (const char* name : {"CF.FS4", "CF.FS5"}) {
    const Bytes file = ReadSample(name);
    EXPECT_EQ(std::string(file.begin(), file.end()), "LAUNCH  .\r\n") << name;
  }
}

TEST(SampleFiles, SceneriesLieNearTheirAirports) {
  // The scenery reference point: east at 26, north at 30, in the mode file's coordinate encoding. Each
  // must lie within 1-750 units of its airports on both axes.
  struct Case {
    const char* file;
    double north;
    double east;
  };
  // Airports on the pack's grid: Meigs, Midway, O'Hare; Oakland, San Francisco, San Jose; Boeing Field,
  // Seattle-Tacoma, Paine Field.
  const Case cases[] = {
      {"CHICAGO.SC1", 17191.8, 16673.5}, {"CHICAGO.SC1", 17160.3, 16626.9}, {"CHICAGO.SC1", 17243.1, 16576.8},
      {"OAKLAND.SC1", 17567.9, 5037.1},  {"OAKLAND.SC1", 17546.3, 4971.2},  {"OAKLAND.SC1", 17386.0, 5073.6},
      {"SEATTLE.SC1", 21541.4, 6590.4},  {"SEATTLE.SC1", 21509.2, 6575.3},  {"SEATTLE.SC1", 21692.4, 6657.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = ReadSample(c.file);
    ASSERT_GE(file.size(), 34u);
    const double east = NumericValue(DecodeCoordinate(static_cast<std::int32_t>(Le32(file, 26))));
    const double north = NumericValue(DecodeCoordinate(static_cast<std::int32_t>(Le32(file, 30))));
    const double d_north = std::abs(c.north - north);
    const double d_east = std::abs(c.east - east);
    EXPECT_TRUE(d_north >= 1 && d_north <= 750) << d_north;
    EXPECT_TRUE(d_east >= 1 && d_east <= 750) << d_east;
  }
}

TEST(SampleFiles, ConfigNamesChicagoWithItsSizes) {
  const Bytes file = ReadSample("CONFIG.AD1");
  ASSERT_GE(file.size(), 28u);
  EXPECT_EQ(Text(file, 0, 12), "CHICAGO .SC1");
  EXPECT_EQ(file[22] | file[23] << 8, 30000);
  EXPECT_EQ(file[24] | file[25] << 8, 2000);
  EXPECT_EQ(file[26] | file[27] << 8, 1024);
}

// --- numbers ------------------------------------------------------------------------------------------

TEST(NumericValue, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"118.50", 118.5}, {"  17189 ", 17189}, {"-90", -90}, {"+45", 45}, {"12AB", 12}, {"1.2.3", 1.2}, {".5", 0.5},
      {"", 0},           {"ABC", 0},          {"-", 0},     {".", 0},    {"\t7", 7},   {"1 2", 1},     {"007", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value);
  }
  EXPECT_GT(NumericValue(std::string(400, '9')), 1e300);
  EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1"), 0.0);
  // A number too large for any grid stores the origin instead of an undefined conversion.
  EXPECT_EQ(EncodeCoordinate(std::string(400, '9')), 0);
}

}  // namespace
}  // namespace skykit::locator
