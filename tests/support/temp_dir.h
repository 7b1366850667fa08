#pragma once
// A scratch folder for one test, removed with everything in it when the test ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace skykit::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file (bytes as given) below the folder, creating its directories.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

// The bytes of a file of the host, or "" where it cannot be read.
std::string ReadHostFile(const std::filesystem::path& file);

// Folder of the source tree (for content/ and fixtures).
std::filesystem::path SourceDir();
// The airport packs the build generates from content/airports: the small sample (a few dozen airports
// chosen for the readers' edge cases) and the full pack of the distribution disk.
std::filesystem::path AirportSampleDir();
std::filesystem::path AirportPackDir();

}  // namespace skykit::testing
