#pragma once
// How the text sources are read line by line: the splitting, indentation and example fences
// that the manual pages, the README's parts and the changelog all go by.

#include <cstddef>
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

// A line that opens or closes an example.
inline bool IsFence(std::string_view line) { return line.substr(IndentOf(line)).starts_with("```"); }

}  // namespace docgen
