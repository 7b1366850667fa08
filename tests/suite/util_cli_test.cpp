// skykit check at the host: the damage named, the repair made, and SKRUNWAY's search finding the airports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "airdb/base_fixture.h"
#include "console/console.h"
#include "setup/setup_rules.h"
#include "suite/util_cli.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

// ---- At the host

class SkUtilCli : public ::testing::Test {
 protected:
  SkUtilCli() {
    s_.InstallSettings();
    s_.InstallContent("airports/sample", "SKY/AIRPORT");
    setenv("XDG_CONFIG_HOME", (s_.dir().path() / "no-config").c_str(), 1);
    for (const auto& [name, bytes] : setup::NewAircraftBase()) s_.Write("SKY/AIRCRAFT/" + name, bytes);
  }
  int Check(bool repair) {
    std::vector<std::string> args = {"--drive", "C=" + s_.drive_c().string(), "--cwd", "C:\\SKY"};
    if (repair) args.push_back("--repair");
    return suite::CheckMain(args);
  }
  // The airports SKRUNWAY's search lists for a typed name (or the one it chooses).
  std::vector<int> Found(std::string_view typed) { return BaseReader(s_.drive_c()).Found(typed); }
  Session s_;
};

TEST_F(SkUtilCli, CheckNamesTheDamageAndRepairLetsTheSearchFindTheAirportsAgain) {
  const struct {
    const char* reason;
    const char* file;
    std::function<void(std::string&)> damage;
    const char* search;
    std::vector<int> found;
  } rows[] = {
      {"a letter index that lost its airports",
       "C.IDX",
       [](std::string& b) { b = std::string("\x01\x00", 2); },
       "CHICAG",
       {8, 9, 10, 11}},
      {"a RECORD.IDX number past the file",
       "RECORD.IDX",
       [](std::string& b) { b.replace(16, 2, std::string("\x70\x17", 2)); },
       "CHICAG",
       {8, 9, 10, 11}},
      {"an IDENT.IDX entry of a missing airport",
       "IDENT.IDX",
       [](std::string& b) { b.insert(0, "AAAA  " + std::string("\x10\x27", 2)); },
       "KMDW",
       {9}},
  };
  EXPECT_EQ(Check(false), 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reason);
    const std::string path = std::string("SKY/AIRPORT/") + row.file;
    const std::string original = s_.Read(path);
    std::string damaged = original;
    row.damage(damaged);
    s_.Write(path, damaged);
    EXPECT_EQ(Check(false), 1);
    EXPECT_EQ(s_.Read(path), damaged);
    EXPECT_EQ(Check(true), 0);
    EXPECT_EQ(Check(false), 0);
    EXPECT_EQ(s_.Read(path), original);
    EXPECT_EQ(Found(row.search), row.found);
  }
}

}  // namespace
}  // namespace skykit::testing
