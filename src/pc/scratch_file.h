#pragma once
// Scratch files: where every file replaced whole is written before it takes its name. Their names are
// easy to guess, so one is only ever made new (never opened if something, a planted link above all,
// already holds the name), and the process that made it is part of its name, so that one left by a
// killed run can be told from one still being written.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "pc/host_file_calls.h"

namespace skykit::pc {

struct ScratchFile {
  int fd = -1;       // open for reading and writing; -1 (errno set) when none could be made
  std::string name;  // ".NAME.EXT.~PID-SERIAL", in the same folder as the file it stands beside
};

// Makes a new scratch file beside `beside` in the folder open as `folder_fd` (O_CREAT | O_EXCL |
// O_NOFOLLOW): a name already taken, by a file or by a link, is passed over for the next serial.
ScratchFile CreateScratchFile(int folder_fd, std::string_view beside, mode_t mode);

// True for a name CreateScratchFile makes, and for the pack unpacker's older ".NAME.~unpack-PID".
bool IsScratchName(std::string_view name);

// Removes the scratch files of the folder open as `folder_fd` whose maker is no longer running: plain
// files of our own pattern only, never another program's file or a link.
void SweepScratchFiles(int folder_fd);

// The name rename(2) and the like reach `name` of an open folder by: through the descriptor, so the
// entry is the one in that folder even when its path has been changed since it was opened.
std::string EntryPath(int folder_fd, std::string_view name);

// Replaces a host file outside the drives (a launcher, the configuration file) whole: written to a
// scratch file beside it, synced, given `mode`, renamed over it and its folder synced. False, with
// `error` saying what was refused, when the file stands as it was.
bool ReplaceHostFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode, std::string* error,
                     const HostFileCalls& calls = HostFileCalls::System());

// Where an output the user names (a screen file, a sound log, a recording) is written. A device, a pipe
// or a socket (/dev/stdout, /dev/null, a FIFO) is written to as it is, never replaced; anything else is
// replaced whole as ReplaceHostFile does, the file a link names rather than the link itself.
struct OutputTarget {
  bool special = false;        // written to in place
  std::filesystem::path file;  // the file written or replaced
};
OutputTarget OutputTargetOf(const std::filesystem::path& path);

// `bytes` into the output `path` names, each write and the close checked; false with `error` saying
// what was refused.
bool WriteOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

}  // namespace skykit::pc
