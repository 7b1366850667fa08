#include "pc/speaker.h"

#include <algorithm>

namespace skykit::pc {

void Speaker::RemoveSink(AudioSink* sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Speaker::Record(const ToneEvent& event) {
  log_.push_back(event);
  for (auto* sink : sinks_) {
    if (bell_quiet_ && sink->bell_only()) continue;
    sink->Tone(event.freq_hz, event.start_ns, event.duration_ns);
  }
}

bool Speaker::heard_as_bell() const {
  return std::any_of(sinks_.begin(), sinks_.end(), [](const AudioSink* s) { return s->bell_only(); });
}

std::vector<std::string> Speaker::Outputs() const {
  std::vector<std::string> out;
  for (const auto* sink : sinks_) out.push_back(sink->Describe());
  return out;
}

}  // namespace skykit::pc
