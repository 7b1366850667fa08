// SKFIND from O'Hare, then SKLINK with the FlightGear profile, against the installed FlightGear
// (Debian's package): its own airport data decides the runway, and FlightGear, run under an Xvfb
// display of its own, is asked through its property server (--httpd) where it put the aircraft.
// Built and run only where fgfs and Xvfb are installed (tests/locator/CMakeLists.txt).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "locator/find_fixture.h"
#include "locator/host_process.h"
#include "locator/link_command.h"
#include "support/temp_dir.h"

extern char** environ;

namespace skykit::testing {
namespace {

using namespace std::chrono_literals;

// A child process, ended (SIGTERM, then SIGKILL) when it goes out of scope.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
        posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], actions, nullptr, args.data(), envp.data()) != 0) pid_ = 0;
  }
  ~Child() {
    if (pid_ <= 0 || !Running()) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && Running(); ++i) std::this_thread::sleep_for(100ms);
    if (Running()) kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool Running() {
    if (pid_ <= 0 || done_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) done_ = true;
    return !done_;
  }

 private:
  pid_t pid_ = 0;
  bool done_ = false;
};

// An X display of the test's own: Xvfb picks a free number and writes it to a pipe.
struct Display {
  std::string name;
  std::unique_ptr<Child> server;
};
Display StartXvfb() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  Display d;
  d.server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen",
                                                              "0", "1024x768x24", "-nolisten", "tcp"},
                                     std::vector<std::string>{}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  char buffer[16] = {};
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  if (n > 0) d.name = ":" + std::string(buffer, static_cast<std::size_t>(n)).substr(0, std::string(buffer).find('\n'));
  return d;
}

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// The "value" of a property from FlightGear's property server, as text; nullopt while it does not answer.
std::optional<std::string> Property(int port, const std::string& path) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string reply;
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const std::string request = "GET /json/" + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
    if (send(s, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(s);
  const auto at = reply.find("\"value\":");
  if (at == std::string::npos) return std::nullopt;
  std::string value = reply.substr(at + 8, reply.find_first_of(",}", at + 8) - at - 8);
  if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// What SKLINK follows once the test has asked FlightGear what it needs and ended it.
class Ended : public locator::HostProcess {
 public:
  std::optional<int> Poll(std::chrono::milliseconds) override { return 0; }
  std::vector<std::string> LastErrorLines(std::size_t) const override { return {}; }
};

struct Seen {
  bool loaded = false;
  double lat = 0, lon = 0, heading = 0;
  std::string runway;
};

TEST(FlightGearEndToEnd, TheInstalledFlightGearStartsOnTheRunwayItKnowsWhereSkfindPutTheFlight) {
  Display display = StartXvfb();
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
  TempDir fg_home;
  const int port = FreePort();
  std::vector<std::string> started;
  Seen seen;
  unsetenv("FG_ROOT");  // Debian's FlightGear data
  locator::SetHostStarter(
      [&](const std::vector<std::string>& argv, const std::string&) -> std::unique_ptr<locator::HostProcess> {
        started = argv;
        std::vector<std::string> args = argv;
        const char* path = std::getenv("PATH");
        args[0] = locator::FindHostProgram(args[0], path ? path : "", locator::kMoreProgramFolders);
        // What the test needs of FlightGear besides SKLINK's command: the property server, and nothing
        // from the network or the sound card.
        args.insert(args.end(), {"--httpd=" + std::to_string(port), "--disable-terrasync", "--disable-sound",
                                 "--disable-real-weather-fetch", "--disable-ai-traffic", "--timeofday=noon"});
        // Without a desktop session bus, D-Bus's screensaver call would abort FlightGear.
        Child fg(args, {"DISPLAY=" + display.name, "FG_HOME=" + fg_home.path().string(), "DBUS_FATAL_WARNINGS=0"});
        const auto deadline = std::chrono::steady_clock::now() + 240s;
        while (std::chrono::steady_clock::now() < deadline && fg.Running()) {
          if (Property(port, "sim/sceneryloaded").value_or("") == "true") {
            seen.loaded = true;
            break;
          }
          std::this_thread::sleep_for(1s);
        }
        if (seen.loaded) {
          seen.lat = std::stod(Property(port, "position/latitude-deg").value_or("0"));
          seen.lon = std::stod(Property(port, "position/longitude-deg").value_or("0"));
          seen.heading = std::stod(Property(port, "orientation/heading-deg").value_or("0"));
          seen.runway = Property(port, "sim/presets/runway").value_or("");
        }
        return std::make_unique<Ended>();  // FlightGear was ended when `fg` went
      });
  locator::SetLinkSettings(locator::ParseLinkSettings("FLIGHTGEAR"));
  FindSession s;
  s.InstallFolder(AirportSampleDir(), "SKY/AIRPORT");
  s.Start("SKFIND", "nKORD{Enter}yyy");
  s.Finish();
  locator::SetHostStarter({});
  locator::SetLinkSettings({});

  // Debian's FlightGear 2020.3 carries O'Hare's runway 10 where today's 10L lies.
  EXPECT_EQ(started, (std::vector<std::string>{"fgfs", "--aircraft=c172p", "--airport=KORD", "--runway=10"}));
  ASSERT_TRUE(seen.loaded) << "FlightGear did not load its scenery within 240 s";
  EXPECT_EQ(seen.runway, "10");
  // On the pack's threshold of 10L (41.96900177 N, 87.9315033 W), heading along the runway.
  const double rad = std::acos(-1.0) / 180;
  const double north_ft = (seen.lat - 41.96900177) * 364000,
               east_ft = (seen.lon + 87.9315033) * 364000 * std::cos(42 * rad);
  EXPECT_LT(std::hypot(north_ft, east_ft), 150) << seen.lat << " " << seen.lon;
  EXPECT_NEAR(seen.heading, 90, 3);
}

}  // namespace
}  // namespace skykit::testing
