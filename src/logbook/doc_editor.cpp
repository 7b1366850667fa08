// The Text choice: the day's page of flight documentation in a small full-screen editor, saved when
// the pilot leaves it with Esc.
#include "console/files.h"
#include "logbook/logbook.h"
#include "logbook/page.h"

namespace skykit::logbook {
namespace {

using console::Console;

const int kNormal = Console::MakeAttr(colour::kWhite, colour::kDarkGreyBack);
const int kCursorCell = Console::MakeAttr(colour::kWhite, colour::kLightGrey);

constexpr int kCtrlD = 4;
constexpr int kCtrlE = 5;
constexpr int kCtrlG = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrlQ = 17;
constexpr int kCtrlS = 19;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

// Screen position of a cell: text line + 4, text column + 5.
int RowOf(int cell) { return PageText::LineOf(cell) + 4; }
int ColOf(int cell) { return PageText::ColumnOf(cell) + 5; }

}  // namespace

void Logbook::DocumentationEditor() {
  if (NoLogMessage()) return;
  c_.Color(colour::kBlack, colour::kLightGrey);
  c_.Cls();
  console::PrintCentered(c_, 2, "\"FLIGHT DOCUMENTATION FOR " + ShownDateText() + "\"",
                         Console::MakeAttr(colour::kBlack, colour::kLightGrey));
  console::CellBuffer own_screen = c_.SaveRect(1, 1, 25, 80);

  std::string bytes;
  RecoverFile(c_, PagePath());
  if (FileIsThere(c_, PagePath())) {
    bytes = ReadLogFile(c_, PagePath());
  } else {
    try {
      ReplaceFile(c_, PagePath(), std::string(kPageBytes, '\0'));
    } catch (const SaveFailed&) {
      // The page can still be written; leaving the editor says whether the save worked.
    }
  }
  PageText page(bytes);

  console::WindowParams frame;
  frame.top = 5;
  frame.left = 5;
  frame.bottom = 22;
  frame.right = 75;
  frame.style = 2;
  frame.fg = colour::kWhite;
  frame.bg = colour::kDarkGreyBack;
  frame.shadow = -1;
  console::OpenWindow(c_, frame);
  console::WindowParams interior;
  interior.top = 6;
  interior.left = 6;
  interior.bottom = 21;
  interior.right = 74;
  interior.fg = colour::kWhite;
  interior.bg = colour::kDarkGreyBack;
  console::OpenWindow(c_, interior);
  console::PrintCenteredLine(c_, 23, " ESCape to Exit ");
  for (int line = 1; line <= kPageLines; ++line) c_.PrintAt(page.Line(line), line + 4, 6, kNormal);
  page.set_cursor(1);
  c_.PaintRect(RowOf(1), ColOf(1), RowOf(1), ColOf(1), kCursorCell);

  bool quit_prefix = false;
  while (true) {
    console::KeyOrClick in = c_.PollKeyOrClick(false);
    if (in.ascii == 0 && in.scan == 0) continue;
    const int before = page.cursor();
    const std::string old_bytes = page.bytes();
    int ascii = in.ascii;
    int scan = ascii == 0 ? in.scan : 0;
    if (quit_prefix) {
      quit_prefix = false;
      int letter = ascii >= 'a' && ascii <= 'z' ? ascii - 'a' + 'A' : (ascii >= 1 && ascii <= 26 ? ascii + 'A' - 1 : ascii);
      ascii = 0;
      switch (letter) {
        case 'S': scan = key::kHome; break;
        case 'D': scan = key::kEnd; break;
        case 'E': scan = key::kCtrlHome; break;
        case 'X': scan = key::kCtrlEnd; break;
        default: scan = 0; break;
      }
      if (scan == 0) continue;
    }
    if (ascii == key::kEsc) break;
    if (ascii == kCtrlQ) {
      quit_prefix = true;
      continue;
    }
    if (ascii >= 32 && ascii <= 126) {
      page.Type(static_cast<char>(ascii));
    } else if (ascii == kCtrlS || scan == key::kLeft) {
      page.Left();
    } else if (ascii == kCtrlD || scan == key::kRight) {
      page.Right();
    } else if (ascii == kCtrlE || scan == key::kUp) {
      page.Up();
    } else if (ascii == kCtrlX || scan == key::kDown) {
      page.Down();
    } else if (ascii == kTab) {
      page.Tab();
    } else if (ascii == kEnter) {
      if (!page.Enter()) c_.Beep();
    } else if (scan == key::kHome) {
      page.Home();
    } else if (scan == key::kEnd) {
      page.End();
    } else if (scan == key::kCtrlHome) {
      page.Top();
    } else if (scan == key::kCtrlEnd) {
      page.LastLine();
    } else if (ascii == kCtrlV || scan == key::kIns) {
      page.Insert();
    } else if (ascii == kCtrlG || scan == key::kDel) {
      page.Delete();
    } else if (ascii == kBackspace) {
      page.Backspace();
    } else {
      continue;
    }
    if (page.bytes() != old_bytes) {
      for (int line = 1; line <= kPageLines; ++line) {
        std::string text = page.Line(line);
        if (text != old_bytes.substr(static_cast<std::size_t>((line - 1) * kPageColumns), kPageColumns)) {
          c_.PrintCharsAt(text, line + 4, 6);
        }
      }
    }
    if (page.cursor() != before) {
      c_.PaintRect(RowOf(before), ColOf(before), RowOf(before), ColOf(before), kNormal);
      c_.PaintRect(RowOf(page.cursor()), ColOf(page.cursor()), RowOf(page.cursor()), ColOf(page.cursor()), kCursorCell);
    }
  }

  c_.RestoreRect(own_screen, 1, 1, 25, 80);
  try {
    ReplaceFile(c_, PagePath(), page.bytes());
  } catch (const SaveFailed& failed) {
    c_.Sound(50, 2);
    // A beep alone is easily missed; the pilot must know the page just typed was not kept.
    Box(10, 18, 14, 62, colour::kYellow, colour::kDarkGreyBack, -1, -1);
    const int yellow = Console::MakeAttr(colour::kYellow, colour::kDarkGreyBack);
    console::PrintCentered(c_, 11, "The page could not be saved.", yellow);
    console::PrintCentered(c_, 12, failed.file_name() + " is left as it was.", yellow);
    console::PrintCentered(c_, 14, "Press Any Key", yellow);
    console::WaitAnyKey(c_);
  }
}

}  // namespace skykit::logbook
