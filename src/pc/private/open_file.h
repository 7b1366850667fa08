#pragma once
// One DOS handle of the drives, shared by the files that open, read, write and close it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pc/drives.h"

namespace skykit::pc {

// One DOS handle over one host file descriptor. A created file is written to the scratch file `scratch`
// in the folder open as `folder_fd` and renamed over `name` there at close; until then `host` (the
// file's host path) is untouched.
struct Drives::OpenFile {
  int fd = -1;
  FileAccess access = FileAccess::kRead;
  std::string host;
  int folder_fd = -1;   // created files: their folder, opened below the drive's root
  std::string name;     // created files: the entry the scratch file takes at close
  std::string scratch;  // created files: the scratch file's name until it has taken `name`
  std::uint32_t position = 0;
  bool written = false;
  bool refused = false;   // a write was refused: a scratch file must not take the name
  bool replaces = false;  // created files: a file had the name when it was created
  std::optional<DosStamp> stamp;
  std::optional<HostStamp> host_stamp;         // read-only handles: what the host said at the open
  std::string known_key;                       // the absolute DOS path it was opened by, if any
  std::shared_ptr<const std::string> content;  // the whole file as read once, for later reads
  // Back to a fresh handle's state for reuse, keeping the strings' storage.
  void Reset() {
    access = FileAccess::kRead;
    host.clear();
    name.clear();
    position = 0;
    written = refused = replaces = false;
    stamp.reset();
    host_stamp.reset();
    known_key.clear();
    content.reset();
  }
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
    if (!scratch.empty()) ::unlinkat(folder_fd, scratch.c_str(), 0);
    if (folder_fd >= 0) ::close(folder_fd);
  }
};

}  // namespace skykit::pc
