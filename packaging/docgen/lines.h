#pragma once
// How the text sources are read line by line: the splitting, indentation, example fences and
// table rows that the manual pages, the README's parts, the Windows guide and the changelog
// all go by.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace docgen {

// The lines of a text, without their line ends (a last line without one counts too).
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The spaces in front of a line; a blank line's whole length.
inline std::size_t IndentOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

inline bool IsBlank(std::string_view line) { return IndentOf(line) == line.size(); }

// A page's first line, "# NAME - SUMMARY", taken apart.
struct PageTitle {
  std::string_view name;
  std::string_view summary;
};

// The title of a page given as its lines; a page that does not begin so is an error.
inline PageTitle TitleOf(const std::vector<std::string_view>& lines) {
  const std::size_t dash = lines.empty() ? std::string_view::npos : lines[0].find(" - ");
  if (dash == std::string_view::npos || !lines[0].starts_with("# ")) {
    throw std::runtime_error("the first line must be \"# NAME - SUMMARY\"");
  }
  return {lines[0].substr(2, dash - 2), lines[0].substr(dash + 3)};
}

// A line that opens or closes an example.
inline bool IsFence(std::string_view line) { return line.substr(IndentOf(line)).starts_with("```"); }

// The cells of a table row "| a | b |", without the spaces around them.
inline std::vector<std::string> TableCells(std::string_view row) {
  std::vector<std::string> cells;
  row = row.substr(row.find('|') + 1);
  while (!row.empty()) {
    const std::size_t bar = row.find('|');
    std::string_view cell = row.substr(0, bar);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    cells.emplace_back(first == std::string_view::npos ? std::string_view() : cell.substr(first, last - first + 1));
    if (bar == std::string_view::npos) break;
    row.remove_prefix(bar + 1);
  }
  if (!cells.empty() && cells.back().empty()) cells.pop_back();
  return cells;
}

// The row under a table's header: "|---|---|".
inline bool IsTableRule(std::string_view row) { return row.find_first_not_of("|-: ") == std::string_view::npos; }

}  // namespace docgen
