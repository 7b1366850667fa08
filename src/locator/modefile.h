#pragma once
// The flight simulator's mode file LAUNCH.MOD as SKFIND sees it: a handful of fields at fixed offsets,
// their encodings, and the decoded texts the locator shows. Everything here works on byte images held
// in memory; reading and writing the file through the PC's drives is the caller's job, so the codec
// can be used by the installer, the launcher and the sample-file generator alike.
//
// Fields of a mode image (offsets from 0, integers little-endian):
//
//   offset  width  field                encoding
//        5      4  east coordinate      signed 32-bit, EncodeCoordinate
//        9      4  altitude             signed 32-bit, feet x 78 - 46080
//       13      4  north coordinate     signed 32-bit, EncodeCoordinate
//       21      2  heading              16-bit, 65536 units to the circle, EncodeHeading
//       23     30  mode title           text padded with blanks
//      341      6  ATIS frequency       "118;50": whole MHz, separator, 2 decimals
//      349      6  NAV 1 frequency      same form
//      357      6  NAV 2 frequency      same form
//      389      3  NDB frequency        kilohertz digits (the patch writes 6 characters here)
//      518      8  aircraft code        "SIM1".."SIM5" padded; only in 526-byte (version 4) modes
//
// Every other byte belongs to the simulator and is carried over unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::locator {

inline constexpr std::size_t kEastOffset = 5;
inline constexpr std::size_t kAltitudeOffset = 9;
inline constexpr std::size_t kNorthOffset = 13;
inline constexpr std::size_t kCoordinateWidth = 4;
inline constexpr std::size_t kHeadingOffset = 21;
inline constexpr std::size_t kHeadingWidth = 2;
inline constexpr std::size_t kTitleOffset = 23;
inline constexpr std::size_t kTitleWidth = 30;
inline constexpr std::size_t kAtisOffset = 341;
inline constexpr std::size_t kNav1Offset = 349;
inline constexpr std::size_t kNav2Offset = 357;
inline constexpr std::size_t kFrequencyWidth = 6;
// Within a frequency field: whole megahertz at +0, the separator byte at +3, decimals at +4.
inline constexpr std::size_t kFrequencySeparator = 3;
inline constexpr std::size_t kFrequencyDecimals = 4;
inline constexpr std::size_t kNdbOffset = 389;
inline constexpr std::size_t kNdbWidth = 3;
inline constexpr std::size_t kAircraftOffset = 518;
inline constexpr std::size_t kAircraftWidth = 8;

inline constexpr std::size_t kVersion3ModeSize = 518;
inline constexpr std::size_t kVersion4ModeSize = 526;

// The altitude field always receives the encoding of 0 feet: bytes 00 4C FF FF.
inline constexpr std::int32_t kGroundAltitude = -46080;
inline constexpr std::int32_t kAltitudeUnitsPerFoot = 78;

// Code page 437 bytes (plain ASCII), exactly 30 characters.
inline constexpr std::string_view kLaunchModeTitle = "SKYKIT LAUNCH MODE - Bittern  ";
static_assert(kLaunchModeTitle.size() == kTitleWidth);

struct AircraftName {
  std::string_view code;
  std::string_view shown_as;
};
inline constexpr std::array<AircraftName, 5> kAircraftNames{{
    {"SIM1", "Cessna"},
    {"SIM2", "Lear Jet"},
    {"SIM3", "Sailplane"},
    {"SIM4", "Sopwith"},
    {"SIM5", "Xpmental"},
}};
// Shown when a mode has no aircraft code: a version 3 mode, or blanks.
inline constexpr std::string_view kNoAircraftName = "FS3 Mode";

// The decoded contents of a mode image, as texts for display (code page 437 bytes). A text whose field
// lies beyond the end of a short image is empty.
struct LaunchModeView {
  std::string title;  // the 30 bytes as read
  std::string altitude;
  std::string north;
  std::string east;
  std::string atis;
  std::string nav1;
  std::string nav2;
  std::string ndb;
  std::string heading;
  std::string heading_exact;  // the stored heading decoded exactly (ExactHeading), for the launcher
  std::string aircraft;
};

// The airport record fields (fixed-width texts, as stored in the airport data base) that the mode file
// is patched from or shown beside.
struct LaunchAirport {
  std::string name;
  std::string state;
  std::string altitude;
  std::string heading;
  std::string north;
  std::string east;
  std::string atis;
  std::string vor_frequency;     // written as NAV 1
  std::string nav2_frequency;    // written as NAV 2
  std::string beacon_frequency;  // written as NDB
};

enum class PatchOutcome {
  Done,
  NotOpened,   // the file could not be opened: a 100 Hz tone, nothing changed, the launch goes on
  TooShort,    // fewer than 526 bytes: the error beep, nothing changed, the launch is abandoned
  NotWritten,  // the disk refused the patched file: the error beep, the old file stands, the launch is abandoned
};

// The numeric value of a text the way the suite reads numbers typed into records: leading blanks and
// control characters skipped, then an optional sign, digits and one decimal point; whatever follows is
// ignored, and a text without digits is 0.
double NumericValue(std::string_view text);

// Nearest integer, halves to the even neighbour, independent of the floating-point rounding mode.
double RoundHalfEven(double value);

// A text without the blanks and control characters (bytes 0-32) at either end: how the aircraft code
// and the frequencies of a record are read, and the lines of the simulator setting.
std::string_view TrimBlanksAndControls(std::string_view text);

// Coordinate text (simulator units) to the stored 32-bit value. The one 65536 adjustment maps the
// upper half of the grid onto negative values; anything still out of range wraps modulo 2^32 rather
// than overflowing, which keeps the stored value congruent to the coordinate modulo 65536 units.
std::int32_t EncodeCoordinate(std::string_view text);
// Stored value to text: whole part, ".", at most 4 fraction digits (truncated, not rounded).
std::string DecodeCoordinate(std::int32_t stored);

std::uint16_t EncodeHeading(std::string_view text);
// Degrees as a decimal text.
std::string DecodeHeading(std::uint16_t stored);
// Whole degrees 0-359 that EncodeHeading gave `stored` for: the exact inverse (DecodeHeading's steps of
// 1/1.4218 can come out one degree high, 22 as 23).
int ExactHeading(std::uint16_t stored);

// Feet as a decimal text.
std::string DecodeAltitude(std::int32_t stored);

// A stored frequency for display: the text before the first ";", ".", the text after it ("118;50" is
// shown as "118.50"). An empty field stays empty.
std::string ShowFrequency(std::string_view stored);

// The name shown for an aircraft code as read (before trimming).
std::string ShowAircraft(std::string_view code);

enum class Radio { Nav1, Nav2, Atis, Ndb };
struct RadioSlot {
  Radio radio;
  std::size_t offset;
  double must_exceed;  // the whole part of the field's value must be greater than this to be written
};
// The patch writes the radios in this order.
inline constexpr std::array<RadioSlot, 4> kRadioSlots{{
    {Radio::Nav1, kNav1Offset, 107.0},
    {Radio::Nav2, kNav2Offset, 107.0},
    {Radio::Atis, kAtisOffset, 117.0},
    {Radio::Ndb, kNdbOffset, 117.0},
}};

// The 6-character text a frequency field becomes, or nullopt when the radio is left alone.
std::optional<std::string> FrequencyToWrite(const RadioSlot& slot, std::string_view field);

// Writes a prepared frequency text at its slot: the megahertz and decimal parts around the untouched
// separator for NAV 1, NAV 2 and ATIS; the whole text for the NDB.
// Precondition: the image holds at least kVersion4ModeSize bytes.
void WriteFrequency(std::span<std::uint8_t> image, const RadioSlot& slot, std::string_view text);

LaunchModeView DecodeLaunchMode(std::span<const std::uint8_t> image);
LaunchModeView DecodeLaunchMode(std::string_view image);

// Rewrites the airport's fields in place. Bytes not named above are left as they were, and the image
// keeps its size; an image shorter than a version 4 mode is left untouched.
PatchOutcome PatchLaunchMode(std::vector<std::uint8_t>& image, const LaunchAirport& airport);
PatchOutcome PatchLaunchMode(std::string& image, const LaunchAirport& airport);
// For a caller whose read failed: nullopt stands for a file that could not be opened.
PatchOutcome PatchLaunchMode(std::optional<std::vector<std::uint8_t>>& image, const LaunchAirport& airport);

}  // namespace skykit::locator
