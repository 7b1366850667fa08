#pragma once
// The parallel ports LPT1-LPT3. A port mapped to a host file appends every byte sent to it there; a port
// mapped to a host print command feeds each print job to the command's standard input (the command is
// started directly, never through a shell, in a process group of its own; a job ends when the program
// ends it, when the port has been idle for two seconds of the machine's time, or when the machine goes
// away); a port with no mapping reports "not selected / time-out", as a port without a printer does.
//
// A print command never stops the PC: while it is slow to take its input, or to end once its job is
// over, the machine's time passes (the host keeps drawing the screen and reading keys). A command that
// has not ended within the command limit of its job's first byte is stopped, and the job has failed:
// the program then reports its printer as not ready.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::pc {

// BIOS printer status bits (INT 17h function 2).
namespace printer_status {
constexpr std::uint8_t kTimeOut = 0x01;
constexpr std::uint8_t kIoError = 0x08;
constexpr std::uint8_t kSelected = 0x10;
constexpr std::uint8_t kOutOfPaper = 0x20;
constexpr std::uint8_t kNotBusy = 0x80;
}  // namespace printer_status

class PrinterPorts {
 public:
  static constexpr int kPorts = 3;
  static constexpr std::uint64_t kJobIdleNs = 2000000000ull;
  static constexpr std::chrono::milliseconds kDefaultCommandLimit{60000};
  // When the machine goes away, a job's command gets this long (within its limit) to end on its own.
  static constexpr std::chrono::milliseconds kLeavingGrace{5000};

  PrinterPorts() = default;
  ~PrinterPorts();
  PrinterPorts(const PrinterPorts&) = delete;
  PrinterPorts& operator=(const PrinterPorts&) = delete;

  void Map(int port, std::filesystem::path file);  // port 1-3
  // A host print command and its arguments, e.g. {"lpr", "-o", "raw"}.
  void MapCommand(int port, std::vector<std::string> argv);
  // Where what a print command writes (its standard output and error) is appended: never onto the
  // screen the suite is drawing. Without a log it is thrown away.
  void set_command_log(std::filesystem::path log) { command_log_ = std::move(log); }
  // How long (of the host's time) a print command may take from its job's first byte until it has ended.
  void set_command_limit(std::chrono::milliseconds limit) { limit_ = limit; }
  std::chrono::milliseconds command_limit() const { return limit_; }
  void Unmap(int port);
  std::optional<std::filesystem::path> mapping(int port) const;
  // The print command of port 1-3 and its arguments; empty for a port without one.
  std::vector<std::string> command(int port) const;

  // Where job times come from (the machine's clock, in ns).
  void set_clock(std::function<std::uint64_t()> now) { now_ = std::move(now); }
  // Lets `ns` of the machine's time pass while a print command is waited for (the machine's Wait).
  void set_idle(std::function<void(std::uint64_t ns)> idle) { idle_ = std::move(idle); }

  // Status byte of port 1-3; ports outside the range answer as not connected.
  std::uint8_t Status(int port) const;
  // Sends bytes to the printer; false when the port is not ready, the command cannot be started, or
  // it stopped taking its input (ended, or stopped at its limit).
  bool Write(int port, std::string_view bytes);
  // Ends the print jobs of command ports idle for kJobIdleNs (called as the machine's time passes).
  void EndIdleJobs();
  // Ends the port's job: its command's input is closed and the command waited for until it ends or its
  // limit passes (then it is stopped). False when the command was stopped or ended with a failure
  // status; true for a job that ended well, a file port and a port without a job.
  bool EndJob(int port);

 private:
  using Deadline = std::chrono::steady_clock::time_point;
  struct Port {
    std::optional<std::filesystem::path> file;
    std::vector<std::string> command;
    int pipe_fd = -1;
    pid_t child = -1;
    std::uint64_t last_write_ns = 0;
    Deadline deadline{};
  };
  std::uint64_t Now() const { return now_ ? now_() : 0; }
  bool Start(Port& p);
  // Waits a moment for `fd` to take bytes (or, with -1, just a moment), the machine's time passing.
  void Pause(int fd);
  void Stop(Port& p);

  std::array<Port, kPorts> ports_;
  std::filesystem::path command_log_;
  std::function<std::uint64_t()> now_;
  std::function<void(std::uint64_t)> idle_;
  std::chrono::milliseconds limit_ = kDefaultCommandLimit;
  bool waiting_ = false;  // a wait is under way: the time it lets pass ends no other job meanwhile
};

// Splits a command line into words at blanks (no quoting, no shell): "lpr -P laser" -> lpr, -P, laser.
std::vector<std::string> SplitCommandWords(std::string_view command);

}  // namespace skykit::pc
