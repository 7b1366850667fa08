// The line helpers the help windows and the host commands share, and the loader of run-time libraries.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/shared_library.h"

namespace skykit::pc {
namespace {

TEST(TextLines, SplitLinesKeepsEmptyLinesAndMakesNoEmptyLastOne) {
  const struct {
    const char* reason;
    std::string_view text;
    std::vector<std::string_view> lines;
  } rows[] = {
      {"an empty text has no lines", "", {}},
      {"every line ends in a line feed", "a\n\nb\n", {"a", "", "b"}},
      {"a last line without its line feed", "a\nb", {"a", "b"}},
      {"an empty line at the end", "a\n\n", {"a", ""}},
      {"a carriage return stays in its line", "a\r\nb\n", {"a\r", "b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    EXPECT_EQ(text::SplitLines(row.text), row.lines);
  }
}

TEST(TextLines, Cp437ForTheHostKeepsTheLineEndsItIsGiven) {
  const struct {
    const char* reason;
    std::string_view cp437;
    std::string_view line_ends;
    std::string utf8;
  } rows[] = {
      {"line feeds stay line feeds", "A\nB\n", "\n", "A\nB\n"},
      {"a carriage return not named is its glyph", "A\r\n", "\n", "A\u266A\n"},
      {"carriage returns named stay too", "A\r\nB", "\r\n", "A\r\nB"},
      {"a line feed not named is its glyph", "A\n", "\r", "A\u25D9"},
      {"the other bytes are their glyphs", "\xC9\xCD\x01", "\n", "\u2554\u2550\u263A"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    EXPECT_EQ(Cp437ToUtf8Lines(row.cp437, row.line_ends), row.utf8);
  }
}

// Each library is a type of its own: OpenOnce keeps one result a type.
struct CLibrary {
  std::size_t (*strlen)(const char*) = nullptr;
};
struct MissingLibrary {
  std::size_t (*strlen)(const char*) = nullptr;
};
struct LibraryWithoutAFunction {
  std::size_t (*strlen)(const char*) = nullptr;
  void (*none)() = nullptr;
};

template <class Library>
bool FindStrlen(const SharedLibrary& so, Library& lib) {
  return so.Find("strlen", lib.strlen);
}
bool FindNothing(const SharedLibrary&, CLibrary&) { return false; }
bool FindStrlenAndNone(const SharedLibrary& so, LibraryWithoutAFunction& lib) {
  return so.Find("strlen", lib.strlen) && so.Find("skykit_no_such_function", lib.none);
}

TEST(SharedLibrary, OpenOnceGivesTheFunctionsOrNothingWhenOneIsMissing) {
  const CLibrary* c = OpenOnce("libc.so.6", FindStrlen<CLibrary>);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->strlen("SKYKIT"), 6u);
  EXPECT_EQ(OpenOnce("libc.so.6", FindNothing), c) << "the first result serves every later call";
  EXPECT_EQ(OpenOnce("libskykit-not-installed.so.0", FindStrlen<MissingLibrary>), nullptr);
  EXPECT_EQ(OpenOnce("libc.so.6", FindStrlenAndNone), nullptr);
}

}  // namespace
}  // namespace skykit::pc
