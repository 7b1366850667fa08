// The Calendar choice: a month sheet with a day cursor, scrolled month by month, from which the pilot
// picks the day whose log is shown.
#include <cctype>

#include "logbook/logbook.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using console::Console;
using pc::Cp;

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

const int kBase = Console::MakeAttr(colour::kBlack, colour::kLightGrey);
// Black with the blink bit on light grey: black on bright white with bright backgrounds on.
const int kCursor = Console::MakeAttr(colour::kBlack + 16, colour::kLightGrey);
const int kYellowOnGrey = Console::MakeAttr(colour::kYellow, colour::kDarkGreyBack);

std::string TwoWide(int day) { return (day < 10 ? " " : "") + std::to_string(day); }

}  // namespace

console::CellPos Logbook::DayCell(int day) const {
  int first = first_weekday_ == kSunday ? 0 : first_weekday_;
  int index = first + day - 1;
  return {kFirstDayRow + 2 * (index / 7), kFirstDayCol + 4 * (index % 7)};
}

void Logbook::MonthTextParse(const std::string& text) {
  std::size_t i = 0;
  int month = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) month = month * 10 + (text[i++] - '0');
  ++i;  // the separator
  if (i >= text.size()) {
    c_.Beep();
    return;
  }
  int year = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) year = year * 10 + (text[i++] - '0');
  month_ = month;
  year_ = year < 100 ? 1900 + year : year;  // a two-digit year is one of the 1900s
  day_ = 1;
}

void Logbook::DrawMonth() {
  const std::string title = SheetTitle(month_, year_);
  const int yellow = Console::MakeAttr(colour::kYellow, colour::kLightGrey);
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

void Logbook::MonthChange(int step) {
  int month = month_ + step;
  int year = year_;
  if (month > 12) {
    month = 1;
    ++year;
  } else if (month < 1) {
    month = 12;
    --year;
  }
  // The sheet covers 1901 to 2099, the years whose leap years the date check knows.
  if (year < kFirstYear || year > kLastYear) {
    c_.Beep();
    return;
  }
  MonthTextParse(std::to_string(month) + "-" + std::to_string(year));
  day_ = 1;
  first_weekday_ = dates_.Check(month_, 1, year_).weekday;
  DrawMonth();
  cursor_day_ = 1;
  ShowCalendarCursor(0);
}

bool Logbook::Calendar() {
  c_.Color(colour::kBlack, colour::kLightGrey);
  for (int row = 1; row <= 23; ++row) c_.PrintAt(std::string(30, ' '), row, kSheetLeft, kBase);
  std::vector<std::string> sheet = {kTop, kTitleRow, kRule, kDayNames, kHeadRule};
  for (int week = 0; week < 6; ++week) {
    sheet.push_back(kWeekRow);
    sheet.push_back(week < 5 ? kWeekRule : kBottom);
  }
  for (std::size_t i = 0; i < sheet.size(); ++i) c_.PrintAt(sheet[i], 1 + static_cast<int>(i), kSheetLeft, kBase);

  pc::DateTime now = c_.Now();
  // A system date outside the covered years opens the sheet on the nearest month it covers.
  int month = now.date.month;
  int year = now.date.year;
  if (year < kFirstYear) {
    month = 1;
    year = kFirstYear;
  } else if (year > kLastYear) {
    month = 12;
    year = kLastYear;
  }
  MonthTextParse(std::to_string(month) + "-" + std::to_string(year));
  cursor_day_ = 1;
  first_weekday_ = dates_.Check(month_, 1, year_).weekday;
  DrawMonth();

  for (int row = 19; row <= 22; ++row) c_.PrintAt(std::string(26, ' '), row, 27, kBase);
  Box(19, 26, 22, 52, colour::kYellow, colour::kDarkGreyBack);
  c_.PrintAt("Arrow Keys Move Cursor", 19, 28, kYellowOnGrey);
  c_.PrintAt("Space Bar Selects Day", 20, 29, kYellowOnGrey);
  c_.PrintAt("PGUP/PGDN Scrolls Month", 21, 28, kYellowOnGrey);
  c_.PrintAt("ESCape To Exit", 22, 32, kYellowOnGrey);
  c_.PaintRect(18, 25, 23, 53, kYellowOnGrey);
  ShowCalendarCursor(0);

  while (true) {
    std::string k = c_.Inkey();
    if (k.empty()) continue;
    const int length = dates_.MonthLength(month_);
    const int last_row = DayCell(length).row;
    const int previous = cursor_day_;
    if (k == " ") {
      day_ = cursor_day_;
      date_text_ = dates_.Check(month_, day_, year_).date_text;
      return true;
    }
    if (k == "\x1B") return false;
    if (k.size() != 2) {
      c_.Beep();
      continue;
    }
    const console::CellPos cell = DayCell(cursor_day_);
    switch (static_cast<unsigned char>(k[1])) {
      case key::kRight:
        cursor_day_ = cursor_day_ >= length ? 1 : cursor_day_ + 1;
        break;
      case key::kLeft:
        cursor_day_ = cursor_day_ <= 1 ? length : cursor_day_ - 1;
        break;
      case key::kDown:
        if (cell.row + 2 > last_row) {
          cursor_day_ = 1;
        } else if (cursor_day_ + 7 > length) {
          cursor_day_ = length;
        } else {
          cursor_day_ += 7;
        }
        break;
      case key::kUp:
        if (cell.row - 2 < kFirstDayRow) {
          cursor_day_ = length;
        } else if (cursor_day_ - 7 <= 0) {
          cursor_day_ = 1;
        } else {
          cursor_day_ -= 7;
        }
        break;
      case key::kPgUp:
        MonthChange(1);
        continue;
      case key::kPgDn:
        MonthChange(-1);
        continue;
      default:
        c_.Beep();
        continue;
    }
    ShowCalendarCursor(previous);
  }
}

}  // namespace skykit::logbook
