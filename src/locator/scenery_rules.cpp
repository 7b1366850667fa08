#include "locator/scenery_rules.h"

#include <cmath>

#include "locator/modefile.h"

namespace skykit::locator {

double ReadSize(std::uint8_t low, std::uint8_t high) {
  const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  return v > 0 ? v : v + 65536.0;
}

std::string WriteSize(double size) {
  const auto whole = static_cast<std::int64_t>(RoundHalfEven(size));
  const auto bits = static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFF);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

bool SceneryMatches(double airport_north, double airport_east, double scenery_north, double scenery_east) {
  const double d_north = std::fabs(airport_north - scenery_north);
  const double d_east = std::fabs(airport_east - scenery_east);
  return d_north >= kMatchNearest && d_north <= kMatchFarthest && d_east >= kMatchNearest && d_east <= kMatchFarthest;
}

std::string PaddedSceneryName(std::string_view found_name) {
  std::string base(found_name.substr(0, found_name.find('.')));
  base.resize(8, ' ');
  return base + ".SC1";
}

std::string SceneryBase(std::string_view padded_name) {
  std::string base(padded_name.substr(0, padded_name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  while (!base.empty() && base.front() == ' ') base.erase(base.begin());
  return base;
}

double RequiredSize(std::int64_t file_size) { return RoundHalfEven(static_cast<double>(file_size) * kSizeMargin); }

}  // namespace skykit::locator
