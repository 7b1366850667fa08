#pragma once
// Comma- (or tab-) separated rows as RFC 4180 has them: fields quoted when they hold the separator, a
// quote or a line break, quotes doubled inside, CR LF or LF line ends. Rows keep the line they start on,
// so a refusal can name it.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skykit::logbook {

struct CsvLine {
  int number = 0;  // in the file, 1 = first
  std::vector<std::string> cells;
};

// The rows of a text; a row without any text in its cells is left out. Nothing when a quote is never
// closed or text follows a closing quote; `error` then names the line.
std::optional<std::vector<CsvLine>> ParseCsv(std::string_view text, char separator, std::string* error);

// The rows ParseCsv gives, one at a time into the same line, whose cells keep their storage from row
// to row: a file of ten thousand rows is read without holding them all or making each cell anew.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator);
  // The next row; false at the end of the text, or when the text is not CSV (`error` then names the
  // line, and no row after the last one given is whole).
  bool Next(CsvLine& line, std::string* error);
  bool failed() const { return failed_; }

 private:
  bool Fail(std::string* error, int line, const char* what);

  std::string_view text_;
  std::size_t at_ = 0;
  char separator_;
  int at_line_ = 1;
  bool failed_ = false;
};

std::string CsvField(std::string_view text, char separator = ',');
std::string CsvRow(const std::vector<std::string>& cells, char separator = ',');
// CsvRow written at the end of `out`.
void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator = ',');
void AppendCsvRow(std::string& out, std::span<const std::string_view> cells, char separator = ',');

// A header row's columns by name (blanks around a name aside).
class CsvColumns {
 public:
  CsvColumns() = default;
  explicit CsvColumns(const std::vector<std::string>& header);
  bool Has(std::string_view name) const { return index_.contains(std::string(name)); }
  // The first of the names the header has; nothing when it has none of them.
  std::optional<std::string> FirstOf(std::initializer_list<std::string_view> names) const;
  // The cell of a column in a row; empty when the column or the cell is not there.
  std::string Get(const CsvLine& line, std::string_view name) const;
  // The column's place, 1 = first; 0 when it is not there.
  int Number(std::string_view name) const;

 private:
  std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace skykit::logbook
