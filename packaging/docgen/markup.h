#pragma once
// The small text format of the manual pages and of the texts they share with --help and the
// README: a subset of Markdown. Lines starting with "## " and "### " are headings; blank lines
// end paragraphs; "- " starts a list item (two more spaces of indentation nest it, indented lines
// continue it); ``` fences an example; "| a | b |" rows after a header row are a two-column
// table; inline `code`, **bold**, *italic* and [text](link). "@include NAME" stands for a shared
// text (see ExpandIncludes).

#include <functional>
#include <string>
#include <string_view>

namespace docgen {

struct PageInfo {
  std::string version;  // "1.0.0"
  std::string date;     // "2026-12-16"
};

// Replaces every line "@include NAME" with load(NAME).
std::string ExpandIncludes(std::string_view source, const std::function<std::string(std::string_view)>& load);

// A section 1 manual page in roff (man macros). The source's first line is "# NAME - SUMMARY";
// "## Section" headings become the page's sections in capitals, as manual pages have them.
std::string ManPage(std::string_view source, const PageInfo& info);

// The text with its inline markup removed; lines and list marks stay as written.
std::string PlainText(std::string_view source);

// The first paragraph under "## heading" (letter case aside), as one line of plain text (empty
// when there is none).
std::string FirstParagraph(std::string_view source, std::string_view heading);

}  // namespace docgen
