#include "logbook/page.h"

#include <algorithm>

#include "pc/ascii.h"

namespace skykit::logbook {
namespace {

namespace ascii = console::ascii;
namespace scan = console::scan;

constexpr int kNoKey = -1;

// The keys that move the cursor or change the page, each as its control character and its extended
// key (kNoKey when it has only one of them).
struct PageKey {
  int ascii;
  int scan;
  void (PageText::*apply)();
};
constexpr PageKey kPageKeys[] = {
    {ascii::Ctrl('S'), scan::kLeft, &PageText::Left},
    {ascii::Ctrl('D'), scan::kRight, &PageText::Right},
    {ascii::Ctrl('E'), scan::kUp, &PageText::Up},
    {ascii::Ctrl('X'), scan::kDown, &PageText::Down},
    {ascii::kTab, kNoKey, &PageText::Tab},
    {kNoKey, scan::kHome, &PageText::Home},
    {kNoKey, scan::kEnd, &PageText::End},
    {kNoKey, scan::kCtrlHome, &PageText::Top},
    {kNoKey, scan::kCtrlEnd, &PageText::LastLine},
    {ascii::Ctrl('V'), scan::kIns, &PageText::Insert},
    {ascii::Ctrl('G'), scan::kDel, &PageText::Delete},
    {ascii::kBackspace, kNoKey, &PageText::Backspace},
};

// The extended key Ctrl-Q and a letter stand for (the letter in either case or with Ctrl); 0 for none.
int QuickMoveScan(int ch) {
  const int letter = ch >= 1 && ch <= 26 ? ch + 'A' - 1 : pc::text::ToUpper(static_cast<char>(ch));
  switch (letter) {
    case 'S': return scan::kHome;
    case 'D': return scan::kEnd;
    case 'E': return scan::kCtrlHome;
    case 'X': return scan::kCtrlEnd;
    default: return 0;
  }
}
constexpr int kLastCell = kPageCells;
constexpr int kLastLineStart = (kPageLines - 1) * kPageColumns + 1;  // cell 1191
constexpr std::size_t kWidth = kPageColumns;
constexpr std::size_t kSpareBytes = kPageBytes - kPageCells;  // 18, where a line pushed off the page lands

// The text without its trailing blanks and control characters (zero bytes among them).
std::string TrimRight(std::string text) {
  console::Console::TrimControl(text, 2);
  return text;
}
}  // namespace

PageText::PageText(std::string_view bytes) : bytes_(kPageBytes, '\0') {
  std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
}

int PageText::Clamp(int cell) { return std::clamp(cell, 1, kLastCell); }

std::string PageText::Line(int k) const {
  return bytes_.substr(static_cast<std::size_t>((k - 1) * kPageColumns), kWidth);
}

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

PageKeys::Outcome PageKeys::Apply(const console::KeyOrClick& key, PageText& page) {
  if (key.ascii == 0 && key.scan == 0) return Outcome::kDone;
  int ch = key.ascii;
  int scan_code = ch == 0 ? key.scan : 0;
  if (quit_prefix_) {
    quit_prefix_ = false;
    ch = 0;
    scan_code = QuickMoveScan(key.ascii);
    if (scan_code == 0) return Outcome::kDone;
  }
  if (ch == ascii::kEsc) return Outcome::kLeave;
  if (ch == ascii::Ctrl('Q')) {
    quit_prefix_ = true;
    return Outcome::kDone;
  }
  if (ch >= 32 && ch <= 126) {
    page.Type(static_cast<char>(ch));
    return Outcome::kDone;
  }
  if (ch == ascii::kEnter) return page.Enter() ? Outcome::kDone : Outcome::kRefused;
  for (const PageKey& k : kPageKeys) {
    if ((ch != 0 && k.ascii == ch) || (scan_code != 0 && k.scan == scan_code)) {
      (page.*k.apply)();
      break;
    }
  }
  return Outcome::kDone;
}

}  // namespace skykit::logbook
