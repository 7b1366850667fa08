#include "hosts/audio/sdl_audio_sink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "hosts/audio/square_wave.h"
#include "hosts/audio/tone_queue.h"

namespace skykit::hosts {
namespace {

// More queued than this means the sink is running ahead of real time (a host that does not wait):
// further tones are dropped rather than piling up.
constexpr double kMaxQueuedSeconds = 5.0;

// Audio back ends print their failures (ALSA's "cannot find card") straight to stderr, which is the
// terminal the suite is drawing on. Standard error goes to /dev/null while the device is looked for.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::TryOpen(bool heard_only) {
  QuietStderr quiet;
  // The terminal host handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  const char* driver = SDL_GetCurrentAudioDriver();
  bool unheard = driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0;
  if (driver == nullptr || (heard_only && unheard)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // not a sound anyone hears
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: short tones start promptly
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioSink>(new SdlAudioSink(device, have.freq));
}

SdlAudioSink::~SdlAudioSink() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioSink::Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) {
  Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued > static_cast<Uint32>(kMaxQueuedSeconds * rate_ * 2)) return;
  std::vector<std::int16_t> samples = queue_.Samples(freq_hz, start_ns, duration_ns, queued / sizeof(std::int16_t));
  if (!samples.empty()) {
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  }
}

}  // namespace skykit::hosts
