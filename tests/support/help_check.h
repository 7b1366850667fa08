#pragma once
// The check every program's F1 help takes: the help over the screen the program waits at, and after Esc
// that screen as it was.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/session.h"

namespace skykit::testing {

// F1 on the screen a session waits at shows each of `shown` (the help's title, a line of it, how to
// leave it); Esc then puts back every cell of the screen, character and colour.
inline void ExpectHelpThenTheScreenBack(Session& s, std::initializer_list<std::string_view> shown) {
  ASSERT_FALSE(s.ended()) << s.Screen();
  const std::string before = s.Cells();
  s.Type("{F1}");
  for (std::string_view text : shown) EXPECT_TRUE(Contains(s.Screen(), text)) << text << " in\n" << s.Screen();
  s.Type("{Esc}");
  EXPECT_EQ(s.Cells(), before) << s.Screen();
}

}  // namespace skykit::testing
