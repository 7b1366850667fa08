#include "airdb/editor.h"

#include <algorithm>
#include <utility>

#include "airdb/browse.h"
#include "console/windows.h"
#include "pc/cp437.h"
#include "util/help.h"

namespace skykit::airdb {
namespace {

using console::Console;
using enum console::Colour;
namespace frame = console::frame;

enum Title { kRecordsTitle = 1, kHelpTitle = 2, kQuitTitle = 3 };
enum Item { kSelectItem = 1, kBrowseItem, kAddItem, kChangeItem, kDeleteItem };

constexpr std::string_view kMenuKeys =
    "F1 Help   Choose with \u2190 \u2192 \u2191 \u2193 and Enter, or the mouse   Esc closes a menu";
constexpr std::string_view kFormKeys = "Enter or \u2193 next  \u2191 back  F10 saves  Esc leaves it as it was  F1 Help";
constexpr std::string_view kBrowseKeys =
    "\u2191 \u2193 PgUp PgDn Home End browse   C Change   D Delete   F1 Help   Esc back";
constexpr std::string_view kSelectKeys = "Type the name's beginning or the number, then Enter   Esc back";

std::string Capital(std::string_view word) {
  std::string out(word);
  if (!out.empty()) out[0] = pc::text::ToUpper(out[0]);
  return out;
}

}  // namespace

console::MenuTable RecordEditor::Menu() const {
  const std::string t(words().title);
  return {{""},
          {t, "Select " + t, "Browse Records", "Add " + t, "Change " + t, "Delete " + t},
          {"Help"},
          {"Quit", "SKYKIT Main Menu", "DOS"}};
}

console::MenuBarParams RecordEditor::Bar() const {
  return console::FrameMenuBar(std::string(words().prefix), 5, mouse_);
}

void RecordEditor::Main() {
  if (!StartUp()) return;
  if (auto error = Reload()) {
    Say(*error, true);
  } else {
    base_ok_ = true;
    OnStart();
  }
  for (;;) {
    DrawScreen();
    console::MenuBarParams bar = Bar();
    console::MenuBar(c_, bar, Menu());
    if (bar.row_title == console::kMenuHelpRequested || bar.row_title == kHelpTitle) {
      ShowHelp(HelpTopic::kMenu);
      continue;
    }
    if (bar.row_title == kQuitTitle) {
      if (console::Quit(c_, settings_, bar.col_item)) return;
      if (bar.col_item == console::kQuitMainMenu) Say("SKMENU.EXE is not in " + settings_.home_dir + ".", true);
      continue;
    }
    if (bar.row_title != kRecordsTitle || bar.col_item < 1) continue;
    message_.clear();
    if (!base_ok_) {
      // The data base could not be read at the start: try again, the pilot may have mended it.
      auto error = Reload();
      base_ok_ = !error;
      if (error) {
        Say(*error, true);
        continue;
      }
    }
    DrawScreen();
    switch (bar.col_item) {
      case kSelectItem: Select(); break;
      case kBrowseItem: Browse(); break;
      case kAddItem: Edit(0); break;
      case kChangeItem:
        if (int n = Chosen()) Edit(n);
        break;
      case kDeleteItem:
        if (int n = Chosen()) Delete(n);
        break;
      default: break;
    }
  }
}

void RecordEditor::Say(std::string text, bool error) {
  message_ = std::move(text);
  message_error_ = error;
  if (error) c_.ErrorTone();
}

RecordEditor::Outcome RecordEditor::AfterCommit(const Committed& c, std::string done, int number) const {
  if (!c.Whole()) return {.done = false, .message = Refused(c)};
  return {.done = true, .message = std::move(done), .number = number};
}

std::string RecordEditor::Refused(const Committed& c) const {
  return DataDir() + c.refused + " could not be written" +
         (c.put_back ? ": nothing was changed." : ": run SKUTIL's Check " + std::string(words().title) + " Data Base.");
}

void RecordEditor::ShowStatus(std::string_view keys) {
  if (!message_.empty()) {
    // A message is code page 437 already; the keys are UTF-8 source text.
    std::string line = " " + message_;
    line.resize(pc::kColumns, ' ');
    c_.PrintAt(line, console::kStatusRow, 1, message_error_ ? frame::kRefusal : frame::kBar);
    return;
  }
  console::ShowStatusRow(c_, keys, frame::kBar);
}

void RecordEditor::ClearBelowForm() {
  for (int row = 16; row <= pc::kRows; ++row) c_.PrintAt(std::string(pc::kColumns, ' '), row, 1, UserAttr());
}

void RecordEditor::DrawScreen() {
  c_.ShowCursor(false);
  DrawForm();
  console::DrawMenuBar(c_, Bar(), Menu());
  ShowTexts(TextsOf(current_), current_);
  ShowStatus(kMenuKeys);
}

int RecordEditor::Chosen() {
  if (current_ != 0) return current_;
  Select();
  return current_;
}

void RecordEditor::Select() {
  ShowStatus(kSelectKeys);
  if (auto n = Find()) current_ = *n;
  ClearBelowForm();
}

void RecordEditor::Browse() {
  BrowseCursor cursor(Numbers(), current_);
  if (cursor.empty()) {
    Say("There is no " + std::string(words().noun) + " to browse.", true);
    return;
  }
  for (;;) {
    current_ = cursor.number();
    ShowTexts(TextsOf(current_), current_);
    ShowStatus(kBrowseKeys);
    const BrowseCommand command = BrowseCommandFor(console::WaitForKeyOrClick(c_, mouse_));
    message_.clear();
    switch (command) {
      case BrowseCommand::kLeave: return;
      case BrowseCommand::kHelp: ShowHelp(HelpTopic::kBrowse); break;
      case BrowseCommand::kChange:
        Edit(current_);
        DrawScreen();
        break;
      case BrowseCommand::kDelete: {
        const int was = current_;
        Delete(was);
        cursor = BrowseCursor(Numbers(), was);
        DrawScreen();
        if (cursor.empty()) return;
        break;
      }
      case BrowseCommand::kNone: break;
      default: cursor.Move(command); break;
    }
  }
}

bool RecordEditor::Ask(const std::vector<std::string>& lines, HelpTopic topic) {
  // Below the form where it fits; the frame and its shadow end on row 25.
  const int top = std::min(17, 22 - static_cast<int>(lines.size()));
  const int bottom = top + static_cast<int>(lines.size()) + 1;
  for (;;) {
    console::OpenFrameWindow(c_, top, 8, bottom, 72, Capital(words().noun));
    int row = top;
    for (const std::string& line : lines) c_.PrintAt(line.substr(0, 64), row++, 10, frame::kWindow);
    console::PrintCentered(c_, bottom, "<Y>es     <N>o     F1 Help", frame::kValue);
    switch (util::AnswerFor(console::WaitForKeyOrClick(c_))) {
      case util::Answer::kYes: return true;
      case util::Answer::kNo: return false;
      case util::Answer::kHelp: ShowHelp(topic); break;
      case util::Answer::kNone: break;
    }
  }
}

void RecordEditor::Edit(int number) {
  if (number == 0 && current_ != 0) {
    current_ = 0;
    DrawScreen();
  }
  EditForm form(FormFields(), TextsOf(number), Derivation());
  const auto fields = FormFields();
  const auto slots = Slots();
  message_.clear();
  c_.SetEditOptions({.fill = '_', .exit_on_other_keys = true, .beep_on_refused = true});
  for (;;) {
    ShowTexts(form.texts(), number);
    ShowStatus(kFormKeys);
    const auto i = static_cast<std::size_t>(form.current());
    std::string text = form.text(form.current());
    int length = static_cast<int>(text.size());
    text.resize(static_cast<std::size_t>(fields[i].width), ' ');
    c_.Locate(slots[i].row, slots[i].col);
    c_.ShowCursor(true);
    const int exit = c_.EditField(text, length, console::chars::kAny, false, frame::kField);
    c_.ShowCursor(false);
    const EditStep step = form.Apply(exit, std::string_view(text).substr(0, static_cast<std::size_t>(length)));
    message_.clear();
    switch (step) {
      case EditStep::kStay:
      case EditStep::kMoved: break;
      case EditStep::kRefused: Say(form.refusal(), true); break;
      case EditStep::kHelp: ShowHelp(HelpTopic::kForm); break;
      case EditStep::kLeave:
        Say(number == 0 ? "Nothing was added." : "Nothing was changed.", false);
        ClearBelowForm();
        return;
      case EditStep::kSave: {
        ShowTexts(form.texts(), number);
        if (!Ask(SaveLines(number, form.texts()), HelpTopic::kSave)) {
          ClearBelowForm();
          break;  // back to the form, nothing lost
        }
        const Outcome out = Save(number, form.texts());
        Reload();
        ClearBelowForm();
        Say(out.message, !out.done);
        if (!out.done) break;
        current_ = out.number;
        return;
      }
    }
  }
}

void RecordEditor::Delete(int number) {
  const std::string what = Describe(number);
  std::vector<std::string> lines = {"Delete " + what + "?", ""};
  lines.emplace_back("Its number is freed and taken out of the indexes; the record");
  lines.emplace_back("stays in the data file, so nothing else is renumbered.");
  if (!Ask(lines, HelpTopic::kDelete)) {
    Say(Capital(what) + " is as it was.", false);
    ClearBelowForm();
    return;
  }
  const Outcome out = Remove(number);
  Reload();
  ClearBelowForm();
  Say(out.message, !out.done);
  if (out.done) current_ = 0;
}

airportdb::SearchConstants RecordSearch(std::string prompt, int field_col, std::string not_found_message,
                                        int min_number, int max_number) {
  return {
      .field_width = 20,
      .prompt = std::move(prompt),
      .prompt_row = 19,
      .prompt_col = 8,
      .field_row = 19,
      .field_col = field_col,
      .not_found_message = std::move(not_found_message),
      .key_length = 20,
      .digits_only = true,
      .min_number = min_number,
      .max_number = max_number,
  };
}

}  // namespace skykit::airdb
