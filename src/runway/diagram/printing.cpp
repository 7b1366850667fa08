#include <string>

#include "pc/ascii.h"
#include "runway/diagram/diagram.h"
#include "runway/diagram/private/angles.h"

namespace skykit::runway::diagram {
namespace {

const std::string kCrLf = "\r\n";

// A printer command: the escape byte (27) that starts every Epson, IBM and HP command, then the rest.
std::string Command(std::string_view rest) { return '\x1b' + std::string(rest); }

// The screen of a dump mode: 0 the CGA screen, 2 the EGA screen.
struct DumpShape {
  int top_row;
  int right_column;
  int margin_spaces;
};
DumpShape ShapeOf(int dump_mode) { return dump_mode == 0 ? DumpShape{199, 319, 8} : DumpShape{349, 639, 12}; }

// "LPT1:" .. "LPT3:" (the colon optional, any case); 0 for other names.
int PortNumber(std::string_view name) {
  std::string n = pc::text::Upper(name);
  if (!n.empty() && n.back() == ':') n.pop_back();
  if (n == "LPT1") return 1;
  if (n == "LPT2") return 2;
  if (n == "LPT3") return 3;
  return 0;
}

class Dump {
 public:
  Dump(console::Console& console, int port, const ColorMap& map) : console_(console), port_(port), map_(map) {}

  // Esc aborts the printout with the low tone; other keys are dropped.
  bool EscPressed() {
    std::string key = console_.Inkey();
    if (key == std::string(1, static_cast<char>(console::ascii::kEsc))) {
      console_.Sound(100, 1);
      return true;
    }
    return false;
  }

  // false when the port stopped taking bytes.
  bool Send(const std::string& bytes) {
    if (!console_.PrinterSend(port_, bytes)) refused_ = true;
    return !refused_;
  }
  bool refused() const { return refused_; }

  bool Dot(int x, int y) const {
    int c = console_.machine().graphics.Point(x, y);
    return c >= 0 && c < 16 && map_[static_cast<std::size_t>(c)] != 0;
  }

  bool BitImage(int mode, bool ibm) {
    DumpShape shape = ShapeOf(mode);
    std::string ibm_spacing = ibm ? Command("2") : std::string{};
    if (!Send(Command("@") + kCrLf + "\r\r\r\r\r" + kCrLf + Command("A\x08") + ibm_spacing + kCrLf)) return false;
    int band = mode == 0 ? 4 : 8;
    // A bit-image line of n1 + 256 n2 dot columns: 400 for the CGA screen, 350 for the EGA screen.
    std::string command = mode == 0 ? Command("K\x90\x01") : Command("K\x5E\x01");
    for (int x0 = 0; x0 <= shape.right_column; x0 += band) {
      if (EscPressed()) return false;
      std::string line = command;
      for (int y = shape.top_row; y >= 0; --y) {
        unsigned byte = 0;
        for (int q = 0; q < band; ++q) {
          if (!Dot(x0 + q, y)) continue;
          if (mode == 0)
            byte |= (1u << (7 - 2 * q)) | (1u << (6 - 2 * q));
          else
            byte |= 1u << (7 - q);
        }
        line += static_cast<char>(byte);
        if (mode == 0) line += static_cast<char>(byte);
      }
      if (!Send(std::string(static_cast<std::size_t>(shape.margin_spaces), ' ') + line + kCrLf)) return false;
    }
    return Send(Command("A\x0C") + ibm_spacing);
  }

  bool Raster(int mode) {
    DumpShape shape = ShapeOf(mode);
    std::string start =
        Command(mode == 0 ? "*p400X" : "*p510X") + Command("*p300Y") + Command("*t75R") + Command("*r0A");
    if (!Send(start)) return false;
    for (int x = 0; x <= shape.right_column; ++x) {
      if (EscPressed()) return false;
      std::string row = Command(mode == 0 ? "*b70W" : "*b69W");
      row.append(mode == 0 ? 20 : 25, '\0');
      for (int y = shape.top_row; y >= 0; y -= 8) {
        unsigned first = 0, second = 0;
        for (int e = 0; e <= std::min(7, y); ++e) {
          if (!Dot(x, y - e)) continue;
          if (mode != 0)
            first |= 1u << (7 - e);
          else if (e < 4)
            first |= (1u << (7 - 2 * e)) | (1u << (6 - 2 * e));
          else
            second |= (1u << (15 - 2 * e)) | (1u << (14 - 2 * e));
        }
        row += static_cast<char>(first);
        if (mode == 0) row += static_cast<char>(second);
      }
      if (!Send(row)) return false;
      if (mode == 0 && !Send(row)) return false;
    }
    return Send(Command("*rB") + Command("E") + kCrLf);
  }

 private:
  console::Console& console_;
  int port_;
  const ColorMap& map_;
  bool refused_ = false;
};

}  // namespace

int CheckPrinter(console::Console& console, const console::SuiteSettings& settings) {
  int port = settings.printer_port_number();
  if (port == 0 || !console.PrinterReady(port)) {
    console.Sound(100, 1);
    return 0;
  }
  return port;
}

ColorMap PrintColorMap(const Geometry& geometry) {
  ColorMap map{};
  map[geometry.bar & 15] = 1;
  map[geometry.digits & 15] = 1;
  map[geometry.title & 15] = 1;
  return map;
}

bool DumpScreen(console::Console& console, int dump_mode, std::string_view printer_type, std::string_view port_name,
                const ColorMap& color_map) {
  int port = PortNumber(port_name);
  if (port == 0) return false;
  Dump dump(console, port, color_map);
  bool done = true;
  if (printer_type == "EPS" || printer_type == "IBM")
    done = dump.BitImage(dump_mode, printer_type == "IBM");
  else if (printer_type == "HPL")
    done = dump.Raster(dump_mode);
  // A printer that stopped taking the printout is not ready after all: the low tone of CheckPrinter.
  if (dump.refused()) console.Sound(100, 1);
  console.machine().NoteActivity();
  return done;
}

bool PrintDiagram(console::Console& console, const console::SuiteSettings& settings) {
  Geometry geo = ChooseGeometry(settings);
  auto& g = console.machine().graphics;
  GraphicsText text(g);
  text.Locate(24, geo.text_columns - 14);
  text.Print(std::string(12, ' '), geo.digits);
  if (CheckPrinter(console, settings) == 0) return false;
  ColorMap map = PrintColorMap(geo);
  g.ResetViewport();
  const bool done = DumpScreen(console, geo.dump_mode, settings.printer_type, settings.printer_port, map);
  // The device is closed however the printout ended; one that never finished it was not ready either.
  if (console.PrinterClose(settings.printer_port_number())) return done;
  console.Sound(100, 1);
  return false;
}

}  // namespace skykit::runway::diagram
