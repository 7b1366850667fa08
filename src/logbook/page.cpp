#include "logbook/page.h"

#include <algorithm>

#include "console/console.h"

namespace skykit::logbook {
namespace {
constexpr int kLastCell = kPageCells;
constexpr int kLastLineStart = (kPageLines - 1) * kPageColumns + 1;  // cell 1191
constexpr std::size_t kWidth = kPageColumns;
constexpr std::size_t kSpareBytes = kPageBytes - kPageCells;  // 18, where a line pushed off the page lands

std::string TrimRight(std::string text) {
  console::Console::TrimControl(text, 2);
  return text;
}
}  // namespace

PageText::PageText(std::string_view bytes) : bytes_(kPageBytes, '\0') {
  std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
}

int PageText::Clamp(int cell) { return std::clamp(cell, 1, kLastCell); }

std::string PageText::Line(int k) const { return bytes_.substr(static_cast<std::size_t>((k - 1) * kPageColumns), kWidth); }

std::string PageText::Trimmed(int k) const {
  if (k > kPageLines) return TrimRight(bytes_.substr(kPageCells, kSpareBytes));
  return TrimRight(Line(k));
}

void PageText::PutLine(int k, std::string_view text) {
  std::size_t width = k > kPageLines ? kSpareBytes : kWidth;
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  std::copy(padded.begin(), padded.end(), bytes_.begin() + static_cast<std::ptrdiff_t>((k - 1) * kPageColumns));
}

void PageText::DeleteAt(int cell) {
  int end = CellAt(LineOf(cell), kPageColumns);
  for (int c = cell; c < end; ++c) Put(c, At(c + 1));
  Put(end, ' ');
}

void PageText::Type(char ch) {
  if (cursor_ == kLastCell) return;
  Put(cursor_, ch);
  ++cursor_;
  if (ColumnOf(cursor_) == 1) WrapWord();
}

void PageText::WrapWord() {
  const int line = LineOf(cursor_ - 1);
  const int first = CellAt(line, 1);
  const int last = CellAt(line, kPageColumns);
  int blank = last;
  // Only the page's own blank (32) ends a word: the zero bytes of a never-written page do not. A line
  // without one keeps its text where it is.
  while (blank >= first && At(blank) != ' ') --blank;
  if (blank < first) return;
  std::string word;
  for (int c = blank + 1; c <= last; ++c) {
    word += At(c);
    Put(c, ' ');
  }
  Put(last, ' ');
  for (std::size_t i = 0; i < word.size(); ++i) Put(cursor_ + static_cast<int>(i), word[i]);
  cursor_ += static_cast<int>(word.size());
}

void PageText::Left() {
  if (cursor_ > 1) --cursor_;
}

void PageText::Right() {
  if (cursor_ < kLastCell) ++cursor_;
}

void PageText::Up() {
  if (LineOf(cursor_) > 1) cursor_ -= kPageColumns;
}

void PageText::Down() {
  if (LineOf(cursor_) < kPageLines) cursor_ += kPageColumns;
}

void PageText::Tab() {
  // The screen column is the text column + 5; nothing from screen column 71 on.
  if (ColumnOf(cursor_) + 5 <= 70) cursor_ += 3;
}

bool PageText::Enter() {
  int line = LineOf(cursor_);
  if (line >= kPageLines) return false;
  cursor_ = CellAt(line + 1, 1);
  return true;
}

void PageText::Home() { cursor_ = CellAt(LineOf(cursor_), 1); }

void PageText::End() {
  int line = LineOf(cursor_);
  cursor_ = Clamp(CellAt(line, 1) + static_cast<int>(Trimmed(line).size()));
}

void PageText::Top() { cursor_ = 1; }

void PageText::LastLine() { cursor_ = kLastLineStart; }

void PageText::Insert() {
  std::string pending = " ";
  int k = LineOf(cursor_);
  std::size_t column = static_cast<std::size_t>(ColumnOf(cursor_));
  while (!pending.empty() && k <= kPageLines + 1) {
    std::string text = Trimmed(k);
    std::size_t at = std::min(column - 1, text.size());
    text = text.substr(0, at) + pending + text.substr(at);
    pending.clear();
    if (text.size() > kWidth) {
      auto blank = text.rfind(' ', kWidth - 1);
      if (blank != std::string::npos) {
        pending = text.substr(blank + 1) + " ";
        text.resize(blank);
      } else {
        pending = text.substr(kWidth);
        text.resize(kWidth);
      }
    }
    PutLine(k, text);
    column = 1;
    ++k;
  }
}

void PageText::Delete() { DeleteAt(cursor_); }

void PageText::Backspace() {
  if (cursor_ == 1) return;
  const bool joining = ColumnOf(cursor_) == 1;
  --cursor_;
  if (!joining || At(cursor_) != ' ') {
    DeleteAt(cursor_);
    return;
  }
  int k = LineOf(cursor_);
  std::string current = Trimmed(k);
  cursor_ = CellAt(k, static_cast<int>(current.size()) + 1);
  current += ' ';
  for (; k < kPageLines; ++k) {
    std::string next = Trimmed(k + 1) + " ";
    auto word_length = [&next] { return next.find(' ') + 1; };
    if (current.size() + word_length() > kWidth) break;
    while (!next.empty() && current.size() + word_length() <= kWidth) {
      std::size_t n = word_length();
      current += next.substr(0, n);
      next.erase(0, n);
    }
    PutLine(k, current);
    PutLine(k + 1, next);
    current = next;
  }
}

}  // namespace skykit::logbook
