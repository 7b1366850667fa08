#include "logbook/csv.h"

#include "pc/ascii.h"

namespace skykit::logbook {

std::optional<std::vector<CsvLine>> ParseCsv(std::string_view text, char separator, std::string* error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a spreadsheet's byte order mark
  std::vector<CsvLine> lines;
  CsvLine line{.number = 1, .cells = {}};
  std::string cell;
  bool in_quotes = false;
  bool quoted = false;
  int at_line = 1;
  auto end_cell = [&] {
    line.cells.push_back(std::move(cell));
    cell.clear();
    quoted = false;
  };
  auto end_line = [&] {
    end_cell();
    bool empty = true;
    for (const auto& c : line.cells) empty = empty && pc::text::Trim(c, pc::text::kBlanks).empty();
    if (!empty) lines.push_back(std::move(line));
    line = CsvLine{.number = at_line + 1, .cells = {}};
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        if (c == '\n') ++at_line;
        cell += c;
      }
    } else if (c == '"' && cell.empty() && !quoted) {
      in_quotes = quoted = true;
    } else if (c == separator) {
      end_cell();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else if (c == '\n' || c == '\r') {
      end_line();
      ++at_line;
    } else if (quoted) {
      *error = "line " + std::to_string(at_line) + ": text after a closing quote";
      return std::nullopt;
    } else {
      cell += c;
    }
  }
  if (in_quotes) {
    *error = "line " + std::to_string(line.number) + ": a quote is never closed";
    return std::nullopt;
  }
  if (!cell.empty() || !line.cells.empty()) end_line();
  return lines;
}

namespace {

void AppendCsvField(std::string& out, std::string_view text, char separator) {
  const char specials[] = {separator, '"', '\r', '\n', '\0'};
  const bool quote = text.find_first_of(std::string_view(specials, 4)) != std::string_view::npos ||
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
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    AppendCsvField(out, cells[i], separator);
  }
  out += "\r\n";
}

CsvColumns::CsvColumns(const std::vector<std::string>& header) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    index_.emplace(std::string(pc::text::Trim(header[i], pc::text::kBlanks)), i);
  }
}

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
