#pragma once
// The hosts' own keys, behind one chord no program of the suite reads: Ctrl-] (key word 1B1Dh), then
// a key. Ctrl-] alone shows the list of host keys; the key after it chooses one (Q ends the session
// from any screen), Ctrl-] again types Ctrl-] itself, and anything else puts the list away unused.
// Pure: both hosts pass every key word through Feed before it reaches the PC.
#include <cstdint>
#include <string_view>

#include "pc/keys.h"

namespace skykit::hosts {

class HostKeys {
 public:
  // Ctrl-]: scan code 1Bh, character 1Dh.
  static constexpr std::uint16_t kChordWord = pc::keys::Word(pc::keys::scan::kRightBracket, pc::keys::ascii::Ctrl(']'));

  enum class Action {
    kToPc,        // not a host key: the word goes to the PC
    kShowList,    // the chord: show the host keys and wait for the next key
    kHideList,    // a key after the chord that is no host key: put the list away, the key is dropped
    kQuit,        // end the session as closing the window or SIGTERM does
    kDisk,        // put distribution disk `disk` (1-3) in the floppy drive
    kScreenshot,  // the window's picture to a PNG file
    kFullscreen,  // the window to full screen and back
    kChordToPc,   // the chord twice: Ctrl-] goes to the PC
  };
  struct Result {
    Action action = Action::kToPc;
    int disk = 0;
    bool operator==(const Result&) const = default;
  };

  Result Feed(std::uint16_t word);
  bool listing() const { return armed_; }

  // The hint a host shows where it has room (the window title, the terminal's title).
  static constexpr std::string_view kHint = "Ctrl-] host keys";
  // The list shown after the chord; `window` adds the keys only the window has.
  static std::string_view List(bool window);

 private:
  bool armed_ = false;
};

}  // namespace skykit::hosts
