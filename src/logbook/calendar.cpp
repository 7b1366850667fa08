// The Calendar choice: a month sheet with a day cursor, scrolled month by month, from which the pilot
// picks the day whose log is shown.
#include "logbook/calendar_sheet.h"
#include "logbook/logbook.h"
#include "logbook/screen_help.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using console::Console;
using pc::Cp;
using enum console::Colour;
namespace ascii = console::ascii;
namespace scan = console::scan;

const std::string kTop = Cp("╔═══════════════════════════╗");
const std::string kTitleRow = Cp("║                           ║");
const std::string kRule = Cp("╟───┬───┬───┬───┬───┬───┬───╢");
const std::string kDayNames = Cp("║SUN│MON│TUE│WED│THU│FRI│SAT║");
const std::string kHeadRule = Cp("╠═══╪═══╪═══╪═══╪═══╪═══╪═══╣");
const std::string kWeekRow = Cp("║   │   │   │   │   │   │   ║");
const std::string kWeekRule = Cp("╟───┼───┼───┼───┼───┼───┼───╢");
const std::string kBottom = Cp("╚═══╧═══╧═══╧═══╧═══╧═══╧═══╝");

constexpr int kSheetLeft = 25;
constexpr int kFirstDayRow = 6;
constexpr int kLastDayRow = 16;
constexpr int kFirstDayCol = 27;
constexpr int kLastDayCol = 51;

// Black with the blink bit on light grey: black on bright white with bright backgrounds on.
constexpr int kCursor = Console::MakeAttr(kBlack + console::kBlink, kLightGrey);

std::string TwoWide(int day) { return (day < 10 ? " " : "") + std::to_string(day); }

}  // namespace

console::CellPos Logbook::DayCell(int day) const {
  const SheetCell cell = CellOfDay(day, first_weekday_);
  return {kFirstDayRow + 2 * cell.week, kFirstDayCol + 4 * cell.column};
}

void Logbook::DrawMonth() {
  const std::string title = SheetTitle(month_, year_);
  const int yellow = Console::MakeAttr(kYellow, kLightGrey);
  c_.PrintAt(std::string(27, ' '), 2, 26, yellow);
  c_.PrintAt(title, 2, 40 - static_cast<int>(title.size()) / 2, yellow);
  for (int row = kFirstDayRow; row <= kLastDayRow; row += 2) {
    for (int col = kFirstDayCol; col <= kLastDayCol; col += 4) c_.PrintAt("  ", row, col, kBase);
  }
  const int length = dates_.MonthLength(month_);
  for (int day = 1; day <= length; ++day) {
    console::CellPos cell = DayCell(day);
    c_.PrintAt(TwoWide(day), cell.row, cell.col, kBase);
  }
}

void Logbook::ShowCalendarCursor(int previous_day) {
  if (previous_day > 0) {
    console::CellPos old = DayCell(previous_day);
    c_.PrintAt(TwoWide(previous_day), old.row, old.col, kBase);
  }
  console::CellPos cell = DayCell(cursor_day_);
  c_.PrintAt(TwoWide(cursor_day_), cell.row, cell.col, kCursor);
}

void Logbook::OpenMonth(SheetMonth month) {
  month_ = month.month;
  year_ = month.year;
  day_ = 1;
  cursor_day_ = 1;
  first_weekday_ = dates_.Check(month_, 1, year_).weekday;
  DrawMonth();
}

void Logbook::MonthChange(int step) {
  const std::optional<SheetMonth> next = SteppedMonth({.month = month_, .year = year_}, step);
  if (!next) {
    c_.Beep();
    return;
  }
  OpenMonth(*next);
  ShowCalendarCursor(0);
}

void Logbook::DrawCalendarSheet() {
  c_.Color(kBlack, kLightGrey);
  for (int row = 1; row <= 23; ++row) c_.PrintAt(std::string(30, ' '), row, kSheetLeft, kBase);
  std::vector<std::string> sheet = {kTop, kTitleRow, kRule, kDayNames, kHeadRule};
  for (int week = 0; week < 6; ++week) {
    sheet.push_back(kWeekRow);
    sheet.push_back(week < 5 ? kWeekRule : kBottom);
  }
  for (std::size_t i = 0; i < sheet.size(); ++i) c_.PrintAt(sheet[i], 1 + static_cast<int>(i), kSheetLeft, kBase);
}

void Logbook::DrawCalendarHints() {
  for (int row = 19; row <= 22; ++row) c_.PrintAt(std::string(26, ' '), row, 27, kBase);
  Box(kBoxLook.At(19, 26, 22, 52));
  c_.PrintAt("Arrow Keys Move Cursor", 19, 28, kYellowOnGrey);
  c_.PrintAt("Space Bar Selects Day", 20, 29, kYellowOnGrey);
  c_.PrintAt("PGUP/PGDN Scrolls Month", 21, 28, kYellowOnGrey);
  c_.PrintAt("ESCape To Exit", 22, 32, kYellowOnGrey);
  c_.PaintRect(18, 25, 23, 53, kYellowOnGrey);
}

bool Logbook::Calendar() {
  const console::HelpScope help(c_, help::kCalendar);
  DrawCalendarSheet();
  const pc::DateTime now = c_.Now();
  OpenMonth(OpeningMonth(now.date.month, now.date.year));
  DrawCalendarHints();
  ShowCalendarCursor(0);

  while (true) {
    const std::string k = c_.Inkey();
    if (k.empty()) continue;
    const console::KeyOrClick in = KeyOfInkey(k);
    if (in.ascii == ascii::kSpace) {
      day_ = cursor_day_;
      date_text_ = dates_.Check(month_, day_, year_).date_text;
      return true;
    }
    if (in.ascii == ascii::kEsc) return false;
    // PgUp scrolls to the next month, PgDn to the one before.
    if (in.ascii == 0 && (in.scan == scan::kPgUp || in.scan == scan::kPgDn)) {
      MonthChange(in.scan == scan::kPgUp ? 1 : -1);
      continue;
    }
    const std::optional<int> moved =
        in.ascii == 0 ? DayAfterArrow(cursor_day_, in.scan, dates_.MonthLength(month_), first_weekday_) : std::nullopt;
    if (!moved) {
      c_.Beep();
      continue;
    }
    const int previous = cursor_day_;
    cursor_day_ = *moved;
    ShowCalendarCursor(previous);
  }
}

}  // namespace skykit::logbook
