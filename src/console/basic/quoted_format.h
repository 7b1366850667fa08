#pragma once

// The comma-separated text form of the settings file, the day logs and the totals file (what WRITE #
// writes and INPUT # reads).
//
// Writing: strings in double quotes, numbers without blanks (a double in its shortest round-trip form, a
// single in its printed form, numbers.h), items
// separated by single commas, CR LF after the last item.
//
// Reading (ItemReader) accepts more than the writer produces, as INPUT # does:
//   - Before an item, blanks (space, tab) and line breaks are skipped, so items are read across lines and
//     only their order matters.
//   - A quoted item runs from its opening quote to the next quote (commas, blanks and line breaks inside
//     are kept; without a closing quote it runs to the end of the data). Anything between the closing
//     quote and the next comma or line break is dropped.
//   - An unquoted item runs to the next comma or line break; its trailing blanks are dropped. An empty
//     item (",,") reads as the empty string or 0.
//   - One comma, CR, CR LF or LF after an item is its separator.
//   - A byte 1Ah ends the data, as it ends a DOS text file.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace skykit::console {

// A string, or a number: a double in the form of FormatShortest, a single (float) in the form of
// FormatSingle, an integer in plain digits.
using QuotedItem = std::variant<std::string, double, float, std::int32_t>;

// One line with its CR LF. The format has no way to carry a double quote inside a string, so one is
// written as an apostrophe rather than breaking the line's items apart.
std::string WriteQuotedLine(const std::vector<QuotedItem>& items);

class ItemReader {
 public:
  explicit ItemReader(std::string data);

  // The next item as text. Nothing when no item is left ("Input past end"); PastEnd() then stays true.
  std::optional<std::string> NextString();

  // The next item's numeric value (Val of its text, quoted or not; an empty item is 0). Nothing when no
  // item is left, as for NextString.
  std::optional<double> NextNumber();

  // True when no item is left: only blanks and line breaks remain before the end of the data. (Unlike
  // EOF() on a file that ends in a blank line, this keeps a read-until-end loop from running past the
  // end.)
  bool AtEnd() const;

  // True once a read found no item left.
  bool PastEnd() const { return past_end_; }

 private:
  std::optional<std::string> NextItem();
  void SkipSeparator();

  std::string data_;
  std::size_t pos_ = 0;
  bool past_end_ = false;
};

}  // namespace skykit::console
