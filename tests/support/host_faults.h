#pragma once
// Host calls that refuse, for the tests of what a program does when the disk says no: one call (write,
// sync, close, rename, or the sync of a whole file system) is refused for the host files (or folders)
// whose name holds `name_part` (every one when it is empty); every other call goes through to the
// system.
#include <cerrno>
#include <string>

#include "pc/host_file_calls.h"

namespace skykit::testing {

enum class HostCall { kWrite, kSync, kClose, kRename, kSyncFileSystem };

const char* HostCallName(HostCall call);
pc::HostFileCalls Refusing(HostCall call, std::string name_part = "", int error = ENOSPC);

// Host calls that kill the process (SIGKILL) right after the n-th of them (write, sync, close, rename)
// has gone through: for a forked child that stands for a program killed at that point.
pc::HostFileCalls KillingAfterCall(int n);

// Every call a single file's write makes, for tables that try each in turn.
inline constexpr HostCall kEveryHostCall[] = {HostCall::kWrite, HostCall::kSync, HostCall::kClose, HostCall::kRename};

}  // namespace skykit::testing
