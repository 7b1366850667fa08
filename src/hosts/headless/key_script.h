#pragma once
// Key scripts: one syntax for tests and `skykit run --keys`. Plain characters type themselves;
// {Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
// {F1}..{F12}, {Ctrl+X} for letters and for the arrows, Home, End, PgUp and PgDn, {Shift+Tab};
// {wait N} lets N clock ticks pass; {mouse R,C} moves the pointer to a cell, {mousepx X,Y} to a driver
// pixel; {click L|R}, {down L|R}, {up L|R}; {disk N} puts distribution disk N in the floppy drive;
// {{ is a brace.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::hosts {

struct ScriptEvent {
  enum class Kind { kKey, kWait, kMouseCell, kMousePixel, kClick, kButtonDown, kButtonUp, kDisk };
  Kind kind = Kind::kKey;
  std::uint16_t key = 0;  // BIOS key word for kKey
  int a = 0;              // ticks; row or x; button (0 left, 1 right); disk number
  int b = 0;              // column or y
  bool operator==(const ScriptEvent&) const = default;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  // empty when the whole script was understood
};

// Text outside braces is UTF-8 and is typed as code page 437 characters.
ScriptParse ParseKeyScript(std::string_view script);

}  // namespace skykit::hosts
