#pragma once
// Opens the separately linked window and sound part (hosts/sdl/sdl_plugin.h) the first time a run
// asks for it: beside the skykit executable, or where this build wrote it.
#include <memory>
#include <string>

#include "hosts/sdl/sdl_plugin.h"

namespace skykit::suite {

// The part's table; null with `error` set when this copy was built without SDL2 or the part cannot be
// opened. Opened once and kept open for the rest of the process.
const hosts::SdlPlugin* LoadSdlPlugin(std::string* error);

// The sound card through the part; null (quietly) when there is no part or no device.
std::unique_ptr<pc::AudioSink> OpenSoundCard();

}  // namespace skykit::suite
