#pragma once
// The virtual PC. One Machine owns every device; the console library reaches them only through it, and
// everything a program does is visible in its state.
#include <cstdint>
#include <optional>
#include <string>

#include "pc/clock.h"
#include "pc/drives.h"
#include "pc/graphics.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/printers.h"
#include "pc/speaker.h"
#include "pc/text_video.h"

namespace skykit::pc {

class CommandProcessor;

// Why a run stopped from outside the program. Deliberately not a std::exception, so that a program's
// catch-all for its own run-time errors never swallows it.
enum class HaltReason { kInputExhausted, kTimeLimit, kHostClosed };
struct MachineHalt {
  HaltReason reason;
};

class Machine {
 public:
  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextVideo video;
  Keyboard keyboard;
  Clock clock;
  MouseDriver mouse;
  Speaker speaker;
  PrinterPorts printers;
  GraphicsAdapter graphics;
  Drives drives;

  void set_host(Host* host) { host_ = host; }
  Host* host() const { return host_; }

  // Lets virtual time pass; the host is told so it can keep pace with the wall clock.
  void Wait(std::uint64_t ns);
  void WaitTicks(double ticks);                 // fractional ticks are exact durations
  void WaitTickChanges(std::uint32_t changes);  // until the BIOS count has changed that often
  void WaitRetraces(std::int64_t count);

  // Keyboard through the BIOS. `enhanced` selects INT 16h functions 10h/11h; the 83-key functions
  // report grey keys with character 00h and skip the enhanced-only keys.
  std::optional<std::uint16_t> PeekKey(bool enhanced = true);  // function 01h/11h: an empty buffer is a poll
  std::optional<std::uint16_t> TakeKey(bool enhanced = true);  // read without waiting
  std::uint16_t WaitKey(bool enhanced = true);                 // function 00h/10h

  // Tells the host about an empty poll without reading the keyboard (a mouse-only query loop).
  void IdlePoll();

  // Sounds the speaker for a duration and waits for it to end.
  void Tone(double freq_hz, double ticks);

  // Counts things a program does besides polling (screen writes, file calls, sound). A scripted host
  // uses it to tell a program waiting for input from one checking for a key during long work.
  void NoteActivity() { ++activity_; }
  std::uint64_t activity() const { return activity_; }

  // Ends the run from the host's side; throws MachineHalt.
  [[noreturn]] void Halt(HaltReason reason);

  // The command processor (one command line at a time); installed by the suite when it exists.
  CommandProcessor* command_processor() const { return command_processor_; }
  void set_command_processor(CommandProcessor* cp) { command_processor_ = cp; }

 private:
  Host* host_ = nullptr;
  CommandProcessor* command_processor_ = nullptr;
  std::uint64_t activity_ = 0;
};

}  // namespace skykit::pc
