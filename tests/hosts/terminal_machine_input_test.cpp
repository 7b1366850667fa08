#include "hosts/terminal/machine_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"

namespace skykit::hosts {
namespace {

using A = MouseReport::Action;

TerminalEvent Mouse(A action, int button, int col, int row) { return TerminalEvent::Mouse({action, button, col, row}); }

TEST(MachineInput, KeysBeyondTheBiosBufferWaitTheirTurn) {
  // A paste of 20 characters: the PC's buffer takes 15, the rest follow in order as it empties.
  pc::Machine m;
  MachineInput in;
  for (int i = 0; i < 20; ++i) in.Deliver(m, TerminalEvent::Key(static_cast<std::uint16_t>(0x1E61 + i)), 80, 25);
  EXPECT_EQ(in.pending_keys(), 5u);
  std::vector<std::uint16_t> got;
  while (got.size() < 20) {
    auto w = m.keyboard.Pop();
    if (!w) {
      in.DeliverPendingKeys(m);
      w = m.keyboard.Pop();
      ASSERT_TRUE(w);
    }
    got.push_back(*w);
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], 0x1E61 + i);
}

TEST(MachineInput, ClicksCountPressesAndMovesFollowTheMouse) {
  pc::Machine m;
  MachineInput in;
  m.mouse.Reset();
  in.Deliver(m, Mouse(A::kMove, 3, 11, 6), 80, 25);
  EXPECT_EQ(m.mouse.x(), 80);
  EXPECT_EQ(m.mouse.y(), 40);
  in.Deliver(m, Mouse(A::kPress, 0, 11, 6), 80, 25);
  in.Deliver(m, Mouse(A::kRelease, 0, 11, 6), 80, 25);
  in.Deliver(m, Mouse(A::kPress, 2, 11, 6), 80, 25);
  EXPECT_TRUE(m.mouse.ButtonDown(pc::MouseButton::kRight));
  in.Deliver(m, Mouse(A::kPress, 1, 11, 6), 80, 25);  // middle: no such button on the PC
  EXPECT_EQ(m.mouse.TakePresses(pc::MouseButton::kLeft), 1);
  EXPECT_EQ(m.mouse.TakePresses(pc::MouseButton::kRight), 1);
  EXPECT_FALSE(m.mouse.ButtonDown(pc::MouseButton::kLeft));
}

TEST(MachineInput, PointerPlacedByTheProgramStaysUntilTheMouseMoves) {
  // Regression: a menu opened by a click moves the pointer to its first item; the release report,
  // still at the old cell, must not drag the pointer back (that closed the menu again).
  pc::Machine m;
  MachineInput in;
  m.mouse.Reset();
  in.Deliver(m, Mouse(A::kPress, 0, 12, 1), 80, 25);
  m.mouse.MoveTo(72, 16);
  in.Deliver(m, Mouse(A::kRelease, 0, 12, 1), 80, 25);
  EXPECT_EQ(m.mouse.x(), 72);
  EXPECT_EQ(m.mouse.y(), 16);
  in.Deliver(m, Mouse(A::kMove, 3, 13, 1), 80, 25);
  EXPECT_EQ(m.mouse.x(), 96);
  EXPECT_EQ(m.mouse.y(), 0);
}

TEST(MachineInput, MouseOutsideTheCentredPageLeavesThePointer) {
  pc::Machine m;
  MachineInput in;
  m.mouse.Reset();
  in.Deliver(m, Mouse(A::kMove, 3, 3, 3), 100, 30);  // in the left margin
  EXPECT_EQ(m.mouse.x(), 320);
  in.Deliver(m, Mouse(A::kMove, 3, 11, 3), 100, 30);  // the page's first cell
  EXPECT_EQ(m.mouse.x(), 0);
  EXPECT_EQ(m.mouse.y(), 0);
}

TEST(MachineInput, DiskKeysReachTheHandler) {
  pc::Machine m;
  MachineInput in;
  std::vector<int> disks;
  in.set_disk_change_handler([&](int n) { disks.push_back(n); });
  in.Deliver(m, TerminalEvent::DiskChange(2), 80, 25);
  in.Deliver(m, TerminalEvent::DiskChange(3), 80, 25);
  EXPECT_EQ(disks, (std::vector<int>{2, 3}));
  EXPECT_TRUE(m.keyboard.Empty());
}

}  // namespace
}  // namespace skykit::hosts
