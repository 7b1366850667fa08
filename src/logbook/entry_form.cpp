// The Edit choice: the ten fields edited in place on the main screen's form, the logbook's own field
// editor with its lock-key indicator, the save dialog and adding the flight to the totals.
#include <algorithm>

#include "logbook/logbook.h"
#include "pc/cp437.h"

namespace skykit::logbook {
namespace {

using console::Console;

constexpr int kCtrlC = 3;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr std::uint8_t kLockBits = 0x60;  // Num Lock (bit 5) and Caps Lock (bit 6) of the BIOS flags

// The indicator for (flags AND 60h) / 32.
const std::array<std::string, 4> kLockTexts = {
    std::string(7, '\xDB'),
    std::string(4, '\xDB') + "NUM",
    "CAP" + std::string(4, '\xDB'),
    "CAP" + std::string(1, '\xDB') + "NUM",
};

const int kBase = Console::MakeAttr(colour::kBlack, colour::kLightGrey);
const int kEditing = Console::MakeAttr(colour::kLightGrey, colour::kBlack);
const int kYellowOnGrey = Console::MakeAttr(colour::kYellow, colour::kDarkGreyBack);

}  // namespace

bool Logbook::NoLogMessage() {
  if (!ShownDateText().empty()) return false;
  c_.Sound(50, 2);
  c_.Color(colour::kBlack, colour::kLightGrey);
  Box(8, 18, 12, 62, colour::kBlack, colour::kLightGrey, -1, -1);
  console::PrintCenteredLine(c_, 9, "There is no flight log to edit.");
  console::PrintCenteredLine(c_, 10, "Use the <L>og or <C>alender to choose.");
  console::PrintCenteredLine(c_, 12, "Press Any Key");
  c_.PaintRect(8, 18, 12, 62, Console::MakeAttr(colour::kBlack, colour::kGreen));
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
  Box(22, 8, 23, 71, colour::kWhite, colour::kDarkGreyBack);
  lock_state_ = 0;
  c_.PrintAt(" \x18- UP    \x19- DOWN    PgUp- FIRST LINE    PgDn- LAST LINE  ", 22, 12, kYellowOnGrey);
  c_.PrintAt("  Cursor control keys :    \x1B  \x1A  CTRL\x1B  CTRL\x1A  Home  End  Del   ", 23, 8, kYellowOnGrey);
  c_.Sound(80, 0.03);

  int current = 0;
  std::array<std::string, kFieldCount> buffer;
  while (true) {
    const FormField& f = kFormFields[static_cast<std::size_t>(current)];
    c_.Locate(f.row, f.col);
    buffer[static_cast<std::size_t>(current)] = ReadFieldFromScreen(current);
    bool exit_flag = false;
    int exit_key = 0;
    std::string result = FieldEditor(buffer[static_cast<std::size_t>(current)], f.width, exit_flag, exit_key);
    // A flight time that cannot be counted is edited again, however the field was left (but Esc).
    if (current == kFlightTime && !(exit_flag && exit_key == key::kEsc) && !FlightTimeAccepted()) continue;
    if (exit_flag) {
      switch (exit_key) {
        case key::kUp:
          current = std::max(current - 1, 0);
          continue;
        case key::kDown:
          current = std::min(current + 1, kFieldCount - 1);
          continue;
        case key::kPgUp:
          current = 0;
          continue;
        case key::kPgDn:
          current = kFieldCount - 1;
          continue;
        case key::kEsc:
          return;
        default:
          break;
      }
    }
    buffer[static_cast<std::size_t>(current)] = result;
    if (current == kFieldCount - 1) {
      if (!FlightTimeAccepted()) {
        current = kFlightTime;
        continue;
      }
      SaveDialog();
      return;
    }
    ++current;
  }
}

bool Logbook::FlightTimeAccepted() {
  if (FlightHours(ReadFieldFromScreen(kFlightTime))) return true;
  c_.Sound(50, 2);
  return false;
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

std::string Logbook::FieldEditor(const std::string& initial, int width, bool& exit_flag, int& exit_key) {
  auto& video = c_.machine().video;
  c_.Inkey();  // a key typed ahead is dropped
  const int row = c_.CsrLin();
  const int col = c_.Pos();

  std::string text = initial.substr(0, static_cast<std::size_t>(width));
  text.resize(static_cast<std::size_t>(width), ' ');
  int length = static_cast<int>(initial.size());
  while (length >= 1 && length <= width && text[static_cast<std::size_t>(length - 1)] == ' ') --length;
  int pos = 1;
  bool insert = false;
  exit_flag = false;
  exit_key = 0;

  auto show = [&](int attr) {
    c_.PrintAt(text, row, col, attr);
    c_.Locate(row, col + pos - 1);
  };
  auto delete_at = [&](int p) {
    text.erase(static_cast<std::size_t>(p - 1), 1);
    text += ' ';
  };
  auto set_start_line = [&](std::uint8_t start, std::uint8_t end) { video.set_cursor_shape({start, end}); };
  auto insert_off = [&] {
    insert = false;
    set_start_line(13, video.cursor_shape().end);
  };

  set_start_line(6, 7);
  show(kEditing);
  bool done = false;
  bool ctrl_c = false;
  while (!done) {
    std::string k = c_.Inkey();
    if (k.empty()) {
      ShowLockIndicator();
      continue;
    }
    if (k.size() == 1) {
      int ch = static_cast<unsigned char>(k[0]);
      if (ch == kCtrlC) {
        ctrl_c = true;
        done = true;
      } else if (ch == kEnter) {
        done = true;
      } else if (ch == key::kEsc) {
        exit_flag = true;
        exit_key = key::kEsc;
        done = true;
      } else if (ch >= 32 && ch <= 126 && pos <= width) {
        if (!insert) {
          if (pos == 1) {
            text.assign(static_cast<std::size_t>(width), ' ');
            length = 1;
          }
          text[static_cast<std::size_t>(pos - 1)] = static_cast<char>(ch);
          ++pos;
          if (length < pos) length = pos - 1;
        } else if (length < width) {
          text.insert(static_cast<std::size_t>(pos - 1), 1, static_cast<char>(ch));
          text.resize(static_cast<std::size_t>(width));
          ++length;
          ++pos;
        }
      } else if (ch == kBackspace && pos > 1) {
        delete_at(pos - 1);
        --length;
        --pos;
      }
    } else {
      int scan = static_cast<unsigned char>(k[1]);
      switch (scan) {
        case key::kRight:
          if (pos < length - 1) ++pos;
          break;
        case key::kLeft:
          if (pos > 1) --pos;
          break;
        case key::kDel:
          if (pos <= width) delete_at(pos);
          --length;
          break;
        case key::kIns:
          insert = !insert;
          if (insert) {
            set_start_line(4, 13);
          } else {
            set_start_line(13, video.cursor_shape().end);
          }
          break;
        default:
          insert_off();
          if (scan == key::kHome) {
            pos = 1;
          } else if (scan == key::kEnd) {
            pos = length - 1;
          } else if (scan == key::kCtrlEnd) {
            for (int p = pos; p <= width; ++p) text[static_cast<std::size_t>(p - 1)] = ' ';
            length = pos - 1;
          } else if (scan == key::kCtrlRight) {
            if (pos == length + 1) {
              exit_flag = true;
              exit_key = scan;
              done = true;
            } else {
              while (pos <= length && pos <= width && text[static_cast<std::size_t>(pos - 1)] != ' ') ++pos;
              pos = std::min(pos + 1, length + 1);
            }
          } else if (scan == key::kCtrlLeft) {
            if (pos == 1) {
              exit_flag = true;
              exit_key = scan;
              done = true;
            } else {
              --pos;
              while (pos > 1 && text[static_cast<std::size_t>(pos - 2)] != ' ') --pos;
            }
          } else {
            exit_flag = true;
            exit_key = scan;
            done = true;
          }
          break;
      }
    }
    // Repeated deletes must not carry the cursor or the content out of the field.
    length = std::clamp(length, 0, width + 1);
    pos = std::clamp(pos, 1, width + 1);
    if (!done || ctrl_c) show(kEditing);
  }
  std::string result = text.substr(0, static_cast<std::size_t>(std::min(length, width)));
  if (!ctrl_c) {
    show(kBase);
    set_start_line(13, video.cursor_shape().end);
  }
  return result;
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

void Logbook::SaveDialog() {
  std::array<std::string, kFieldCount> values;
  for (int f = 0; f < kFieldCount; ++f) {
    std::string v = ReadFieldFromScreen(f);
    Console::TrimControl(v, 2);
    Console::UpperCase(v);
    values[static_cast<std::size_t>(f)] = v;
  }
  Box(22, 8, 23, 71, colour::kYellow, colour::kDarkGreyBack);
  console::PrintCentered(c_, 22, "Save this log... Y-N", kYellowOnGrey);
  if (c_.WaitKeyIn("YN") != "Y") return;
  for (auto& v : values) Console::TrimControl(v, 2);
  if (FileIsThere(c_, DayLogPath())) {
    c_.Sound(200, 2);
    console::PrintCentered(c_, 22, OverwriteQuestion(), kYellowOnGrey);
    if (c_.WaitKeyIn("YN") != "Y") return;
  }
  // The day log in memory changes only together with its file, so the main screen never shows an
  // entry that was not saved. It is saved under the date the form showed (today's when the pilot
  // declined to create the day at start-up, rather than an empty date that would lock the day).
  DayLog saved{values, ShownDateText()};
  ReplaceFile(c_, DayLogPath(), FormatDayLog(saved));
  log_ = saved;
  log_present_ = true;
  Box(22, 8, 23, 71, colour::kYellow, colour::kDarkGreyBack);
  console::PrintCentered(c_, 22, "Would you like to ADD this flight to the totals? Y-N", kYellowOnGrey);
  if (c_.WaitKeyIn("YNQ") != "Y") return;
  ReadTotals();
  AddFlight(totals_, log_);
  WriteTotals();
}

}  // namespace skykit::logbook
