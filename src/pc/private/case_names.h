#pragma once
// The names of host folders that differ from their upper-case form ("data.dat", "Readme.txt"): the
// only ones a DOS name, which is upper case, can miss with a look-up of its own spelling. The drives
// look a name up by that spelling first; when it is not there, these say whether the folder holds the
// name in another case, without listing a folder of ten thousand day logs for each name that is new.
//
// A folder's names are listed once and kept current from the host's notice of every entry made,
// removed or renamed in it (inotify), by this process or any other, read before each answer; a notice
// queue that overflowed forgets them all. Only local file systems are watched, whose notices miss
// nothing; elsewhere (a network file system, no notices to be had) there is no answer and the caller
// lists the folder as before. The names are the host's, not one drive's: the process has one watcher
// for all its drives (closing one makes the host wait for its notices to settle, milliseconds a time).
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "pc/private/beneath_root.h"

namespace skykit::pc {

class CaseNames {
 public:
  // The process's watcher; any thread may use it.
  static CaseNames& Process();

  enum class Answer { kNone, kFound, kUnknown };
  struct Lookup {
    Answer answer = Answer::kUnknown;
    std::string host_name;  // kFound: the entry's own spelling
  };

  // Whether the folder `dir` holds an entry whose upper-case form is `upper_name` under another
  // spelling (the first of several in byte order).
  Lookup Find(const std::filesystem::path& dir, const std::string& upper_name);

 private:
  // A folder by its host identity, so that a folder swapped in under the same path is another one.
  using FolderId = std::pair<std::uint64_t, std::uint64_t>;  // device, inode
  struct Folder {
    int watch = -1;
    // upper-case form -> the spellings that have it
    std::map<std::string, std::set<std::string>> names;
  };
  static constexpr std::size_t kMaxFolders = 32;

  CaseNames() = default;
  bool Watching();
  Folder* Watch(const std::filesystem::path& dir, const FolderId& id);
  // Applies every notice queued so far; when some were lost, everything is forgotten instead.
  void ReadNotices();
  // Stops watching every folder (the watcher itself stays: see above).
  void Forget();

  std::mutex mutex_;
  UniqueFd notices_;
  bool unavailable_ = false;
  std::map<FolderId, Folder> folders_;
  std::set<FolderId> unwatched_;  // on file systems whose notices would not tell of every change
  std::unordered_map<int, FolderId> by_watch_;
};

}  // namespace skykit::pc
