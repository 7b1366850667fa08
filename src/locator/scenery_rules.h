#pragma once
// The scenery designer's files as SKFIND reads them: the configuration CONFIG.AD1 (the scenery to load
// and its memory sizes) and the reference point of a static scenery file name.SC1. Everything else in
// those files is the designer's and is carried over untouched.
//
//   CONFIG.AD1   offset  width  content
//                     0     12  scenery file name, base padded to 8 then ".SC1" ("CHICAGO .SC1")
//                    22      2  static memory size, 16-bit little-endian
//                    24      2  dynamic memory size
//                    26      2  a third size, written back as read
//   name.SC1         26      4  east of the reference point (LAUNCH.MOD's coordinate encoding)
//                    30      4  north of the reference point
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skykit::locator {

inline constexpr const char* kConfigName = "CONFIG.AD1";
inline constexpr std::size_t kConfigNameOffset = 0;
inline constexpr std::size_t kConfigNameWidth = 12;
inline constexpr std::size_t kStaticSizeOffset = 22;
inline constexpr std::size_t kDynamicSizeOffset = 24;
inline constexpr std::size_t kThirdSizeOffset = 26;
inline constexpr std::size_t kSceneryEastOffset = 26;
inline constexpr std::size_t kSceneryNorthOffset = 30;

// A scenery matches when its reference point lies 1 to 750 units from the airport on both axes.
inline constexpr double kMatchNearest = 1;
inline constexpr double kMatchFarthest = 750;
// The simulator's memory limits, the smallest dynamic area worth setting and the margin over the
// file sizes.
inline constexpr double kStaticLimit = 70000;
inline constexpr double kDynamicLimit = 64000;
inline constexpr double kMinimumDynamic = 1000;
inline constexpr double kSizeMargin = 1.01;

// The largest number of matches the match list keeps.
inline constexpr int kMatchListEntries = 833;

// A size field: a signed 16-bit value v is v when positive, else v + 65536 (0 reads as 65536).
double ReadSize(std::uint8_t low, std::uint8_t high);
// The low 16 bits of the size rounded to an integer, low byte first.
std::string WriteSize(double size);

bool SceneryMatches(double airport_north, double airport_east, double scenery_north, double scenery_east);

// "CHICAGO.SC1" -> "CHICAGO .SC1": the found name's text before the first ".", cut or padded to 8, ".SC1".
std::string PaddedSceneryName(std::string_view found_name);
// "CHICAGO .SC1" -> "CHICAGO": the padded name up to its first "." without the padding blanks.
std::string SceneryBase(std::string_view padded_name);

// A file size with the margin, rounded to the nearest integer.
double RequiredSize(std::int64_t file_size);

}  // namespace skykit::locator
