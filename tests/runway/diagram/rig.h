#pragma once
// A bare machine for the diagram's tests: console, scripted host and a printer file, no program.
#include <functional>
#include <string>

#include "console/console.h"
#include "console/settings.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/key_script.h"
#include "pc/machine.h"
#include "runway/diagram/diagram.h"
#include "support/temp_dir.h"

namespace skykit::runway::diagram {

struct Rig {
  pc::Machine machine;
  hosts::HeadlessHost host;
  console::Console console{machine};
  testing::TempDir dir;
  pc::GraphicsAdapter snapshot;  // the graphics screen when the script ran out
  std::string on_exhausted;      // typed once the snapshot is taken

  explicit Rig(const std::string& keys, std::string then = "") : on_exhausted(std::move(then)) {
    Type(keys);
    machine.set_host(&host);
    host.set_on_exhausted([this](pc::Machine& m) {
      snapshot = m.graphics;
      if (on_exhausted.empty()) m.Halt(pc::HaltReason::kInputExhausted);
      Type(on_exhausted);
      on_exhausted.clear();
    });
  }
  void Type(const std::string& keys) { host.Append(hosts::ParseKeyScript(keys).events); }
  void MapPrinter() { machine.printers.Map(1, dir.path() / "lpt1.prn"); }
  std::string Printed() const { return dir.Exists("lpt1.prn") ? dir.Read("lpt1.prn") : std::string(); }
};

inline console::SuiteSettings Settings(const std::string& video, const std::string& printer = "EPS") {
  console::SuiteSettings s;
  s.video_card = video;
  s.printer_type = printer;
  s.printer_port = "LPT1:";
  return s;
}

// The text of a row of the graphics screen's text grid (1-based), from a column for a length.
inline std::string GridText(const pc::GraphicsAdapter& g, int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length; ++c) out += static_cast<char>(g.TextAt(row - 1, c - 1).ch);
  return out;
}

}  // namespace skykit::runway::diagram
