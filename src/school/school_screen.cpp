#include "school/school_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "pc/ascii.h"

namespace skykit::school {

void DrawDoubleBox(console::Console& c, int top, int left, int bottom, int right) {
  const std::string run(static_cast<std::size_t>(std::max(right - left - 1, 0)), '\xCD');
  PrintAtCursor(c, top, left, "\xC9" + run + "\xBB");
  PrintAtCursor(c, bottom, left, "\xC8" + run + "\xBC");
  for (int row = top + 1; row < bottom; ++row) {
    PrintAtCursor(c, row, left, "\xBA");
    PrintAtCursor(c, row, right, "\xBA");
  }
}

void PrintAtCursor(console::Console& c, int row, int col, std::string_view text) {
  c.Locate(row, col);
  c.Print(text, false);
}

Typed TypeField(console::Console& c, int row, int col, int width, int class_mask, int attr) {
  c.Locate(row, col);
  c.SetEditOptions({.beep_on_refused = true, .beep_when_full = true});
  std::string field(static_cast<std::size_t>(width), ' ');
  int length = 0;
  const int end = c.EditField(field, length, class_mask, false, attr);
  field.resize(static_cast<std::size_t>(std::clamp(length, 0, width)));
  return {field, end};
}

void ShowQuestionWindow(console::Console& c, const std::string& title, const std::vector<std::string>& shown) {
  using enum console::Colour;
  constexpr int kFirstRow = 13;
  constexpr int kLastRow = 23;
  constexpr std::size_t kLineWidth = 75;
  console::OpenWindow(c, kSheet.At(12, 2, kLastRow, 78).Titled(title, kBlack));
  int row = kFirstRow;
  for (const auto& line : shown) {
    c.Color(row == kFirstRow ? kRed : kBlack, kLightGrey);
    if (row > kLastRow) break;
    c.Locate(row, 4);
    c.Print(std::string_view(line).substr(0, kLineWidth));
    ++row;
  }
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  std::string row;
  while (!(text = pc::text::TrimLeft(text)).empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string_view word = text.substr(0, std::min(end, width));
    text.remove_prefix(word.size());
    if (!row.empty() && row.size() + 1 + word.size() > width) {
      rows.push_back(row);
      row.clear();
    }
    if (!row.empty()) row += ' ';
    row += word;
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

namespace {
// The explanation stands over the question window on white, shadowed but not growing.
const console::WindowParams kWhyLook{
    .style = console::kDoubleFrame, .fg = console::kBlack, .bg = console::kWhite, .shadow = console::kBlackShadowLeft};
}  // namespace

std::uint16_t ShowExplanation(console::Console& c, const std::string& heading, const QuestionNotes& notes) {
  using enum console::Colour;
  constexpr int kTop = 13;
  constexpr int kBottom = 22;
  constexpr std::size_t kWidth = 70;
  const int attr = console::MakeAttr(kBlack, kWhite);
  console::ScreenStore under;
  under.SaveScreen(c);
  console::OpenWindow(c, kWhyLook.At(kTop, 4, kBottom, 76).Titled(" Why ", kBlue));
  std::vector<std::string> rows = {heading};
  for (auto& r : WrapWords(notes.WhyText(), kWidth)) rows.push_back(std::move(r));
  if (notes.empty()) rows.push_back("The question file has no explanation for this question.");
  const int last_text_row = kBottom - 2;  // then the reference, then the key
  int row = kTop;
  for (const auto& r : rows) {
    if (row > last_text_row) break;
    c.PrintAt(r, row++, 6, attr);
  }
  if (!notes.ref.empty()) {
    c.PrintAt(std::string("READ: " + notes.ref).substr(0, kWidth), kBottom - 1, 6, console::MakeAttr(kBlue, kWhite));
  }
  c.PrintAt("Press any key", kBottom, 6, attr);
  const std::uint16_t key = c.machine().WaitKey();
  under.RestoreScreen(c);
  return key;
}

void SeedFromClock(console::Console& c, std::mt19937& random) {
  const auto now = c.Now();
  const std::uint64_t ns = c.machine().clock.now_ns();
  std::seed_seq seed{static_cast<unsigned>(now.date.year),
                     static_cast<unsigned>(now.date.month),
                     static_cast<unsigned>(now.date.day),
                     static_cast<unsigned>(now.hour),
                     static_cast<unsigned>(now.minute),
                     static_cast<unsigned>(now.second),
                     static_cast<unsigned>(ns),
                     static_cast<unsigned>(ns >> 32)};
  random.seed(seed);
}

}  // namespace skykit::school
