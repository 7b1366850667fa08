#include "airdb/browse.h"

#include <algorithm>

#include "console/key_codes.h"
#include "pc/ascii.h"

namespace skykit::airdb {

namespace ascii = console::ascii;
namespace scan = console::scan;

BrowseCommand BrowseCommandFor(const console::KeyOrClick& in) {
  using enum BrowseCommand;
  if (in.left_presses > 0) return kNext;
  if (in.right_presses > 0) return kPrevious;
  if (in.ascii == 0) {
    switch (in.scan) {
      case scan::kDown: return kNext;
      case scan::kUp: return kPrevious;
      case scan::kPgDn: return kNextPage;
      case scan::kPgUp: return kPreviousPage;
      case scan::kHome: return kFirst;
      case scan::kEnd: return kLast;
      case scan::kDel: return kDelete;
      default: return in.scan == scan::F(1) ? kHelp : kNone;
    }
  }
  if (in.ascii == ascii::kEsc) return kLeave;
  if (in.ascii == ascii::kEnter) return kChange;
  switch (pc::text::ToUpper(static_cast<char>(in.ascii))) {
    case 'C': return kChange;
    case 'D': return kDelete;
    default: return kNone;
  }
}

BrowseCursor::BrowseCursor(std::vector<int> numbers, int start) : numbers_(std::move(numbers)) {
  const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), start);
  index_ = at == numbers_.end() ? (numbers_.empty() ? 0 : numbers_.size() - 1)
                                : static_cast<std::size_t>(at - numbers_.begin());
}

bool BrowseCursor::Move(BrowseCommand command) {
  if (empty()) return false;
  const auto last = static_cast<long>(numbers_.size()) - 1;
  long to = static_cast<long>(index_);
  switch (command) {
    case BrowseCommand::kNext: ++to; break;
    case BrowseCommand::kPrevious: --to; break;
    case BrowseCommand::kNextPage: to += kPage; break;
    case BrowseCommand::kPreviousPage: to -= kPage; break;
    case BrowseCommand::kFirst: to = 0; break;
    case BrowseCommand::kLast: to = last; break;
    default: return false;
  }
  index_ = static_cast<std::size_t>(std::clamp(to, 0L, last));
  return true;
}

}  // namespace skykit::airdb
