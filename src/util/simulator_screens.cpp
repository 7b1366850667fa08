// The Simulator menu: Restore Start-up Mode (CF.BAK's mode back as CF.FS4's first item, after a Y/N
// naming both) and Printer Test.
#include "console/files.h"
#include "locator/startup_file.h"
#include "runway/diagram/diagram.h"
#include "util/printer_test.h"
#include "util/private/skutil_program.h"
#include "util/startup_rules.h"

namespace skykit::util {
namespace {

std::string Quoted(std::string_view item) { return "\"" + std::string(item) + "\""; }

}  // namespace

void Util::RestoreStartUpMode() {
  const std::string& sim = settings_.simulator_dir;
  const std::string start_up = sim + locator::kStartUpFileName;
  const std::string backup = sim + locator::kStartUpBackupName;
  for (const std::string& file : {backup, start_up}) {
    if (!c_.FileExists(file)) {
      c_.Sound(100, 1);
      Status("There is no " + file + ": no start-up mode to restore.", true);
      return;
    }
  }
  std::string start_up_bytes, backup_bytes;
  try {
    start_up_bytes = console::ReadBinaryFile(c_, start_up, locator::kStartUpFileLimit);
    backup_bytes = console::ReadBinaryFile(c_, backup, locator::kStartUpFileLimit);
  } catch (const console::RunTimeError&) {
    c_.ErrorTone();
    Status(start_up + " or " + backup + " cannot be read.", true);
    return;
  }
  const auto saved = locator::FirstStartUpItem(backup_bytes);
  if (!saved || saved->empty()) {
    c_.Sound(100, 1);
    Status(backup + " names no start-up mode.", true);
    return;
  }
  const std::string current = locator::FirstStartUpItem(start_up_bytes).value_or("");
  if (current == *saved) {
    Status(std::string(locator::kStartUpFileName) + " names " + Quoted(*saved) + " already: nothing to restore.");
    return;
  }
  const bool yes = Ask(" Restore Start-up Mode ",
                       {std::string(locator::kStartUpFileName) + " in " + sim + " names " + Quoted(current) + " now;",
                        std::string(locator::kStartUpBackupName) + " keeps " + Quoted(*saved) + ", the mode before it.",
                        "", "Make " + Quoted(*saved) + " the start-up mode again?"},
                       HelpTopic::kStartUpMode);
  if (!yes) {
    Status(std::string(locator::kStartUpFileName) + " is as it was.");
    return;
  }
  if (c_.FileReplace(start_up, WithFirstItem(start_up_bytes, *saved)) != 0) {
    c_.ErrorTone();
    Status(start_up + " could not be written: is the disk full or protected? It is as it was.", true);
    return;
  }
  Status("The simulator starts with " + Quoted(*saved) + " again.");
}

void Util::PrinterTest() {
  if (!KnownPrinter(settings_)) {
    c_.ErrorTone();
    Status("The printer \"" + settings_.printer_type + "\" is none SKYKIT knows: choose one under Settings.", true);
    return;
  }
  const int port = runway::diagram::CheckPrinter(c_, settings_);
  if (port == 0) {
    Notice("Your printer on " + settings_.printer_port + " isn't ready!");
    Status("Your printer on " + settings_.printer_port + " isn't ready: nothing was printed.", true);
    return;
  }
  Working("Printing a test page on " + settings_.printer_port + "...  Esc stops it.");
  if (PrintTestPage(c_, settings_, port)) {
    Status("A test page went to your " + settings_.printer_type + " printer on " + settings_.printer_port + ".");
  } else {
    Status("The test page was stopped.", true);
  }
}

}  // namespace skykit::util
