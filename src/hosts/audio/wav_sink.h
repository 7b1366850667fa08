#pragma once
// What the speaker would sound, written to a WAV file: 16-bit mono PCM at 44100 Hz. The file's time
// starts with the first tone; the time between tones is silence of the virtual time that passed, so the
// file plays as the PC would have sounded, whatever host ran it.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "hosts/audio/square_wave.h"
#include "pc/speaker.h"

namespace skykit::hosts {

struct WavOptions {
  // The speaker's square wave for a recording of the PC; a sine for Morse practice.
  Waveform waveform = Waveform::kSquare;
  // The most sound bytes the file takes: a RIFF file counts its length in 32 bits, so 4 GB less its
  // header. Smaller only in tests.
  std::uint64_t max_data_bytes = 0xFFFFFFFFull - 36;
};

class WavSink : public pc::AudioSink {
 public:
  // Null with `error` set when the file cannot be created.
  static std::unique_ptr<WavSink> Create(const std::filesystem::path& path, std::string* error,
                                         const WavOptions& options = {});
  // The longest sound, in samples, a WAV file of `options` holds.
  static std::uint64_t MaxSamples(const WavOptions& options = {});
  // Finish() unless it was called.
  ~WavSink() override;
  WavSink(const WavSink&) = delete;
  WavSink& operator=(const WavSink&) = delete;

  void Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) override;
  std::string Describe() const override { return "the WAV file " + path_; }
  // Writes the final lengths into the header, syncs the file and gives it its name (the recording is
  // written to a scratch file beside it until then, so a full disk or a killed run never leaves half a
  // WAV file under the name, nor replaces one that was there); false (with `error` set) when any write,
  // the flush, the sync, the close or the rename failed, or when the sound reached the most a WAV file
  // holds (the recording then stopped there, its header whole). Tones after it are ignored.
  bool Finish(std::string* error);

  static constexpr std::int16_t kAmplitude = 8192;

 private:
  WavSink(std::FILE* file, std::string path, const WavOptions& options)
      : file_(file), path_(std::move(path)), options_(options) {}
  // The scratch file synced and renamed over the file's name; false when a step was refused.
  bool PutInPlace();
  // `count` samples of a keyed tone `tone_length` samples long, from its sample `tone_from` on.
  void WriteSamples(double freq_hz, std::uint64_t count, std::uint64_t tone_from, std::uint64_t tone_length);

  std::FILE* file_;
  std::string path_;
  int folder_fd_ = -1;        // the folder the file goes in
  std::string scratch_name_;  // the scratch file written until Finish, in that folder
  std::string name_;          // the file's own name in that folder
  WavOptions options_;
  bool failed_ = false;
  bool full_ = false;  // sound was left out: the file holds no more
  bool started_ = false;
  std::uint64_t origin_ns_ = 0;
  std::uint64_t samples_ = 0;  // written so far
};

}  // namespace skykit::hosts
