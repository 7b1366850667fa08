// Writes the simulator-side sample files of this edition into one folder: the prepared LAUNCH.MOD and
// the start-up files CF.FS4 / CF.FS5 that the installer copies into the simulator's directory, and a
// scenery designer's CONFIG.AD1 with three small sceneries. The mode file is laid out with the locator's
// own codec, so the offsets and encodings cannot drift from what SKFIND reads and patches.
//
//   make_simfiles OUTDIR [--at NAME=NORTH,EAST ...]
//
// NAME is LAUNCH (the mode's start position) or a scenery base name (CHICAGO, OAKLAND, SEATTLE); the
// reference point given replaces the built-in one, so the sceneries can be moved onto the airport
// pack's own grid values.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "locator/modefile.h"

namespace {

namespace loc = skykit::locator;
using Bytes = std::vector<std::uint8_t>;

// The scenery designer's files: only these bytes are read or written by the locator.
constexpr std::size_t kConfigNameOffset = 0;
constexpr std::size_t kConfigNameWidth = 12;
constexpr std::size_t kConfigStaticOffset = 22;
constexpr std::size_t kConfigDynamicOffset = 24;
constexpr std::size_t kConfigThirdOffset = 26;
constexpr std::size_t kConfigSize = 32;
constexpr std::size_t kSceneryEastOffset = 26;
constexpr std::size_t kSceneryNorthOffset = 30;

struct Position {
  std::string north;
  std::string east;
};

struct Scenery {
  std::string base;  // 8.3 base name, upper case
  Position reference;
  std::size_t static_bytes;
  std::size_t dynamic_bytes;  // 0: the scenery has no .DY1 file
};

void Put(Bytes& image, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) image[offset + i] = static_cast<std::uint8_t>(text[i]);
}

void PutLittleEndian(Bytes& image, std::size_t offset, std::uint32_t value, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) image[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Meigs Field, runway 36, with the radios of the Chicago lakefront.
Bytes LaunchMode(const Position& at) {
  Bytes image(loc::kVersion4ModeSize, 0);
  PutLittleEndian(image, loc::kEastOffset, static_cast<std::uint32_t>(loc::EncodeCoordinate(at.east)), 4);
  PutLittleEndian(image, loc::kNorthOffset, static_cast<std::uint32_t>(loc::EncodeCoordinate(at.north)), 4);
  const std::int32_t field_elevation_ft = 593;
  PutLittleEndian(image, loc::kAltitudeOffset,
                  static_cast<std::uint32_t>(field_elevation_ft * loc::kAltitudeUnitsPerFoot + loc::kGroundAltitude),
                  4);
  PutLittleEndian(image, loc::kHeadingOffset, loc::EncodeHeading("360"), 2);
  Put(image, loc::kTitleOffset, Padded("SKYKIT START MODE - MEIGS 36", loc::kTitleWidth));
  Put(image, loc::kAtisOffset, "128;25");
  Put(image, loc::kNav1Offset, "113;90");
  Put(image, loc::kNav2Offset, "114;20");
  Put(image, loc::kNdbOffset, "350");
  Put(image, loc::kAircraftOffset, Padded("SIM1", loc::kAircraftWidth));
  return image;
}

Bytes ConfigFile(std::string_view scenery, std::uint16_t static_size, std::uint16_t dynamic_size,
                 std::uint16_t third_size) {
  Bytes image(kConfigSize, 0);
  Put(image, kConfigNameOffset, Padded(Padded(scenery, 8) + ".SC1", kConfigNameWidth));
  PutLittleEndian(image, kConfigStaticOffset, static_size, 2);
  PutLittleEndian(image, kConfigDynamicOffset, dynamic_size, 2);
  PutLittleEndian(image, kConfigThirdOffset, third_size, 2);
  return image;
}

Bytes SceneryStatic(const Scenery& scenery) {
  Bytes image(scenery.static_bytes, 0);
  Put(image, 0, "SKYKIT SAMPLE SCENERY\x1A");
  PutLittleEndian(image, kSceneryEastOffset, static_cast<std::uint32_t>(loc::EncodeCoordinate(scenery.reference.east)),
                  4);
  PutLittleEndian(image, kSceneryNorthOffset,
                  static_cast<std::uint32_t>(loc::EncodeCoordinate(scenery.reference.north)), 4);
  return image;
}

Bytes SceneryDynamic(const Scenery& scenery) {
  Bytes image(scenery.dynamic_bytes, 0);
  Put(image, 0, "SKYKIT SAMPLE SCENERY\x1A");
  return image;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::cerr << "make_simfiles: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

bool ParsePosition(std::string_view option, std::string& name, Position& at) {
  const std::size_t equals = option.find('=');
  const std::size_t comma = option.find(',', equals);
  if (equals == std::string_view::npos || comma == std::string_view::npos) return false;
  name = std::string(option.substr(0, equals));
  at.north = std::string(option.substr(equals + 1, comma - equals - 1));
  at.east = std::string(option.substr(comma + 1));
  return !name.empty() && !at.north.empty() && !at.east.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_simfiles OUTDIR [--at NAME=NORTH,EAST ...]\n";
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";

  // Built-in positions are on the airport pack's grid (tools/airportpack/grid.proj, about 256 m units),
  // within a unit of where it puts each place. Each reference point lies some dozens of units off the
  // airports it covers on both axes, because a scenery matches only when both differences are at least
  // 1 unit.
  Position launch{"17191.8", "16673.5"};  // Meigs Field
  std::vector<Scenery> sceneries{
      {"CHICAGO", {"17150", "16610"}, 40000, 900},  // Meigs, Midway, O'Hare
      {"OAKLAND", {"17500", "5010"}, 24000, 2000},  // Oakland, San Francisco, San Jose
      {"SEATTLE", {"21480", "6550"}, 16000, 0},     // Boeing Field, Seattle-Tacoma, Paine Field
  };

  for (int i = 2; i < argc; ++i) {
    std::string name;
    Position at;
    if (std::string_view(argv[i]) != "--at" || i + 1 >= argc || !ParsePosition(argv[++i], name, at)) {
      std::cerr << "make_simfiles: expected --at NAME=NORTH,EAST\n";
      return 2;
    }
    bool known = false;
    if (name == "LAUNCH") {
      launch = at;
      known = true;
    }
    for (Scenery& scenery : sceneries) {
      if (scenery.base == name) {
        scenery.reference = at;
        known = true;
      }
    }
    if (!known) {
      std::cerr << "make_simfiles: no sample named " << name << "\n";
      return 2;
    }
  }

  bool ok = WriteFile(folder + "LAUNCH.MOD", LaunchMode(launch));
  // The start-up files name LAUNCH.MOD: base name padded to 8, then "." without the extension.
  ok = WriteFile(folder + "CF.FS4", Text("LAUNCH  .\r\n")) && ok;
  ok = WriteFile(folder + "CF.FS5", Text("LAUNCH  .\r\n")) && ok;
  ok = WriteFile(folder + "CONFIG.AD1", ConfigFile("CHICAGO", 30000, 2000, 1024)) && ok;
  for (const Scenery& scenery : sceneries) {
    ok = WriteFile(folder + scenery.base + ".SC1", SceneryStatic(scenery)) && ok;
    if (scenery.dynamic_bytes > 0) ok = WriteFile(folder + scenery.base + ".DY1", SceneryDynamic(scenery)) && ok;
  }
  return ok ? 0 : 1;
}
