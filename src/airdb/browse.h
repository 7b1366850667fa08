#pragma once
// Browsing the numbers in use of a data base, one record at a time, and what each key does there:
// the rules without the screen.
#include <vector>

#include "console/console.h"

namespace skykit::airdb {

enum class BrowseCommand {
  kNone,
  kNext,
  kPrevious,
  kNextPage,
  kPreviousPage,
  kFirst,
  kLast,
  kChange,
  kDelete,
  kHelp,
  kLeave
};

// Down (or the left button) is the next record, Up (or the right button) the one before, PgDn and PgUp
// ten on or back, Home and End the first and the last; C or Enter changes the record shown, D or Del
// deletes it, F1 is the help, Esc leaves.
BrowseCommand BrowseCommandFor(const console::KeyOrClick& input);

class BrowseCursor {
 public:
  static constexpr int kPage = 10;
  // `numbers` ascending; starts on `start` or, when it is not among them, the first after it.
  BrowseCursor(std::vector<int> numbers, int start);
  bool empty() const { return numbers_.empty(); }
  int number() const { return empty() ? 0 : numbers_[index_]; }
  // Moves for a movement command (stopping at either end); false for any other.
  bool Move(BrowseCommand command);

 private:
  std::vector<int> numbers_;
  std::size_t index_ = 0;
};

}  // namespace skykit::airdb
