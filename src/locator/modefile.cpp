/*
 * Converts between the texts of an airport record and the binary fields of a mode image in memory.
 * Decoding copes with an image of any length, because the read helpers check the bounds field by
 * field. Patching checks the size once at the start and then overwrites fields in place, relying
 * on that check for its integer writes. The three patch overloads lead to one routine, which
 * encodes position and heading and lets each radio slot decide whether its text is written at all.
 */
#include "locator/modefile.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "pc/ascii.h"

namespace skykit::locator {
namespace {

// Slightly below the 16384 that DecodeCoordinate adds, so a stored value lies about 3 steps of
// 1/65536 high and truncation to 4 digits gives back the typed text. "16500.1234" is stored as
// 7610266, which decodes to 16500.12344 and shows as 16500.1234; with 16384 here it would show as
// 16500.1233.
constexpr double kCoordinateBias = 16383.99995;
constexpr double kGridUnits = 65536.0;
constexpr double kTwoTo32 = 4294967296.0;

// Bytes 0-32: the control characters and the blank.
constexpr std::array<char, 33> kBlankAndControlBytes = [] {
  std::array<char, 33> set{};
  for (std::size_t i = 0; i < set.size(); ++i) set[i] = static_cast<char>(i);
  return set;
}();
// The length is passed explicitly because the set starts with byte 0, which would end a C string
// at once.
constexpr std::string_view kBlankAndControl(kBlankAndControlBytes.data(), kBlankAndControlBytes.size());

// The part of a field that lies inside the image; empty when the field starts past the end.
std::string TextAt(std::span<const std::uint8_t> image, std::size_t offset, std::size_t width) {
  // Must come before the subtraction below, which would wrap for an offset past the end.
  if (offset >= image.size()) return {};
  const std::size_t n = std::min(width, image.size() - offset);
  return std::string(reinterpret_cast<const char*>(image.data() + offset), n);
}

std::optional<std::uint32_t> ReadLittleEndian(std::span<const std::uint8_t> image, std::size_t offset,
                                              std::size_t width) {
  // Unlike TextAt, a field cut off by the end counts as missing, since part of a number has no
  // meaning.
  if (offset + width > image.size()) return std::nullopt;
  std::uint32_t value = 0;
  // Starts at the highest byte: 00 4C FF FF gives 0xFFFF4C00, which is -46080 once cast to signed.
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | image[offset + i];
  return value;
}

void WriteLittleEndian(std::span<std::uint8_t> image, std::size_t offset, std::uint32_t value, std::size_t width) {
  // Nothing is checked here; the caller must have made sure that the field lies inside the image.
  for (std::size_t i = 0; i < width; ++i) image[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes as much of `text` as fits before `end` (and inside the image).
void PutText(std::span<std::uint8_t> image, std::size_t offset, std::string_view text, std::size_t end) {
  end = std::min(end, image.size());
  // A text shorter than its field leaves the remaining bytes as they were.
  for (std::size_t i = 0; i < text.size() && offset + i < end; ++i) {
    image[offset + i] = static_cast<std::uint8_t>(text[i]);
  }
}

std::string IntegerText(double whole) { return std::to_string(static_cast<long long>(whole)); }

std::span<const std::uint8_t> Bytes(std::string_view image) {
  return {reinterpret_cast<const std::uint8_t*>(image.data()), image.size()};
}

}  // namespace

double NumericValue(std::string_view text) {
  text = pc::text::TrimLeft(text, kBlankAndControl);
  std::size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is dropped because from_chars accepts only a minus.
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool any_digit = false;
  bool nonzero_whole = false;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      any_digit = true;
      // from_chars reports overflow and underflow with the same error; a nonzero digit before the
      // point tells them apart.
      if (!seen_point && c != '0') nonzero_whole = true;
      number += c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      number += c;
    } else {
      break;
    }
  }
  // Covers empty text as well as a lone sign or point.
  if (!any_digit) return 0.0;
  double value = 0.0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too many digits for a double: an overflow saturates, an underflow is as good as zero.
    if (!nonzero_whole) return 0.0;
    return number.front() == '-' ? -DBL_MAX : DBL_MAX;
  }
  return value;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  // An exact half goes to the even side: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::string_view TrimBlanksAndControls(std::string_view text) { return pc::text::Trim(text, kBlankAndControl); }

std::int32_t EncodeCoordinate(std::string_view text) {
  double v = NumericValue(text) - kCoordinateBias;
  // "60000" gives 43616.00005 here and becomes -21919.99995; DecodeCoordinate adds the 65536 back.
  if (v > 32768.0) v -= kGridUnits;
  double units = RoundHalfEven(v * kGridUnits);
  // A saturated number overflows to infinity in the multiplication and is stored as 0.
  if (!std::isfinite(units)) return 0;
  units = std::fmod(units, kTwoTo32);
  // Brings the value into 0 to 2^32 - 1 first, because converting a negative double to an unsigned
  // integer is undefined.
  if (units < 0.0) units += kTwoTo32;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(units));
}

std::string DecodeCoordinate(std::int32_t stored) {
  double v = static_cast<double>(stored) / kGridUnits + 16384.0;
  if (v < 0.0) v += kGridUnits;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = text.find('.');
  // A whole number comes out of to_chars without a point, so a stored 0 reads "16384.".
  if (point == std::string_view::npos) return std::string(text) + ".";
  return std::string(text.substr(0, point + 1)) + std::string(text.substr(point + 1, 4));
}

std::uint16_t EncodeHeading(std::string_view text) {
  // Adding 360 first keeps headings down to -360 from going negative: "-90" becomes 270, and "360"
  // becomes 0.
  double h = std::fmod(RoundHalfEven(NumericValue(text) + 360.0), 360.0);
  // A heading below -360 would leave a negative remainder, which has no two-byte form.
  if (h < 0.0) h += 360.0;
  // Together these steps give (h + 0.5) x 65536 / 360: 90 is stored as 16475. The largest heading,
  // 359, gives 65445 and still fits 16 bits.
  double r = h + 0.5;
  r = r * 256.0;
  r = r / 360.0;
  return static_cast<std::uint16_t>(RoundHalfEven(r * 256.0));
}

std::string DecodeHeading(std::uint16_t stored) {
  // Keeps the top 9 bits, 512 steps to the circle: 16475 gives step 128, and 128 / 1.4218 rounds
  // to 90.
  const unsigned steps = stored >> 7;
  if (steps > 1) return IntegerText(RoundHalfEven(steps / 1.4218));
  return IntegerText(steps);
}

int ExactHeading(std::uint16_t stored) {
  // EncodeHeading stores (h + 0.5) x 65536 / 360; the half degree comes off again.
  const double degrees = stored * 360.0 / 65536.0 - 0.5;
  // Halves upward, so the lowest stored values (a heading just short of 0) come out as 0.
  const long whole = static_cast<long>(std::floor(degrees + 0.5));
  return static_cast<int>(((whole % 360) + 360) % 360);
}

std::string DecodeAltitude(std::int32_t stored) {
  // 64 bits, because subtracting the negative ground value from a large stored one would overflow
  // 32.
  std::int64_t v = stored;
  if (v < kGroundAltitude) v += 46116;
  v -= kGroundAltitude;
  return IntegerText(RoundHalfEven(static_cast<double>(v) / kAltitudeUnitsPerFoot));
}

std::string ShowFrequency(std::string_view stored) {
  if (stored.empty()) return {};
  const std::size_t separator = stored.find(';');
  if (separator == std::string_view::npos) return std::string(stored) + ".";
  return std::string(stored.substr(0, separator)) + "." + std::string(stored.substr(separator + 1));
}

std::string ShowAircraft(std::string_view code) {
  const std::string_view trimmed = TrimBlanksAndControls(code);
  // A mode that ends before the aircraft field arrives here as empty text, the same as a blank
  // one.
  if (trimmed.empty()) return std::string(kNoAircraftName);
  for (const AircraftName& entry : kAircraftNames) {
    if (entry.code == trimmed) return std::string(entry.shown_as);
  }
  // An unknown code is shown as it stands.
  return std::string(trimmed);
}

std::optional<std::string> FrequencyToWrite(const RadioSlot& slot, std::string_view field) {
  std::string text(TrimBlanksAndControls(field));
  // Whole megahertz decide: 107.9 is no VOR frequency and stays unwritten, like 117.5 for the ATIS.
  if (!(std::floor(NumericValue(text)) > slot.must_exceed)) return std::nullopt;
  // Whole megahertz without a point would otherwise spill its padding over the separator ("118"
  // becoming "118000"); the point makes it "118.00".
  if (slot.radio != Radio::Ndb && text.find('.') == std::string::npos) text += '.';
  // Exactly 6 characters result: "116.855" is cut to "116.85", "116.8" is padded to "116.80", and
  // an NDB "359" becomes "359000".
  if (text.size() > kFrequencyWidth) text.resize(kFrequencyWidth);
  text.append(kFrequencyWidth - text.size(), '0');
  return text;
}

void WriteFrequency(std::span<std::uint8_t> image, const RadioSlot& slot, std::string_view text) {
  const std::size_t field_end = slot.offset + kFrequencyWidth;
  if (slot.radio == Radio::Ndb) {
    PutText(image, slot.offset, text, field_end);
    return;
  }
  const std::size_t point = text.find('.');
  // "116.80" puts 116 at +0 and 80 at +4, so the separator byte at +3 survives.
  PutText(image, slot.offset, text.substr(0, point), field_end);
  if (point == std::string_view::npos) return;
  const std::string_view rest = text.substr(point + 1);
  // A second point ends the decimals.
  PutText(image, slot.offset + kFrequencyDecimals, rest.substr(0, rest.find('.')), field_end);
}

LaunchModeView DecodeLaunchMode(std::span<const std::uint8_t> image) {
  LaunchModeView view;
  view.title = TextAt(image, kTitleOffset, kTitleWidth);
  if (auto v = ReadLittleEndian(image, kAltitudeOffset, kCoordinateWidth)) {
    view.altitude = DecodeAltitude(static_cast<std::int32_t>(*v));
  }
  if (auto v = ReadLittleEndian(image, kNorthOffset, kCoordinateWidth)) {
    view.north = DecodeCoordinate(static_cast<std::int32_t>(*v));
  }
  if (auto v = ReadLittleEndian(image, kEastOffset, kCoordinateWidth)) {
    view.east = DecodeCoordinate(static_cast<std::int32_t>(*v));
  }
  view.atis = ShowFrequency(TextAt(image, kAtisOffset, kFrequencyWidth));
  view.nav1 = ShowFrequency(TextAt(image, kNav1Offset, kFrequencyWidth));
  view.nav2 = ShowFrequency(TextAt(image, kNav2Offset, kFrequencyWidth));
  // Only 3 characters are read although the patch writes 6, so "359000" shows as "359".
  view.ndb = TextAt(image, kNdbOffset, kNdbWidth);
  if (auto v = ReadLittleEndian(image, kHeadingOffset, kHeadingWidth)) {
    view.heading = DecodeHeading(static_cast<std::uint16_t>(*v));
    view.heading_exact = std::to_string(ExactHeading(static_cast<std::uint16_t>(*v)));
  }
  view.aircraft = ShowAircraft(TextAt(image, kAircraftOffset, kAircraftWidth));
  return view;
}

LaunchModeView DecodeLaunchMode(std::string_view image) { return DecodeLaunchMode(Bytes(image)); }

namespace {

PatchOutcome Patch(std::span<std::uint8_t> image, const LaunchAirport& airport) {
  // Comes before any write, so a refused image is unchanged; the last field ends exactly at byte
  // 526, which puts all the offsets below in range.
  if (image.size() < kVersion4ModeSize) return PatchOutcome::TooShort;
  WriteLittleEndian(image, kEastOffset, static_cast<std::uint32_t>(EncodeCoordinate(airport.east)), kCoordinateWidth);
  WriteLittleEndian(image, kNorthOffset, static_cast<std::uint32_t>(EncodeCoordinate(airport.north)), kCoordinateWidth);
  WriteLittleEndian(image, kAltitudeOffset, static_cast<std::uint32_t>(kGroundAltitude), kCoordinateWidth);
  WriteLittleEndian(image, kHeadingOffset, EncodeHeading(airport.heading), kHeadingWidth);
  PutText(image, kTitleOffset, kLaunchModeTitle, kTitleOffset + kTitleWidth);
  for (const RadioSlot& slot : kRadioSlots) {
    const std::string* field = nullptr;
    switch (slot.radio) {
      case Radio::Nav1: field = &airport.vor_frequency; break;
      case Radio::Nav2: field = &airport.nav2_frequency; break;
      case Radio::Atis: field = &airport.atis; break;
      case Radio::Ndb: field = &airport.beacon_frequency; break;
    }
    // A refused frequency leaves the slot's old bytes in the image.
    if (auto text = FrequencyToWrite(slot, *field)) WriteFrequency(image, slot, *text);
  }
  return PatchOutcome::Done;
}

}  // namespace

PatchOutcome PatchLaunchMode(std::vector<std::uint8_t>& image, const LaunchAirport& airport) {
  return Patch(image, airport);
}

PatchOutcome PatchLaunchMode(std::string& image, const LaunchAirport& airport) {
  // The span covers the string's own bytes, so the patch changes the caller's string directly.
  return Patch({reinterpret_cast<std::uint8_t*>(image.data()), image.size()}, airport);
}

PatchOutcome PatchLaunchMode(std::optional<std::vector<std::uint8_t>>& image, const LaunchAirport& airport) {
  if (!image) return PatchOutcome::NotOpened;
  return Patch(*image, airport);
}

}  // namespace skykit::locator
