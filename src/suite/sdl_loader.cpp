#include "suite/sdl_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "suite/suite_data.h"

namespace skykit::suite {
namespace {

namespace fs = std::filesystem;

struct Loaded {
  const hosts::SdlPlugin* plugin = nullptr;
  std::string error;
};

#ifdef SKYKIT_SDL_PLUGIN_FILE
Loaded Load() {
  // Beside the executable in the build tree, in the installed lib folder; the build tree's own file
  // only for a copy that is not installed, which never reads the tree it was built in.
  std::vector<fs::path> places;
  std::error_code ec;
  const fs::path self = RunningExecutable();
  if (!self.empty()) {
    places.push_back(self.parent_path() / SKYKIT_SDL_PLUGIN_FILE);
    places.push_back(self.parent_path() / SKYKIT_SDL_PLUGIN_INSTALLED);
  }
  if (!FindSuiteData().installed) places.emplace_back(SKYKIT_SDL_PLUGIN_BUILD_PATH);
  std::string tried;
  for (const fs::path& place : places) {
    if (!fs::exists(place, ec)) continue;
    void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      tried += "\n  " + place.string() + ": " + (why != nullptr ? why : "cannot be opened");
      continue;
    }
    auto entry = reinterpret_cast<hosts::SdlPluginEntry>(dlsym(handle, hosts::kSdlPluginEntry));
    const hosts::SdlPlugin* plugin = entry != nullptr ? entry() : nullptr;
    if (plugin != nullptr && plugin->version == hosts::kSdlPluginVersion) return {plugin, {}};
    tried += "\n  " + place.string() + ": from another build of skykit";
    dlclose(handle);
  }
  return {nullptr, "the window and sound part " SKYKIT_SDL_PLUGIN_FILE " cannot be opened" +
                       (tried.empty() ? std::string(" (not found where skykit is installed)") : tried)};
}
#else
Loaded Load() {
  return {nullptr,
          "this copy was built without the SDL window host (install libsdl2-dev and rebuild); try --host terminal"};
}
#endif

}  // namespace

const hosts::SdlPlugin* LoadSdlPlugin(std::string* error) {
  static const Loaded loaded = Load();
  if (loaded.plugin == nullptr && error != nullptr) *error = loaded.error;
  return loaded.plugin;
}

std::unique_ptr<pc::AudioSink> OpenSoundCard() {
  const hosts::SdlPlugin* plugin = LoadSdlPlugin(nullptr);
  return plugin != nullptr ? plugin->open_sound_card() : nullptr;
}

}  // namespace skykit::suite
