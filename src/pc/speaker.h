#pragma once
// The PC speaker. Every sound is logged and handed to the audio sinks; the machine waits for it to end.
#include <cstdint>
#include <string>
#include <vector>

namespace skykit::pc {

// 32767 Hz lies above hearing: programs use it for rests that must still take time.
constexpr double kInaudibleHz = 32767.0;

struct ToneEvent {
  double freq_hz = 0;  // 0 or kInaudibleHz: silence
  double duration_ticks = 0;
  std::uint64_t start_ns = 0;
  std::uint64_t duration_ns = 0;
  bool Audible() const { return freq_hz >= 20 && freq_hz < 20000; }
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // A tone starts at virtual time start_ns and lasts duration_ns; sinks may assume calls come in time
  // order without overlap.
  virtual void Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) = 0;
  // A sink that only rings a bell, for a session without a sound device: it gives neither pitch nor
  // length, so a program that needs them shows them instead.
  virtual bool bell_only() const { return false; }
  // Where the sound goes, for the pilot ("the sound card", "the WAV file out.wav").
  virtual std::string Describe() const { return "a sound output"; }
};

class Speaker {
 public:
  void AddSink(AudioSink* sink) { sinks_.push_back(sink); }
  void RemoveSink(AudioSink* sink);
  void Record(const ToneEvent& event);
  // True when what is heard of the speaker is a bell.
  bool heard_as_bell() const;
  // While set, bell sinks get no tones: a program that shows its sounds on the screen rings no bell.
  void set_bell_quiet(bool quiet) { bell_quiet_ = quiet; }
  const std::vector<ToneEvent>& log() const { return log_; }
  // Describe() of each sink, in the order they were added.
  std::vector<std::string> Outputs() const;
  void ClearLog() { log_.clear(); }

 private:
  std::vector<ToneEvent> log_;
  std::vector<AudioSink*> sinks_;
  bool bell_quiet_ = false;
};

}  // namespace skykit::pc
