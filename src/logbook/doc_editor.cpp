// The Text choice: the day's page of flight documentation in a small full-screen editor, saved when
// the pilot leaves it with Esc.
#include "console/files.h"
#include "logbook/logbook.h"
#include "logbook/page.h"
#include "logbook/screen_help.h"

namespace skykit::logbook {
namespace {

using console::Console;
using enum console::Colour;

constexpr int kNormal = Console::MakeAttr(kWhite, kDarkGrey);
constexpr int kCursorCell = Console::MakeAttr(kWhite, kLightGrey);
// The page's frame, drawn at once over the black shadow; inside it a frameless window clears the page.
const console::WindowParams kPageFrameLook{
    .style = console::kDoubleFrame, .fg = kWhite, .bg = kDarkGrey, .shadow = console::kBlackShadowLeft};

// Screen position of a cell: text line + 4, text column + 5.
int RowOf(int cell) { return PageText::LineOf(cell) + 4; }
int ColOf(int cell) { return PageText::ColumnOf(cell) + 5; }

}  // namespace

PageText Logbook::OpenPage() {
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
  return PageText(bytes);
}

void Logbook::DrawPageEditor(const PageText& page) {
  Box(kPageFrameLook.At(5, 5, 22, 75));
  Box({.top = 6, .left = 6, .bottom = 21, .right = 74, .fg = kWhite, .bg = kDarkGrey});
  console::PrintCenteredLine(c_, 23, " ESCape to Exit ");
  for (int line = 1; line <= kPageLines; ++line) c_.PrintAt(page.Line(line), line + 4, 6, kNormal);
}

void Logbook::ShowPageChanges(const PageText& page, const std::string& old_bytes, int old_cursor) {
  if (page.bytes() != old_bytes) {
    for (int line = 1; line <= kPageLines; ++line) {
      std::string text = page.Line(line);
      if (text != old_bytes.substr(static_cast<std::size_t>((line - 1) * kPageColumns), kPageColumns)) {
        c_.PrintCharsAt(text, line + 4, 6);
      }
    }
  }
  if (page.cursor() != old_cursor) {
    c_.PaintRect(RowOf(old_cursor), ColOf(old_cursor), RowOf(old_cursor), ColOf(old_cursor), kNormal);
    c_.PaintRect(RowOf(page.cursor()), ColOf(page.cursor()), RowOf(page.cursor()), ColOf(page.cursor()), kCursorCell);
  }
}

void Logbook::DocumentationEditor() {
  if (NoLogMessage()) return;
  const console::HelpScope help(c_, help::kPageEditor);
  c_.Color(kBlack, kLightGrey);
  c_.Cls();
  console::PrintCentered(c_, 2, "\"FLIGHT DOCUMENTATION FOR " + ShownDateText() + "\"", kBase);
  console::CellBuffer own_screen = c_.SaveRect(1, 1, 25, 80);

  PageText page = OpenPage();
  DrawPageEditor(page);
  page.set_cursor(1);
  c_.PaintRect(RowOf(1), ColOf(1), RowOf(1), ColOf(1), kCursorCell);

  PageKeys keys;
  while (true) {
    const console::KeyOrClick in = c_.PollKeyOrClick(false);
    if (in.ascii == 0 && in.scan == 0) continue;
    const int before = page.cursor();
    const std::string old_bytes = page.bytes();
    const PageKeys::Outcome outcome = keys.Apply(in, page);
    if (outcome == PageKeys::Outcome::kLeave) break;
    if (outcome == PageKeys::Outcome::kRefused) c_.Beep();
    ShowPageChanges(page, old_bytes, before);
  }

  c_.RestoreRect(own_screen, 1, 1, 25, 80);
  SavePage(page);
}

void Logbook::SavePage(const PageText& page) {
  try {
    ReplaceFile(c_, PagePath(), page.bytes());
  } catch (const SaveFailed& failed) {
    c_.Sound(50, 2);
    // A beep alone is easily missed; the pilot must know the page just typed was not kept.
    Box(kAlertLook.At(10, 18, 14, 62));
    console::PrintCentered(c_, 11, "The page could not be saved.", kYellowOnGrey);
    console::PrintCentered(c_, 12, failed.file_name() + " is left as it was.", kYellowOnGrey);
    console::PrintCentered(c_, 14, "Press Any Key", kYellowOnGrey);
    console::WaitAnyKey(c_);
  }
}

}  // namespace skykit::logbook
