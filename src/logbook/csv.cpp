/*
 * Reads separated text into rows of cells and writes rows back as text. CsvReader walks the text
 * once, keeping its place in at_ and refilling the caller's CsvLine; ParseCsv drives it to the end
 * and moves the rows into a vector. CsvColumns maps the names of a header row to positions, which
 * Get then uses to pick cells from later rows. For writing, both AppendCsvRow overloads share one
 * template, and CsvField and CsvRow wrap the appending functions to return a new string.
 */
#include "logbook/csv.h"

#include <algorithm>

#include "pc/ascii.h"

namespace skykit::logbook {

std::optional<std::vector<CsvLine>> ParseCsv(std::string_view text, char separator, std::string* error) {
  CsvReader reader(text, separator);
  std::vector<CsvLine> lines;
  CsvLine line;
  while (reader.Next(line, error)) {
    lines.push_back(std::move(line));
    line = CsvLine{};
  }
  // Next returns false both at the end and on a failure; failed() tells them apart, and a failure
  // drops the rows already gathered.
  if (reader.failed()) return std::nullopt;
  return lines;
}

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a spreadsheet's byte order mark
}

// Moving at_ to the end makes later calls of Next return false at once. The error pointer must
// point to a string.
bool CsvReader::Fail(std::string* error, int line, const char* what) {
  *error = "line " + std::to_string(line) + ": " + what;
  failed_ = true;
  at_ = text_.size();
  return false;
}

// Runs of plain characters are taken whole; only the separator, quotes and line ends are looked at
// one by one.
bool CsvReader::Next(CsvLine& line, std::string* error) {
  const std::string_view text = text_;
  const char stop_chars[] = {separator_, '"', '\r', '\n'};
  const std::string_view stops(stop_chars, sizeof stop_chars);
  while (at_ < text.size()) {
    line.number = at_line_;
    std::size_t count = 0;
    auto next_cell = [&]() -> std::string& {
      // Cells left from the previous row are reused before the vector grows. Growing can move the
      // strings, so the cell pointer has to be taken anew from this call's result.
      if (count == line.cells.size()) line.cells.emplace_back();
      std::string& cell = line.cells[count++];
      cell.clear();
      return cell;
    };
    std::string* cell = &next_cell();
    bool quoted = false;  // the cell was quoted and its closing quote read
    bool row_end = false;
    while (at_ < text.size() && !row_end) {
      const char c = text[at_];
      // A quote opens a quoted cell only at the cell's start; in ab"c it goes to the plain run
      // below and stays as text.
      if (c == '"' && cell->empty() && !quoted) {
        for (++at_;;) {
          const std::size_t quote = text.find('"', at_);
          if (quote == std::string_view::npos) return Fail(error, line.number, "a quote is never closed");
          const std::string_view part = text.substr(at_, quote - at_);
          at_line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
          cell->append(part);
          at_ = quote + 1;
          // Two quotes in a row stand for one: "a""b" gives a, a quote, then b.
          if (at_ < text.size() && text[at_] == '"') {
            *cell += '"';
            ++at_;
            continue;
          }
          break;
        }
        quoted = true;
      } else if (c == separator_) {
        cell = &next_cell();
        quoted = false;
        ++at_;
      } else if (c == '\r' && at_ + 1 < text.size() && text[at_ + 1] == '\n') {
        // Only the CR is passed here; the LF after it ends the row, so the pair counts as one
        // line.
        ++at_;
      } else if (c == '\n' || c == '\r') {
        ++at_;
        row_end = true;
      } else if (quoted) {
        return Fail(error, at_line_, "text after a closing quote");
      } else {
        // The search starts one past at_, so the run takes at least one character, even a quote in
        // mid-cell, and the loop moves on.
        std::size_t stop = text.find_first_of(stops, at_ + 1);
        if (stop == std::string_view::npos) stop = text.size();
        cell->append(text.substr(at_, stop - at_));
        at_ = stop;
      }
    }
    if (row_end) ++at_line_;
    // Cuts the cells left over from a longer row: after a,b,c the row d,e keeps two.
    line.cells.resize(count);
    const bool blank = std::all_of(line.cells.begin(), line.cells.end(),
                                   [](const std::string& c) { return pc::text::Trim(c, pc::text::kBlanks).empty(); });
    if (!blank) return true;
  }
  return false;
}

namespace {

// A space at either end also forces quotes. The text 5" x is written as "5"" x", while empty text
// adds nothing.
void AppendCsvField(std::string& out, std::string_view text, char separator) {
  const bool quote = std::any_of(text.begin(), text.end(),
                                 [&](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; }) ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

template <typename Cells>
void AppendCells(std::string& out, const Cells& cells, char separator) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    AppendCsvField(out, cells[i], separator);
  }
  out += "\r\n";
}

}  // namespace

std::string CsvField(std::string_view text, char separator) {
  std::string out;
  AppendCsvField(out, text, separator);
  return out;
}

std::string CsvRow(const std::vector<std::string>& cells, char separator) {
  std::string row;
  AppendCsvRow(row, cells, separator);
  return row;
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator) {
  AppendCells(out, cells, separator);
}

void AppendCsvRow(std::string& out, std::span<const std::string_view> cells, char separator) {
  AppendCells(out, cells, separator);
}

CsvColumns::CsvColumns(const std::vector<std::string>& header) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    // emplace keeps the first column when a name occurs twice.
    index_.emplace(std::string(pc::text::Trim(header[i], pc::text::kBlanks)), i);
  }
}

// The order of the names given decides, not the order of the columns.
std::optional<std::string> CsvColumns::FirstOf(std::initializer_list<std::string_view> names) const {
  for (std::string_view name : names) {
    if (Has(name)) return std::string(name);
  }
  return std::nullopt;
}

std::string CsvColumns::Get(const CsvLine& line, std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end() || it->second >= line.cells.size()) return {};
  return line.cells[it->second];
}

int CsvColumns::Number(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? 0 : static_cast<int>(it->second) + 1;
}

}  // namespace skykit::logbook
