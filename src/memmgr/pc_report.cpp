/*
 * Words the machine and the suite's settings as finished text rows, so the screen that shows them
 * only has to place them. The private helpers each describe one device, while DriveLines and
 * DeviceLines gather the rows in a fixed order. Host paths, commands and sound output names go
 * through Utf8ToCp437 on the way. Nothing is kept between calls, so each call reads the machine
 * again.
 */
#include "memmgr/pc_report.h"

#include "pc/cp437.h"

namespace skykit::memmgr {
namespace {

std::string PrinterName(std::string_view type) {
  if (type == "IBM") return "an IBM ProPrinter";
  if (type == "EPS") return "an Epson";
  if (type == "HPL") return "an HP LaserJet";
  return "\"" + std::string(type) + "\" (a printer type the suite does not know)";
}

std::string VideoText(const console::SuiteSettings& settings) {
  if (settings.cga()) return "CGA: runway diagrams at 320 x 200 in four colours";
  if (settings.ega()) return settings.video_card + ": runway diagrams at 640 x 350 in sixteen colours";
  return "\"" + settings.video_card + "\": not a card the suite knows, no runway diagrams";
}

// The file mapping is asked for first, so a port with both a file and a command is described by
// its file alone.
std::string PortText(const pc::PrinterPorts& printers, int port) {
  if (auto file = printers.mapping(port)) return "prints to the file " + pc::Utf8ToCp437(file->string());
  const std::vector<std::string> command = printers.command(port);
  if (!command.empty()) {
    std::string line;
    for (const std::string& word : command) line += (line.empty() ? "" : " ") + word;
    return "prints through the command " + pc::Utf8ToCp437(line);
  }
  return "no printer: not ready";
}

std::string SoundText(const pc::Speaker& speaker) {
  const std::vector<std::string> outputs = speaker.Outputs();
  if (outputs.empty()) return "the PC speaker: timed, not heard (no sound output)";
  std::string line = "the PC speaker, heard through ";
  for (std::size_t i = 0; i < outputs.size(); ++i) line += (i == 0 ? "" : " and ") + pc::Utf8ToCp437(outputs[i]);
  return line;
}

}  // namespace

std::vector<DriveLine> DriveLines(const pc::Machine& machine) {
  std::vector<DriveLine> out;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto folder = machine.drives.Folder(letter);
    // Letters without a host folder get no row, so the result can be shorter than the alphabet or
    // empty.
    if (!folder) continue;
    const auto free = machine.drives.FreeSpace(letter);
    out.push_back({.letter = letter,
                   .folder = pc::Utf8ToCp437(folder->string()),
                   .free = free ? Thousands(*free) + " bytes free" : std::string("not ready")});
  }
  return out;
}

std::vector<DeviceLine> DeviceLines(const pc::Machine& machine, const console::SuiteSettings& settings) {
  std::vector<DeviceLine> out{
      {"Video card", VideoText(settings)},
      {"Text screen", std::string(machine.video.monochrome() ? "monochrome" : "colour") + ", 80 x 25"},
      {"Printer", PrinterName(settings.printer_type) + " on " + settings.printer_port},
  };
  for (int port = 1; port <= pc::PrinterPorts::kPorts; ++port) {
    // The star goes to the port PARM.OVL names; a port number outside 1 to kPorts leaves all rows
    // unmarked.
    const bool configured = settings.printer_port_number() == port;
    out.push_back({"LPT" + std::to_string(port) + ":" + (configured ? " *" : ""), PortText(machine.printers, port)});
  }
  out.push_back({"Sound", SoundText(machine.speaker)});
  out.push_back({"Mouse", machine.mouse.installed() ? "a mouse with buttons" : "none"});
  return out;
}

std::string Thousands(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right so that earlier positions stay valid: 1234567 has 7 digits, a comma goes
  // in at 4, then at 1, and -2 ends the loop. The index is signed because a number of one or two
  // digits starts below zero.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string FitText(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width < 5) return std::string(text.substr(0, width));
  // The tail gets about twice the head. For width 42 the head is 39 / 3 = 13 and the tail 26, and
  // 13 + 3 + 26 is 42 again.
  const std::size_t head = (width - 3) / 3;
  const std::size_t tail = width - 3 - head;
  return std::string(text.substr(0, head)) + "..." + std::string(text.substr(text.size() - tail));
}

}  // namespace skykit::memmgr
