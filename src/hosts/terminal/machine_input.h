#pragma once
// Puts decoded terminal input into the PC's devices: key words into the BIOS buffer, mouse reports
// into the driver, the disk keys to the host's handler.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "hosts/realtime/host_keys.h"
#include "hosts/terminal/terminal_input.h"
#include "hosts/terminal/terminal_screen.h"

namespace skykit::pc {
class Machine;
}

namespace skykit::hosts {

class MachineInput {
 public:
  // `term_cols` x `term_rows` is the terminal's size, which places the PC's screen in it.
  void Deliver(pc::Machine& machine, const TerminalEvent& event, int term_cols, int term_rows);
  // Keys typed while the 15-word BIOS buffer was full wait here, in order, for room.
  void DeliverPendingKeys(pc::Machine& machine);
  std::size_t pending_keys() const { return pending_keys_.size(); }

  void set_disk_change_handler(std::function<void(int)> handler) { disk_handler_ = std::move(handler); }
  // Every key passes the host-key chord first (Ctrl-] and a key); what it chooses, other than a disk
  // or a key for the PC, goes to this handler.
  void set_host_key_handler(std::function<void(HostKeys::Action)> handler) { host_key_handler_ = std::move(handler); }
  bool listing_host_keys() const { return host_keys_.listing(); }
  // Where a terminal cell (0-based) points on the PC's screen, for a host that places the screen its
  // own way (as pixels); without one, MouseForCell decides.
  using CellMapper = std::function<std::optional<DriverPoint>(int col0, int row0)>;
  void set_cell_mapper(CellMapper mapper) { cell_mapper_ = std::move(mapper); }

 private:
  void PushKey(pc::Machine& machine, std::uint16_t word);

  std::deque<std::uint16_t> pending_keys_;
  std::function<void(int)> disk_handler_;
  HostKeys host_keys_;
  std::function<void(HostKeys::Action)> host_key_handler_;
  CellMapper cell_mapper_;
  int mouse_col_ = 0, mouse_row_ = 0;  // terminal cell of the last mouse report
};

}  // namespace skykit::hosts
