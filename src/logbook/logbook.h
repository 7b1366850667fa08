#pragma once
// SKLOGBK's program object: the logbook's module state and one method per procedure. The methods are
// spread over the files of this folder by the screen they belong to: the shell (sklogbk.cpp), the
// entry form, the calendar, Wipe and Print, and the documentation editor.
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/textview.h"
#include "console/windows.h"
#include "logbook/calendar_math.h"
#include "logbook/log_files.h"

namespace skykit::logbook {

// Colours by name (the PC's text colours; 56 and 57 are the dark grey and bright blue backgrounds).
namespace colour {
constexpr int kBlack = 0;
constexpr int kGreen = 2;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kYellow = 14;
constexpr int kWhite = 15;
constexpr int kDarkGreyBack = 56;
constexpr int kBrightBlueBack = 57;
}  // namespace colour

// Extended key codes (the scan codes INKEY$ reports after a zero byte).
namespace key {
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
constexpr int kCtrlLeft = 115;
constexpr int kCtrlRight = 116;
constexpr int kCtrlEnd = 117;
constexpr int kCtrlHome = 119;
constexpr int kEsc = 27;
}  // namespace key

class Logbook : public console::Program {
 public:
  explicit Logbook(console::Console& console) : c_(console) {}
  void Main() override;

 private:
  // ---- Shell and log files (sklogbk.cpp)
  bool StartUp();
  void ShowMissingSettings();
  void DayLoading();
  void MainScreen();
  // Returns false when the pilot leaves for DOS.
  bool MenuLoop();
  // The one-line light bar; returns the chosen item (1 = first).
  int LightBar(const std::vector<std::string>& items, int row, int col, int right_end, int item_attr, int bar_attr);
  void HelpChoice();
  // False for DOS; true to rebuild the main screen.
  bool QuitMenu();
  void Exit();
  void CatchAll(const std::exception& error);
  // The catch-all screen for a file that cannot be read: names it and offers to set it aside. True
  // when it was set aside and the logbook goes on.
  bool DamagedFile(const ReadFailed& error);
  void ReadTotals();
  void WriteTotals();
  void WriteDayLog();
  std::string DayLogPath() const { return settings_.adventure_dir + base_name_ + ".LOG"; }
  std::string TotalsPath() const { return settings_.adventure_dir + "LOGTOTAL."; }
  std::string PagePath() const { return base_name_ + ".DAT"; }
  // The date text of the main screen: the loaded day's, else today's.
  const std::string& ShownDateText() const { return log_present_ ? log_.date_text : today_text_; }
  void Box(int top, int left, int bottom, int right, int fg, int bg, int explode = 0, int shadow = 0);

  // ---- Entry form (entry_form.cpp)
  void EntryForm();
  // The no-log message when there is no day to work on; true when it was shown.
  bool NoLogMessage();
  // The field editor on the field that starts at the cursor; returns the result and sets exit_key.
  std::string FieldEditor(const std::string& initial, int width, bool& exit_flag, int& exit_key);
  void ShowLockIndicator();
  // True when the flight time on the form can be counted; otherwise the error tone sounds.
  bool FlightTimeAccepted();
  std::string ReadFieldFromScreen(int field) const;
  void SaveDialog();
  // "5592.LOG exists. Overwrite Y-N", or with the day the file holds when it is another day's.
  std::string OverwriteQuestion();

  // ---- Calendar (calendar.cpp)
  // True when a day was chosen, false after Esc.
  bool Calendar();
  void MonthTextParse(const std::string& text);
  void DrawMonth();
  void MonthChange(int step);
  void ShowCalendarCursor(int previous_day);
  console::CellPos DayCell(int day) const;

  // ---- Totals, Wipe and Print (wipe_print.cpp)
  void Wipe();
  // Says that a file of the day could not be deleted (a read-only file or drive) and waits for a key.
  void NotDeleted(const std::string& file_name);
  void Print();

  // ---- Documentation editor (doc_editor.cpp)
  void DocumentationEditor();

  console::Console& c_;
  console::SuiteSettings settings_;
  bool mouse_ = false;
  console::ScreenStore screen_;
  console::LineStore help_lines_{33};
  DateChecker dates_;

  int month_ = 1;  // the current date, with the full year
  int day_ = 1;
  int year_ = 1992;
  std::string date_text_;   // of the current date, made by the date check
  std::string today_text_;  // made once at start-up
  std::string base_name_;   // the day files' base name, set by day loading
  bool log_present_ = false;
  DayLog log_;              // the ten fields and the loaded day's date text
  LogTotals totals_;        // as read when the main screen was last built

  int lock_state_ = 0;  // Num Lock and Caps Lock bits last shown by the form's indicator

  // Calendar state
  int cursor_day_ = 1;
  int first_weekday_ = 1;
};

}  // namespace skykit::logbook
