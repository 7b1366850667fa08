#include "hosts/audio/wav_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/scratch_file.h"

namespace skykit::hosts {
namespace {

constexpr int kBytesPerSample = 2;
constexpr std::uint32_t kHeaderBytes = 44;
// The RIFF length counts everything after its own 8 bytes: the rest of the header and the sound.
constexpr std::uint64_t kRiffLimit = 0xFFFFFFFFull - (kHeaderBytes - 8);

std::string ClockTime(std::uint64_t samples) {
  const std::uint64_t s = samples / kAudioRate;
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
                static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
  return text;
}

void PutLe(std::array<unsigned char, kHeaderBytes>& h, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// The canonical 44-byte header of a PCM WAV file.
std::array<unsigned char, kHeaderBytes> Header(std::uint64_t samples) {
  std::array<unsigned char, kHeaderBytes> h{};
  auto data_bytes = static_cast<std::uint32_t>(samples * kBytesPerSample);
  std::memcpy(&h[0], "RIFF", 4);
  PutLe(h, 4, 36 + data_bytes, 4);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  PutLe(h, 16, 16, 4);  // fmt chunk length
  PutLe(h, 20, 1, 2);   // PCM
  PutLe(h, 22, 1, 2);   // mono
  PutLe(h, 24, kAudioRate, 4);
  PutLe(h, 28, kAudioRate * kBytesPerSample, 4);
  PutLe(h, 32, kBytesPerSample, 2);
  PutLe(h, 34, 16, 2);
  std::memcpy(&h[36], "data", 4);
  PutLe(h, 40, data_bytes, 4);
  return h;
}

}  // namespace

std::uint64_t WavSink::MaxSamples(const WavOptions& options) {
  return std::min(options.max_data_bytes, kRiffLimit) / kBytesPerSample;
}

std::unique_ptr<WavSink> WavSink::Create(const std::filesystem::path& path, std::string* error,
                                         const WavOptions& options) {
  auto refused = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return nullptr;
  };
  const pc::OutputTarget target = pc::OutputTargetOf(path);
  if (target.special) {
    // A pipe or a device (/dev/stdout) takes the recording as it comes.
    // Opened as it is: never created or truncated, as a file would be.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (f == nullptr) {
      if (fd >= 0) ::close(fd);
      return refused("cannot create " + path.string());
    }
    auto sink = std::unique_ptr<WavSink>(new WavSink(f, path.string(), options));
    const auto header = Header(0);
    if (std::fwrite(header.data(), 1, header.size(), f) != header.size()) sink->failed_ = true;
    return sink;
  }
  const std::filesystem::path folder_path = target.file.has_parent_path() ? target.file.parent_path() : ".";
  const int folder = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return refused("cannot create " + path.string());
  const std::string name = target.file.filename().string();
  const pc::ScratchFile scratch = pc::CreateScratchFile(folder, name, 0600);
  std::FILE* f = scratch.fd < 0 ? nullptr : ::fdopen(scratch.fd, "wb");
  if (f == nullptr) {
    const int saved = errno;
    if (scratch.fd >= 0) {
      ::close(scratch.fd);
      ::unlinkat(folder, scratch.name.c_str(), 0);
    }
    ::close(folder);
    errno = saved;
    return refused("cannot create " + path.string());
  }
  auto header = Header(0);
  auto sink = std::unique_ptr<WavSink>(new WavSink(f, path.string(), options));
  sink->folder_fd_ = folder;
  sink->scratch_name_ = scratch.name;
  sink->name_ = name;
  if (std::fwrite(header.data(), 1, header.size(), f) != header.size()) sink->failed_ = true;
  return sink;
}

WavSink::~WavSink() { Finish(nullptr); }

bool WavSink::PutInPlace() {
  return ::renameat(folder_fd_, scratch_name_.c_str(), folder_fd_, name_.c_str()) == 0 && ::fsync(folder_fd_) == 0;
}

bool WavSink::Finish(std::string* error) {
  if (file_ == nullptr) return !failed_;
  auto header = Header(samples_);
  bool ok = !failed_ && std::fflush(file_) == 0;
  ok = std::fseek(file_, 0, SEEK_SET) == 0 && ok;
  ok = std::fwrite(header.data(), 1, header.size(), file_) == header.size() && ok;
  ok = std::fflush(file_) == 0 && ok;
  if (folder_fd_ >= 0) {
    // The scratch file was made private; the recording is the user's to share.
    ok = ::fchmod(::fileno(file_), 0644) == 0 && ::fsync(::fileno(file_)) == 0 && ok;
  }
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (folder_fd_ >= 0) {
    ok = ok && PutInPlace();
    if (!ok) ::unlinkat(folder_fd_, scratch_name_.c_str(), 0);
    ::close(folder_fd_);
    folder_fd_ = -1;
  }
  failed_ = !ok;
  if (!ok && error) *error = "cannot write the WAV file";
  if (ok && full_) {
    if (error) {
      *error = "the WAV file is full: a WAV file holds at most 4 GB, and the recording stopped at " +
               ClockTime(samples_) + " with the sound after it left out";
    }
    return false;
  }
  return ok;
}

void WavSink::WriteSamples(double freq_hz, std::uint64_t count, std::uint64_t tone_from, std::uint64_t tone_length) {
  const std::uint64_t room = MaxSamples(options_) - samples_;
  if (count > room) {
    // Never more than the 32-bit lengths of the header can count: the sound stops here, whole.
    full_ = true;
    count = room;
  }
  constexpr std::uint64_t kChunk = 1 << 16;
  std::vector<std::int16_t> buf;
  std::vector<unsigned char> bytes;
  while (count > 0) {
    std::uint64_t n = std::min(count, kChunk);
    buf.clear();
    AppendKeyedTone(buf, freq_hz, static_cast<std::size_t>(tone_from), static_cast<std::size_t>(n),
                    static_cast<std::size_t>(tone_length), kAudioRate, kAmplitude, options_.waveform);
    tone_from += n;
    bytes.resize(buf.size() * kBytesPerSample);
    for (std::size_t i = 0; i < buf.size(); ++i) {
      auto v = static_cast<std::uint16_t>(buf[i]);
      bytes[2 * i] = static_cast<unsigned char>(v & 0xFF);
      bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    samples_ += n;
    count -= n;
  }
}

void WavSink::Tone(double freq_hz, std::uint64_t start_ns, std::uint64_t duration_ns) {
  if (file_ == nullptr) return;
  if (!started_) {
    started_ = true;
    origin_ns_ = start_ns;
  }
  if (start_ns < origin_ns_) return;
  // Both ends from the absolute times, so lengths never drift however many tones there are.
  std::uint64_t first = SampleAt(start_ns - origin_ns_, kAudioRate);
  std::uint64_t last = SampleAt(start_ns + duration_ns - origin_ns_, kAudioRate);
  if (first > samples_) WriteSamples(0, first - samples_, 0, first - samples_);
  if (last <= samples_) return;  // within the fall of the tone before
  if (!Audible(freq_hz)) {
    WriteSamples(0, last - samples_, 0, last - samples_);
    return;
  }
  // Keyed from where the file stands (the tone's start, or the end of the fall of one just before it),
  // with its fall running on into the silence that follows.
  const std::uint64_t length = last - samples_;
  WriteSamples(freq_hz, length + KeyingRampSamples(kAudioRate), 0, length);
}

}  // namespace skykit::hosts
