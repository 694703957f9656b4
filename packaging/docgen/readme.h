#pragma once
// The README's generated parts, so that each text a user reads in the README and in a manual
// page or --help has one source. A part runs from a line "<!-- BEGIN PATH ... -->" to the line
// "<!-- END PATH -->"; PATH is a text source relative to the project folder:
// - docs/man/common/NAME.md: the shared text as it stands;
// - docs/man/TOOL.md: the tool's section, made from its manual page source by ToolSection.
// `cmake --build build --target readme` makes every part anew; a test checks they are current.

#include <functional>
#include <string>
#include <string_view>

namespace docgen {

// A tool's README section from its manual page source: "## TOOL" (from "# TOOL - SUMMARY"),
// then the sections in the source's order. The synopsis becomes an example of plain lines; the
// description stands right under the heading, its "###" subsections as they are; every other
// "## Section" becomes "### Section", its subsections one level deeper. "@include" lines are
// left out (the README carries each shared text once, in its own section), and so is a
// section that holds nothing else.
std::string ToolSection(std::string_view source);

// The README with every generated part made anew: load(PATH) gives a source's text. Lines
// outside the parts are kept as they are. Throws std::runtime_error for a BEGIN without its END.
std::string UpdateReadme(std::string_view readme, const std::function<std::string(std::string_view path)>& load);

}  // namespace docgen
