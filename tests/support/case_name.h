#pragma once
// Names for the rows of parameterized tables, so that a failing row is named, and selected with
// `ctest -R` or --gtest_filter, by what it is rather than by the bytes of its parameter.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pc/ascii.h"

namespace skykit::testing {

// "short AIRPORT.DAT" -> "ShortAIRPORTDAT": each word begun in capitals, all but letters and digits left out.
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool word_start = true;
  for (char ch : words) {
    if (!pc::text::IsLetterOrDigit(ch)) {
      word_start = true;
      continue;
    }
    name += word_start ? pc::text::ToUpper(ch) : ch;
    word_start = false;
  }
  return name;
}

// The name INSTANTIATE_TEST_SUITE_P gives each case of a table whose cases say `why` they are there.
struct ByWhy {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.why);
  }
};

}  // namespace skykit::testing
