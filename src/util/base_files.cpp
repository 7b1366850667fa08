#include "util/base_files.h"

#include "airportdb/airportdb.h"
#include "console/files.h"

namespace skykit::util {
namespace {

std::optional<std::string> ReadIfThere(console::Console& console, const std::string& path) {
  if (!console.FileExists(path)) return std::nullopt;
  return console::ReadBinaryFile(console, path, airportdb::kMaxAirportFileBytes);
}

}  // namespace

std::optional<BaseFiles> ReadBase(console::Console& console, const std::string& dir, const BaseLayout& layout,
                                  std::string* error) {
  if (!console.DirExists(dir)) {
    *error = "The folder " + dir + " is not there.";
    return std::nullopt;
  }
  BaseFiles files;
  std::string reading;
  try {
    reading = std::string(layout.data_file);
    files.data = ReadIfThere(console, dir + reading);
    reading = std::string(kNumberFile);
    files.numbers = ReadIfThere(console, dir + reading);
    for (int letter = 0; letter < 26; ++letter) {
      reading = LetterFile(letter);
      files.letters[static_cast<std::size_t>(letter)] = ReadIfThere(console, dir + reading);
    }
    if (layout.idents_and_runways) {
      reading = std::string(kIdentFile);
      files.idents = ReadIfThere(console, dir + reading);
      reading = std::string(kRunwayFile);
      files.runways = ReadIfThere(console, dir + reading);
    }
  } catch (const console::RunTimeError&) {
    *error = dir + reading + " cannot be read.";
    return std::nullopt;
  }
  return files;
}

Written WriteBase(console::Console& console, const std::string& dir, const Mending& mending) {
  Written out;
  for (const Rewrite& r : mending.rewrites) {
    if (console.FileReplace(dir + r.file, r.bytes) != 0) {
      out.refused = r.file;
      return out;
    }
    out.files.push_back(r.file);
  }
  return out;
}

}  // namespace skykit::util
