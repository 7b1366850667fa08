#include "support/temp_dir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace skykit::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() / ("skykit-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

fs::path TempDir::Write(std::string_view relative, std::string_view bytes) const {
  fs::path p = path_ / fs::path(std::string(relative));
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::Read(std::string_view relative) const {
  return ReadHostFile(path_ / fs::path(std::string(relative)));
}

std::string ReadHostFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(std::string_view relative) const { return fs::exists(path_ / fs::path(std::string(relative))); }

fs::path SourceDir() {
  if (const char* dir = std::getenv("SKYKIT_SOURCE_DIR")) return dir;
  return SKYKIT_SOURCE_DIR_FALLBACK;
}

fs::path AirportSampleDir() { return SKYKIT_AIRPORT_SAMPLE_DIR; }

fs::path AirportPackDir() { return SKYKIT_AIRPORT_PACK_DIR; }

}  // namespace skykit::testing
