#include "console/basic/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/read_all.h"

namespace skykit::console {
namespace {

TEST(TextLineReader, SplitsLinesAsLineInputDoes) {
  struct Case {
    std::string data;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},  // a last line without CR is still a line
      {"abc\r\n", {"abc"}},
      {"abc\r\ndef", {"abc", "def"}},
      {"ab\r", {"ab"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\nb\r\n", {"a\nb"}},      // a line feed without a CR before it stays in the line
      {"a\n\rb", {"a\n", "b"}},    // so does one before the CR
      {"a\r\n\nb", {"a", "\nb"}},  // only one line feed is skipped
      {"a\tb\x01\r\n", {"a\tb\x01"}},
      {"ab\x1A"
       "cd\r\nef",
       {"ab"}},  // 1Ah ends the file
      {"ab\r\n\x1A", {"ab"}},
      {"\x1A", {}},
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "data: " << ::testing::PrintToString(c.data));
    TextLineReader reader(c.data);
    EXPECT_EQ(testing::ReadAll(reader, &TextLineReader::NextLine), c.lines);
    EXPECT_FALSE(reader.PastEnd());
    EXPECT_EQ(reader.NextLine(), std::nullopt);
    EXPECT_TRUE(reader.PastEnd());
  }
}

TEST(TextLineReader, AnyLineEndsAlsoEndALineAtALoneLf) {
  struct Case {
    std::string data;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // CR LF, LF and CR alike
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},  // the LF after a CR belongs to it; the next is a line end
      {"ab\n\x1A"
       "cd\n",
       {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "data: " << ::testing::PrintToString(c.data));
    TextLineReader reader(c.data, LineEnds::kAny);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.push_back(reader.NextLine().value_or("<none>"));
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace skykit::console
