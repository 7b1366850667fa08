#pragma once
// Writes the checked entries of a pack below one directory of a drive, at a cost that does not grow with
// the number of names already there. Finding a name that does not exist yet takes a search of the whole
// host folder (the names on the host may be in any case), so each folder the pack writes into is listed
// once and the writer keeps its list up to date as it adds files and directories. A name that is already
// there, and anything on the way that is not a plain directory of its own (links), goes the general way
// through the drive with its checks, exactly as the DOS commands do.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/drives.h"
#include "pc/private/beneath_root.h"

namespace skykit::pc {

class PackWriter {
 public:
  // base_dos is the target directory's DOS path ("C:\SKY\"), ending with a backslash.
  PackWriter(Drives& drives, std::string base_dos);

  // Makes the directory at parts (upper-case DOS names below the base) and those on its way. False when
  // one cannot be made, is a file, or leads outside the base; dos_path then names the one that failed,
  // with a backslash after it.
  bool MakeDirectory(const std::vector<std::string>& parts, std::string& dos_path);
  // Writes a file at parts, making the directories on its way; dos_path receives the file's DOS path
  // (or, when a directory failed, that directory's). False when anything could not be written.
  bool WriteFile(const std::vector<std::string>& parts, std::string_view bytes, std::string& dos_path);

 private:
  enum class Kind { kDirectory, kOther };  // kOther: a file, a link, or anything else the host holds
  struct Known {
    std::string host_name;
    Kind kind = Kind::kOther;
  };
  struct Folder {
    std::unordered_map<std::string, Known> names;  // by upper-case name
    bool complete = false;                         // false: the host would not list it
    UniqueFd fd;                                   // opened below the drive's root for the first file written in it
  };

  // The host folder of parts[0..count), made where missing; nothing when a step fails.
  std::optional<std::filesystem::path> Walk(const std::vector<std::string>& parts, std::size_t count,
                                            std::string& dos_path);
  // One step of the walk the general way, through the drive: the host folder of dos_path, made if missing.
  std::optional<std::filesystem::path> GeneralStep(const std::string& dos_path);
  Folder& Listing(const std::filesystem::path& host_dir);
  bool LandsInside(const std::string& dos_path) const;
  bool WriteNewHostFile(Folder& folder, const std::filesystem::path& host_dir, const std::string& name,
                        std::string_view bytes);

  Drives& drives_;
  std::string base_dos_;
  char drive_ = 0;
  std::filesystem::path base_real_;                  // the base's canonical host path; empty when it has none
  std::unordered_map<std::string, Folder> folders_;  // by host path
};

}  // namespace skykit::pc
