#pragma once
// SKRUNWAY looking an airport up as a pilot does: View Runways, Select Airport, then the start of its
// name or its identifier. For the tests of the programs that add airports SKRUNWAY must then find.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "support/session.h"

namespace skykit::testing {

// For each way of typing the airport: SKRUNWAY shows the record with this name (row 4, 20 columns),
// and `also` checks the rest of the screen while it is shown.
inline void ExpectSkRunwayFinds(Session& s, std::initializer_list<const char*> typed, const std::string& name,
                                const std::function<void()>& also) {
  for (const char* t : typed) {
    SCOPED_TRACE(t);
    s.Start("SKRUNWAY", std::string("{Enter}{Enter}") + t + "{Enter}");
    EXPECT_EQ(s.Text(4, 13, 20), name);
    also();
    s.Finish();
  }
}

}  // namespace skykit::testing
