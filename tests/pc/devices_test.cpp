/*
 * Checks the simulated PC's mouse driver, printer ports and text video memory, mostly on the bare
 * device objects. The printer command tests use a whole Machine where a job has to end by the
 * passing of ticks. Ports write either to a mapped file or to a host command, and the tests read
 * the files these leave in a temporary directory.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/printers.h"
#include "pc/text_video.h"
#include "support/temp_dir.h"

namespace skykit::pc {
namespace {

TEST(MouseDriver, ShowCounterStopsAtZeroSoOneHideHides) {
  MouseDriver mouse;
  // The counter runs -1 after the reset, 0 after both shows, -1 and -2 after the hides, then -1
  // and 0; the pointer is seen only at 0.
  mouse.Reset();
  EXPECT_FALSE(mouse.visible());
  mouse.Show();
  mouse.Show();
  EXPECT_TRUE(mouse.visible());
  mouse.Hide();
  EXPECT_FALSE(mouse.visible());
  mouse.Hide();
  mouse.Show();
  EXPECT_FALSE(mouse.visible());  // two hides need two shows
  mouse.Show();
  EXPECT_TRUE(mouse.visible());
}

TEST(MouseDriver, ResetCentresAndPressesCountUntilQueried) {
  MouseDriver mouse;
  mouse.SetLimitsX(100, 200);
  mouse.MoveTo(0, 0);
  EXPECT_EQ(mouse.x(), 100);
  // Reset returns the number of buttons, or 0 when no mouse is installed. It also drops the limits
  // set above, which had held x at 100.
  EXPECT_EQ(mouse.Reset(), 2);
  EXPECT_EQ(mouse.x(), 320);
  EXPECT_EQ(mouse.y(), 100);
  mouse.MoveTo(900, -5);  // the reset limits are the whole 640 x 200 screen
  EXPECT_EQ(mouse.x(), 639);
  EXPECT_EQ(mouse.y(), 0);

  mouse.SetButton(MouseButton::kLeft, true);
  mouse.SetButton(MouseButton::kLeft, true);  // still held: one press
  mouse.SetButton(MouseButton::kLeft, false);
  EXPECT_TRUE(!mouse.ButtonDown(MouseButton::kLeft));
  EXPECT_EQ(mouse.TakePresses(MouseButton::kLeft), 1);
  EXPECT_EQ(mouse.TakePresses(MouseButton::kLeft), 0);

  mouse.set_installed(false);
  EXPECT_EQ(mouse.Reset(), 0);
  mouse.Show();
  EXPECT_FALSE(mouse.visible());
}

TEST(PrinterPorts, OnlyAMappedPortIsSelectedAndCollectsItsBytes) {
  testing::TempDir dir;
  PrinterPorts ports;
  ports.Map(2, dir.path() / "lpt2.prn");
  ports.Map(4, dir.path() / "lpt4.prn");  // there is no LPT4
  using namespace printer_status;
  // A port that is not mapped reports a time-out and refuses the write instead of losing the bytes
  // silently.
  for (int port : {0, 1, 3, 4}) {
    EXPECT_EQ(ports.Status(port) & kSelected, 0) << port;
    EXPECT_NE(ports.Status(port) & kTimeOut, 0) << port;
    EXPECT_FALSE(ports.Write(port, "x")) << port;
  }
  EXPECT_EQ(ports.Status(2), kSelected | kNotBusy);
  EXPECT_TRUE(ports.Write(2, "\x1B@"));
  // The length is given because a NUL byte would end a plain literal; printer data may contain any
  // byte.
  EXPECT_TRUE(ports.Write(2, std::string("A\0B", 3)));
  EXPECT_EQ(dir.Read("lpt2.prn"), std::string("\x1B@A\0B", 5));
  EXPECT_FALSE(dir.Exists("lpt4.prn"));
}

TEST(TextVideo, MemoryIsFourPagesOfCellsAndTheCursorStaysOnThePage) {
  TextVideo video;
  EXPECT_EQ(video.At(0, 0, 0), (Cell{' ', 0x07}));
  // A cell is a character byte followed by an attribute byte, so offset 2 is the second cell.
  video.WriteByte(kPageBytes + 2, 'Q');  // page 1, column 2
  EXPECT_EQ(video.At(1, 0, 1).ch, 'Q');
  video.WriteByte(kPages * kPageBytes, 'Z');  // past the end: ignored
  EXPECT_EQ(video.ReadByte(kPages * kPageBytes), 0xFF);

  // Positions are held within 25 rows and 80 columns, counted from 0.
  video.SetCursor(0, 30, 90);
  EXPECT_EQ(video.cursor_row(0), 24);
  EXPECT_EQ(video.cursor_col(0), 79);
  video.SetCursor(0, -1, -1);
  EXPECT_EQ(video.cursor_row(0), 0);
  EXPECT_EQ(video.cursor_col(0), 0);

  EXPECT_FALSE(video.cursor_shape().Hidden());
  // Bit 5 of the start line, 0x20, switches the cursor off.
  video.set_cursor_shape({0x20, 7});
  EXPECT_TRUE(video.cursor_shape().Hidden());
}

}  // namespace
}  // namespace skykit::pc

namespace skykit::pc {
namespace {

TEST(PrinterCommand, EachJobGoesToTheCommandsInputAndEndsWhenThePortIsIdle) {
  testing::TempDir dir;
  // This path follows the script as its own word, so sh sees it as $0 and no quoting is needed.
  std::string out = (dir.path() / "job").string();
  Machine m;
  // A print command of the host, started without a shell: its words are passed as they stand.
  m.printers.MapCommand(1, {"sh", "-c", "cat >> \"$0\"", out});
  EXPECT_EQ(m.printers.Status(1) & printer_status::kSelected, printer_status::kSelected);
  EXPECT_TRUE(m.printers.Write(1, "HELLO\r\n"));
  EXPECT_TRUE(m.printers.Write(1, "\f"));
  // At about 18.2 ticks a second, 40 ticks are 2.2 seconds, just over the idle limit.
  m.WaitTicks(40);  // two seconds without a byte end the job
  EXPECT_EQ(dir.Read("job"), "HELLO\r\n\f");
  EXPECT_TRUE(m.printers.Write(1, "AGAIN"));
  // Ends the job without the wait. The file is read straight afterwards, so the command must have
  // finished by then.
  m.printers.EndJob(1);
  EXPECT_EQ(dir.Read("job"), "HELLO\r\n\fAGAIN");
}

TEST(PrinterCommand, WhatTheCommandPrintsGoesToTheLogNotTheScreen) {
  testing::TempDir dir;
  Machine m;
  m.printers.set_command_log(dir.path() / "print.log");
  // The command says something on both of its outputs, as a spooler does.
  m.printers.MapCommand(1, {"sh", "-c", "echo queued; echo warning >&2; cat >/dev/null"});
  // The script reads its input to the end, so the write does not meet a closed pipe.
  EXPECT_TRUE(m.printers.Write(1, "PAGE"));
  m.printers.EndJob(1);
  EXPECT_EQ(dir.Read("print.log"), "queued\nwarning\n");
}

TEST(PrinterCommand, AMissingCommandIsAPrinterNotReadyForTheWrite) {
  Machine m;
  m.printers.MapCommand(2, {"/nonexistent/print-command"});
  EXPECT_FALSE(m.printers.Write(2, "x"));
}

TEST(PrinterCommand, CommandWordsSplitAtBlanksOnly) {
  // Runs of blanks, leading and trailing ones included, give no empty words.
  EXPECT_EQ(SplitCommandWords("  lpr -P  laser "), (std::vector<std::string>{"lpr", "-P", "laser"}));
  EXPECT_EQ(SplitCommandWords("lp;rm x"), (std::vector<std::string>{"lp;rm", "x"}));
}

}  // namespace
}  // namespace skykit::pc
