// The printer preview on streams no printout of the suite sends.
#include <gtest/gtest.h>

#include <string>

#include "printpreview/print_preview.h"

namespace skykit::printpreview {
namespace {

// One dot column of a bit image, then a form feed: a page with a mark.
std::string MarkedPages(std::size_t n) {
  std::string page =
      "\x1b"
      "K\x01";
  page += '\0';
  page += "\xff\f";
  std::string stream;
  for (std::size_t k = 0; k < n; ++k) stream += page;
  return stream;
}

// Found by fuzzing: a few kilobytes of form feeds asked for gigabytes of page pictures.
TEST(PrintPreview, PagesBeyondTheLimitAreNotDrawn) {
  struct Case {
    std::size_t pages;
    std::size_t drawn;
  } cases[] = {
      {1, 1}, {kMaxPreviewPages, kMaxPreviewPages}, {kMaxPreviewPages + 1, kMaxPreviewPages}, {5000, kMaxPreviewPages}};
  for (const auto& c : cases) {
    auto pages = RenderPrintout(MarkedPages(c.pages), 10);
    EXPECT_EQ(pages.size(), c.drawn) << c.pages << " pages";
    for (const auto& p : pages) EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * p.height);
  }
}

}  // namespace
}  // namespace skykit::printpreview
