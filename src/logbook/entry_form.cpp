// The Edit choice: the ten fields edited in place on the main screen's form, the logbook's own field
// editor with its lock-key indicator, the save dialog and adding the flight to the totals.
#include <algorithm>
#include <optional>

#include "logbook/logbook.h"
#include "logbook/screen_help.h"
#include "pc/ascii.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using console::Console;
using enum console::Colour;
namespace ascii = console::ascii;
namespace scan = console::scan;

constexpr std::uint8_t kLockBits = 0x60;  // Num Lock (bit 5) and Caps Lock (bit 6) of the BIOS flags
// The status row under the form: its own colours, and a refusal's; the lock indicator keeps columns 73-79.
constexpr int kStatusRow = Console::MakeAttr(kDarkGrey, kWhite);
constexpr int kStatusError = Console::MakeAttr(kRed, kWhite);
constexpr std::size_t kStatusWidth = 72;

// The indicator for (flags AND 60h) / 32.
const std::array<std::string, 4> kLockTexts = {
    std::string(7, '\xDB'),
    std::string(4, '\xDB') + "NUM",
    "CAP" + std::string(4, '\xDB'),
    "CAP" + std::string(1, '\xDB') + "NUM",
};

// The field an arrow or page key moves the form to; nothing for the other exit keys, which go on to
// the next field as Enter does.
std::optional<int> FieldAfterExitKey(int current, int scan_code) {
  switch (scan_code) {
    case scan::kUp: return std::max(current - 1, 0);
    case scan::kDown: return std::min(current + 1, kFieldCount - 1);
    case scan::kPgUp: return 0;
    case scan::kPgDn: return kFieldCount - 1;
    default: return std::nullopt;
  }
}

}  // namespace

bool Logbook::NoLogMessage() {
  if (!ShownDateText().empty()) return false;
  c_.Sound(50, 2);
  c_.Color(kBlack, kLightGrey);
  Box(kAlertLook.In(kBlack, kLightGrey).At(8, 18, 12, 62));
  console::PrintCenteredLine(c_, 9, "There is no flight log to edit.");
  console::PrintCenteredLine(c_, 10, "Use the <L>og or <C>alender to choose.");
  console::PrintCenteredLine(c_, 12, "Press Any Key");
  c_.PaintRect(8, 18, 12, 62, Console::MakeAttr(kBlack, kGreen));
  console::WaitAnyKey(c_);
  return true;
}

std::string Logbook::ReadFieldFromScreen(int field) const {
  const FormField& f = kFormFields[static_cast<std::size_t>(field)];
  std::string text;
  for (int i = 0; i <= f.width; ++i) text += static_cast<char>(c_.CellAt(f.row, f.col + i).ch);
  return text;
}

void Logbook::EntryForm() {
  if (NoLogMessage()) return;
  const console::HelpScope help(c_, help::kEntryForm);
  Box(MessageBar(kWhite));
  lock_state_ = 0;
  c_.PrintAt(" \x18- UP    \x19- DOWN    PgUp- FIRST LINE    PgDn- LAST LINE  ", 22, 12, kYellowOnGrey);
  c_.PrintAt("  Cursor control keys :    \x1B  \x1A  CTRL\x1B  CTRL\x1A  Home  End  Del   ", 23, 8, kYellowOnGrey);
  c_.Sound(80, 0.03);

  int current = 0;
  while (true) {
    const FormField& f = kFormFields[static_cast<std::size_t>(current)];
    c_.Locate(f.row, f.col);
    const LogField field = FieldEditor(ReadFieldFromScreen(current), f.width);
    const bool exit_key = field.end() == LogField::End::kExitKey;
    // The field's exit code is Esc's 27 or an extended key's scan code, so Alt-] (scan 1Bh) leaves the
    // form as Esc does.
    if (field.end() == LogField::End::kEsc || (exit_key && field.exit_scan() == ascii::kEsc)) {
      ShowFlightTimeProblem(std::nullopt);
      return;
    }
    // A flight time the logbook will not keep is said at once; the field is left as any other (the
    // save says it again).
    if (current == kFlightTime) ShowFlightTimeProblem(FlightTimeProblem(ReadFieldFromScreen(kFlightTime)));
    if (const auto next = exit_key ? FieldAfterExitKey(current, field.exit_scan()) : std::nullopt) {
      current = *next;
      continue;
    }
    if (current == kFieldCount - 1) {
      if (SaveDialog() == SaveEnd::kLeave) return;
      current = kFlightTime;
      continue;
    }
    ++current;
  }
}

void Logbook::ShowFlightTimeProblem(const std::optional<std::string>& problem) {
  if (!problem && !status_shown_) return;
  const int row = c_.CsrLin();
  const int col = c_.Pos();
  std::string line = problem ? "FLIGHT TIME TOTAL: " + *problem : std::string();
  line.resize(kStatusWidth, ' ');
  c_.PrintAt(line, 25, 1, problem ? kStatusError : kStatusRow);
  c_.Locate(row, col);
  if (problem) c_.Sound(50, 2);
  status_shown_ = problem.has_value();
}

void Logbook::ShowLockIndicator() {
  int flags = c_.machine().keyboard.flags() & kLockBits;
  if (flags == lock_state_) return;
  int row = c_.CsrLin();
  int col = c_.Pos();
  c_.PrintAt(kLockTexts[static_cast<std::size_t>(flags / 32)], 25, 73, c_.CurrentAttr());
  c_.Locate(row, col);
  lock_state_ = flags;
  c_.Sound(flags + 400, 0.3);
}

LogField Logbook::FieldEditor(const std::string& initial, int width) {
  auto& video = c_.machine().video;
  c_.Inkey();  // a key typed ahead is dropped
  const int row = c_.CsrLin();
  const int col = c_.Pos();
  LogField field(initial, width);
  auto show = [&](int attr) {
    c_.PrintAt(field.text(), row, col, attr);
    c_.Locate(row, col + field.pos() - 1);
  };
  // Start and end scan lines: overwriting moves only the start line, keeping the end line as it is.
  auto overwrite_shape = [&] { video.set_cursor_shape({13, video.cursor_shape().end}); };
  auto show_shape = [&](LogField::Cursor cursor) {
    if (cursor == LogField::Cursor::kInsert) video.set_cursor_shape({4, 13});
    if (cursor == LogField::Cursor::kOverwrite) overwrite_shape();
  };

  video.set_cursor_shape({6, 7});
  show(kEditing);
  LogField::Cursor shape = field.cursor();
  LogField::End end = LogField::End::kNone;
  while (end == LogField::End::kNone) {
    const std::string k = c_.Inkey();
    if (k.empty()) {
      ShowLockIndicator();
      continue;
    }
    end = field.Apply(KeyOfInkey(k));
    if (field.cursor() != shape) {
      shape = field.cursor();
      show_shape(shape);
    }
    // Ctrl-C leaves the field as it is while being edited.
    if (end == LogField::End::kNone || end == LogField::End::kCtrlC) show(kEditing);
  }
  if (end != LogField::End::kCtrlC) {
    show(kBase);
    overwrite_shape();
  }
  return field;
}

std::string Logbook::OverwriteQuestion() {
  const std::string name = base_name_ + ".LOG";
  // The question names the day the file holds when that is not the day being saved.
  std::string held;
  try {
    held = ReadDayLogFile(c_, DayLogPath()).date_text;
  } catch (const console::RunTimeError&) {
    // A file that cannot be read is still a file to ask about.
  }
  if (!HoldsDay(DayLog{.fields = {}, .date_text = held}, ShownDateText())) {
    return name + " holds " + Trimmed(held) + ". Overwrite Y-N";
  }
  return name + " exists. Overwrite Y-N";
}

Logbook::SaveEnd Logbook::SaveDialog() {
  std::array<std::string, kFieldCount> values;
  for (int f = 0; f < kFieldCount; ++f) {
    std::string v = ReadFieldFromScreen(f);
    Console::TrimControl(v, 2);
    pc::text::UpperInPlace(v);
    // The day log's format has no double quote: what is kept, and then shown, is an apostrophe.
    std::replace(v.begin(), v.end(), '"', '\'');
    values[static_cast<std::size_t>(f)] = v;
  }
  Box(MessageBar(kYellow));
  console::PrintCentered(c_, 22, "Save this log... Y-N", kYellowOnGrey);
  if (c_.WaitKeyIn("YN") != "Y") return SaveEnd::kLeave;
  if (auto problem = FlightTimeProblem(values[kFlightTime])) {
    // Nothing is saved; the form goes back to the flight time with the reason on the status row.
    Box(MessageBar(kWhite));
    ShowFlightTimeProblem(problem);
    return SaveEnd::kEditAgain;
  }
  for (auto& v : values) Console::TrimControl(v, 2);
  if (FileIsThere(c_, DayLogPath())) {
    c_.Sound(200, 2);
    console::PrintCentered(c_, 22, OverwriteQuestion(), kYellowOnGrey);
    if (c_.WaitKeyIn("YN") != "Y") return SaveEnd::kLeave;
  }
  // The day log in memory changes only together with its file, so the main screen never shows an
  // entry that was not saved. It is saved under the date the form showed (today's when the pilot
  // declined to create the day at start-up, rather than an empty date that would lock the day).
  DayLog saved{.fields = values, .date_text = ShownDateText()};
  ReplaceFile(c_, DayLogPath(), FormatDayLog(saved));
  log_ = saved;
  log_present_ = true;
  Box(MessageBar(kYellow));
  console::PrintCentered(c_, 22, "Would you like to ADD this flight to the totals? Y-N", kYellowOnGrey);
  if (c_.WaitKeyIn("YNQ") != "Y") return SaveEnd::kLeave;
  ReadTotals();
  AddFlight(totals_, log_);
  WriteTotals();
  return SaveEnd::kLeave;
}

}  // namespace skykit::logbook
