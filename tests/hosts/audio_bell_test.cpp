#include "hosts/audio/bell_sink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace skykit::hosts {
namespace {

constexpr std::uint64_t kMs = 1'000'000;

TEST(BellSink, EachSoundRingsOnceAndRestsRingNothing) {
  struct Tone {
    double freq_hz;
    std::uint64_t start_ms, duration_ms;
  };
  struct Case {
    const char* what;
    std::vector<Tone> tones;
    int bells;
  };
  const Case cases[] = {
      {"one beep", {{800, 0, 100}}, 1},
      {"a tune of notes without pauses rings once", {{440, 0, 100}, {494, 100, 100}, {523, 200, 100}}, 1},
      {"a short articulation gap is still one sound", {{440, 0, 100}, {440, 150, 100}}, 1},
      {"two beeps a second apart ring twice", {{800, 0, 100}, {800, 1100, 100}}, 2},
      {"rests: 0 Hz and the inaudible 32767 Hz", {{0, 0, 500}, {32767, 500, 500}}, 0},
      {"a rest between two notes makes them two sounds", {{440, 0, 100}, {32767, 100, 1000}, {440, 1100, 100}}, 2},
      // Was: a bell for every sound, however close together.
      {"two sounds within a second ring once", {{440, 0, 100}, {32767, 100, 300}, {440, 400, 100}}, 1},
      {"beeps every quarter second ring once a second",
       {{800, 0, 50},
        {800, 250, 50},
        {800, 500, 50},
        {800, 750, 50},
        {800, 1000, 50},
        {800, 1250, 50},
        {800, 1500, 50},
        {800, 1750, 50},
        {800, 2000, 50}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
      BellSink bell(fds[1]);
      for (const Tone& t : c.tones) bell.Tone(t.freq_hz, t.start_ms * kMs, t.duration_ms * kMs);
      EXPECT_EQ(bell.rung(), c.bells);
    }
    ::close(fds[1]);
    std::string written;
    char buf[64];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) written.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(written, std::string(static_cast<std::size_t>(c.bells), '\a'));
  }
}

TEST(BellSink, AProgramThatShowsItsSoundsCanQuietTheBell) {
  pc::Speaker speaker;
  BellSink bell(-1);
  EXPECT_FALSE(speaker.heard_as_bell());
  speaker.AddSink(&bell);
  EXPECT_TRUE(speaker.heard_as_bell());
  speaker.set_bell_quiet(true);
  speaker.Record({.freq_hz = 800, .start_ns = 0, .duration_ns = 100 * kMs});
  EXPECT_EQ(bell.rung(), 0);
  EXPECT_EQ(speaker.log().size(), 1u);  // still logged, and still given to the other sinks
  speaker.set_bell_quiet(false);
  speaker.Record({.freq_hz = 800, .start_ns = 2000 * kMs, .duration_ns = 100 * kMs});
  EXPECT_EQ(bell.rung(), 1);
  speaker.RemoveSink(&bell);
}

}  // namespace
}  // namespace skykit::hosts
