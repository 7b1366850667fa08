#include "hosts/realtime/host_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace skykit::hosts {
namespace {

using Action = HostKeys::Action;

TEST(HostKeys, TheChordThenAKeyChoosesAHostKeyAndEverythingElseReachesThePc) {
  constexpr std::uint16_t kChord = HostKeys::kChordWord;
  struct Case {
    const char* what;
    std::vector<std::uint16_t> words;
    std::vector<HostKeys::Result> results;
  };
  const Case cases[] = {
      {"plain keys, Ctrl-C among them, go to the PC", {0x1E61, 0x2E03, 0x011B}, {{}, {}, {}}},
      {"Ctrl-] Q quits", {kChord, 0x1071}, {{Action::kShowList}, {Action::kQuit}}},
      {"capital Q too (Caps Lock)", {kChord, 0x1051}, {{Action::kShowList}, {Action::kQuit}}},
      {"Ctrl-] 2 changes the disk", {kChord, 0x0332}, {{Action::kShowList}, {Action::kDisk, 2}}},
      {"Ctrl-] S and F are the window's",
       {kChord, 0x1F73, kChord, 0x2166},
       {{Action::kShowList}, {Action::kScreenshot}, {Action::kShowList}, {Action::kFullscreen}}},
      {"Ctrl-] twice types Ctrl-]", {kChord, kChord}, {{Action::kShowList}, {Action::kChordToPc}}},
      {"another key puts the list away and is dropped; the next goes to the PC",
       {kChord, 0x011B, 0x1071},
       {{Action::kShowList}, {Action::kHideList}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostKeys keys;
    std::vector<HostKeys::Result> got;
    for (std::uint16_t w : c.words) got.push_back(keys.Feed(w));
    EXPECT_EQ(got, c.results);
    EXPECT_FALSE(keys.listing());
  }
}

}  // namespace
}  // namespace skykit::hosts
