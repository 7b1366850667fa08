#include "logbook/page.h"

#include <gtest/gtest.h>

namespace skykit::logbook {
namespace {

std::string Padded(std::string text) {
  text.resize(70, ' ');
  return text;
}

// A page whose lines hold the given texts, padded with blanks; the other lines stay zero.
PageText PageOf(const std::vector<std::string>& lines) {
  std::string bytes(kPageBytes, '\0');
  for (std::size_t i = 0; i < lines.size(); ++i) bytes.replace(i * 70, 70, Padded(lines[i]));
  return PageText(bytes);
}

void TypeText(PageText& page, std::string_view text) {
  for (char c : text) page.Type(c);
}

TEST(PageText, AShortFileLeavesTheRestZero) {
  PageText page("abc");
  ASSERT_EQ(page.bytes().size(), 1278u);
  EXPECT_EQ(page.bytes().substr(0, 3), "abc");
  EXPECT_EQ(page.bytes().substr(3), std::string(1275, '\0'));
}

TEST(PageText, AWordReachingColumn70WrapsToTheNextLine) {
  PageText page = PageOf({""});
  // Two words; the second one's last letter falls on column 70.
  std::string first(60, 'a');
  TypeText(page, first + " " + "bbbbbbbbb");
  EXPECT_EQ(page.Line(1), first + std::string(10, ' '));
  EXPECT_EQ(page.Line(2).substr(0, 9), "bbbbbbbbb");
  EXPECT_EQ(page.cursor(), PageText::CellAt(2, 10));  // after the moved word
}

TEST(PageText, ABlankTypedOnColumn70ChangesNothing) {
  PageText page = PageOf({std::string(69, 'x')});
  page.set_cursor(70);
  page.Type(' ');
  EXPECT_EQ(page.Line(1), std::string(69, 'x') + " ");
  EXPECT_EQ(page.cursor(), 71);
}

TEST(PageText, ALineWithoutABlankDoesNotWrap) {
  PageText page = PageOf({std::string(69, 'x'), "next"});
  page.set_cursor(70);
  page.Type('y');
  EXPECT_EQ(page.Line(1), std::string(69, 'x') + "y");
  EXPECT_EQ(page.Line(2), Padded("next"));
  EXPECT_EQ(page.cursor(), 71);
}

TEST(PageText, TypingOnTheLastCellIsRefused) {
  PageText page;
  page.set_cursor(1260);
  page.Type('z');
  EXPECT_EQ(page.bytes()[1259], '\0');
  EXPECT_EQ(page.cursor(), 1260);
}

TEST(PageText, InsertInAFullLinePushesTheLastWordDown) {
  std::string full = std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(8, 'c');  // 70
  PageText page = PageOf({full, "next line"});
  page.set_cursor(5);
  page.Insert();
  EXPECT_EQ(page.Line(1), Padded("aaaa " + std::string(26, 'a') + " " + std::string(30, 'b')));
  EXPECT_EQ(page.Line(2), Padded(std::string(8, 'c') + " next line"));
  EXPECT_EQ(page.cursor(), 5);
}

TEST(PageText, InsertCarriesOnDownThePage) {
  std::string full = std::string(34, 'a') + " " + std::string(35, 'b');  // 70
  PageText page = PageOf({full, full, "end"});
  page.set_cursor(1);
  page.Insert();
  EXPECT_EQ(page.Line(1), Padded(" " + std::string(34, 'a')));
  // The blank after a full line's 70th column is not "at or before column 70": each line breaks at
  // the blank before its last word.
  EXPECT_EQ(page.Line(2), Padded(std::string(35, 'b')));
  EXPECT_EQ(page.Line(3), Padded(std::string(34, 'a')));
  EXPECT_EQ(page.Line(4), Padded(std::string(35, 'b') + " end"));
}

TEST(PageText, InsertBeforeAWordThatFillsTheLineMovesTheWholeWordDown) {
  PageText page = PageOf({std::string(70, 'x')});
  page.set_cursor(1);
  page.Insert();
  EXPECT_EQ(page.Line(1), Padded(""));
  EXPECT_EQ(page.Line(2), std::string(70, 'x'));
}

TEST(PageText, InsertInALineWithoutBlanksCutsAtColumn70) {
  PageText page = PageOf({std::string(70, 'x'), std::string(70, 'y')});
  page.set_cursor(1);
  page.Insert();
  // Line 2 receives "x...x y...y": no blank at or before column 70, so it is cut there and the rest
  // (" y...y") goes on down.
  EXPECT_EQ(page.Line(1), Padded(""));
  EXPECT_EQ(page.Line(2), std::string(70, 'x'));
  EXPECT_EQ(page.Line(3), Padded(""));
  EXPECT_EQ(page.Line(4), std::string(70, 'y'));
}

TEST(PageText, TextPushedOffTheLastLineLandsInTheSpareBytes) {
  std::vector<std::string> lines(18, std::string(34, 'a') + " " + std::string(35, 'b'));
  PageText page = PageOf(lines);
  page.set_cursor(PageText::CellAt(18, 1));
  page.Insert();
  EXPECT_EQ(page.bytes().substr(1260), std::string(18, 'b'));
}

TEST(PageText, DeleteMovesTheRestOfTheLineLeft) {
  PageText page = PageOf({"abcdef", "xyz"});
  page.set_cursor(2);
  page.Delete();
  EXPECT_EQ(page.Line(1), Padded("acdef"));
  EXPECT_EQ(page.Line(2), Padded("xyz"));
}

TEST(PageText, BackspaceInsideALineDeletesLeftOfTheCursor) {
  PageText page = PageOf({"abcdef"});
  page.set_cursor(3);
  page.Backspace();
  EXPECT_EQ(page.Line(1), Padded("acdef"));
  EXPECT_EQ(page.cursor(), 2);
}

TEST(PageText, BackspaceAtColumnOneBelowTextDeletesItsLastCharacter) {
  PageText page = PageOf({std::string(70, 'x'), "next"});
  page.set_cursor(71);
  page.Backspace();
  EXPECT_EQ(page.Line(1), std::string(69, 'x') + " ");
  EXPECT_EQ(page.Line(2), Padded("next"));
  EXPECT_EQ(page.cursor(), 70);
}

TEST(PageText, BackspaceAtColumnOneJoinsAndPullsWordsUp) {
  PageText page = PageOf({"first line", "second line here", std::string(60, 'z') + " tail"});
  page.set_cursor(71);
  page.Backspace();
  EXPECT_EQ(page.cursor(), 11);  // just after "first line"
  EXPECT_EQ(page.Line(1), Padded("first line second line here"));
  // The emptied second line takes the third line's words in turn.
  EXPECT_EQ(page.Line(2), Padded(std::string(60, 'z') + " tail"));
  EXPECT_EQ(page.Line(3), Padded(""));
}

TEST(PageText, BackspaceStopsWhenTheFirstWordDoesNotFit) {
  PageText page = PageOf({std::string(50, 'a'), std::string(30, 'b') + " c"});
  page.set_cursor(71);
  page.Backspace();
  EXPECT_EQ(page.cursor(), 51);
  EXPECT_EQ(page.Line(1), Padded(std::string(50, 'a')));
  EXPECT_EQ(page.Line(2), Padded(std::string(30, 'b') + " c"));
}

TEST(PageText, CursorKeys) {
  PageText page = PageOf({"hello", "   "});
  struct Case {
    int from;
    void (PageText::*key)();
    int to;
    const char* what;
  } cases[] = {
      {1, &PageText::Left, 1, "Left on cell 1"},
      {71, &PageText::Left, 70, "Left from column 1"},
      {70, &PageText::Right, 71, "Right from column 70"},
      {1260, &PageText::Right, 1260, "Right on the last cell"},
      {5, &PageText::Up, 5, "Up on line 1"},
      {75, &PageText::Up, 5, "Up"},
      {1195, &PageText::Down, 1195, "Down on line 18"},
      {5, &PageText::Down, 75, "Down"},
      {65, &PageText::Tab, 68, "Tab at text column 65"},
      {66, &PageText::Tab, 66, "Tab past screen column 70"},
      {40, &PageText::Home, 1, "Home"},
      {40, &PageText::End, 6, "End after hello"},
      {75, &PageText::End, 71, "End on a line of blanks"},
      {500, &PageText::Top, 1, "Ctrl-Home"},
      {500, &PageText::LastLine, 1191, "Ctrl-End"},
  };
  for (const auto& c : cases) {
    page.set_cursor(c.from);
    (page.*c.key)();
    EXPECT_EQ(page.cursor(), c.to) << c.what;
  }
}

TEST(PageText, EndOnAFullLineStaysOnThePage) {
  std::vector<std::string> lines(18, std::string(70, 'x'));
  PageText page = PageOf(lines);
  page.set_cursor(PageText::CellAt(3, 5));
  page.End();
  EXPECT_EQ(page.cursor(), PageText::CellAt(4, 1));
  page.set_cursor(PageText::CellAt(18, 5));
  page.End();
  EXPECT_EQ(page.cursor(), 1260);
}

TEST(PageText, EnterGoesToTheNextLineButNotPastLine18) {
  PageText page;
  page.set_cursor(35);
  EXPECT_TRUE(page.Enter());
  EXPECT_EQ(page.cursor(), 71);
  page.set_cursor(1200);
  EXPECT_FALSE(page.Enter());
  EXPECT_EQ(page.cursor(), 1200);
}

}  // namespace
}  // namespace skykit::logbook
