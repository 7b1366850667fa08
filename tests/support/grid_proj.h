#pragma once
// North and East of a latitude and longitude by an independent run of PROJ's own `proj` program
// (proj-bin) on the +proj line of tools/airportpack/grid.proj: what the suite's grid conversions are
// held to.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "support/temp_dir.h"

namespace skykit::testing {

// {north, east}; nullopt (with a test failure) when `proj` cannot be run.
inline std::optional<std::pair<double, double>> ProjGrid(double lat, double lon) {
  std::ifstream grid(SourceDir() / "tools/airportpack/grid.proj");
  std::string definition;
  for (std::string line; std::getline(grid, line);) {
    if (line.rfind("+proj", 0) == 0) definition = line;
  }
  char point[64];
  std::snprintf(point, sizeof point, "%.9f %.9f", lon, lat);
  const std::string command = "echo '" + std::string(point) + "' | proj -f %.6f " + definition;
  std::FILE* out = ::popen(command.c_str(), "r");
  double east = 0, north = 0;
  const bool read = out && std::fscanf(out, "%lf %lf", &east, &north) == 2;
  if (out) ::pclose(out);
  if (definition.empty() || !read) {
    ADD_FAILURE() << "no grid from: " << command;
    return std::nullopt;
  }
  return std::pair(north, east);
}

}  // namespace skykit::testing
