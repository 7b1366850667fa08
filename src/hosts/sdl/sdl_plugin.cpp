#include "hosts/sdl/sdl_plugin.h"

#include "hosts/audio/sdl_audio_sink.h"
#include "hosts/sdl/sdl_host.h"

namespace skykit::hosts {
namespace {

WindowHost OpenWindow(pc::Machine& machine, const std::string& screenshot_path, int cell_width_px, std::string* error) {
  auto window = SdlHost::Create(machine, error, {.cell_width_px = cell_width_px});
  if (window && !screenshot_path.empty()) window->set_screenshot_path(screenshot_path);
  return {std::move(window)};
}

std::unique_ptr<pc::AudioSink> OpenSoundCard() { return SdlAudioSink::TryOpen(); }

constexpr SdlPlugin kPlugin{.version = kSdlPluginVersion, .open_window = OpenWindow, .open_sound_card = OpenSoundCard};

}  // namespace
}  // namespace skykit::hosts

extern "C" __attribute__((visibility("default"))) const skykit::hosts::SdlPlugin* skykit_sdl_plugin() {
  return &skykit::hosts::kPlugin;
}
