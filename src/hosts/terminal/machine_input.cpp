#include "hosts/terminal/machine_input.h"

#include "hosts/terminal/terminal_screen.h"
#include "pc/machine.h"

namespace skykit::hosts {

void MachineInput::Deliver(pc::Machine& machine, const TerminalEvent& event, int term_cols, int term_rows) {
  switch (event.kind) {
    case TerminalEvent::Kind::kKey: {
      HostKeys::Result r = host_keys_.Feed(event.key);
      switch (r.action) {
        case HostKeys::Action::kToPc:
        case HostKeys::Action::kChordToPc: PushKey(machine, event.key); break;
        case HostKeys::Action::kDisk:
          if (disk_handler_) disk_handler_(r.disk);
          break;
        default: break;
      }
      if (r.action != HostKeys::Action::kToPc && host_key_handler_) host_key_handler_(r.action);
      break;
    }
    case TerminalEvent::Kind::kMouse: {
      const MouseReport& m = event.mouse;
      // A PC mouse reports motion, not places: a program that sets the pointer keeps it there until
      // the mouse moves. So the pointer follows the terminal's mouse only when that is in a new cell.
      if (m.col != mouse_col_ || m.row != mouse_row_) {
        mouse_col_ = m.col;
        mouse_row_ = m.row;
        auto p = cell_mapper_ ? cell_mapper_(m.col - 1, m.row - 1)
                              : MouseForCell(machine, term_cols, term_rows, m.col - 1, m.row - 1);
        if (p) machine.mouse.MoveTo(p->x, p->y);
      }
      if (m.button == 1) break;  // the driver knows two buttons
      auto button = m.button == 2 ? pc::MouseButton::kRight : pc::MouseButton::kLeft;
      if (m.action == MouseReport::Action::kPress) machine.mouse.SetButton(button, true);
      if (m.action == MouseReport::Action::kRelease) machine.mouse.SetButton(button, false);
      break;
    }
    case TerminalEvent::Kind::kDiskChange:
      if (disk_handler_) disk_handler_(event.disk);
      break;
  }
}

void MachineInput::PushKey(pc::Machine& machine, std::uint16_t word) {
  if (!pending_keys_.empty() || !machine.keyboard.Push(word)) pending_keys_.push_back(word);
}

void MachineInput::DeliverPendingKeys(pc::Machine& machine) {
  while (!pending_keys_.empty() && machine.keyboard.Push(pending_keys_.front())) pending_keys_.pop_front();
}

}  // namespace skykit::hosts
