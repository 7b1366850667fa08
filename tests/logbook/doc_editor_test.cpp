// The Text choice: the page editor's screen, typing with word wrap, insert, and saving on Esc.
#include "logbook_session.h"
#include "support/host_faults.h"

namespace skykit::testing {
namespace {

// A page is 18 lines of 70 cells, 1260 bytes, followed by 18 bytes no cell shows. Screen row r,
// column c holds byte (r - 5) * 70 + (c - 6), so row 6, column 15 is byte 79.
class PageEditor : public LogbookTest {
 protected:
  // Without a day log, start-up asks a question that takes the first key, and the T that opens the
  // editor would be lost to it.
  PageEditor() { WriteDayLog(); }
  std::string Page() const { return s.Read("SKY/5592.DAT"); }
};

TEST_F(PageEditor, OpensOnANewZeroPageAndSavesIt1278BytesOnEsc) {
  s.Start("SKLOGBK", "T");
  EXPECT_EQ(Page(), std::string(1278, '\0'));  // created when the editor opened
  EXPECT_EQ(s.Text(2, 21, 38), "\"FLIGHT DOCUMENTATION FOR MAY 5, 1992\"");
  EXPECT_EQ(Row(4).substr(3, 73), Cp("╔═══════════════════════════════════════════════════════════════════════╗"));
  EXPECT_EQ(s.Text(23, 32, 16), " ESCape to Exit ");
  EXPECT_EQ(s.Attr(5, 6), 0x7F);  // the cursor cell
  EXPECT_EQ(s.Attr(5, 7), 0x8F);
  EXPECT_EQ(s.Attr(22, 75), 0x8F);
  s.Type("{Esc}");
  EXPECT_EQ(Page(), std::string(1278, '\0'));
  EXPECT_EQ(Row(22).substr(14, 47), " Edit  Text  Help  Print  Wipe  Calendar  Quit ");
}

TEST_F(PageEditor, TypedTextIsSavedWithTheUnusedBytesKept) {
  std::string old(1278, '\0');
  // A nonzero tail, so that a save which cleared or dropped it would show.
  old.replace(1260, 18, std::string(18, 'k'));
  s.Write("SKY/5592.DAT", old);
  s.Start("SKLOGBK", "THello{Enter}World{Esc}");
  std::string expected = old;
  // Enter only moves the cursor to byte 70: the cells skipped after "Hello" stay zero and do not
  // become spaces.
  expected.replace(0, 5, "Hello");
  expected.replace(70, 5, "World");
  EXPECT_EQ(Page(), expected);
}

TEST_F(PageEditor, AWordEndingOnColumn70WrapsToTheNextLine) {
  // 60 + 1 + 9 letters fill the 70 cells exactly, so the last b alone sets off the wrap, with no
  // further key.
  s.Start("SKLOGBK", "T" + std::string(60, 'a') + " bbbbbbbbb");
  EXPECT_EQ(s.Text(5, 6, 70), std::string(60, 'a') + std::string(10, ' '));
  EXPECT_EQ(s.Text(6, 6, 9), "bbbbbbbbb");
  EXPECT_EQ(s.Attr(6, 15), 0x7F);  // the cursor after the moved word
  EXPECT_EQ(s.Attr(5, 75), 0x8F);
  s.Type("{Esc}");
  std::string page = Page();
  ASSERT_EQ(page.size(), 1278u);
  EXPECT_EQ(page.substr(0, 70), std::string(60, 'a') + std::string(10, ' '));
  EXPECT_EQ(page.substr(70, 10), std::string("bbbbbbbbb") + '\0');
}

TEST_F(PageEditor, InsertInAFullLinePushesItsLastWordDown) {
  std::string page(1278, '\0');
  // 30 + 1 + 30 + 1 + 8 = 70: one more cell has no room, and the eight c's must go down.
  std::string full = std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(8, 'c');
  page.replace(0, 70, full);
  page.replace(70, 9, "next line");
  s.Write("SKY/5592.DAT", page);
  s.Start("SKLOGBK", "T{Right}{Right}{Ins}");
  EXPECT_EQ(s.Text(5, 6, 70), "aa " + std::string(28, 'a') + " " + std::string(30, 'b') + "        ");
  EXPECT_EQ(s.Text(6, 6, 18), "cccccccc next line");
  EXPECT_EQ(s.Attr(5, 8), 0x7F);  // the cursor did not move
  s.Type("{Esc}");
  std::string expected = page;
  std::string line1 = "aa " + std::string(28, 'a') + " " + std::string(30, 'b');
  line1.resize(70, ' ');
  std::string line2 = "cccccccc next line";
  // Unlike a line merely typed on, the line that took the word is saved with spaces to its end,
  // where the old page had zeros.
  line2.resize(70, ' ');
  expected.replace(0, 140, line1 + line2);
  EXPECT_EQ(Page(), expected);
}

TEST_F(PageEditor, CtrlQPrefixAndEnterOnTheLastLine) {
  s.Start("SKLOGBK", "Tabc{Ctrl+Q}x");
  EXPECT_EQ(s.Attr(22, 6), 0x7F);  // Ctrl-Q X: column 1 of line 18
  std::size_t tones = s.Tones().size();
  s.Type("{Enter}");
  ASSERT_EQ(s.Tones().size(), tones + 1);                                 // a beep, no move
  EXPECT_THAT(s.Tones(), LastToneHz(::testing::DoubleNear(896.4, 0.1)));  // the BIOS bell, as CHR$(7) sounds it
  s.Type("{Ctrl+Q}e{Ctrl+Q}d");                                           // cell 1, then the end of "abc"
  EXPECT_EQ(s.Attr(5, 9), 0x7F);
}

TEST_F(PageEditor, APageThatCannotBeSavedBeepsAndKeepsTheOldFile) {
  // With a page already there the editor has none to create, so the refused sync falls on the save
  // at Esc.
  s.Write("SKY/5592.DAT", std::string(1278, 'o'));
  s.machine().drives.set_host_calls(Refusing(HostCall::kSync, "5592.DAT"));
  s.Start("SKLOGBK", "Tnew{Esc}");
  EXPECT_THAT(s.Tones(), LastToneHz(50));
  EXPECT_EQ(Page(), std::string(1278, 'o'));
}

}  // namespace
}  // namespace skykit::testing
