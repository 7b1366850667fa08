// The single-line field editor: a fixed-width field edited in place on the screen, with the cursor keys,
// their WordStar control-key twins and the BIOS Insert state.
#include <algorithm>
#include <cstdint>

#include "console/console.h"
#include "pc/ascii.h"
#include "pc/keys.h"

namespace skykit::console {
namespace {

constexpr int CtrlKey(char letter) { return ascii::Ctrl(letter); }

enum class Edit {
  kNone,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kWordLeft,
  kWordRight,
  kDelete,
  kBackspace,
  kClearToEnd,
  kToggleInsert,
};

// The value of a field and the cursor over it; the cursor never passes the value's end.
class Field {
 public:
  Field(std::string& text, int length) : text_(text), width_(static_cast<int>(text.size())) {
    length_ = std::clamp(length, 0, width_);
  }

  int width() const { return width_; }
  int length() const { return length_; }
  int cursor() const { return cursor_; }
  bool Full() const { return length_ == width_; }

  // Puts c at the cursor; false when there is no room for it.
  bool Type(char c, bool insert) {
    if (cursor_ >= width_) return false;
    if (insert) {
      if (Full()) return false;
      std::copy_backward(At(cursor_), At(length_), At(length_ + 1));
      ++length_;
    } else if (cursor_ == length_) {
      ++length_;
    }
    text_[static_cast<std::size_t>(cursor_)] = c;
    ++cursor_;
    return true;
  }

  // Applies a cursor or deletion key; false when the key is refused.
  bool Apply(Edit edit) {
    switch (edit) {
      case Edit::kLeft:
        if (cursor_ > 0) --cursor_;
        return true;
      case Edit::kRight:
        if (cursor_ < length_) ++cursor_;
        return true;
      case Edit::kHome: cursor_ = 0; return true;
      case Edit::kEnd: cursor_ = length_; return true;
      case Edit::kWordLeft: WordLeft(); return true;
      case Edit::kWordRight: WordRight(); return true;
      case Edit::kDelete: DeleteAtCursor(); return true;
      case Edit::kBackspace:
        if (cursor_ == 0) return false;
        --cursor_;
        DeleteAtCursor();
        return true;
      case Edit::kClearToEnd:
        std::fill(At(cursor_), At(length_), ' ');
        length_ = cursor_;
        return true;
      case Edit::kNone:
      case Edit::kToggleInsert: break;
    }
    return true;
  }

 private:
  std::string::iterator At(int pos) { return text_.begin() + pos; }
  bool SpaceAt(int pos) const { return text_[static_cast<std::size_t>(pos)] == ' '; }

  void DeleteAtCursor() {
    if (cursor_ >= length_) return;
    std::copy(At(cursor_ + 1), At(length_), At(cursor_));
    text_[static_cast<std::size_t>(length_ - 1)] = ' ';
    --length_;
  }

  // A word starts at the first character after a space, or at the first cell.
  void WordLeft() {
    int p = cursor_;
    while (p > 0 && SpaceAt(p - 1)) --p;
    while (p > 0 && !SpaceAt(p - 1)) --p;
    cursor_ = p;
  }

  void WordRight() {
    int p = cursor_;
    while (p < length_ && !SpaceAt(p)) ++p;
    while (p < length_ && SpaceAt(p)) ++p;
    cursor_ = p;
  }

  std::string& text_;
  int width_;
  int length_ = 0;
  int cursor_ = 0;
};

// What one key means to the editor.
struct KeyMeaning {
  enum class Kind { kChar, kEdit, kEnter, kEsc, kQuitPrefix, kOther, kRefused } kind = Kind::kRefused;
  unsigned char ch = 0;
  Edit edit = Edit::kNone;
  int scan = 0;  // of an extended key that may end the editor
};

constexpr KeyMeaning Other(int scan_code) { return {KeyMeaning::Kind::kOther, 0, Edit::kNone, scan_code}; }
constexpr KeyMeaning Editing(Edit edit) { return {KeyMeaning::Kind::kEdit, 0, edit, 0}; }

struct ExtendedKey {
  int scan;
  Edit edit;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {scan::kLeft, Edit::kLeft},  {scan::kRight, Edit::kRight},        {scan::kHome, Edit::kHome},
    {scan::kEnd, Edit::kEnd},    {scan::kCtrlLeft, Edit::kWordLeft},  {scan::kCtrlRight, Edit::kWordRight},
    {scan::kDel, Edit::kDelete}, {scan::kCtrlEnd, Edit::kClearToEnd}, {scan::kIns, Edit::kToggleInsert},
};

struct CharKey {
  int ch;
  KeyMeaning meaning;
};
// The control characters with a meaning of their own: WordStar's cursor diamond and its twins.
constexpr CharKey kCharKeys[] = {
    {ascii::kEnter, {KeyMeaning::Kind::kEnter}},
    {ascii::kEsc, {KeyMeaning::Kind::kEsc}},
    {ascii::kBackspace, Editing(Edit::kBackspace)},
    {ascii::kCtrlBackspace, Editing(Edit::kBackspace)},
    {CtrlKey('S'), Editing(Edit::kLeft)},
    {CtrlKey('D'), Editing(Edit::kRight)},
    {CtrlKey('A'), Editing(Edit::kWordLeft)},
    {CtrlKey('F'), Editing(Edit::kWordRight)},
    {CtrlKey('G'), Editing(Edit::kDelete)},
    {CtrlKey('V'), Editing(Edit::kToggleInsert)},
    {CtrlKey('Q'), {KeyMeaning::Kind::kQuitPrefix}},
    {CtrlKey('E'), Other(scan::kUp)},
    {CtrlKey('X'), Other(scan::kDown)},
    {CtrlKey('R'), Other(scan::kPgUp)},
    {CtrlKey('C'), Other(scan::kPgDn)},
};

// After Ctrl-Q: the letter, in either case or with Ctrl, and what it does.
struct QuitPrefixKey {
  char letter;
  Edit edit;
};
constexpr QuitPrefixKey kQuitPrefixKeys[] = {{'S', Edit::kHome}, {'D', Edit::kEnd}, {'Y', Edit::kClearToEnd}};

KeyMeaning Interpret(std::uint16_t word, bool after_quit_prefix) {
  unsigned char ch = pc::keys::Char(word);
  const int scan_code = pc::keys::Scan(word);
  if (ch == pc::keys::kGreyPrefix && scan_code != 0) ch = 0;  // a grey key of the enhanced keyboard

  if (ch == 0) {
    if (scan_code == 0) return {};  // Ctrl-Break
    for (const auto& key : kExtendedKeys) {
      if (key.scan == scan_code) return Editing(key.edit);
    }
    return Other(scan_code);
  }
  if (after_quit_prefix) {
    for (const auto& key : kQuitPrefixKeys) {
      if (pc::text::ToUpper(static_cast<char>(ch)) == key.letter || ch == CtrlKey(key.letter)) return Editing(key.edit);
    }
  }
  for (const auto& key : kCharKeys) {
    if (key.ch == ch) return key.meaning;
  }
  if (ch < ascii::kSpace) return {};  // Ctrl-Y, Tab and the other control characters
  return {KeyMeaning::Kind::kChar, ch};
}

// One run of the editor over a field, without the screen: what each key does to the value, and whether
// it ends the run or is refused (the caller beeps when the options ask for it).
class FieldSession {
 public:
  FieldSession(std::string& text, int length, int class_mask, bool must_fill, const EditOptions& options)
      : field_(text, length), class_mask_(class_mask), must_fill_(must_fill), options_(options) {}

  struct Step {
    int exit = 0;  // 0 while the run goes on, else EditField's exit code
    bool beep = false;
    bool toggle_insert = false;  // the BIOS Insert state is the caller's to flip
  };

  // `insert`: the Insert state at the key.
  Step Key(std::uint16_t word, bool insert) {
    const KeyMeaning key = Interpret(word, quit_prefix_);
    quit_prefix_ = false;
    using Kind = KeyMeaning::Kind;
    switch (key.kind) {
      case Kind::kChar: return Type(static_cast<char>(key.ch), insert);
      case Kind::kEdit:
        if (key.edit == Edit::kToggleInsert) return {.toggle_insert = true};
        return field_.Apply(key.edit) ? Step{} : Refused(options_.beep_on_refused);
      case Kind::kQuitPrefix: quit_prefix_ = true; return {};
      case Kind::kEnter:
      case Kind::kEsc:
        if (must_fill_ && !field_.Full()) return Refused(options_.beep_on_refused);
        return {.exit = key.kind == Kind::kEnter ? ascii::kEnter : ascii::kEsc};
      case Kind::kOther:
        if (options_.exit_on_other_keys) return {.exit = ExitKey(key.scan)};
        return Refused(options_.beep_on_refused);
      case Kind::kRefused: break;
    }
    return Refused(options_.beep_on_refused);
  }

  const Field& field() const { return field_; }

 private:
  static Step Refused(bool beep) { return {.beep = beep}; }

  Step Type(char c, bool insert) {
    if (field_.cursor() >= field_.width()) return Refused(options_.beep_when_full);
    if (!(class_mask_ & chars::ClassOf(c))) return Refused(options_.beep_on_refused);
    field_.Type(c, insert);  // a full field in Insert mode just ignores it
    return {};
  }

  Field field_;
  int class_mask_;
  bool must_fill_;
  const EditOptions& options_;
  bool quit_prefix_ = false;
};

}  // namespace

void Console::SetEditOptions(std::string_view fill, bool exit_on_other_keys, bool beep_on_refused, bool beep_when_full,
                             bool fast) {
  if (!fill.empty()) edit_options_.fill = fill.front();
  edit_options_.exit_on_other_keys = exit_on_other_keys;
  edit_options_.beep_on_refused = beep_on_refused;
  edit_options_.beep_when_full = beep_when_full;
  edit_options_.fast = fast;
}

void Console::SetEditOptions(const EditOptions& options) { edit_options_ = options; }

int Console::EditField(std::string& text, int& length, int class_mask, bool must_fill, int attr) {
  if (text.empty()) return 0;
  auto& video = machine_.video;
  const int page = video.active_page();
  const int row0 = video.cursor_row(page);
  const int col0 = video.cursor_col(page);
  const std::size_t start = CellOffset(row0 + 1, col0 + 1, page);
  const bool mono = video.monochrome();
  const pc::CursorShape saved_shape = video.cursor_shape();
  const auto cell_attr = static_cast<std::uint8_t>(attr);

  FieldSession session(text, length, class_mask, must_fill, edit_options_);
  const Field& field = session.field();

  auto insert_on = [this] { return (machine_.keyboard.flags() & pc::key_flags::kInsert) != 0; };
  auto show_shape = [&] {
    // Full block while inserting, lower half while overtyping (scan lines of an 8- or 14-line cell).
    const auto last = static_cast<std::uint8_t>(mono ? 13 : 7);
    video.set_cursor_shape({insert_on() ? std::uint8_t{0} : static_cast<std::uint8_t>(mono ? 10 : 4), last});
  };
  auto draw = [&] {
    for (int i = 0; i < field.width(); ++i) {
      char c = i < field.length() ? text[static_cast<std::size_t>(i)] : edit_options_.fill;
      WriteCell(start + static_cast<std::size_t>(i) * 2, {static_cast<std::uint8_t>(c), cell_attr}, edit_options_.fast);
    }
    // A field running past the right edge continues on the next row, but the cursor stays on column 80.
    video.SetCursor(page, row0, std::min(col0 + field.cursor(), pc::kColumns - 1));
  };

  show_shape();
  draw();
  FieldSession::Step step;
  do {
    // The enhanced read only where the keyboard has it; the 83-key read never reports F11, F12 and the
    // other enhanced-only keys.
    const std::uint16_t word = machine_.WaitKey(machine_.keyboard.enhanced());
    if (ServiceHelp(word)) {
      show_shape();
      draw();
      step = {};
      continue;
    }
    step = session.Key(word, insert_on());
    if (step.toggle_insert) {
      // The virtual keyboard leaves the Insert bit to its reader, for Ins as for Ctrl-V.
      machine_.keyboard.ToggleFlag(pc::key_flags::kInsert);
      show_shape();
    }
    if (step.beep) Beep();
    draw();
  } while (step.exit == 0);
  video.set_cursor_shape(saved_shape);
  length = field.length();
  return step.exit;
}

}  // namespace skykit::console
