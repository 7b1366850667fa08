#pragma once
// What the drive's durable write path shares with the pack unpacker and the host files' replace: the
// checked write loop. Scratch files themselves are pc/scratch_file.h's.
#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "pc/host_file_calls.h"

namespace skykit::pc {

// Writes `bytes` at `offset` through calls.write, again after an interruption; the bytes written, fewer
// when the host refused a write or the disk is full.
std::size_t WriteAll(const HostFileCalls& calls, int fd, std::string_view bytes, off_t offset);

}  // namespace skykit::pc
