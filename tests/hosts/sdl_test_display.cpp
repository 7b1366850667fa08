#include "sdl_test_display.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace skykit::hosts::testing {
namespace {

// Xvfb chooses a free display number and writes it to a pipe (-displayfd).
class PrivateXServer {
 public:
  PrivateXServer() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
      ready_ = true;
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that crashed
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               "-noreset",  // a server that resets when its last client leaves refuses the next one meanwhile
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;  // Xvfb is not installed or did not start
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace

bool EnsureDisplay() {
  static PrivateXServer server;
  if (!server.ready()) return false;
  // The software renderer draws the same pixels on every machine; no sound card is needed.
  ::setenv("SDL_RENDER_DRIVER", "software", 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}

std::optional<Picture> ReadPng(const std::string& path, std::string* error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    *error = img.message;
    return std::nullopt;
  }
  img.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, bytes.data(), 0, nullptr)) {
    *error = img.message;
    png_image_free(&img);
    return std::nullopt;
  }
  Picture out{static_cast<int>(img.width), static_cast<int>(img.height), {}};
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    out.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  }
  return out;
}

}  // namespace skykit::hosts::testing

#if defined(__SANITIZE_ADDRESS__)
// The window tests load the display's client and GL libraries, which keep allocations until exit and
// are partly unloaded by then, so LeakSanitizer cannot even name them. Leak checking stays on for
// every other test binary.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif
