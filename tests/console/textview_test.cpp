#include "console/textview.h"
#include "console/program_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/keys.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace skykit::console {
namespace {

namespace keys = pc::keys;

constexpr int kWidth = 70;
constexpr int kStoreElements = 32000;

std::string Padded(std::string text, int width = kWidth) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// A text file of `count` CR LF lines "LINE 1", "LINE 2", ...
std::string NumberedLines(int count) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += "LINE " + std::to_string(k) + "\r\n";
  return out;
}

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() {
    machine_.drives.Map('C', dir_.path());
    machine_.drives.SetCurrentDrive('C');
  }

  LoadResult Load(std::string_view bytes, int width, bool wrap, LineStore& store) {
    dir_.Write("TEXT.TXT", bytes);
    return LoadTextFile(console_, "C:\\TEXT.TXT", width, wrap, store);
  }

  testing::TempDir dir_;
  pc::Machine machine_;
  Console console_{machine_};
};

// ---- Loading

using LoaderTest = TextFileTest;

TEST_F(LoaderTest, SplitsTextLinesIntoStoredLinesOfTheWidth) {
  const std::string a70(70, 'a');
  const std::string b69(69, 'b');
  struct Row {
    const char* what;
    std::string bytes;
    bool wrap;
    std::vector<std::string> lines;  // unpadded
  } rows[] = {
      {"exactly W characters", a70 + "\r\n", true, {a70}},
      {"W + 1 characters, wrapped", a70 + "X\r\n", true, {a70, "X"}},
      {"W + 1 characters, cut off", a70 + "X\r\n", false, {a70}},
      {"2 W characters give no empty third line", a70 + a70 + "\r\n", true, {a70, a70}},
      {"2 W + 1 characters, wrapped", a70 + a70 + "Y\r\n", true, {a70, a70, "Y"}},
      {"2 W characters, cut off", a70 + a70 + "\r\nNEXT\r\n", false, {a70, "NEXT"}},
      {"an empty line is a blank stored line", "A\r\n\r\nB\r\n", true, {"A", "", "B"}},
      {"a file of one empty line", "\r\n", true, {""}},
      {"a last line without CR", "A\r\nB", true, {"A", "B"}},
      {"LF after CR is skipped, a lone LF stays", "A\nB\r\nC\r\n", true, {"A\nB", "C"}},
      {"LF-only lines arrive as one long line", b69 + "\n" + b69 + "\n", true, {b69 + "\n", b69 + "\n"}},
      {"1Ah ends the file",
       "A\r\n\x1A"
       "B\r\n",
       true,
       {"A"}},
      {"tabs and control characters stay", "\tX\x01\r\n", true, {"\tX\x01"}},
      {"an empty file", "", true, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    LineStore store(kStoreElements);
    const LoadResult result = Load(r.bytes, kWidth, r.wrap, store);
    EXPECT_FALSE(result.failed);
    ASSERT_EQ(result.line_count, static_cast<int>(r.lines.size()));
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
      EXPECT_EQ(store.GetLine(static_cast<int>(i) + 1, kWidth), Padded(r.lines[i])) << "line " << i + 1;
    }
  }
}

TEST_F(LoaderTest, StopsAtTheCapacityOfTheStore) {
  struct Row {
    const char* what;
    std::string bytes;
    int width;
    int elements;
    int line_count;
    std::string last_line;  // unpadded
  } rows[] = {
      {"500 lines at W = 70 in 32000 elements", NumberedLines(500), 70, 32000, 457, "LINE 457"},
      {"exactly the capacity", NumberedLines(457), 70, 32000, 457, "LINE 457"},
      // C = 3: the first line's third piece and everything after it are dropped.
      {"continuation pieces beyond the capacity", "A\r\n" + std::string(20, 'b') + "\r\nC\r\n", 8, 24, 3, "bbbbbbbb"},
      {"a capacity of one line", NumberedLines(3), 10, 10, 1, "LINE 1"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    LineStore store(r.elements);
    const LoadResult result = Load(r.bytes, r.width, true, store);
    EXPECT_FALSE(result.failed);
    ASSERT_EQ(result.line_count, r.line_count);
    EXPECT_EQ(store.GetLine(r.line_count, r.width), Padded(r.last_line, r.width));
  }
}

TEST_F(LoaderTest, ContinuationOfTheLastLineFillsTheCapacity) {
  // 456 short lines, then one of three widths: the 457th line takes the first piece, the rest is dropped.
  LineStore store(kStoreElements);
  const LoadResult result = Load(NumberedLines(456) + std::string(3 * kWidth, 'z') + "\r\n", kWidth, true, store);
  EXPECT_EQ(result.line_count, 457);
  EXPECT_EQ(store.GetLine(457, kWidth), std::string(kWidth, 'z'));
}

// The loader reads no further into the file than the store can take; these rows end their stored lines
// at, just before or just after that point (C = 3 lines of W = 8 read at most 30 bytes).
TEST_F(LoaderTest, LinesNearTheEndOfTheStoreAreTheWholeFilesLines) {
  const std::string a8(8, 'a');
  struct Row {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;  // unpadded
  } rows[] = {
      {"three lines of W and CR LF fill the 30 bytes", a8 + "\r\n" + a8 + "\r\n" + a8 + "\r\nMORE\r\n", {a8, a8, a8}},
      {"lines of W + 1 and a lone CR", a8 + "1\r" + a8 + "2\r" + a8 + "3\r", {a8, "1", a8}},
      {"one line longer than the store", "0123456789abcdefghijklmnopqrstuvwxyz", {"01234567", "89abcdef", "ghijklmn"}},
      {"a third piece cut exactly at W", "A\r\n" + std::string(16, 'b') + "\r\n", {"A", "bbbbbbbb", "bbbbbbbb"}},
      {"empty lines", "\r\n\r\n\r\n\r\nX\r\n", {"", "", ""}},
      {"short file that does not fill the store", "A\r\nB", {"A", "B"}},
      {"1Ah past the part read", "A\r\n" + std::string(40, 'x') + "\x1A", {"A", "xxxxxxxx", "xxxxxxxx"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    LineStore store(24);
    const LoadResult result = Load(r.bytes, 8, true, store);
    ASSERT_EQ(result.line_count, static_cast<int>(r.lines.size()));
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
      EXPECT_EQ(store.GetLine(static_cast<int>(i) + 1, 8), Padded(r.lines[i], 8)) << "line " << i + 1;
    }
  }
}

TEST_F(LoaderTest, ChapterOfOneLongLineFillsTheStoreWithItsFirstPieces) {
  // 2 MB without a CR, cut into lines of 70 until the 457 lines are full; the letters run through the
  // alphabet so a piece taken from the wrong place shows.
  std::string text(2u << 20, ' ');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 26);
  LineStore store(kStoreElements);
  const LoadResult result = Load(text, kWidth, true, store);
  ASSERT_EQ(result.line_count, 457);
  for (int k : {1, 2, 200, 456, 457}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(store.GetLine(k, kWidth), text.substr(static_cast<std::size_t>(k - 1) * kWidth, kWidth));
  }
  // Without wrapping the line is cut off after 70 characters and the next line follows.
  const LoadResult cut = Load(text + "\r\nNEXT\r\n", kWidth, false, store);
  ASSERT_EQ(cut.line_count, 2);
  EXPECT_EQ(store.GetLine(1, kWidth), text.substr(0, kWidth));
  EXPECT_EQ(store.GetLine(2, kWidth), Padded("NEXT"));
}

TEST_F(LoaderTest, FailsWithoutStoringAnything) {
  dir_.Write("TEXT.TXT", NumberedLines(3));
  struct Row {
    const char* what;
    const char* file;
    int width;
    int elements;
  } rows[] = {
      {"width 0", "C:\\TEXT.TXT", 0, 32000},
      {"negative width", "C:\\TEXT.TXT", -5, 32000},
      {"store too small for one line", "C:\\TEXT.TXT", 70, 69},
      {"store never sized", "C:\\TEXT.TXT", 70, 0},
      {"missing file", "C:\\NOFILE.TXT", 70, 32000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    LineStore store(r.elements);
    const LoadResult result = LoadTextFile(console_, r.file, r.width, true, store);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.line_count, 0);
    EXPECT_EQ(store.GetLine(1, 70), std::string(70, '\0'));
  }
}

TEST(LineStore, CapacityCountsElementsNotBytes) {
  LineStore store(32000);
  EXPECT_EQ(store.Capacity(70), 457);
  EXPECT_EQ(store.Capacity(0), 0);
  store.Resize(100);
  EXPECT_EQ(store.Capacity(70), 1);
  store.Resize(69);
  EXPECT_EQ(store.Capacity(70), 0);
}

// ---- Viewing

// One input each time the viewer finds the keyboard empty; the screen is photographed at that moment,
// i.e. what the viewer shows while it waits. A run past the script ends like a headless run.
using Input = testing::ScriptedHost::Step;
using ScreenCells = std::vector<pc::Cell>;
using testing::Key;
const Input kLeftClick = testing::Click(pc::MouseButton::kLeft);
const Input kRightClick = testing::Click(pc::MouseButton::kRight);

// The logbook's window (V = 71) and the installer's (V = 69), both 10 rows high.
struct Window {
  int top, left, bottom, right;
};
constexpr Window kWide{5, 4, 14, 76};
constexpr Window kNarrow{5, 5, 14, 75};

class ViewerTest : public TextFileTest {
 protected:
  ViewerTest() {
    host_.set_on_poll([this](pc::Machine& m) {
      ScreenCells screen;
      for (int r = 0; r < pc::kRows; ++r) {
        for (int c = 0; c < pc::kColumns; ++c) screen.push_back(m.video.At(0, r, c));
      }
      waits_.push_back(std::move(screen));
    });
    machine_.set_host(&host_);
  }
  ~ViewerTest() override { machine_.set_host(nullptr); }

  int LoadLines(const std::string& bytes) {
    const LoadResult result = Load(bytes, kWidth, true, store_);
    EXPECT_FALSE(result.failed);
    return result.line_count;
  }

  void View(int line_count, Window w, const std::vector<Input>& inputs, int shadow = -2) {
    host_.Clear();
    for (const Input& in : inputs) host_.Add(in);
    ViewText(console_, store_, kWidth, line_count, w.top, w.left, w.bottom, w.right, 2, kFrameAttr, kTextAttr, -1, "",
             shadow);
  }

  std::vector<pc::Cell> Screen() const {
    std::vector<pc::Cell> out;
    for (int r = 1; r <= pc::kRows; ++r) {
      for (int c = 1; c <= pc::kColumns; ++c) out.push_back(console_.CellAt(r, c));
    }
    return out;
  }

  // Characters of a screen row (from a photographed screen), columns from..to.
  static std::string Text(const ScreenCells& screen, int row, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c)
      out += static_cast<char>(screen[static_cast<std::size_t>((row - 1) * 80 + c - 1)].ch);
    return out;
  }

  // A screen full of different characters in different colours, so a wrong restore shows.
  void FillScreen() {
    for (int r = 1; r <= 25; ++r) {
      std::string row;
      for (int c = 1; c <= 80; ++c) row += static_cast<char>('!' + (r * 7 + c) % 90);
      console_.PrintAt(row, r, 1, (r % 7) + 1);
    }
  }

  static constexpr int kFrameAttr = 0x9F;  // white on bright blue (blinking off)
  static constexpr int kTextAttr = 0x1E;

  LineStore store_{kStoreElements};
  testing::ScriptedHost host_;
  std::vector<ScreenCells> waits_;  // the screen at each wait for input
};

TEST_F(ViewerTest, DrawsTheInteriorWithABlankColumnEachSide) {
  // Line 1 shows where its first and last characters land; V = 71 leaves a second blank on the right.
  const std::string line1 = "A" + std::string(68, '-') + "Z";
  const int count = LoadLines(line1 + "\r\nSECOND\r\n");
  View(count, kWide, {Key(keys::kEsc)});
  ASSERT_EQ(waits_.size(), 1u);
  const auto& s = waits_[0];
  EXPECT_EQ(Text(s, 5, 4, 76), " " + line1 + "  ");
  EXPECT_EQ(Text(s, 6, 4, 76), " " + Padded("SECOND", 72));
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(Text(s, row, 4, 76), std::string(73, ' ')) << row;
  for (int row = 5; row <= 14; ++row) {
    for (int col = 4; col <= 76; ++col)
      EXPECT_EQ(s[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr, kTextAttr);
  }
  // The double frame in the frame attribute, whose bit 7 became foreground + 16 and back.
  EXPECT_EQ(s[(4 - 1) * 80 + 3 - 1], (pc::Cell{201, kFrameAttr}));
  EXPECT_EQ(s[(15 - 1) * 80 + 77 - 1], (pc::Cell{188, kFrameAttr}));
}

TEST_F(ViewerTest, KeysAndButtonsScrollWithinTheText) {
  // 30 lines in 10 rows, V = 69: the text can move one column right.
  const int count = LoadLines(NumberedLines(30));
  ASSERT_EQ(count, 30);
  struct Step {
    Input input;
    int top_line;  // shown after the input
    int left_col;
  } steps[] = {
      {Key(keys::kDown), 2, 1},      {Key(keys::Ctrl('X')), 3, 1},  {kLeftClick, 4, 1},
      {Key(keys::kUp), 3, 1},        {Key(keys::Ctrl('E')), 2, 1},  {kRightClick, 1, 1},
      {Key(keys::kPgDn), 11, 1},     {Key(keys::kUp), 10, 1},       {Key(keys::Ctrl('C')), 20, 1},
      {Key(keys::kPgDn), 21, 1},  // 20 + 10 is not less than 30: the last page
      {Key(keys::kDown), 21, 1},     {Key(keys::kUp), 20, 1},       {Key(keys::kUp), 19, 1},
      {Key(keys::kPgDn), 29, 1},  // 19 + 10 is less than 30: a full page on, past the last page
      {Key(keys::kDown), 29, 1},     {Key(keys::kPgUp), 19, 1},     {Key(keys::kPgUp), 9, 1},
      {Key(keys::kPgUp), 1, 1},  // 10 is not less than 9: the first line
      {Key(keys::Ctrl('C')), 11, 1}, {Key(keys::kPgUp), 1, 1},      {Key(keys::kEnd), 21, 1},
      {Key(keys::kPgUp), 11, 1},     {Key(keys::Ctrl('R')), 1, 1},  {Key(keys::kEnd), 21, 1},
      {Key(keys::kHome), 1, 1},      {Key(keys::kCtrlEnd), 21, 1},  {Key(keys::kCtrlHome), 1, 1},
      {Key(keys::kRight), 1, 2},     {Key(keys::Ctrl('D')), 1, 2},  // the last character is in view: no further
      {Key(keys::kEnd), 21, 2},                                     // Home and End keep the column
      {Key(keys::kLeft), 21, 1},     {Key(keys::Ctrl('S')), 21, 1}, {Key(keys::Ctrl('D')), 21, 2},
      {Key(keys::Ctrl('S')), 21, 1},
  };
  std::vector<Input> inputs;
  for (const auto& s : steps) inputs.push_back(s.input);
  inputs.push_back(Key(keys::kEsc));
  View(count, kNarrow, inputs);
  ASSERT_EQ(waits_.size(), std::size(steps) + 1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const auto& s = steps[i];
    const std::string line = Padded("LINE " + std::to_string(s.top_line));
    EXPECT_EQ(Text(waits_[i + 1], 5, 6, 74), line.substr(static_cast<std::size_t>(s.left_col - 1), 69))
        << "after step " << i + 1;
  }
}

TEST_F(ViewerTest, InputsThatCannotMoveLeaveTheScreenAsItIs) {
  struct Row {
    const char* what;
    int lines;
    Window window;
    std::vector<Input> inputs;
  } rows[] = {
      {"10 lines in 10 rows",
       10,
       kWide,
       {Key(keys::kDown), Key(keys::kPgDn), Key(keys::kEnd), Key(keys::Ctrl('X')), Key(keys::Ctrl('C')),
        Key(keys::kCtrlEnd), kLeftClick}},
      {"W = 70 with V = 71", 30, kWide, {Key(keys::kRight), Key(keys::Ctrl('D'))}},
      {"at the top",
       30,
       kWide,
       {Key(keys::kUp), Key(keys::kPgUp), Key(keys::Ctrl('E')), Key(keys::Ctrl('R')), kRightClick, Key(keys::kHome),
        Key(keys::kLeft), Key(keys::Ctrl('S'))}},
      {"an empty store",
       0,
       kNarrow,
       {Key(keys::kDown), Key(keys::kPgDn), Key(keys::kEnd), Key(keys::kUp), Key(keys::kPgUp), Key(keys::kRight),
        kLeftClick, kRightClick}},
      {"other keys",
       30,
       kWide,
       {Key(keys::ForChar('a')), Key(keys::kEnter), Key(keys::F(1)), Key(keys::kIns), Key(keys::kCtrlPgDn)}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    waits_.clear();
    std::vector<Input> inputs = r.inputs;
    inputs.push_back(Key(keys::kEsc));
    View(r.lines == 0 ? 0 : LoadLines(NumberedLines(r.lines)), r.window, inputs);
    ASSERT_EQ(waits_.size(), inputs.size());
    for (std::size_t i = 1; i < waits_.size(); ++i) EXPECT_TRUE(waits_[i] == waits_[0]) << "after input " << i;
    if (r.lines == 0) {
      for (int row = r.window.top; row <= r.window.bottom; ++row) {
        EXPECT_EQ(Text(waits_[0], row, r.window.left, r.window.right), std::string(71, ' '));
      }
    }
  }
}

TEST_F(ViewerTest, PgUpNearTheTopGoesToTheFirstLine) {
  const int count = LoadLines(NumberedLines(30));
  View(count, kWide, {Key(keys::kDown), Key(keys::kDown), Key(keys::kPgUp), Key(keys::kEsc)});
  ASSERT_EQ(waits_.size(), 4u);
  EXPECT_EQ(Text(waits_[2], 5, 5, 10), "LINE 3");
  EXPECT_TRUE(waits_[3] == waits_[0]);
}

TEST_F(ViewerTest, EscPutsBackWhatWasUnderTheWindowAndItsFrame) {
  const int count = LoadLines(NumberedLines(30));
  FillScreen();
  const auto before = Screen();

  // Without a shadow the whole screen is as it was.
  machine_.keyboard.Push(keys::kDown);
  machine_.keyboard.Push(keys::kEsc);
  View(count, kWide, {}, 0);
  EXPECT_TRUE(Screen() == before);

  // A dim shadow lies outside the saved rectangle and stays for the caller to repaint.
  View(count, kWide, {Key(keys::kEsc)}, -2);
  const auto after = Screen();
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const auto i = static_cast<std::size_t>((row - 1) * 80 + col - 1);
      const bool in_frame = row >= 4 && row <= 15 && col >= 3 && col <= 77;
      const bool in_shadow = (col >= 1 && col <= 2 && row >= 5 && row <= 15) || (row == 16 && col >= 1 && col <= 75);
      if (in_frame || !in_shadow) {
        EXPECT_EQ(after[i], before[i]) << row << "," << col;
      } else {
        EXPECT_EQ(after[i].ch, before[i].ch) << row << "," << col;
        EXPECT_EQ(after[i].attr, Console::MakeAttr(8, 0)) << row << "," << col;
      }
    }
  }
}

TEST_F(ViewerTest, ShowsTheTitleInTheFrame) {
  const int count = LoadLines(NumberedLines(3));
  host_.Add(Key(keys::kEsc));
  ViewText(console_, store_, kWidth, count, 11, 4, 20, 76, 2, 0x8E, 0x8E, -1, "CHAPTER 1", 0);
  ASSERT_EQ(waits_.size(), 1u);
  EXPECT_EQ(Text(waits_[0], 10, 3, 14), "\xC9[CHAPTER 1]");
  EXPECT_EQ(Text(waits_[0], 11, 5, 10), "LINE 1");
}

TEST_F(ViewerTest, HelpIsCentredOverTheScreenAndEscPutsItBack) {
  constexpr std::string_view kLines[] = {"What the screen is for.", "", "F1 help, Esc back"};
  FillScreen();
  const auto before = Screen();
  host_.Add(Key(keys::kEsc));
  ShowHelp(console_, {.title = "List", .lines = kLines});
  ASSERT_EQ(waits_.size(), 1u);
  // Three rows high and wide enough for the frame to hold " Help: List (Esc returns) " in brackets:
  // interior rows 12-14, columns 26-55, the text from column 27.
  EXPECT_EQ(Text(waits_[0], 11, 25, 54), "\xC9[ Help: List (Esc returns) ]\xCD");
  EXPECT_EQ(Text(waits_[0], 12, 25, 56), "\xBA What the screen is for.      \xBA");
  EXPECT_EQ(Text(waits_[0], 14, 26, 44), " F1 help, Esc back ");
  EXPECT_TRUE(Screen() == before);
}

}  // namespace
}  // namespace skykit::console
