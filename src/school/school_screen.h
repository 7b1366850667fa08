#pragma once
// Screen helpers the ground school's activities share.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/windows.h"
#include "school/question_bank.h"

namespace skykit::school {

// A double-line box drawn with console prints in the current colours; cells inside stay untouched and
// nothing ends a line, so a box touching row 24 or 25 never scrolls the screen.
void DrawDoubleBox(console::Console& c, int top, int left, int bottom, int right);

// The ground school's windows: a double frame, black on light grey, and the console's pop-ups in the
// same colours. Titles are shown as given (blanks included).
inline const console::WindowParams kSheet{
    .style = console::kDoubleFrame, .fg = console::kBlack, .bg = console::kLightGrey};
inline const console::WindowParams kPopup = console::kPopupLook.In(console::kBlack, console::kLightGrey);

// LOCATE row, col: PRINT text; (no line end).
void PrintAtCursor(console::Console& c, int row, int col, std::string_view text);

// What the student typed into a field of `width` cells at row, col: the ground school's fields show '_'
// in their free cells and beep at a refused key and at a full field.
struct Typed {
  std::string text;  // the value, as long as the field left it
  int end = 0;       // EditField's exit code
};
Typed TypeField(console::Console& c, int row, int col, int width, int class_mask, int attr);

// The question window (interior rows 12-23, columns 2-78) with `title` in its frame, and `shown` from
// row 13: the header line in red, the others in black, as far as the window holds them (printing past
// row 23 or column 78 would scroll the screen or break the frame).
void ShowQuestionWindow(console::Console& c, const std::string& title, const std::vector<std::string>& shown);

// Words of `text` in rows of at most `width` characters; a word longer than a row is cut.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

// The explanation of a question over the question window until a key is pressed, the screen under it
// then as it was: `heading` on its first row (the right answer, say), then the explanation and the
// reference to read. Returns the key.
std::uint16_t ShowExplanation(console::Console& c, const std::string& heading, const QuestionNotes& notes);

// Seeds from the whole clock: date, time of day and the virtual nanoseconds, not only the seconds
// (which give just 60 different sequences).
void SeedFromClock(console::Console& c, std::mt19937& random);

}  // namespace skykit::school
