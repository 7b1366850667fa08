#pragma once
// SKLINK after SKFIND's hand-over, with the host starter replaced so that no simulator is ever started:
// the tests note what would have been started, in which folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "locator/find_fixture.h"
#include "locator/host_process.h"
#include "locator/link_command.h"
#include "support/temp_dir.h"

namespace skykit::testing {

// A simulator that has ended with `status` by the time it is first looked at.
class Ended : public locator::HostProcess {
 public:
  explicit Ended(int status) : status_(status) {}
  std::optional<int> Poll(std::chrono::milliseconds) override { return status_; }
  std::vector<std::string> LastErrorLines(std::size_t) const override { return {}; }

 private:
  int status_;
};

// A simulator that runs for a number of looks at it (forever with none), telling the test at each.
class Running : public locator::HostProcess {
 public:
  Running(std::optional<int> looks, std::function<void()> on_look) : looks_(looks), on_look_(std::move(on_look)) {}
  std::optional<int> Poll(std::chrono::milliseconds) override {
    on_look_();
    if (looks_ && (*looks_)-- == 0) return 0;
    return std::nullopt;
  }
  std::vector<std::string> LastErrorLines(std::size_t) const override { return {}; }

 private:
  std::optional<int> looks_;
  std::function<void()> on_look_;
};

class SkLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // FlightGear's own data only where a test lays it out: never the host's installed FlightGear.
    const char* root = std::getenv("FG_ROOT");
    fg_root_before_ = root ? std::optional<std::string>(root) : std::nullopt;
    setenv("FG_ROOT", no_flightgear_.path().c_str(), 1);
    locator::SetHostStarter(
        [this](const std::vector<std::string>& argv, const std::string& cwd) -> std::unique_ptr<locator::HostProcess> {
          started_.push_back(argv);
          cwd_ = cwd;
          if (!result_) return nullptr;
          return std::make_unique<Ended>(*result_);
        });
  }
  void TearDown() override {
    locator::SetHostStarter({});
    locator::SetLinkSettings({});
    locator::SetHostErrorLog({});
    if (fg_root_before_) {
      setenv("FG_ROOT", fg_root_before_->c_str(), 1);
    } else {
      unsetenv("FG_ROOT");
    }
  }
  // FlightGear's data folder with the airport data of tests/locator/fixtures/flightgear: O'Hare as
  // FlightGear's 2013 data has it (runway 10 where the pack's 10L is, 9R, 4R), Epps Airpark, a heliport.
  static void UseFlightGearFixture() {
    setenv("FG_ROOT", (SourceDir() / "tests/locator/fixtures/flightgear").c_str(), 1);
  }
  static void Configure(const char* simulator) { locator::SetLinkSettings(locator::ParseLinkSettings(simulator)); }

  double Argument(const std::string& option) const {
    for (const auto& w : started_.at(0)) {
      if (w.rfind(option, 0) == 0) return std::stod(w.substr(option.size()));
    }
    ADD_FAILURE() << "no " << option;
    return 0;
  }

  std::vector<std::vector<std::string>> started_;
  std::string cwd_;
  std::optional<int> result_ = 0;
  TempDir no_flightgear_;
  std::optional<std::string> fg_root_before_;
};

// SKFIND flies from Meigs Field and hands over to SKLINK.
constexpr const char* kFlyToSklink = "n20{Enter}yyy";

}  // namespace skykit::testing
