// Wipe (delete the day's log and page, or clear every total) and Print (the day's report).
#include "console/files.h"
#include "logbook/logbook.h"
#include "logbook/report.h"
#include "logbook/screen_help.h"

namespace skykit::logbook {
namespace {

using enum console::Colour;

// The box of the printing message.
console::WindowParams PrintingBox(int fg) { return kAlertLook.In(fg, kDarkGrey).At(11, 12, 13, 65); }

}  // namespace

void Logbook::Wipe() {
  const console::HelpScope help(c_, help::kWipe);
  c_.Color(kBlack, kLightGrey);
  c_.Sound(50, 2);
  Box(MessageBar(kWhite));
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
  Box(MessageBar(kYellow));
  console::PrintCentered(c_, 22, file_name + " could not be deleted; it is kept.", kYellowOnGrey);
  console::PrintCentered(c_, 23, "Press Any Key", kYellowOnGrey);
  console::WaitAnyKey(c_);
}

void Logbook::Print() {
  Box(PrintingBox(kWhite));
  console::PrintCentered(c_, 12, "Printing Log and Totals", kYellowOnGrey);
  const int port = settings_.printer_port_number();
  if (!c_.PrinterReady(port)) {
    PrinterNotReady();
    return;
  }
  std::string page;
  RecoverFile(c_, PagePath());
  if (FileIsThere(c_, PagePath())) {
    page = ReadLogFile(c_, PagePath());
  } else {
    console::WriteBinaryFile(c_, PagePath(), "");
  }
  // The report is of the day the main screen shows, under that day's date, also when the day was
  // not created.
  DayLog shown = log_;
  shown.date_text = ShownDateText();
  std::string report = BuildReport(shown, settings_.user_name, totals_, page);
  if (!c_.PrinterSend(port, report)) {
    throw console::RunTimeError(console::error_code::kDeviceFault, "Device fault");
  }
  // A printer that took the report but never finished it (a print command stopped at its limit) was
  // not ready after all.
  if (!c_.PrinterClose(port)) PrinterNotReady();
}

void Logbook::PrinterNotReady() {
  Box(PrintingBox(kYellow));
  console::PrintCentered(c_, 12, "Your printer isn't ready!", kYellowOnGrey);
  c_.Sound(50, 2);
  c_.Sound(40, 4);
  c_.WaitSeconds(1);
}

}  // namespace skykit::logbook
