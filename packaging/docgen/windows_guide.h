#pragma once
// The guide of the Windows release, README.html: the README (made from the same sources as
// README.md, see readme.h) put Windows first and written as one HTML page that needs no other
// file, for a user who unzips the release and double-clicks it.

#include <functional>
#include <string>
#include <string_view>

namespace docgen {

// The text sources' Markdown put Windows first, and nothing else changed:
// - of the subsections of one section, those headed "On Windows..." come first (the README's
//   "On Windows: unzip and run" before "From the Debian package", the paths on Windows before
//   the drive table of Linux), each other one keeps its order;
// - a table's column headed "Windows" trades places with its column headed "Linux";
// - an example fenced as ```bat right after one fenced as ```sh (the same run on each host)
//   comes before it.
std::string WindowsFirst(std::string_view markdown);

// The Markdown of the text sources (lines.h, markup.h, and "# " headings, "1. " numbered
// items, ![text](picture.png)) as a page of HTML, titled by its first "# " heading. Each
// heading gets the id a link "#id" names (its text in lower case, spaces as "-", other
// punctuation left out; a repeated one "-1", "-2"...). Pictures are embedded as data: URIs
// (load(path) gives a file's bytes; only PNG); a link within the page stays a link, and any
// other (a file beside the README) is left as its text, so the page links to no file.
// "<!-- -->" comments are left out. Throws std::runtime_error for a picture that is no PNG.
std::string HtmlPage(std::string_view markdown, const std::function<std::string(std::string_view path)>& load);

}  // namespace docgen
