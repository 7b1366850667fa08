/*
 * Drives the SKSCHOOL program through scripted key strings and checks the text and colour
 * attributes it leaves on an 80-column screen. A test prepares a session with installed content or
 * with a hand-written chapter file, runs the program on keys that open a chapter, then reads cells
 * back by row and column, both counted from 1. Installed content serves the checks on titles,
 * colours and screen restoring, while written files pin down line ends, cutting and the line
 * limit. Sessions are local to their tests, so no screen or file state carries over.
 */
#include <gtest/gtest.h>

#include "school/school_fixture.h"
#include "support/session.h"

namespace skykit::testing {
namespace {

using namespace school_keys;

// The text is 70 characters long, so the 4 spaces before it and 6 after it in the row 25 check
// make up the full 80 columns.
const std::string kStatusHelp = "Use mouse buttons, arrow keys, PgUp, PgDn to scroll and ESCape to EXIT";

TEST(ChapterReader, ShowsTheChapterWithItsTitleAndTheStatusLine) {
  struct Case {
    std::string keys;
    std::string title;
    std::string file;
  };
  const Case cases[] = {
      {Textbook(1), " Ground School Textbook - Chapter 1 ", "SKTXT1.CHP"},
      {Textbook(6), " Ground School Textbook - Chapter  Glossary  ", "SKTXTG.CHP"},
      {Navaids(2), " Ground School Textbook - Chapter 7 ", "SKTXT7.CHP"},
  };
  for (const auto& c : cases) {
    SessionWithSettings s;
    s.InstallContent("school", "SKY");
    s.Run("SKSCHOOL", c.keys);
    const std::string frame = s.Row(10);
    auto at = frame.find(c.title);
    ASSERT_NE(at, std::string::npos) << frame;
    EXPECT_EQ(s.Text(10, 3, 1), "╔");
    // The first line of the file, shown from the interior's second column.
    std::string first = s.Read("SKY/" + c.file).substr(0, 40);
    first = first.substr(0, first.find('\r'));
    EXPECT_EQ(s.Text(11, 5, static_cast<int>(first.size())), first) << c.file;
    EXPECT_EQ(s.Attr(11, 5), 0x8E);
    EXPECT_EQ(s.Attr(10, 3), 0x8E);
    EXPECT_EQ(s.Attr(22, 5), 0x70);  // no shadow under the window
    EXPECT_EQ(s.Row(25), std::string(4, ' ') + kStatusHelp + std::string(6, ' '));
    EXPECT_EQ(s.Attr(25, 5), 0x0F);
  }
}

TEST(ChapterReader, LfAndCrLfLineEndsReadTheSame) {
  // Was: a chapter saved with LF line ends showed as one block cut every 70 characters.
  const std::string lines[] = {"CHAPTER LINE ONE", "", "Line three, after a blank line", "Line four"};
  std::vector<std::string> screens;
  for (const char* end : {"\r\n", "\n"}) {
    std::string text;
    for (const auto& l : lines) text += l + end;
    SessionWithSettings s;
    s.Write("SKY/SKTXT1.CHP", text);
    s.Run("SKSCHOOL", Textbook(1));
    std::string screen;
    // Row 15 lies below the four lines, so the comparison also catches an extra row produced by
    // either line end.
    for (int r = 11; r <= 15; ++r) screen += s.Text(r, 5, 70) + "\n";
    screens.push_back(screen);
    EXPECT_EQ(s.Text(13, 5, 30), lines[2]) << ::testing::PrintToString(end);
  }
  EXPECT_EQ(screens[0], screens[1]);
}

TEST(ChapterReader, TitleIsInLightCyanOnCyan) {
  SessionWithSettings s;
  s.InstallContent("school", "SKY");
  s.Run("SKSCHOOL", Textbook(6));
  bool found = false;
  for (int c = 4; c <= 76; ++c) {
    if (s.Text(10, c, 6) == "Ground") {
      EXPECT_EQ(s.Attr(10, c), 0x3B);
      // Without this flag the test would pass with no attribute checked if the word never appeared
      // in row 10.
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(ChapterReader, LinesAreCutAtSeventyCharacters) {
  SessionWithSettings s;
  const std::string l70(70, 'a');
  const std::string l71 = std::string(70, 'b') + "c";
  const std::string l140 = std::string(70, 'd') + std::string(70, 'e');
  // Lines of exactly 70 and 140 characters must not leave an empty row behind them, while the
  // truly empty line must take one. The seven expected rows, 11 to 17, follow from that.
  s.Write("SKY/SKTXT1.CHP", l70 + "\r\n" + l71 + "\r\n" + l140 + "\r\n\r\nend\r\n");
  s.Run("SKSCHOOL", Textbook(1));
  EXPECT_EQ(s.Text(11, 5, 70), l70);
  EXPECT_EQ(s.Text(12, 5, 70), std::string(70, 'b'));
  EXPECT_EQ(s.Text(13, 5, 70), "c" + std::string(69, ' '));
  EXPECT_EQ(s.Text(14, 5, 70), std::string(70, 'd'));
  EXPECT_EQ(s.Text(15, 5, 70), std::string(70, 'e'));
  EXPECT_EQ(s.Text(16, 5, 70), std::string(70, ' '));
  EXPECT_EQ(s.Text(17, 5, 70), "end" + std::string(67, ' '));
}

TEST(ChapterReader, ShowsAtMost457Lines) {
  SessionWithSettings s;
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += "L" + std::to_string(1000 + i).substr(1) + "\r\n";
  s.Write("SKY/SKTXT1.CHP", text);
  s.Run("SKSCHOOL", Textbook(1) + "{End}");
  EXPECT_EQ(s.Text(20, 5, 6), "L457  ");
  EXPECT_EQ(s.Text(11, 5, 6), "L448  ");
}

TEST(ChapterReader, EscRestoresTheTitleScreenWithoutTheDissolve) {
  // The dissolve touches every cell four retraces apart, about half a second; a restore takes none.
  constexpr std::uint64_t kDissolveNs = 2000ull * 4 * 1000000000 / 15700;
  auto elapsed_after = [](const std::string& first, const std::string& then, Session& s) {
    s.InstallSettings();
    s.InstallContent("school", "SKY");
    s.Start("SKSCHOOL", first);
    // The clock is read after Start, so launching and the first keys are not counted, only the
    // time spent on the second key string.
    std::uint64_t before = s.machine().clock.now_ns();
    s.Type(then);
    return s.machine().clock.now_ns() - before;
  };
  Session chapter;
  EXPECT_LT(elapsed_after(Textbook(1), "{Esc}", chapter), kDissolveNs);
  const char* const left_edge[] = {"┌", "│", "│", "│", "│", "│", "├", "└"};
  for (int row = 10; row <= 17; ++row) EXPECT_EQ(chapter.Text(row, 20, 1), left_edge[row - 10]);
  EXPECT_EQ(chapter.Row(25), std::string(80, ' '));
  EXPECT_EQ(chapter.Attr(25, 40), 0x04);
  chapter.Finish();

  Session test;
  // The counterpart case: leaving by this route must exceed the same limit, which shows that the
  // limit separates the two kinds of exit.
  EXPECT_GT(elapsed_after(kTesting + "N{Enter}", "Q", test), kDissolveNs);
  test.Finish();
}

TEST(ChapterReader, MissingChapterShowsTheMessageForTwoSecondsAndReturns) {
  SessionWithSettings s;
  s.InstallContent("school", "SKY");
  std::filesystem::remove(s.drive_c() / "SKY" / "SKTXT7.CHP");
  std::string seen;
  // The message is gone from row 25 by the time Run returns, so it has to be caught while the
  // program runs. Only the first matching row is kept.
  s.WatchTime([&seen](const pc::Machine& m) {
    std::string row = RowText(m, 25);
    if (seen.empty() && row.find("Couldn't") != std::string::npos) seen = row;
  });
  auto end = s.Run("SKSCHOOL", Navaids(2));
  EXPECT_EQ(end.kind, EndKind::kInputExhausted);
  const std::string message = "Couldn't find C:\\SKY\\SKTXT7.CHP. Please check parameters.";
  // The message has 57 characters, so col is 23 / 2 = 11, counted from 1; the string index is one
  // less, 10.
  const int col = static_cast<int>(80 - message.size()) / 2;
  EXPECT_EQ(seen.substr(static_cast<std::size_t>(col - 1), message.size()), message);
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones()[0].freq_hz, 50);
  EXPECT_EQ(s.Tones()[0].duration_ticks, 2);
  // Back at the menu over the restored title screen.
  EXPECT_EQ(s.Row(25), std::string(80, ' '));
  EXPECT_EQ(s.Attr(25, 1), 0x04);
}

}  // namespace
}  // namespace skykit::testing
