// Writes the sample start-up modes of the distribution's mode pack: copies of the prepared LAUNCH.MOD
// that differ only in their 30-character titles, so the simulator's mode list tells them apart.
//   make_disk_samples LAUNCH.MOD OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::size_t kTitleOffset = 23;  // the mode title field of a mode image
constexpr std::size_t kTitleWidth = 30;

struct SampleMode {
  const char* file;
  const char* title;
};
constexpr SampleMode kModes[] = {
    {"SKDEMO1.MOD", "SKYKIT DEMO 1 - PATTERN WORK"},
    {"SKDEMO2.MOD", "SKYKIT DEMO 2 - CROSS-COUNTRY"},
    {"SKDEMO3.MOD", "SKYKIT DEMO 3 - NIGHT LANDING"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_disk_samples LAUNCH.MOD OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), {});
  if (!in.good() && !in.eof()) return 1;
  if (image.size() < kTitleOffset + kTitleWidth) {
    std::fprintf(stderr, "make_disk_samples: %s is too short for a mode file\n", argv[1]);
    return 1;
  }
  std::filesystem::create_directories(argv[2]);
  for (const auto& m : kModes) {
    std::string mode = image;
    std::string title = m.title;
    title.resize(kTitleWidth, ' ');
    mode.replace(kTitleOffset, kTitleWidth, title);
    std::ofstream out(std::filesystem::path(argv[2]) / m.file, std::ios::binary);
    out << mode;
    if (!out) {
      std::fprintf(stderr, "make_disk_samples: cannot write %s\n", m.file);
      return 1;
    }
  }
  return 0;
}
