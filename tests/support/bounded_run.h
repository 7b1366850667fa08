#pragma once
// A piece of a test run in a child process with a time limit: something that would hang (an open
// waiting on a pipe's writer, a read of a device without end) ends the child, and the test sees it as
// a failure instead of holding up the whole run. The limit guards the run; it is no measure of speed.
#include <functional>
#include <optional>
#include <string>

namespace skykit::testing {

// What `body` returned in the child, or nothing when the child did not finish within `limit_seconds`
// (or died).
std::optional<std::string> RunBounded(const std::function<std::string()>& body, unsigned limit_seconds = 60);

}  // namespace skykit::testing
