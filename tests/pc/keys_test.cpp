#include "pc/keys.h"

#include <gtest/gtest.h>

#include "pc/machine.h"

namespace skykit::pc {
namespace {

TEST(Keys, StandardReadTurnsGreyKeysIntoKeypadCodesAndDropsEnhancedOnes) {
  Machine m;
  for (auto w : {keys::kUp, keys::F(11), keys::kCtrlUp, keys::ForChar('a'), keys::kEsc}) m.keyboard.Push(w);
  EXPECT_EQ(m.TakeKey(false), std::optional<std::uint16_t>(0x4800));
  EXPECT_EQ(m.TakeKey(false), std::optional<std::uint16_t>(0x1E61));  // F11 and Ctrl-Up skipped
  EXPECT_EQ(m.TakeKey(true), std::optional<std::uint16_t>(keys::kEsc));
}

TEST(Keys, TheBufferHoldsFifteenWords) {
  Keyboard kb;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Push(keys::ForChar('x')));
  EXPECT_FALSE(kb.Push(keys::ForChar('y')));
}

}  // namespace
}  // namespace skykit::pc
