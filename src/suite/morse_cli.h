#pragma once
// `skykit morse`: a text keyed into a WAV file, as the ham radio command-line Morse tools do.
#include <string>
#include <vector>

namespace skykit::suite {

// args after "morse"; returns the process exit status (0 written, 2 bad arguments or a failed write).
int MorseMain(const std::vector<std::string>& args);

}  // namespace skykit::suite
