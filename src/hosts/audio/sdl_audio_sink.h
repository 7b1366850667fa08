#pragma once
// Tones through the sound card: SDL2's audio subsystem alone (no window), a keyed square wave queued as
// each tone starts. The host keeps virtual time in step with the wall clock, so queueing a tone when the
// program sounds it plays it on time, a fixed lead behind (tone_queue.h).
//
// The device is open only while there is sound: opened for a tone, closed again once a second has
// passed with nothing left to play. An open device is fed all the time (silence when nothing is
// queued), and a sound server mixes that stream for as long as it stands, so a program waiting at a
// prompt would keep the process and the server busy.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "hosts/audio/tone_queue.h"
#include "pc/speaker.h"

namespace skykit::hosts {

class SdlAudioSink : public pc::AudioSink {
 public:
  // How long the device stays open after the last sound has played.
  static constexpr auto kCloseAfterSilence = std::chrono::seconds(1);

  // Null when no audio device opens (no sound card, no sound server, built without SDL2), quietly:
  // the run goes on silent with the same timing. SDL's drivers that nobody hears (dummy, and disk,
  // which writes the device's output to a file) count as no device unless `heard_only` is false. The
  // device opened to find out stays open for the first second.
  static std::unique_ptr<SdlAudioSink> TryOpen(bool heard_only = true);
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  void Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) override;
  std::string Describe() const override { return "the sound card"; }

  // Whether the device is open now (for tests).
  bool device_open() const;

 private:
  using Clock = std::chrono::steady_clock;
  SdlAudioSink(std::uint32_t device, int rate);
  // Opens the device again after it was closed; false when it will not open (the tone is dropped).
  bool Reopen();
  // Closes the device once the queue has been dry for kCloseAfterSilence.
  void CloseWhenSilent();

  mutable std::mutex mu_;
  std::condition_variable wake_;
  std::uint32_t device_;  // 0 while closed
  int rate_;
  ToneQueue queue_;  // keyed tones, kept a little ahead of the clock
  Clock::time_point close_at_;
  bool stopping_ = false;
  std::thread closer_;
};

}  // namespace skykit::hosts
