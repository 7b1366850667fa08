// Wipe (delete the day's log and page, or clear every total) and Print (the day's report).
#include "console/files.h"
#include "logbook/logbook.h"
#include "logbook/report.h"

namespace skykit::logbook {
namespace {
using console::Console;
const int kYellowOnGrey = Console::MakeAttr(colour::kYellow, colour::kDarkGreyBack);
}  // namespace

void Logbook::Wipe() {
  c_.Color(colour::kBlack, colour::kLightGrey);
  c_.Sound(50, 2);
  Box(22, 8, 23, 71, colour::kWhite, colour::kDarkGreyBack);
  console::PrintCentered(c_, 22, "<D>elete This Log     <C>lear ALL Totals      <Q>uit", kYellowOnGrey);
  std::string choice = c_.WaitKeyIn("CDQ");
  if (choice == "C") {
    totals_ = LogTotals{};
    WriteTotals();
  } else if (choice == "D") {
    // The page goes only with its log, so a refused delete leaves the day whole and on the screen.
    if (!DeleteLogFile(c_, DayLogPath())) {
      NotDeleted(base_name_ + ".LOG");
      return;
    }
    log_ = DayLog{};
    log_present_ = true;  // the form now shows no day at all, not today's
    if (!DeleteLogFile(c_, PagePath())) NotDeleted(PagePath());
  }
}

void Logbook::NotDeleted(const std::string& file_name) {
  c_.Sound(50, 2);
  Box(22, 8, 23, 71, colour::kYellow, colour::kDarkGreyBack);
  console::PrintCentered(c_, 22, file_name + " could not be deleted; it is kept.", kYellowOnGrey);
  console::PrintCentered(c_, 23, "Press Any Key", kYellowOnGrey);
  console::WaitAnyKey(c_);
}

void Logbook::Print() {
  Box(11, 12, 13, 65, colour::kWhite, colour::kDarkGreyBack, -1, -1);
  console::PrintCentered(c_, 12, "Printing Log and Totals", kYellowOnGrey);
  const int port = settings_.printer_port_number();
  if (!c_.PrinterReady(port)) {
    Box(11, 12, 13, 65, colour::kYellow, colour::kDarkGreyBack, -1, -1);
    console::PrintCentered(c_, 12, "Your printer isn't ready!", kYellowOnGrey);
    c_.Sound(50, 2);
    c_.Sound(40, 4);
    c_.WaitSeconds(1);
    return;
  }
  std::string page;
  RecoverFile(c_, PagePath());
  if (FileIsThere(c_, PagePath())) {
    page = ReadLogFile(c_, PagePath());
  } else {
    console::WriteBinaryFile(c_, PagePath(), "");
  }
  std::string report = BuildReport(log_, settings_.user_name, totals_, page);
  if (!c_.PrinterSend(port, report)) {
    throw console::RunTimeError(console::error_code::kDeviceFault, "Device fault");
  }
}

}  // namespace skykit::logbook
