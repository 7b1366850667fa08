#pragma once
// SKLOGBK's program object: the logbook's module state and one method per procedure. The methods are
// spread over the files of this folder by the screen they belong to: the shell (sklogbk.cpp), the
// entry form, the calendar, Wipe and Print, and the documentation editor.
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program.h"
#include "console/settings.h"
#include "console/textview.h"
#include "console/windows.h"
#include "logbook/calendar_math.h"
#include "logbook/calendar_sheet.h"
#include "logbook/log_field.h"
#include "logbook/log_files.h"
#include "logbook/page.h"

namespace skykit::logbook {

// The attributes the logbook's screens share.
inline constexpr int kBase = console::MakeAttr(console::kBlack, console::kLightGrey);          // form, sheet
inline constexpr int kEditing = console::MakeAttr(console::kLightGrey, console::kBlack);       // field edited
inline constexpr int kMenuItem = console::MakeAttr(console::kWhite, console::kDarkGrey);       // light bar
inline constexpr int kYellowOnGrey = console::MakeAttr(console::kYellow, console::kDarkGrey);  // messages

// The logbook's boxes: a double frame, yellow on dark grey; its alerts are the console's pop-ups in
// the same colours.
inline const console::WindowParams kBoxLook{
    .style = console::kDoubleFrame, .fg = console::kYellow, .bg = console::kDarkGrey};
inline const console::WindowParams kAlertLook = console::kPopupLook.In(console::kYellow, console::kDarkGrey);

// The bar under the form (rows 22 and 23): the menus, the key hints and the questions.
inline console::WindowParams MessageBar(int fg) { return kBoxLook.In(fg, console::kDarkGrey).At(22, 8, 23, 71); }

// A key as INKEY$ gives it (one character, or a zero byte and the scan code) in the form the editing
// rules take: the character, or 0 and the scan code. `k` is not empty.
inline console::KeyOrClick KeyOfInkey(std::string_view k) {
  if (k.size() == 1) return {.ascii = static_cast<unsigned char>(k[0])};
  return {.ascii = 0, .scan = static_cast<unsigned char>(k[1])};
}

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
  void Box(console::WindowParams box) { console::OpenWindow(c_, box); }

  // ---- Entry form (entry_form.cpp)
  void EntryForm();
  // The no-log message when there is no day to work on; true when it was shown.
  bool NoLogMessage();
  // The field editor on the field that starts at the cursor; returns the field as it was left.
  LogField FieldEditor(const std::string& initial, int width);
  void ShowLockIndicator();
  // A flight time the logbook will not keep: the error tone and its reason on the status row (row 25);
  // nothing clears a reason shown before.
  void ShowFlightTimeProblem(const std::optional<std::string>& problem);
  std::string ReadFieldFromScreen(int field) const;
  enum class SaveEnd { kLeave, kEditAgain };
  // kEditAgain when the flight time was refused at the save and nothing was saved.
  SaveEnd SaveDialog();
  // "5592.LOG exists. Overwrite Y-N", or with the day the file holds when it is another day's.
  std::string OverwriteQuestion();

  // ---- Calendar (calendar.cpp)
  // True when a day was chosen, false after Esc.
  bool Calendar();
  void DrawCalendarSheet();
  void DrawCalendarHints();
  // Makes `month` the sheet's month, its 1st the chosen day and the cursor's, and draws it.
  void OpenMonth(SheetMonth month);
  void DrawMonth();
  void MonthChange(int step);
  void ShowCalendarCursor(int previous_day);
  console::CellPos DayCell(int day) const;

  // ---- Totals, Wipe and Print (wipe_print.cpp)
  void Wipe();
  // Says that a file of the day could not be deleted (a read-only file or drive) and waits for a key.
  void NotDeleted(const std::string& file_name);
  void Print();
  void PrinterNotReady();

  // ---- Documentation editor (doc_editor.cpp)
  void DocumentationEditor();
  // The day's page as its file holds it; a page file that is not there is created, all zero bytes.
  PageText OpenPage();
  void DrawPageEditor(const PageText& page);
  // Redraws the lines that changed and moves the cursor cell.
  void ShowPageChanges(const PageText& page, const std::string& old_bytes, int old_cursor);
  void SavePage(const PageText& page);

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
  DayLog log_;        // the ten fields and the loaded day's date text
  LogTotals totals_;  // as read when the main screen was last built

  int lock_state_ = 0;         // Num Lock and Caps Lock bits last shown by the form's indicator
  bool status_shown_ = false;  // a refusal stands on the status row

  // Calendar state
  int cursor_day_ = 1;
  int first_weekday_ = 1;
};

}  // namespace skykit::logbook
