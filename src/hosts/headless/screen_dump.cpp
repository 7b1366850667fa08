#include "hosts/headless/screen_dump.h"

#include <cstdio>
#include <fstream>

#include "hosts/headless/screen_png.h"
#include "pc/cp437.h"
#include "pc/scratch_file.h"

namespace skykit::hosts {

std::string ScreenText(const pc::Machine& machine) {
  std::string out;
  int page = machine.video.active_page();
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kColumns; ++c) pc::AppendUtf8(out, pc::Cp437ToUnicode(machine.video.At(page, r, c).ch));
    out += '\n';
  }
  return out;
}

std::string ScreenAnsi(const pc::Machine& machine) {
  std::string out;
  const auto& pal = pc::CgaPalette();
  int page = machine.video.active_page();
  bool blink_mode = machine.video.blink();
  int last = -1;
  char buf[64];
  for (int r = 0; r < pc::kRows; ++r) {
    for (int c = 0; c < pc::kColumns; ++c) {
      auto cell = machine.video.At(page, r, c);
      if (cell.attr != last) {
        last = cell.attr;
        int fg = cell.attr & 15;
        int bg = (cell.attr >> 4) & (blink_mode ? 7 : 15);
        bool blink = blink_mode && (cell.attr & 0x80);
        std::snprintf(buf, sizeof buf, "\x1b[0;%s38;2;%d;%d;%d;48;2;%d;%d;%dm", blink ? "5;" : "", pal[fg].r, pal[fg].g,
                      pal[fg].b, pal[bg].r, pal[bg].g, pal[bg].b);
        out += buf;
      }
      pc::AppendUtf8(out, pc::Cp437ToUnicode(cell.ch));
    }
    out += "\x1b[0m\n";
    last = -1;
  }
  return out;
}

bool WriteScreen(const pc::Machine& machine, const std::string& path, std::string* error, int cell_width_px) {
  std::string data;
  auto ends_with = [&path](std::string_view ext) {
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends_with(".png")) {
    return WriteScreenPng(machine, path, error, cell_width_px);
  } else if (ends_with(".ansi")) {
    data = ScreenAnsi(machine);
  } else if (ends_with(".txt")) {
    data = ScreenText(machine);
  } else {
    if (error) *error = "unsupported screen file type: " + path + " (use .txt, .ansi or .png)";
    return false;
  }
  return pc::WriteOutputFile(path, data, error);
}

std::string SoundLog(const pc::Machine& machine) {
  std::string out;
  char buf[96];
  for (const auto& t : machine.speaker.log()) {
    std::snprintf(buf, sizeof buf, "%.3f ms %g Hz %.4f ticks\n", static_cast<double>(t.start_ns) / 1e6, t.freq_hz,
                  t.duration_ticks);
    out += buf;
  }
  return out;
}

}  // namespace skykit::hosts
