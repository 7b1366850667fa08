#include "support/planted_links.h"

#include <fcntl.h>
#include <unistd.h>

#include "pc/scratch_file.h"

namespace skykit::testing {
namespace fs = std::filesystem;

namespace {
// More than any one program writes of one file in a test's run.
constexpr int kAheadPerFile = 12;
}  // namespace

std::vector<std::string> NextScratchNames(const fs::path& folder, const std::string& name, int count) {
  fs::create_directories(folder);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  pc::ScratchFile probe = pc::CreateScratchFile(fd, name, 0600);
  std::vector<std::string> names;
  if (probe.fd >= 0) {
    ::close(probe.fd);
    ::unlinkat(fd, probe.name.c_str(), 0);
    const std::string stem = probe.name.substr(0, probe.name.rfind('-') + 1);
    const int serial = std::stoi(probe.name.substr(probe.name.rfind('-') + 1));
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(serial + i));
  }
  ::close(fd);
  return names;
}

void PlantLinks(const fs::path& folder, const std::vector<std::string>& names, const fs::path& target) {
  fs::create_directories(folder);
  for (const std::string& name : names) fs::create_symlink(target, folder / name);
}

void PlantLinksBeside(const fs::path& folder, const std::vector<std::string>& files,
                      const std::vector<std::string>& other_names, const fs::path& target) {
  // Every file's names are taken first: the files share the process's serials.
  std::vector<std::string> names = other_names;
  for (const std::string& file : files) {
    for (std::string& n : NextScratchNames(folder, file, kAheadPerFile * static_cast<int>(files.size()))) {
      names.push_back(std::move(n));
    }
  }
  PlantLinks(folder, names, target);
}

}  // namespace skykit::testing
